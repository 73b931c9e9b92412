/*
 * Gives the world code short accessors to the loaded game library and reads options as flags. Each
 * manager accessor goes through Game(), so it throws while no library is read.
 */
#include "world/Lib.h"

#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/LSys.h"

namespace Game::Lib {

// Looks the library up afresh on each call; the reference is to the object held at that moment, so
// fetch it again once another library is put in.
Libraries::L& Game() {
    if (!Libraries::L::b) throw Tools::InvalidDataError("The game library is not read");
    return *Libraries::L::b;
}

Libraries::Buildings::DataBuildingMgmt& Buildings() { return *Game().buildings; }
Libraries::Units::DataUnitMgmt& Units() { return *Game().units; }
Libraries::Nations::NationMgmt& Nations() { return *Game().nations; }
Libraries::Elements::ElementMgmt& Elements() { return *Game().elements; }
Libraries::Res::ResourceMgmt& Res() { return *Game().res; }
Libraries::Researches::ResearchMgmt& Researches() { return *Game().researches; }
Libraries::Usages::UsageMgmt& Usages() { return *Game().usages; }
Libraries::Movements::MovementMgmt& Movements() { return *Game().movements; }
Libraries::Coats::CoatMgmt& Coats() { return *Game().coats; }
Libraries::Rounds::RoundMgmt& Rounds() { return *Game().rounds; }
Libraries::Spells::SpellMgmt& Spells() { return *Game().spells; }

// Only the word itself counts: "TRUE" gives true, "1" or "yes" gives false.
bool IsTrue(const std::string& text) { return Tools::Lower(text) == "true"; }

bool GameOptionBool(const std::string& id) {
    auto* opts = Game().gameOptions;
    if (!opts || !opts->ContainsKey(id)) return false;
    return IsTrue((*opts)[id].Value());
}

// Unlike GameOptionBool, which throws without a game library, this gives false while the system
// library or its options are absent.
bool SystemOptionBool(const std::string& id) {
    if (!Libraries::LSys::tem || !Libraries::LSys::tem->options) return false;
    auto* opts = Libraries::LSys::tem->options;
    if (!opts->ContainsKey(id)) return false;
    return IsTrue((*opts)[id].Value());
}

}  // namespace Game::Lib
