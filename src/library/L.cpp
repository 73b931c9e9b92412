#include "library/L.h"

#include "library/LSys.h"
#include "ui/start/LoadingScreen.h"

namespace Libraries {

std::unique_ptr<L> L::b;

qe::Task L::Init() {
    b = std::make_unique<L>();
    co_await b->Loading();
}

qe::Task L::Reload() {
    co_await Init();
    LSys::LoadScreen().FinishLoading();
}

// One line per manager, in index order. A later owner replaces its placeholder line with its class.
void L::Register() {
    terrains = Add<Terrains::TerrainMgmt>();
    modifiers = Add(std::make_unique<BaseMgmt<BaseData>>("modifier"));
    nations = Add(std::make_unique<BaseMgmt<BaseData>>("nation"));
    improvements = Add<Improvements::ImprovementMgmt>();
    elements = Add(std::make_unique<BaseMgmt<BaseData>>("element"));
    rounds = Add(std::make_unique<BaseMgmt<BaseData>>("round"));
    buildings = Add(std::make_unique<BaseMgmt<BaseData>>("building", "build"));
    units = Add(std::make_unique<BaseMgmt<BaseData>>("unit", "train"));
    usages = Add(std::make_unique<BaseMgmt<BaseData>>("usage"));
    res = Add(std::make_unique<BaseMgmt<BaseData>>("resource", "res"));
    actions = Add(std::make_unique<BaseMgmt<BaseData>>("action"));
    researches = Add(std::make_unique<BaseMgmt<BaseData>>("research"));
    movements = Add(std::make_unique<BaseMgmt<BaseData>>("movement"));
    gameButtons = Add(std::make_unique<BaseMgmt<BaseData>>("gamebutton"));
    fightModis = Add(std::make_unique<BaseMgmt<BaseData>>("fightmodi"));
    gameOptions = Add<GameOptionMgmt>();
    playerOptions = Add<PlayerOptionMgmt>();
    crafts = Add(std::make_unique<BaseMgmt<BaseData>>("craft"));
    overlays = Add<Overlays::OverlayMgmt>();
    coats = Add(std::make_unique<BaseMgmt<BaseData>>("coat"));
    items = Add(std::make_unique<BaseMgmt<BaseData>>("item"));
    spells = Add(std::make_unique<BaseMgmt<BaseData>>("spell"));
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
