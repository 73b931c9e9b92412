#include "library/LSys.h"

#include "library/LoadingScreen.h"

namespace Libraries {

std::unique_ptr<LSys> LSys::tem;

UI::LoadingScreen& LSys::LoadScreen() {
    if (tem && tem->Load) return *tem->Load;
    return UI::LoadingScreen::Shared();
}

// Not a coroutine itself: the new library is in place as soon as Init is called.
qe::Task LSys::Init(UI::LoadingScreen* load) {
    tem = std::make_unique<LSys>();
    tem->Load = load;
    return tem->Loading();
}

// One line per manager, in index order. A later owner replaces its placeholder line with its class.
void LSys::Register() {
    maps = Add<Maps::MapMgmt>();
    mapGeneration = Add<MapGenerations::MapGenerationMgmt>();
    campaigns = Add<Scenarios::CampaignMgmt>();
    scenarios = Add<Scenarios::ScenarioMgmt>();
    inputs = Add<UI::InputMgmt>();
    options = Add<OptionMgmt<Option>>();
    icons = Add(std::make_unique<BaseMgmt<BaseData>>("icon"));
    helps = Add(std::make_unique<BaseMgmt<BaseData>>("help", "help"));
    languages = Add<LanguageMgmt>();
    translations = Add<TranslationMgmt>();
}

qe::Task LSys::Loading() {
    co_await LoadScreen().ShowMessage("Loading " + file);
    if (mgmts.empty()) Register();
    co_await LoadCommon();
}

}  // namespace Libraries
