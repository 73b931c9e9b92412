#include "library/L.h"

#include <stdexcept>

#include "library/LSys.h"
#include "library/LoadingScreen.h"

namespace Libraries {

std::unique_ptr<L> L::b;
qe::Seam<Modifiers::ModifierMgmt*(L&)>& L::AddModifiers() {
    static qe::Seam<Modifiers::ModifierMgmt*(L&)> seam("Libraries::L::AddModifiers");
    return seam;
}

// Not a coroutine itself: the new library is in place as soon as Init is called.
qe::Task L::Init() {
    b = std::make_unique<L>();
    return b->Loading();
}

namespace {
qe::Task FinishAfter(qe::Task reading) {
    co_await std::move(reading);
    LSys::LoadScreen().FinishLoading();
}
}  // namespace

qe::Task L::Reload() { return FinishAfter(Init()); }

// One line per manager, in index order. A later owner replaces its placeholder line with its class.
void L::Register() {
    terrains = Add<Terrains::TerrainMgmt>();
    modifiers = AddModifiers()(*this);
    nations = Add<Nations::NationMgmt>();
    improvements = Add<Improvements::ImprovementMgmt>();
    elements = Add<Elements::ElementMgmt>();
    rounds = Add<Rounds::RoundMgmt>();
    buildings = Add<Buildings::DataBuildingMgmt>();
    units = Add<Units::DataUnitMgmt>();
    usages = Add<Usages::UsageMgmt>();
    res = Add<Res::ResourceMgmt>();
    actions = Add<Classes::Actions::FActionMgmt>();
    researches = Add<Researches::ResearchMgmt>();
    movements = Add<Movements::MovementMgmt>();
    gameButtons = Add(std::make_unique<BaseMgmt<BaseData>>("gamebutton"));
    fightModis = Add<FightModis::FightModiMgmt>();
    gameOptions = Add<GameOptionMgmt>();
    playerOptions = Add<PlayerOptionMgmt>();
    crafts = Add<Crafts::CraftMgmt>();
    overlays = Add<Overlays::OverlayMgmt>();
    coats = Add<Coats::CoatMgmt>();
    items = Add<Items::ItemMgmt>();
    spells = Add<Spells::SpellMgmt>();
    animations = Add<Animations::AnimationMgmt>();
}

qe::Task L::Loading() {
    mgmts.clear();
    Register();
    co_await LoadCommon();
}

std::unique_ptr<L> L::FromSave(const nlohmann::json& stored) {
    auto lib = std::make_unique<L>();
    lib->Register();
    lib->LoadSaved(stored);
    return lib;
}

}  // namespace Libraries
