/*
 * Finds a level of the map by its index and passes deposit queries and changes on to it. Level
 * checks the index and throws when it is out of range; x and y go to the level unchecked.
 */
#include "map/GameMapData.h"

#include "library/Errors.h"

namespace Maps {

GameMapDataLevel& GameMapData::Level(int level) {
    if (level < 0 || level >= static_cast<int>(levels.size()))
        throw Tools::IndexError("Level " + std::to_string(level) + " does not exist on map " + id);
    return levels[level];
}

// Shares the range check and its error text with the overload above, which only reads members, so
// casting const away modifies nothing.
const GameMapDataLevel& GameMapData::Level(int level) const { return const_cast<GameMapData*>(this)->Level(level); }

int GameMapData::ResGen(const Tools::KVector& pos, const std::string& res) const {
    return Level(pos.level).ResGen(pos.x, pos.y, res);
}

void GameMapData::ResGenAdd(const Tools::KVector& pos, const std::string& res, int amount) {
    Level(pos.level).ResGenAdd(pos.x, pos.y, res, amount);
}

bool GameMapData::ResGenContains(const Tools::KVector& pos, const std::string& res) const {
    return Level(pos.level).ResGenContains(pos.x, pos.y, res);
}

nlohmann::json SavedHead(const GameMapData& m) {
    nlohmann::json j;
    Tools::Saved::WriteHead(j, m);
    return j;
}

void to_json(nlohmann::json& j, const GameMapData& m) { Tools::Saved::Write(j, m); }
void from_json(const nlohmann::json& j, GameMapData& m) { Tools::Saved::Read(j, m); }

}  // namespace Maps
