/*
 * Connects improvement code to the running map: cells are read from the map data, while pictures
 * go to the map on screen, and either may be absent.
 */
#include "map/MapImprovementField.h"

#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace Maps {

Libraries::Improvements::ImprovementId* MapImprovementField::Cell(const Tools::KVector& pos) {
    GameMapData* data = MapContext::Data();
    return data ? &data->Level(pos.level).improvement.At(pos.x, pos.y) : nullptr;
}

const Libraries::Improvements::ImprovementId* MapImprovementField::Column(int level, int x, int height) {
    GameMapData* data = MapContext::Data();
    if (!data) return nullptr;
    const auto& cells = data->Level(level).improvement;
    // Grid cells lie column by column, so the address of (x, 0) starts a run of height cells.
    // Another height gives null, since the caller's steps would not match the column.
    return cells.Height() == height && height > 0 ? &cells.At(x, 0) : nullptr;
}

bool MapImprovementField::Shown() const { return MapContext::Map() != nullptr; }

void MapImprovementField::Draw(const Tools::KVector& pos, const std::string& sprite, bool resetPaths) {
    GameMap* map = MapContext::Map();
    if (!map) return;
    map->Level(pos.level).DrawImprovement(pos.x, pos.y, sprite);
    if (resetPaths) map->Level(pos.level).ResetPathFinding();
}

}  // namespace Maps
