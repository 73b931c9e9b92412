#pragma once
// Tiles are shared: one per picture and colour, kept in the map's tile cache for the life of the map.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "map/MapWorld.h"

namespace Libraries::Terrains {
class DataTerrain;
}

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
    // The same as GetTile(path, color.ToString()), without building strings on a hit.
    Tile* GetTile(const std::string& path, Color color);
    // Where the white tile of part `part` of the autotiled picture `icon` is kept for `owner`
    // (nullptr: no such place, ask GetTile). A map build asks this four times per field and
    // layer, so it costs no string; the icon is compared, so a changed or reused owner is safe.
    Tile** WhitePart(const void* owner, const std::string& icon, int part);
    size_t Size() const { return _tileCache.size(); }
    void Clear() {
        _tileCache.clear();
        _parts.clear();
        _lastOwner = nullptr;
        _lastParts = nullptr;
    }

    // The running map's cache, or a cache of its own without a map on screen.
    static GameMapTools& Current();

  private:
    Tile* Find(const std::string& path);  // by _key, made with the picture of path on a miss

    std::unordered_map<std::string, std::unique_ptr<Tile>> _tileCache;
    std::string _key;  // reused, so a lookup allocates nothing
    struct Parts {
        std::string icon;
        std::array<Tile*, 32> tiles{};
    };
    std::unordered_map<const void*, Parts> _parts;
    const void* _lastOwner = nullptr;
    Parts* _lastParts = nullptr;
};

// The shared tile of a terrain's part in a colour.
const Tile* TerrainTile(const Libraries::Terrains::DataTerrain& terrain, int part, Color color);

// The current path cache of a level of the map on screen; none without one.
MapPathFinding* PathCacheFor(int level);
// The icon of a resource record ("logo" when the library lacks it).
std::string ResourceIcon(const std::string& resId);

}  // namespace Maps
