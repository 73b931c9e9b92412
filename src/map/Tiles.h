#pragma once
// Tiles are shared: one per picture and colour, kept in the map's tile cache for the life of the map.
#include <memory>
#include <string>
#include <unordered_map>

#include "map/MapWorld.h"

namespace Maps {

class MapPathFinding;

struct Tile {
    std::string sprite;  // icon key of the picture
    Color color;
};

class GameMapTools {
public:
    // The cached tile for path + bid; a miss makes it with the picture of path (white).
    Tile* GetTile(const std::string& path, const std::string& bid = "");
    size_t Size() const { return _tileCache.size(); }
    void Clear() { _tileCache.clear(); }

    // The running map's cache, or a cache of its own without a map on screen.
    static GameMapTools& Current();

private:
    std::unordered_map<std::string, std::unique_ptr<Tile>> _tileCache;
};

// The current path cache of a level of the map on screen; none without one.
MapPathFinding* PathCacheFor(int level);
// The icon of a resource record ("logo" when the library lacks it).
std::string ResourceIcon(const std::string& resId);

}  // namespace Maps
