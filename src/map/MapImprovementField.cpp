#include "map/MapImprovementField.h"

#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace Maps {

std::string* MapImprovementField::Cell(const Tools::KVector& pos) {
    GameMapData* data = MapContext::Data();
    return data ? &data->Level(pos.level).improvement.At(pos.x, pos.y) : nullptr;
}

bool MapImprovementField::Shown() const { return MapContext::Map() != nullptr; }

void MapImprovementField::Draw(const Tools::KVector& pos, const std::string& sprite, bool resetPaths) {
    GameMap* map = MapContext::Map();
    if (!map) return;
    map->Level(pos.level).DrawImprovement(pos.x, pos.y, sprite);
    if (resetPaths) map->Level(pos.level).ResetPathFinding();
}

}  // namespace Maps
