#pragma once
// The movement types as the terrain needs them (ids in library order with their default cost).
// qm::Compose installs the movement records of the game library in use; tests install their own.
#include <string>
#include <utility>
#include <vector>

#include "engine/Seam.h"

namespace Libraries::Terrains {

struct MovementType {
    std::string id;
    int def = 0;
    std::string icon;
};

qe::Seam<std::vector<MovementType>()>& MovementTypes();
// The installed lookup's answer.
std::vector<MovementType> Movements();
// The movement records of the game library in use: what qm::Compose installs.
std::vector<MovementType> LibraryMovementTypes();

}  // namespace Libraries::Terrains
