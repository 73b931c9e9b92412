// The composition root: the class registry's tables in registration order, and the system library's
// managers. Only here are the classes of every layer known. Each folder adds the lines of its classes
// in the place its key has in the order; a key whose class does not exist yet is simply absent.
#include "app/Compose.h"
#include "engine/Files.h"
#include "engine/Services.h"
#include "library/BaseNameGenerator.h"
#include "library/ExceptionHelper.h"
#include "library/GameContext.h"
#include "library/KVector.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/OptionLanguage.h"
#include "library/ReadContext.h"
#include "library/RecordPages.h"
#include "library/animations/AnimationStage.h"
#include "library/improvements/ImprovementField.h"
#include "library/terrain/MovementLookup.h"
#include "library/terrain/TerrainField.h"
#include "map/AnimationObject.h"
#include "map/GameMapDataLevel.h"
#include "map/MapAnimationStage.h"
#include "map/MapClassTables.h"
#include "map/MapContext.h"
#include "map/MapGenerators.h"
#include "map/MapImprovementField.h"
#include "map/MapTerrainField.h"
#include "map/MapWorld.h"
#include "map/overlays/Overlays.h"
#include "names/NameGeneratorTable.h"
#include "rules/Modifier.h"
#include "rules/RecordPagesRules.h"
#include "rules/actions/ActionFramework.h"
#include "rules/actions/ActionTable.h"
#include "rules/actions/BasePerformAction.h"
#include "rules/reqs/ReqRules.h"
#include "rules/reqs/ReqUpdate.h"
#include "scenarios/Campaign.h"
#include "scenarios/EndlessGameScenario.h"
#include "scenarios/ScenarioScripts.h"
#include "ui/buttons/GameButtonRuns.h"
#include "ui/info/ElementWindowsUI.h"
#include "ui/map/InputKey.h"
#include "ui/screens/campaign/CampaignWindows.h"
#include "ui/start/OptionRuns.h"
#include "ui/start/SceneReady.h"
#include "ui/start/UpdateCheck.h"
#include "ui/windows/RulesScreenUI.h"
#include "world/ActionWindows.h"
#include "world/ElementRuns.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/LoadSave.h"
#include "world/ModifierHook.h"
#include "world/PlayerTypes.h"

namespace Libraries {

void FillClassTables(LClass& c) {
    // scenarioRuns: debug, endless, tutorial1, tutorial2, tutorial3, pantheon, screenshot
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::DebugScenario>());
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::EndlessGameScenario>());
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::Tutorial1LightScenario>());
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::Tutorial2ShadowScenario>());
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::Tutorial3Earth>());
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::PantheonScenario>());
    c.Add(c.scenarioRuns, std::make_shared<Scenarios::ScreenshotScenario>());

    // optionRuns: audioMusic, audioSound, fullscreen, showLog, uiScale, night, language
    c.Add(c.optionRuns, std::make_shared<UI::OptionAudioMusic>());
    c.Add(c.optionRuns, std::make_shared<UI::OptionAudioSound>());
    c.Add(c.optionRuns, std::make_shared<UI::OptionFullscreen>());
    c.Add(c.optionRuns, std::make_shared<UI::OptionShowLog>());
    c.Add(c.optionRuns, std::make_shared<UI::OptionUiScale>());
    c.Add(c.optionRuns, std::make_shared<UI::OptionNight>());
    c.Add(c.optionRuns, std::make_shared<OptionLanguage>());

    // elementRuns: light, shadow                                   Put(elementRuns, run->id, run)
    for (std::shared_ptr<Classes::ElementRuns::BaseElementRun> run :
         {std::shared_ptr<Classes::ElementRuns::BaseElementRun>(std::make_shared<Classes::ElementRuns::LightElement>()),
          std::shared_ptr<Classes::ElementRuns::BaseElementRun>(
              std::make_shared<Classes::ElementRuns::ShadowElement>())})
        LClass::Put(c.elementRuns, run->id, run);
    // overlaysRuns: owner, boundary, frontier, res                 Put(overlaysRuns, overlay->ID(), overlay)
    for (auto& [key, make] : ::Maps::OverlayTable())
        LClass::Put(c.overlaysRuns, key, std::shared_ptr<Classes::Overlays::BaseOverlay>(make()));
    // _gameButtonRuns: mainmenu, research, lexicon, quest, debug, nextround, options, save, load, mod,
    //   endgame, exit, endless, kingdom, nextUnit, campaign, update, back, more, moveLevel, overlay
    for (auto& run : Classes::GameButtons::GameButtonRuns()) LClass::Put(c._gameButtonRuns, run->id, run);
    // mapGenerators: underground, mountain (added, not replaced: a repeated key is an error)
    for (auto& [key, make] : ::Maps::MapGeneratorTable())
        c.mapGenerators.Add(key, std::shared_ptr<Classes::MapGenerator::BaseMapGenerator>(make()));
    // playerTypes: Nature, Human
    LClass::Put<Classes::PlayerTypes::BasePlayerType>(c.playerTypes, "Nature",
                                                      std::make_shared<Classes::PlayerTypes::NaturePlayerType>());
    LClass::Put<Classes::PlayerTypes::BasePlayerType>(c.playerTypes, "Human",
                                                      std::make_shared<Classes::PlayerTypes::HumanPlayerType>());

    // _nameGenerators: underwater, ghost, dwarf, elf, sky, orc, steam, fantasy, viking, town, unit
    for (auto& [key, make] : Names::GeneratorTable())
        LClass::Put(c._nameGenerators, key, std::shared_ptr<Names::BaseNameGenerator>(make()));

    // _actions: attackUnit, attackBuilding, build, cameraMove, craft, destroy, evolve, examine, explore,
    //   featurePlayer, foundTown, heal, interact, gameButton, endGameLose, endGameWin, moveArea, moveLevel,
    //   moveTo, produce, sleep, terraform, townEvolve, trade, sendRes, train, upgrade, claim, improvement,
    //   stat, modi, chestopen, magic, magicSelect, spellLearn, vision
    for (auto& [key, make] : Classes::Actions::ActionTable()) LClass::Put(c._actions, key, make());
}

// One line per manager, in index order. A later owner replaces its placeholder line with its class.
void RegisterSystemMgmts(LSys& s) {
    s.maps = s.Add<Maps::MapMgmt>();
    s.mapGeneration = s.Add<MapGenerations::MapGenerationMgmt>();
    s.campaigns = s.Add<Scenarios::CampaignMgmt>();
    s.scenarios = s.Add<Scenarios::ScenarioMgmt>();
    s.inputs = s.Add<UI::InputMgmt>();
    s.options = s.Add<OptionMgmt<Option>>();
    s.icons = s.Add(std::make_unique<BaseMgmt<BaseData>>("icon"));
    s.helps = s.Add(std::make_unique<BaseMgmt<BaseData>>("help", "help"));
    s.languages = s.Add<LanguageMgmt>();
    s.translations = s.Add<TranslationMgmt>();
}

}  // namespace Libraries

namespace qm {

// Every process-wide seam gets its implementation here, once; the game scene installs its own parts
// while it runs (UI::GameScene), a running game its world (Game::GameMgmt).
void Compose() {
    Libraries::LClass::FillTables().Exchange(Libraries::FillClassTables);
    Libraries::LSys::RegisterMgmts().Exchange(Libraries::RegisterSystemMgmts);
    Libraries::L::AddModifiers().Exchange([](Libraries::L& l) { return l.Add<Modifiers::ModifierMgmt>(); });
    static Maps::MapAnimationStage animationStage;
    Libraries::Animations::StageSeam().Exchange(&animationStage);
    static Maps::MapImprovementField improvementField;
    Libraries::Improvements::FieldSeam().Exchange(&improvementField);
    static Maps::MapTerrainField terrainField;
    Libraries::Terrains::FieldSeam().Exchange(&terrainField);
    static UI::ElementWindowsUI elementWindows;
    Game::ElementWindows::Seam().Exchange(&elementWindows);
    static Scenarios::CampaignWindows campaignWindows;
    Scenarios::CampaignMgmt::WindowsSeam().Exchange(&campaignWindows);
    static reqs::ReqRules reqRules;
    reqs::RulesSeam().Exchange(&reqRules);
    static Actions::ActionFramework actionFramework;
    Actions::ActionRunner::StandardSeam().Exchange(&actionFramework);
    Actions::ActionRunner::Seam().Exchange(&actionFramework);
    reqs::ReqUpdate::Announced().Exchange(UI::UpdateCheck::Announced);
    static Actions::RecordPagesRules recordPages;
    Libraries::PagesSeam().Exchange(&recordPages);
    static UI::RulesScreenUI rulesScreen;
    Actions::RulesScreen::Seam().Exchange(&rulesScreen);
    static Modifiers::ModifierCalc modifierCalc;
    Game::ModifierHook::Seam().Exchange(&modifierCalc);
    // Without a game, and without a game scene (window-less starts, benchmarks): these answer until a
    // game or the scene installs its own, and again after.
    Libraries::GameContext::Seam().Exchange(&Libraries::NoGameContext::Shared());
    Maps::MapContext::WorldSeam().Exchange(&Maps::NoGameWorld::Shared());
    static Game::HeadlessView headlessView;
    Game::GameView::Seam().Exchange(&headlessView);
    static Actions::HeadlessActionUI headlessActions;
    Actions::ActionWindows::Seam().Exchange(&headlessActions);
    qe::Services::ScreenSeam().Exchange(&qe::WindowlessScreen::Shared());
    Game::GameMgmt::SceneLoader().Exchange(Game::NoSceneLoad);
    UI::SceneReady().Exchange(UI::UnwatchedReady);
    UI::SceneFailed().Exchange(UI::UnwatchedFailure);
    Tools::ExceptionHelper::Window().Exchange(Tools::ExceptionHelper::LogReport);
    Maps::AnimationObject::OnChange().Exchange(Maps::AnimationObject::Undrawn);
    Maps::GameMapDataLevel::RemoveTile().Exchange(Maps::GameMapDataLevel::ClearTile);
    // The game's own answers, the same in every start.
    Game::GameMgmt::ScenarioMap().Exchange(Scenarios::ScenarioMap);
    Libraries::Terrains::MovementTypes().Exchange(Libraries::Terrains::LibraryMovementTypes);
    Tools::KVector::Bounds().Exchange(&Maps::MapContext::Bounds());
    // What tests and the data check watch; the game itself watches nothing.
    qe::Files::FailBeforeRename().Exchange(qe::Files::NeverFail);
    LoadSave::LoadSaveMgmt::WriteStep().Exchange(LoadSave::LoadSaveMgmt::Unwatched);
    Names::BaseNameGenerator::DrawProbe().Exchange(Names::BaseNameGenerator::Unprobed);
    Libraries::CellWatcher().Exchange(Libraries::UnwatchedCell);
}

}  // namespace qm
