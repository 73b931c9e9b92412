#pragma once
// The map of one game: its levels and the size given by its map record. Saved with the game.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "library/KVector.h"
#include "library/SavedFields.h"
#include "map/GameMapDataLevel.h"

namespace Maps {

class GameMapData {
  public:
    std::string id;    // the map record
    int standard = 0;  // the surface level, shown first and copied by generators
    int width = 0;
    int height = 0;
    std::vector<GameMapDataLevel> levels;

    GameMapDataLevel& Level(int level);
    const GameMapDataLevel& Level(int level) const;

    int ResGen(const Tools::KVector& pos, const std::string& res) const;
    void ResGenAdd(const Tools::KVector& pos, const std::string& res, int amount);
    bool ResGenContains(const Tools::KVector& pos, const std::string& res) const;
};

void to_json(nlohmann::json& j, const GameMapData& m);
// The saved form with an empty list "levels", for a save that adds the levels one at a time.
nlohmann::json SavedHead(const GameMapData& m);
void from_json(const nlohmann::json& j, GameMapData& m);

}  // namespace Maps

template <> struct Tools::Saved::Fields<Maps::GameMapData> {
    using M = Maps::GameMapData;
    static constexpr auto all = std::tuple{F("id", &M::id), F("standard", &M::standard), F("width", &M::width),
                                           F("height", &M::height), F("levels", &M::levels, InParts)};
};
