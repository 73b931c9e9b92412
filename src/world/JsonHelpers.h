#pragma once
// Small pieces of the save format shared by the world's records.
#include <nlohmann/json.hpp>

#include "map/KVector.h"

namespace Game {

inline nlohmann::json PosJson(const Tools::KVector& p) { return nlohmann::json::array({p.x, p.y, p.level}); }
inline Tools::KVector PosFrom(const nlohmann::json& j) {
    return {j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>()};
}

}  // namespace Game
