/*
 * Draws fields on tile maps. The terrain form of TileMapConfig16::SetTile first stores data and
 * season, then asks the four corner methods for a part number each; they go through Part and Def,
 * which read that stored state. TileMapConfig32 puts one separate tile on a whole field instead.
 */
#include "map/TileMapConfig.h"

#include "library/terrain/DataTerrain.h"
#include "map/MapContext.h"
#include "map/Tiles.h"

namespace Maps {

void TilemapHelper::SetTile(ITileLayer& tileMap, int x, int y, const Tile* tile) {
    tileMap.SetCell(2 * x, 2 * y, tile);
    tileMap.SetCell(2 * x + 1, 2 * y, tile);
    tileMap.SetCell(2 * x, 2 * y + 1, tile);
    tileMap.SetCell(2 * x + 1, 2 * y + 1, tile);
}

void TileMapConfig16::SetTile(int x, int y, const Tile* t) { TilemapHelper::SetTile(*_tileMap, x, y, t); }

bool TileMapConfig16::Def(int layer, int self, int x, int y) const {
    // Also keeps At from being asked for a position off the map; terrain at the edge is drawn as
    // if it ran on.
    if (!MapContext::Valid(x, y)) return true;
    return _data->At(CellPos{x, y, layer}, _winter) == self;
}

// parts: all same, a and b same but not c, only a, only b, neither.
int TileMapConfig16::Part(int layer, int x, int y, int dx, int dy, const int parts[5]) const {
    int self = _data->At(CellPos{x, y, layer}, _winter);
    bool a = Def(layer, self, x, y + dy);
    bool b = Def(layer, self, x + dx, y);
    // The diagonal matters only when both sides match. For the top left corner, all three alike
    // give part 18, and a differing diagonal gives 2.
    if (a && b) return Def(layer, self, x + dx, y + dy) ? parts[0] : parts[1];
    if (a) return parts[2];
    if (b) return parts[3];
    return parts[4];
}

int TileMapConfig16::TopLeft(int layer, int x, int y) const {
    // Ordered as Part expects. The offsets -1, 1 mean left and up, as y grows upwards here.
    static constexpr int p[5] = {18, 2, 16, 10, 8};
    return Part(layer, x, y, -1, 1, p);
}
int TileMapConfig16::TopRight(int layer, int x, int y) const {
    static constexpr int p[5] = {17, 3, 19, 9, 11};
    return Part(layer, x, y, 1, 1, p);
}
int TileMapConfig16::DownLeft(int layer, int x, int y) const {
    static constexpr int p[5] = {14, 6, 12, 22, 20};
    return Part(layer, x, y, -1, -1, p);
}
int TileMapConfig16::DownRight(int layer, int x, int y) const {
    static constexpr int p[5] = {13, 7, 15, 21, 23};
    return Part(layer, x, y, 1, -1, p);
}

void TileMapConfig16::SetTile(const IDataLevel& data, CellPos pos, const Libraries::Terrains::DataTerrain* terrain,
                              bool winter, Color color) {
    // Set before any corner method runs, because Def and Part dereference _data and compare values
    // under _winter.
    _winter = winter;
    _data = &data;
    _terrain = terrain;
    _color = color;
    // Empties all four quarters through the other overload; going on would dereference the null
    // terrain.
    if (!terrain) {
        SetTile(pos.x, pos.y, nullptr);
        return;
    }
    int x = pos.x, y = pos.y, z = pos.z;
    // Field (3, 5) has its top left quarter at cell (6, 11) and its lower right one at (7, 10).
    _tileMap->SetCell(2 * x, 2 * y + 1, TerrainTile(*terrain, TopLeft(z, x, y), color));
    _tileMap->SetCell(2 * x + 1, 2 * y + 1, TerrainTile(*terrain, TopRight(z, x, y), color));
    _tileMap->SetCell(2 * x, 2 * y, TerrainTile(*terrain, DownLeft(z, x, y), color));
    _tileMap->SetCell(2 * x + 1, 2 * y, TerrainTile(*terrain, DownRight(z, x, y), color));
}

void TileMapConfig32::SetTile(int x, int y, const std::string& sprite) {
    // Made anew for each call and handed over to the layer, so it never enters the shared tile
    // cache; its colour stays the default white.
    auto tile = std::make_unique<Tile>();
    tile->sprite = sprite;
    _tileMap->SetOwnedCell(x, y, std::move(tile));
}

}  // namespace Maps
