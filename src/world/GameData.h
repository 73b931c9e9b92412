#pragma once
// The root record of one game and of its save: round, name, map, players, towns, the records of the
// units and buildings, game features and game-wide modifiers.
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/OrderedMap.h"
#include "map/GameMapData.h"
#include "world/BuildingUnitData.h"
#include "world/Player.h"
#include "world/Town.h"

namespace Libraries {
class L;
}

namespace Game {

class GameData {
  public:
    int round = 0;
    std::string name;
    Maps::GameMapData map;
    Players::PlayerMgmt players;
    Towns::TownMgmt towns;
    std::vector<std::shared_ptr<MapElements::BuildingUnitData>> units;
    std::vector<std::shared_ptr<MapElements::BuildingUnitData>> buildings;
    Tools::OrderedMap<std::string, std::string> features;
    Tools::OrderedMap<std::string, std::string> modi;

    // Every list removes a record by identity.
    static void RemoveRecord(std::vector<std::shared_ptr<MapElements::BuildingUnitData>>& list,
                             const MapElements::BuildingUnitData* record);
};

// Takes the saved form of a game part by part (a map level, a player, a town, some units), so that a
// caller can spread the work over frames; the game must not change until it is done. The result is
// the SaveGameData of the game as it stood.
class GameDataSaver {
  public:
    // For a save that writes parts as texts made on their own: the map's list of levels is left
    // empty for the caller to fill; units, buildings and notifications are null, their texts in TakeTexts.
    GameDataSaver(const GameData& g, const Libraries::L* lib, bool partsAsText = false);
    ~GameDataSaver();
    GameDataSaver(const GameDataSaver&) = delete;
    GameDataSaver& operator=(const GameDataSaver&) = delete;

    // Takes parts until the budget is spent, at least one; false once the whole game is taken.
    bool Step(std::chrono::steady_clock::duration budget);
    // The saved form, after Step answered false.
    nlohmann::json Take();
    // With partsAsText, the members of the saved form that are null in Take(): their texts, numbers checked.
    std::map<std::string, std::string> TakeTexts() { return std::move(texts_); }

  private:
    bool TakePart();

    const GameData& g_;
    const Libraries::L* lib_;
    std::shared_ptr<void> infos_;
    nlohmann::json out_;
    bool partsAsText_;
    std::map<std::string, std::string> texts_;
    int stage_ = 0;  // 0: the map's levels, 1: players, 2: towns, 3: units, 4: buildings, 5: notifications
    size_t next_ = 0;
};

// The saved form; notifications shared between lists are written once. With the game's library, units
// and buildings store only what differs from their type records (and must be read with that library).
nlohmann::json SaveGameData(const GameData& g, const Libraries::L* lib = nullptr);
// Raises a FormatError (or a json error) on anything that is not a valid game; nothing is kept then.
// `lib` is the library the game was saved with.
std::unique_ptr<GameData> LoadGameData(const nlohmann::json& j, const Libraries::L* lib = nullptr);

}  // namespace Game
