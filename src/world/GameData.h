#pragma once
// The root record of one game and of its save: round, name, map, players, towns, the records of the
// units and buildings, game features and game-wide modifiers.
#include <nlohmann/json.hpp>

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

// The saved form; notifications shared between lists are written once. With the game's library, units
// and buildings store only what differs from their type records (and must be read with that library).
nlohmann::json SaveGameData(const GameData& g, const Libraries::L* lib = nullptr);
// Raises a FormatError (or a json error) on anything that is not a valid game; nothing is kept then.
// `lib` is the library the game was saved with.
std::unique_ptr<GameData> LoadGameData(const nlohmann::json& j, const Libraries::L* lib = nullptr);

}  // namespace Game
