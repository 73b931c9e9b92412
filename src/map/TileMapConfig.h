#pragma once
// The two kinds of map tile maps. TileMapConfig16 has half-size cells: a field (x, y) covers the
// quarters (2x, 2y) .. (2x+1, 2y+1), and autotiling picks each quarter's part picture from which
// neighbours carry the same value. TileMapConfig32 has whole-field cells (improvements).
#include <memory>
#include <string>

#include "map/IDataLevel.h"
#include "map/TileLayer.h"

namespace Libraries::Terrains {
class DataTerrain;
}

namespace Maps {

class TileMapConfig16 {
  public:
    explicit TileMapConfig16(std::unique_ptr<ITileLayer> layer) : _tileMap(std::move(layer)) {}

    // Autotiled drawing of field (pos.x, pos.y) whose values lie in layer pos.z of data; no terrain empties it.
    void SetTile(const IDataLevel& data, CellPos pos, const Libraries::Terrains::DataTerrain* terrain, bool winter,
                 Color color);
    // One tile in all four quarters, no autotiling (border, emptying).
    void SetTile(int x, int y, const Tile* t);

    int TopLeft(int layer, int x, int y) const;
    int TopRight(int layer, int x, int y) const;
    int DownLeft(int layer, int x, int y) const;
    int DownRight(int layer, int x, int y) const;
    // The neighbour (x, y) counts as the same: outside the map, or holding the value self.
    bool Def(int layer, int self, int x, int y) const;

    ITileLayer& Layer() { return *_tileMap; }
    const ITileLayer& Layer() const { return *_tileMap; }

  private:
    int Part(int layer, int x, int y, int dx, int dy, const int parts[5]) const;

    bool _winter = false;
    const IDataLevel* _data = nullptr;
    std::unique_ptr<ITileLayer> _tileMap;
    const Libraries::Terrains::DataTerrain* _terrain = nullptr;
    Color _color;
};

class TileMapConfig32 {
  public:
    explicit TileMapConfig32(std::unique_ptr<ITileLayer> layer) : _tileMap(std::move(layer)) {}
    // A fresh tile with the picture (empty: a tile without picture) on the field.
    void SetTile(int x, int y, const std::string& sprite);
    ITileLayer& Layer() { return *_tileMap; }

  private:
    std::unique_ptr<ITileLayer> _tileMap;
};

struct TilemapHelper {
    // The four-quarter fill of a field on any half-size tile map.
    static void SetTile(ITileLayer& tileMap, int x, int y, const Tile* tile);
};

}  // namespace Maps
