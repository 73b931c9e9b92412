#pragma once
// The movement types as the terrain needs them (ids in library order with their default cost).
// The movement library installs the lookup; tests install their own.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Libraries::Terrains {

struct MovementType {
    std::string id;
    int def = 0;
    std::string icon;
};

std::function<std::vector<MovementType>()>& MovementTypes();
// The installed lookup's answer, else the movement records of the game library in use.
std::vector<MovementType> Movements();

}  // namespace Libraries::Terrains
