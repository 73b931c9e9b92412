#pragma once
// The small steps the scenario scripts are written in: the human player, terrain, prepared buildings
// and units, gifts, and the rich-text lines of quest descriptions.
#include <initializer_list>
#include <string>

#include "library/KVector.h"

namespace Buildings {
class BuildingInfo;
}
namespace Units {
class UnitInfo;
}
namespace Players {
class Player;
}

namespace Scenarios::Steps {

// The human player of a one-player scenario, named after the device's user.
Players::Player& Human(const std::string& nation);
Players::Player& Human(const std::string& name, const std::string& nation);
// Appends the elements without their runs: no unit is placed for them.
void Develop(Players::Player& p, std::initializer_list<const char*> elements);

// Tile layer 1 of the field; an empty terrain id empties the cell.
void SetTile(const Tools::KVector& pos, const std::string& terrain);
// A game option of the running game.
void SetGameOption(const std::string& id, const std::string& value);

Buildings::BuildingInfo& Building(int townId, const std::string& type, const Tools::KVector& pos, bool finished);
Units::UnitInfo& Unit(int playerId, const std::string& type, const Tools::KVector& pos, bool finished);
void Gift(int townId, std::initializer_list<std::pair<const char*, int>> res);
// A road piece on the field.
void Way(const Tools::KVector& pos);

// Quest description lines, joined the way rich text reads them.
std::string Lines(std::initializer_list<std::string> lines);
std::string Header(const std::string& text);
std::string IconLabel(const std::string& icon, const std::string& text);
// The translated name of a building, unit, resource, terrain or element record.
std::string BuildingName(const std::string& id);
std::string UnitName(const std::string& id);
std::string BuildingIcon(const std::string& id);
std::string UnitIcon(const std::string& id);

}  // namespace Scenarios::Steps
