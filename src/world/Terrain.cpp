/*
 * Answers questions about a field's terrain by going from the position to its map level and on to
 * the terrain record there, a lookup the three queries share.
 */
#include "world/Terrain.h"

#include "library/terrain/DataTerrain.h"
#include "map/GameMapData.h"
#include "world/S.h"

namespace Game {

namespace {
const Libraries::Terrains::DataTerrain& At(const Tools::KVector& pos) {
    return S::Map().Level(pos.level).Terrain(pos.x, pos.y, false);
}
}  // namespace

int MoveCost(const Tools::KVector& pos, const std::string& movement) { return At(pos).MoveCost(movement); }
bool PassableTerrain(const Tools::KVector& pos) { return At(pos).Passable(); }
std::string TerrainName(const Tools::KVector& pos) { return At(pos).Name(); }

}  // namespace Game
