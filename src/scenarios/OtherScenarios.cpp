// The small scenario with a single goal and the two fixed set-ups for development and pictures.
#include <algorithm>

#include "library/LClass.h"
#include "library/T.h"
#include "scenarios/QuestHelper.h"
#include "scenarios/ScenarioScripts.h"
#include "scenarios/ScenarioSteps.h"
#include "world/BuildingUnitData.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Scenarios {

using namespace Steps;

namespace {

// Asks the generator anew on each call; the library behind LClass::s must be loaded by then.
std::string TownName() { return Libraries::LClass::s->NameGenerator("town"); }

}  // namespace

// Sets up the player and one win quest and places no town or unit itself. The description is
// replaced so that the card names the tower from its record instead of using the standard text.
void PantheonScenario::Run() {
    auto& p = Human("deep");
    auto win = QuestHelper::Win().AddReq("building", ">1:tower");
    win.desc = Lines({Libraries::T("pantheonWinDesc", BuildingName("tower"))});
    p.quests.Add(win);
}

// Crowds one town on level 0 with buildings and units, some finished and some not. The player and
// the town come first because the later steps need their ids.
void DebugScenario::Run() {
    SetGameOption("chestGen", "true");
    auto& p = Human("userx", "deep");
    Develop(p, {"shadow", "earth"});
    // With false the step merely skips the finishing call, so the unit stays in whatever state
    // Create gave it.
    Unit(p.id, "shadow", {6, 6, 0}, false);
    int tid = Game::S::Towns().Create(TownName(), p.id, {6, 6, 0}, true);
    Gift(tid, {{"wood", 60},
               {"stone", 60},
               {"gold", 50},
               {"worker", 50},
               {"tools", 50},
               {"material", 50},
               {"iron", 2},
               {"mana", 2},
               {"bread", 2}});
    Building(tid, "staircase", {7, 6, 0}, false);
    Unit(p.id, "worker", {8, 7, 0}, true);
    // Exactly one iron in the ground here, whatever the map held, to test running dry. A field
    // without a deposit answers -1, which counts as none.
    Tools::KVector iron{7, 7, 0};
    auto& map = Game::S::Map();
    // ResGenAdd takes a difference, not a target. A field with 5 iron gets -4 and one with 0 gets
    // 1. An answer of -1 is raised to 0 first and so also gets 1; without that it would get 2.
    map.ResGenAdd(iron, "iron", 1 - std::max(0, map.ResGen(iron, "iron")));
    // The reference is kept to teach the spells afterwards. The mage shares the field with the
    // single iron and with the library placed below.
    auto& mage = Unit(p.id, "mage", {7, 7, 0}, true);
    mage.data->spells.Learn("addAP");
    mage.data->spells.Learn("vision");
    Building(tid, "library", {7, 7, 0}, true);
    Building(tid, "house", {7, 11, 0}, true);
    Building(tid, "mill", {7, 5, 0}, true);
    Building(tid, "farm", {7, 4, 0}, true);
    Building(tid, "quarry", {7, 3, 0}, true);
    Building(tid, "mine", {8, 3, 0}, true);
    Building(tid, "lumberjack", {9, 3, 0}, true);
    // A wall with a gate still going up and one piece under construction.
    Building(tid, "wall", {9, 6, 0}, true);
    Building(tid, "wall", {9, 7, 0}, true);
    Building(tid, "palisade", {9, 8, 0}, false);
    Building(tid, "wall", {9, 9, 0}, true);
    Building(tid, "wall", {8, 6, 0}, false);
    Unit(p.id, "scout", {9, 10, 0}, true);
    Unit(p.id, "warrior", {10, 10, 0}, true);
    Building(tid, "mine", {9, 10, 0}, true);
    // The second human player comes last and gets no town or unit from this script.
    Human("usery", "north");
}

// Lays out two towns of two players on level 1. The fields are fixed numbers; the town names are
// drawn from the generator.
void ScreenshotScenario::Run() {
    auto& p = Human("forger", "deep");
    Develop(p, {"shadow", "earth"});
    int tid = Game::S::Towns().Create(TownName(), p.id, {10, 8, 1}, true);
    // The road pieces are laid before the buildings that share their fields: {11, 9, 1} gets its
    // way first and then the mill.
    Way({10, 8, 1});
    Way({11, 8, 1});
    Way({11, 9, 1});
    Building(tid, "mill", {11, 9, 1}, true);
    Way({9, 8, 1});
    Way({8, 8, 1});
    Building(tid, "tower", {8, 8, 1}, true);
    Building(tid, "farm", {11, 7, 1}, true);
    Building(tid, "lumberjack", {10, 7, 1}, true);
    Building(tid, "farm", {11, 8, 1}, true);
    Building(tid, "house", {9, 8, 1}, true);
    Building(tid, "quarry", {9, 9, 1}, true);
    Building(tid, "mine", {9, 7, 1}, true);
    Unit(p.id, "worker", {11, 8, 1}, true);
    Unit(p.id, "scout", {8, 8, 1}, true);
    Unit(p.id, "warrior", {10, 6, 1}, true);
    Gift(tid, {{"iron", 3}, {"tools", 3}, {"material", 3}});

    // From here on the steps use n.id and nid; a leftover tid would hand a building to the other
    // player's town.
    auto& n = Human("north", "north");
    Develop(n, {"light"});
    int nid = Game::S::Towns().Create(TownName(), n.id, {17, 9, 1}, true);
    // The first entry spells out its type so that the compiler can deduce the list's element type;
    // the plain braces after it are then read as the same type.
    for (Tools::KVector w :
         {Tools::KVector{15, 9, 1}, {16, 9, 1}, {17, 9, 1}, {18, 9, 1}, {18, 8, 1}, {18, 7, 1}, {19, 7, 1}})
        Way(w);
    Building(nid, "mill", {19, 7, 1}, true);
    // Carries the road on from its last field {19, 7, 1} and turns to {21, 8, 1}, where the
    // lumberjack is placed.
    for (Tools::KVector w : {Tools::KVector{20, 7, 1}, {21, 7, 1}, {21, 8, 1}}) Way(w);
    Building(nid, "lumberjack", {21, 8, 1}, true);
    Way({22, 7, 1});
    Building(nid, "farm", {22, 7, 1}, true);
    // Tower, palisade, house and the farm at {15, 10, 1} stand beside the road, while library and
    // lumberjack stand on fields that got a way above.
    Building(nid, "tower", {17, 10, 1}, true);
    Building(nid, "palisade", {16, 8, 1}, true);
    Building(nid, "house", {19, 9, 1}, true);
    Building(nid, "library", {16, 9, 1}, true);
    Building(nid, "farm", {15, 10, 1}, true);
    Building(nid, "lumberjack", {15, 9, 1}, true);
    Unit(n.id, "worker", {18, 9, 1}, true);
    Unit(n.id, "scout", {21, 7, 1}, true);
    Unit(n.id, "warrior", {17, 7, 1}, true);
}

}  // namespace Scenarios
