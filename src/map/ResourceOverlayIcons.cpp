#include "map/ResourceOverlayIcons.h"

#include "library/L.h"
#include "library/NationRecords.h"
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
    std::vector<std::string> entries;
    if (auto& list = ResourceOverlayList()) entries = list(resId);
    else if (Libraries::L::b && Libraries::L::b->res && Libraries::L::b->res->ContainsKey(resId))
        entries = (*Libraries::L::b->res)[resId].overlay;
    std::string icon;
    for (const std::string& entry : entries) {
        auto [path, threshold] = Tools::SplitHelper::DelimiterInt(entry);
        if (threshold > amount) break;
        icon = path;
    }
    return icon;
}

std::string ResourceIcon(const std::string& resId) {
    if (auto& f = ResourceIconLookup()) return f(resId);
    if (Libraries::L::b && Libraries::L::b->res && Libraries::L::b->res->ContainsKey(resId))
        return (*Libraries::L::b->res)[resId].Sprite();
    return "logo";
}

}  // namespace Maps
