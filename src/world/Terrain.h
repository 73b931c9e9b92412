#pragma once
// The summer terrain of a field as the rules read it.
#include <string>

#include "library/KVector.h"

namespace Game {

// The move cost of the field's summer terrain for a movement type; 0 = impassable.
int MoveCost(const Tools::KVector& pos, const std::string& movement);
// Some movement type can enter the field.
bool PassableTerrain(const Tools::KVector& pos);
// The translated name of the field's summer terrain.
std::string TerrainName(const Tools::KVector& pos);

}  // namespace Game
