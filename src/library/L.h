#pragma once
// The game library: everything a game is played with. Read at every start of the title scene and for
// every new game, and stored inside every save.
#include <memory>

#include "engine/Seam.h"
#include "library/BaseMgmt.h"
#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/FDataAction.h"
#include "library/LBase.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "library/RoundSpellRecords.h"
#include "library/animations/KAnimation.h"
#include "library/improvements/Improvement.h"
#include "library/overlays/Overlay.h"
#include "library/terrain/TerrainMgmt.h"

namespace Modifiers {
class ModifierMgmt;
}

namespace Libraries {

class L : public LBase {
  public:
    L() : LBase("game") {}

    // The game library in use, or null before the first reading.
    static std::unique_ptr<L> b;

    // Managers, each replaced by its owner's class when that exists.
    Modifiers::ModifierMgmt* modifiers = nullptr;
    Terrains::TerrainMgmt* terrains = nullptr;
    Nations::NationMgmt* nations = nullptr;
    Improvements::ImprovementMgmt* improvements = nullptr;
    Elements::ElementMgmt* elements = nullptr;
    Rounds::RoundMgmt* rounds = nullptr;
    Buildings::DataBuildingMgmt* buildings = nullptr;
    Units::DataUnitMgmt* units = nullptr;
    Usages::UsageMgmt* usages = nullptr;
    Res::ResourceMgmt* res = nullptr;
    Classes::Actions::FActionMgmt* actions = nullptr;
    Researches::ResearchMgmt* researches = nullptr;
    Movements::MovementMgmt* movements = nullptr;
    BaseMgmt<BaseData>* gameButtons = nullptr;
    FightModis::FightModiMgmt* fightModis = nullptr;
    GameOptionMgmt* gameOptions = nullptr;
    PlayerOptionMgmt* playerOptions = nullptr;
    Overlays::OverlayMgmt* overlays = nullptr;
    Crafts::CraftMgmt* crafts = nullptr;
    Coats::CoatMgmt* coats = nullptr;
    Items::ItemMgmt* items = nullptr;
    Spells::SpellMgmt* spells = nullptr;
    Animations::AnimationMgmt* animations = nullptr;

    // Creates a fresh game library as b and reads it.
    static qe::Task Init();
    // Reads the game library again into a fresh one (so lists are not doubled), then finishes loading.
    static qe::Task Reload();
    qe::Task Loading() override;
    // The 23 managers in their order.
    void Register();
    // Registers the modifiers, a class of the rules. Installed by the composition root (src/app).
    static qe::Seam<Modifiers::ModifierMgmt*(L&)>& AddModifiers();

    // A game library rebuilt from a save: registered managers, the stored records, no data read.
    // Raises an InvalidDataError for what no data file gives: a record without an id or twice, a
    // record number beyond MaxRecordNumber.
    static std::unique_ptr<L> FromSave(const nlohmann::json& stored);
};

}  // namespace Libraries
