/*
 * Finds a resource's pictures in the library's records. Both functions test the library, its table
 * and the id before indexing, so an unknown id gives an empty overlay icon or "logo".
 */
#include "map/ResourceOverlayIcons.h"

#include "library/L.h"
#include "library/NationRecords.h"
#include "library/SplitHelper.h"
#include "map/Tiles.h"

namespace Maps {

std::string ResourceOverlayIcon(const std::string& resId, int amount) {
    std::vector<std::string> entries;
    if (Libraries::L::b && Libraries::L::b->res && Libraries::L::b->res->ContainsKey(resId))
        entries = (*Libraries::L::b->res)[resId].overlay;
    std::string icon;
    for (const std::string& entry : entries) {
        auto [path, threshold] = Tools::SplitHelper::DelimiterInt(entry);
        // Stopping here relies on thresholds in ascending order: with 1, 50, 100 and amount 60,
        // the entry of 50 is kept.
        if (threshold > amount) break;
        icon = path;
    }
    return icon;
}

std::string ResourceIcon(const std::string& resId) {
    if (Libraries::L::b && Libraries::L::b->res && Libraries::L::b->res->ContainsKey(resId))
        return (*Libraries::L::b->res)[resId].Sprite();
    return "logo";
}

}  // namespace Maps
