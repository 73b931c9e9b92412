#pragma once
// Typed access to the game library's managers that the world reads.
#include <string>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/RoundSpellRecords.h"

namespace Game::Lib {

Libraries::L& Game();
Libraries::Buildings::DataBuildingMgmt& Buildings();
Libraries::Units::DataUnitMgmt& Units();
Libraries::Nations::NationMgmt& Nations();
Libraries::Elements::ElementMgmt& Elements();
Libraries::Res::ResourceMgmt& Res();
Libraries::Researches::ResearchMgmt& Researches();
Libraries::Usages::UsageMgmt& Usages();
Libraries::Movements::MovementMgmt& Movements();
Libraries::Coats::CoatMgmt& Coats();
Libraries::Rounds::RoundMgmt& Rounds();
Libraries::Spells::SpellMgmt& Spells();

// A game option's value as a flag (any letter case); false when the option does not exist.
bool GameOptionBool(const std::string& id);
// A system option's value as a flag; false when it does not exist.
bool SystemOptionBool(const std::string& id);
// "true" in any letter case.
bool IsTrue(const std::string& text);

}  // namespace Game::Lib
