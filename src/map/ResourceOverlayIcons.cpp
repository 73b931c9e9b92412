#include "map/ResourceOverlayIcons.h"

#include "library/SplitHelper.h"
#include "map/Tiles.h"

namespace Maps {

std::function<std::vector<std::string>(const std::string&)>& ResourceOverlayList() {
    static std::function<std::vector<std::string>(const std::string&)> f;
    return f;
}

std::function<std::string(const std::string&)>& ResourceIconLookup() {
    static std::function<std::string(const std::string&)> f;
    return f;
}

std::string ResourceOverlayIcon(const std::string& resId, int amount) {
    auto& list = ResourceOverlayList();
    if (!list) return {};
    std::string icon;
    for (const std::string& entry : list(resId)) {
        auto [path, threshold] = Tools::SplitHelper::DelimiterInt(entry);
        if (threshold > amount) break;
        icon = path;
    }
    return icon;
}

std::string ResourceIcon(const std::string& resId) {
    if (auto& f = ResourceIconLookup()) return f(resId);
    return "logo";
}

}  // namespace Maps
