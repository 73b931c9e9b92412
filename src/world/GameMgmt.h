#pragma once
// One running game: the start configuration, the new, scenario and loaded starts, the end of a turn,
// and the game's registries. `S` reaches the game through the static self set by ConnectGameObjs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "engine/Task.h"
#include "library/OrderedMap.h"
#include "world/BuildingMgmt.h"
#include "world/GameData.h"
#include "world/GameRoundMgmt.h"
#include "world/UnitMgmt.h"

namespace Maps {
class GameMap;
class MapPathFinding;
}  // namespace Maps
namespace UI {
class LoadingScreen;
}

namespace Game {

using StartConfig = Tools::OrderedMap<std::string, std::string>;

// An endless game on the map: one human player of the nation "north" per name, in turn order, each
// with the coat of its number; wins sets whether gold wins and a lost king loses.
StartConfig EndlessStart(const std::string& map, const std::string& name, const std::vector<std::string>& players,
                         bool wins);

class GameWorld;

// The scene loader of a process without scenes (window-less starts, benchmarks): the caller runs
// the game itself, so there is nothing to load.
void NoSceneLoad(int scene);

class GameMgmt {
  public:
    GameRoundMgmt gameRound;
    Units::UnitMgmt unit;
    Buildings::BuildingMgmt building;
    std::unique_ptr<GameData> data;
    std::unique_ptr<Maps::GameMap> newMap;
    // The game scene's loading screen (none headless): every line of the start reaches it.
    UI::LoadingScreen* sceneLoad = nullptr;

    // The start configuration; kept across scene changes, replaced by each writer.
    static std::optional<StartConfig> startConfig;
    // Loads a scene by build index: the app's scenes once they are registered, NoSceneLoad before.
    static qe::Seam<void(int)>& SceneLoader();
    // The map record of a scenario record; the scenario records answer it.
    static qe::Seam<std::string(const std::string& scenarioId)>& ScenarioMap();

    GameMgmt();
    ~GameMgmt();
    GameMgmt(const GameMgmt&) = delete;
    GameMgmt& operator=(const GameMgmt&) = delete;

    static GameMgmt* Self() { return self; }
    // Loads the game scene unless it runs already.
    static void Init();

    // The start of the game scene: a load or a new game from the start configuration.
    qe::Task SceneStart();
    qe::Task BeginNewGame();
    qe::Task StartScenario(std::string id, std::string map);
    qe::Task LoadGame();
    void ConnectGameObjs();

    // Ends the acting player's turn; ignored while a turn end is still running.
    void NextPlayer();
    qe::Task NextPlayerCo();
    // Advances the running sequence once (the frame); the safe point for destroyed elements.
    void Update();
    bool Busy() const { return !running_.Done(); }
    // Runs the started sequence to its end (headless).
    void RunToEnd();

    qe::Task ReloadGameLib();
    // Frees what was killed since the last safe point.
    void CollectDead();
    Maps::MapPathFinding& PathFinding(int level);
    // The map's round step: winter layers follow the season.
    void MapNextRound();

    // The last error that stopped a start or a load (shown in the error window), else empty.
    std::string lastError;

  private:
    static GameMgmt* self;
    qe::Task running_;
    std::unique_ptr<GameWorld> world_;
};

}  // namespace Game
