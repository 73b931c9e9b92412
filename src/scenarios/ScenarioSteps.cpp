/*
 * Gives the scenario scripts short calls that change the running game: players, tiles, options,
 * buildings, units and stock. The steps act at once and in the order called, so a player must
 * exist before a unit names it, and a town before a building or gift does. The text helpers at the
 * end change no game state; they build the strings for quest cards.
 */
#include "scenarios/ScenarioSteps.h"

#include "engine/Services.h"
#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/improvements/Improvement.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMap.h"
#include "map/MapContext.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Scenarios::Steps {

Players::Player& Human(const std::string& nation) { return Human(qe::Services::LoginName(), nation); }

Players::Player& Human(const std::string& name, const std::string& nation) {
    // Checked here, so a script on other data stops with the missing id rather than later in a turn.
    Game::Lib::Nations()[nation];
    int id = Game::S::Players().CreatePlayer(name, nation, Players::PlayerType::Human);
    return Game::S::Player(id);
}

void Develop(Players::Player& p, std::initializer_list<const char*> elements) {
    for (const char* e : elements) {
        // The result is dropped: the lookup is there to stop on an unknown id before it is stored
        // as mere text. Gift does the same with its resources.
        Game::Lib::Elements()[e];
        p.elements.elements.push_back(e);
    }
}

void SetTile(const Tools::KVector& pos, const std::string& terrain) {
    if (!pos.Valid()) throw Tools::InvalidDataError("not a valid position");
    // The null test must come before the level count is read. A map with 2 levels takes levels 0
    // and 1, and level 2 raises.
    auto* map = Maps::MapContext::Map();
    if (!map || pos.level >= static_cast<int>(map->levels.size()))
        throw Tools::InvalidDataError("The map has no level " + std::to_string(pos.level));
    // An empty id becomes a null terrain, which clears the cell, and is not looked up in the
    // terrain library.
    const Libraries::Terrains::DataTerrain* t =
        terrain.empty() ? nullptr : &Libraries::Terrains::TerrainLib().Get(terrain);
    map->Level(pos.level).SetTile(Maps::CellPos{pos.x, pos.y, 1}, t);
}

void SetGameOption(const std::string& id, const std::string& value) {
    (*Libraries::L::b->gameOptions)[id].SetValue(value);
}

Buildings::BuildingInfo& Building(int townId, const std::string& type, const Tools::KVector& pos, bool finished) {
    auto& b = Game::S::Building().Create(townId, type, pos);
    // Create may hand back a building that is already complete, so finishing is tried only while
    // construction is under way. Unit follows the same rule.
    if (finished && b.IsUnderConstruction()) b.FinishConstruct();
    return b;
}

Units::UnitInfo& Unit(int playerId, const std::string& type, const Tools::KVector& pos, bool finished) {
    auto& u = Game::S::Unit().Create(playerId, type, pos);
    if (finished && u.IsUnderConstruction()) u.FinishConstruct();
    return u;
}

void Gift(int townId, std::initializer_list<std::pair<const char*, int>> res) {
    auto& town = Game::S::Town(townId);
    for (auto& [id, n] : res) {
        Game::Lib::Res()[id];
        town.AddRes(id, n, Towns::ResType::Gift);
    }
}

void Way(const Tools::KVector& pos) { Libraries::Improvements::ImprovementLib().Set("way", pos); }

std::string Lines(std::initializer_list<std::string> lines) {
    // Empty lines are skipped so that no separator is doubled: a, an empty line and b give a;;;b.
    // Scripts can therefore pass an optional line without testing it.
    std::string out;
    for (auto& l : lines) {
        if (l.empty()) continue;
        if (!out.empty()) out += ";;";
        out += l;
    }
    return out;
}

std::string Header(const std::string& text) { return "# " + text; }

// The same markup as the private helper in QuestHelper.cpp, so a change to the format has to be
// made in both.
std::string IconLabel(const std::string& icon, const std::string& text) { return "@IL@" + icon + "@" + text; }

std::string BuildingName(const std::string& id) { return Game::Lib::Buildings()[id].Name(); }
std::string UnitName(const std::string& id) { return Game::Lib::Units()[id].Name(); }
std::string BuildingIcon(const std::string& id) { return Game::Lib::Buildings()[id].Icon; }
std::string UnitIcon(const std::string& id) { return Game::Lib::Units()[id].Icon; }

}  // namespace Scenarios::Steps
