#pragma once
// The one door to the running game: the acting player, players, towns, buildings, units, the round,
// the map, options and translations. Every call reads the running GameMgmt at that moment.
#include <string>
#include <vector>

#include "library/KVector.h"
#include "library/T.h"

namespace Maps {
class GameMapData;
}
namespace Players {
class Player;
class PlayerMgmt;
}  // namespace Players
namespace Towns {
class Town;
class TownMgmt;
}  // namespace Towns
namespace MapElements {
class MapElementInfo;
}
namespace Units {
class UnitMgmt;
class UnitInfo;
}  // namespace Units
namespace Buildings {
class BuildingMgmt;
class BuildingInfo;
}  // namespace Buildings

namespace Game {

class GameMgmt;
class GameRoundMgmt;

// Fills "{0}", "{1}", ... of a fixed English text.
std::string Fmt(const std::string& pattern, const std::vector<std::string>& args);

class S {
  public:
    // Translation with up to three arguments; four or more give the key and the arguments.
    static std::string T(const std::string& key);
    static std::string T(const std::string& key, Libraries::TArg a, Libraries::TArg b = {}, Libraries::TArg c = {});
    static std::string T(const std::string& key, const std::vector<std::string>& args);

    // Whether a game is running (GameMgmt connected).
    static bool IsRunning();
    static Players::Player* ActPlayer();
    static int ActPlayerID();
    static Players::PlayerMgmt& Players();
    static Players::Player& Player(int id);
    static Towns::TownMgmt& Towns();
    static Towns::Town& Town(int id);
    static GameRoundMgmt& Round();
    static Units::UnitMgmt& Unit();
    static Buildings::BuildingMgmt& Building();
    static Units::UnitInfo* Unit(const Tools::KVector& pos);
    static Buildings::BuildingInfo* Building(const Tools::KVector& pos);
    // The unit on the field, else the building.
    static MapElements::MapElementInfo* MapElement(const Tools::KVector& pos);
    static GameMgmt& Game();
    static Maps::GameMapData& Map();
    static bool Fog();
    static bool Debug();
    static bool Advanced();
    static bool Valid(int x, int y);
    static bool IsGame();
};

}  // namespace Game
