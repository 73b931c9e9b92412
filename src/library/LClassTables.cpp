// The class registry's tables, in registration order. Each folder adds the lines of its classes here,
// in the place its key has in the order; a key whose class does not exist yet is simply absent.
#include "library/LClass.h"
#include "library/OptionLanguage.h"
#include "map/MapClassTables.h"
#include "map/MapGenerators.h"
#include "map/overlays/Overlays.h"
#include "names/NameGeneratorTable.h"
#include "rules/actions/ActionTable.h"
#include "rules/actions/BasePerformAction.h"
#include "scenarios/EndlessGameScenario.h"
#include "scenarios/ScenarioScripts.h"
#include "world/ElementRuns.h"
#include "world/PlayerTypes.h"
#include "ui/buttons/GameButtonRuns.h"
#include "ui/start/OptionRuns.h"

namespace Libraries {

void LClass::Init2() {
    // scenarioRuns: debug, endless, tutorial1, tutorial2, tutorial3, pantheon, screenshot
    Add(scenarioRuns, std::make_shared<Scenarios::DebugScenario>());
    Add(scenarioRuns, std::make_shared<Scenarios::EndlessGameScenario>());
    Add(scenarioRuns, std::make_shared<Scenarios::Tutorial1LightScenario>());
    Add(scenarioRuns, std::make_shared<Scenarios::Tutorial2ShadowScenario>());
    Add(scenarioRuns, std::make_shared<Scenarios::Tutorial3Earth>());
    Add(scenarioRuns, std::make_shared<Scenarios::PantheonScenario>());
    Add(scenarioRuns, std::make_shared<Scenarios::ScreenshotScenario>());

    // optionRuns: audioMusic, audioSound, fullscreen, showLog, uiScale, night, language
    Add(optionRuns, std::make_shared<UI::OptionAudioMusic>());
    Add(optionRuns, std::make_shared<UI::OptionAudioSound>());
    Add(optionRuns, std::make_shared<UI::OptionFullscreen>());
    Add(optionRuns, std::make_shared<UI::OptionShowLog>());
    Add(optionRuns, std::make_shared<UI::OptionUiScale>());
    Add(optionRuns, std::make_shared<UI::OptionNight>());
    Add(optionRuns, std::make_shared<OptionLanguage>());

    // elementRuns: light, shadow                                   Put(elementRuns, run->id, run)
    for (std::shared_ptr<Classes::ElementRuns::BaseElementRun> run :
         {std::shared_ptr<Classes::ElementRuns::BaseElementRun>(std::make_shared<Classes::ElementRuns::LightElement>()),
          std::shared_ptr<Classes::ElementRuns::BaseElementRun>(std::make_shared<Classes::ElementRuns::ShadowElement>())})
        Put(elementRuns, run->id, run);
    // overlaysRuns: owner, boundary, frontier, res                 Put(overlaysRuns, overlay->ID(), overlay)
    for (auto& [key, make] : Maps::OverlayTable()) Put(overlaysRuns, key, std::shared_ptr<Classes::Overlays::BaseOverlay>(make()));
    // _gameButtonRuns: mainmenu, research, lexicon, quest, debug, nextround, options, save, load, mod,
    //   endgame, exit, endless, kingdom, nextUnit, campaign, update, back, more, moveLevel, overlay
    for (auto& run : Classes::GameButtons::GameButtonRuns()) Put(_gameButtonRuns, run->id, run);
    // mapGenerators: underground, mountain (added, not replaced: a repeated key is an error)
    for (auto& [key, make] : Maps::MapGeneratorTable()) mapGenerators.Add(key, std::shared_ptr<Classes::MapGenerator::BaseMapGenerator>(make()));
    // playerTypes: Nature, Human
    Put<Classes::PlayerTypes::BasePlayerType>(playerTypes, "Nature", std::make_shared<Classes::PlayerTypes::NaturePlayerType>());
    Put<Classes::PlayerTypes::BasePlayerType>(playerTypes, "Human", std::make_shared<Classes::PlayerTypes::HumanPlayerType>());

    // _nameGenerators: underwater, ghost, dwarf, elf, sky, orc, steam, fantasy, viking, town, unit
    for (auto& [key, make] : Names::GeneratorTable()) Put(_nameGenerators, key, std::shared_ptr<Names::BaseNameGenerator>(make()));

    // _actions: attackUnit, attackBuilding, build, cameraMove, craft, destroy, evolve, examine, explore,
    //   featurePlayer, foundTown, heal, interact, gameButton, endGameLose, endGameWin, moveArea, moveLevel,
    //   moveTo, produce, sleep, terraform, townEvolve, trade, sendRes, train, upgrade, claim, improvement,
    //   stat, modi, chestopen, magic, magicSelect, spellLearn, vision
    for (auto& [key, make] : Classes::Actions::ActionTable()) Put(_actions, key, make());
}

}  // namespace Libraries
