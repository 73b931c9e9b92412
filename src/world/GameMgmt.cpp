/*
 * Starts a new or saved game, connects it to the global contexts, passes the turn on and lets go
 * of everything at the end. SceneStart chooses LoadGame or BeginNewGame from startConfig; both
 * fill data, call ConnectGameObjs and only then bring up map and players. NextPlayer puts the
 * change of turn into running_ as a task, and Update moves it on one step per call, so the screen
 * can be drawn in between.
 */
#include "world/GameMgmt.h"

#include "engine/Log.h"
#include "engine/Redraw.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/ExceptionHelper.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/Option.h"
#include "map/GameMap.h"
#include "map/MapContext.h"
#include "map/pathfinding/MapPathFinding.h"
#include "world/GameView.h"
#include "world/GameWorld.h"
#include "world/Lib.h"
#include "world/LoadSave.h"
#include "world/S.h"

namespace Game {

namespace {
// The scenario records of the system library, a manager of the layer above.
Libraries::IRead& ScenarioLib() { return Libraries::LSys::tem->GetMgmt("scenario"); }
}  // namespace

// Set by ConnectGameObjs and not by the constructor, so a game that is made but not yet connected
// is not the current one.
GameMgmt* GameMgmt::self = nullptr;
// Static, so it exists before and after any one game; when it is empty, BeginNewGame fills in a
// default.
std::optional<StartConfig> GameMgmt::startConfig;

// Each player's keys start with the index in the list: the second player gets 1name, 1nation,
// 1coat and so on, with coat "1". `wins` switches both end conditions together, for all players.
StartConfig EndlessStart(const std::string& map, const std::string& name, const std::vector<std::string>& players,
                         bool wins) {
    StartConfig cfg;
    for (size_t n = 0; n < players.size(); ++n) {
        std::string k = std::to_string(n);
        cfg.Set(k + "name", players[n]);
        cfg.Set(k + "nation", "north");
        cfg.Set(k + "coat", k);
        cfg.Set(k + "winGold", wins ? "true" : "false");
        cfg.Set(k + "loseKing", wins ? "true" : "false");
    }
    cfg.Set("map", map);
    cfg.Set("name", name);
    cfg.Set("type", "endless");
    return cfg;
}

// Has the signature SceneLoader takes, for use where a change of scene should do nothing.
void NoSceneLoad(int) {}

qe::Seam<void(int)>& GameMgmt::SceneLoader() {
    static qe::Seam<void(int)> seam("Game::GameMgmt::SceneLoader");
    return seam;
}

// Turns a scenario id into the id of its map. An endless game does not ask it, as its map is named
// in the start configuration.
qe::Seam<std::string(const std::string&)>& GameMgmt::ScenarioMap() {
    static qe::Seam<std::string(const std::string&)> seam("Game::GameMgmt::ScenarioMap");
    return seam;
}

GameMgmt::GameMgmt() = default;

GameMgmt::~GameMgmt() {
    // Leaving the game (to the menu, a load or the desktop) waits for its last autosave. A failure
    // of it goes to the log: shown in the next game, it would seem that game's.
    LoadSave::LoadSaveMgmt::FinishWrites();
    for (auto& error : LoadSave::LoadSaveMgmt::TakeWriteErrors())
        qe::Log::Error("The last autosave of the game left could not be written: " + error);
    // If another game has connected itself in the meantime, self and the contexts are that game's
    // and must stay.
    if (self == this) {
        self = nullptr;
        // The contexts point to world_ and newMap, which die with this object, so they are turned
        // away before the members go.
        Libraries::GameContext::Seam().Exchange(&Libraries::NoGameContext::Shared());
        Maps::MapContext::Reset();
    }
}

void GameMgmt::Init() {
    // With a game connected, a further call changes nothing.
    if (self) return;
    SceneLoader()(2);
}

void GameMgmt::ConnectGameObjs() {
    // The round state starts afresh here, so LoadGame may call gameRound.Load() only after this.
    gameRound = GameRoundMgmt{};
    self = this;
    if (!world_) world_ = std::make_unique<GameWorld>();
    Libraries::GameContext::Seam().Exchange(world_.get());
    Maps::MapContext::WorldSeam().Exchange(world_.get());
    // Both starts fill data before connecting; without it the map context would get no data of
    // this game.
    if (data) Maps::MapContext::SetData(&data->map);
    if (!newMap) newMap = std::make_unique<Maps::GameMap>();
    Maps::MapContext::SetMap(newMap.get());
}

// Needs the map, so it may be called only after ConnectGameObjs.
Maps::MapPathFinding& GameMgmt::PathFinding(int level) { return newMap->PathFinding(level); }

void GameMgmt::MapNextRound() {
    if (newMap && !newMap->levels.empty()) newMap->NextRound();
}

void GameMgmt::CollectDead() {
    unit.CollectDead();
    building.CollectDead();
}

qe::Task GameMgmt::SceneStart() {
    Libraries::LClass::Init();
    if (sceneLoad && Libraries::LSys::tem) Libraries::LSys::tem->Load = sceneLoad;
    if (startConfig) {
        // Only the type "load" reads a save; any other type, or no configuration at all, begins a
        // new game.
        if (auto* t = startConfig->Find("type"); t && *t == "load") {
            co_await LoadGame();
            co_return;
        }
    }
    co_await BeginNewGame();
}

qe::Task GameMgmt::BeginNewGame() {
    // Started straight into the game scene, the system library is read here, onto this screen.
    co_await (sceneLoad ? *sceneLoad : Libraries::LSys::LoadScreen()).ShowMessage("Loading");
    if (!Libraries::LSys::tem) co_await Libraries::LSys::Init(sceneLoad);
    co_await Libraries::L::Init();
    data = std::make_unique<GameData>();
    ConnectGameObjs();
    // The game options chosen in the set-up become the game's features, so every choice takes effect.
    if (startConfig && Lib::Game().gameOptions)
        for (auto* opt : Lib::Game().gameOptions->Values())
            if (auto* v = startConfig->Find(opt->id)) data->features.Set(opt->id, *v);
    Libraries::OptionHelper::RunStartOptions();
    data->players.Init();
    // Stored in the static configuration and not in a local one, so StartScenario sees the same
    // values.
    if (!startConfig) {
        startConfig = StartConfig{};
        startConfig->Set("name", "debug");
        startConfig->Set("type", "scenario");
        startConfig->Set("scenario", "tutorial3");
    }
    auto& cfg = *startConfig;
    std::string title = "Loading ";
    if (auto* n = cfg.Find("name")) title += *n;
    co_await Libraries::LSys::LoadScreen().ShowMessage(title);
    // For keys the start cannot do without: a missing one throws with its name instead of giving
    // an empty text.
    auto value = [&](const std::string& key) -> std::string {
        if (auto* v = cfg.Find(key)) return *v;
        throw Tools::MissingMemberError("The start configuration has no " + key);
    };
    // Anything but "endless", a missing type included, is taken as a scenario.
    if (auto* t = cfg.Find("type"); t && *t == "endless") {
        co_await StartScenario("endless", value("map"));
    } else {
        std::string id = value("scenario");
        auto& scenarios = ScenarioLib();
        // Checked before ScenarioMap is asked, so an unknown id fails with a message that names
        // it.
        if (!scenarios.GetBase(id)) throw Tools::MissingMemberError("Can not find " + id + " in " + scenarios.Id());
        co_await StartScenario(id, ScenarioMap()(id));
    }
}

// The parameters are taken by value, so they live in the coroutine's frame across its suspensions.
qe::Task GameMgmt::StartScenario(std::string id, std::string map) {
    auto& load = Libraries::LSys::LoadScreen();
    data->map.id = map;
    auto& scenarios = ScenarioLib();
    auto* scen = scenarios.GetBase(id);
    if (!scen) throw Tools::MissingMemberError("Can not find " + id + " in " + scenarios.Id());
    data->name = scen->Name();
    co_await newMap->CreateMap();
    co_await load.ShowSubMessage("Loading players");
    // A scenario script that fails is reported, but the start goes on with whatever it had set up.
    try {
        Libraries::LClass::s->ScenarioRun(id).Run();
    } catch (...) {
        Tools::ExceptionHelper::ShowException(std::current_exception());
    }
    for (auto* opt : Lib::Game().gameOptions->GetAllByCategory("modi")) {
        auto* v = startConfig ? startConfig->Find(opt->id) : nullptr;
        if (!v) continue;
        auto n = Tools::ConvertHelper::ParseInt(*v);
        // A value that is no whole number adds nothing, like 0.
        if (!n || *n == 0) continue;
        // Kept as a percentage text: a chosen "25" is stored as "25%".
        data->modi.Set(opt->id, std::to_string(*n) + "%");
        qe::Log::Info(opt->id + ":" + std::to_string(*n) + "%");
    }
    // GameStart belongs to new games only; LoadGame calls GameLoaded in its place and then
    // GameBegin(true).
    co_await data->players.GameStart();
    co_await data->players.GameBegin();
    co_await data->players.NextPlayer();
    GameView::Get().PlaySound("startgame");
    load.FinishLoading();
}

qe::Task GameMgmt::LoadGame() {
    auto& load = Libraries::LSys::LoadScreen();
    std::string file = startConfig && startConfig->Find("file") ? *startConfig->Find("file") : std::string();
    co_await load.ShowMessage("Loading " + file);
    co_await load.ShowSubMessage("Loading library");
    auto& pending = LoadSave::LoadSaveMgmt::Pending();
    // A slot that was already read for this very file is used up here, which saves reading it
    // again.
    LoadSave::SlotData slot =
        pending && pending->info.file == file ? std::move(*pending) : LoadSave::LoadSaveMgmt::ReadSlot(file);
    // Emptied in both cases: an optional that was moved from still holds a value, and a slot read
    // for another file must not wait for a later load.
    pending.reset();
    auto lib = slot.library ? std::move(slot.library) : Libraries::L::FromSave(slot.lib);
    // Library and game are built in local variables first, so a save that cannot be read throws
    // before L::b and data are replaced here.
    auto game = slot.data ? std::move(slot.data) : LoadGameData(slot.game, lib.get());
    Libraries::L::b = std::move(lib);
    co_await load.ShowSubMessage("Loading file");
    data = std::move(game);
    ConnectGameObjs();
    // The round first: what the load makes (winter pictures, notices) belongs to the saved round.
    gameRound.Load();
    // A loaded game is drawn at the chosen interface size and volumes, as a new one is.
    Libraries::OptionHelper::RunStartOptions();
    co_await newMap->LoadMap();
    co_await load.ShowSubMessage("Loading players");
    co_await data->players.GameLoaded();
    for (auto* t : data->towns.GetAll()) t->AfterLoad();
    co_await data->players.GameBegin(true);
    co_await load.ShowSubMessage("Loading Buildings");
    // A copy of the list, so the loop holds even if Load changes data->buildings; the records
    // themselves are shared, not copied.
    auto buildings = data->buildings;
    for (auto& rec : buildings) building.Load(rec);
    co_await load.ShowSubMessage("Loading Units");
    auto units = data->units;
    for (auto& rec : units) unit.Load(rec);
    // A save made during a player's turn goes on with that player; a negative actPlayer means
    // nobody was in turn, so the next one is chosen.
    if (data->players.actPlayer >= 0)
        data->players.Get(data->players.actPlayer).StartRound();
    else
        co_await data->players.NextPlayer();
    GameView::Get().PlaySound("startgame");
    load.FinishLoading();
}

void GameMgmt::NextPlayer() {
    // A second call during a change of turn is ignored, as a new task would replace the running
    // one midway.
    if (Busy()) return;
    running_ = NextPlayerCo();
}

qe::Task GameMgmt::NextPlayerCo() {
    auto& load = Libraries::LSys::LoadScreen();
    co_await load.ShowMessage("Finish turn");
    // With no acting player there is no round to finish, and the turn passes straight on.
    if (auto* p = S::ActPlayer()) co_await p->FinishRound();
    co_await data->players.NextPlayer(true);
    load.FinishLoading();
}

void GameMgmt::Update() {
    if (!running_.Done()) {
        qe::RequestRedraw();  // a step of the turn shows its progress
        try {
            running_.Step();
        } catch (const std::exception& e) {
            lastError = e.what();
            qe::Log::Error(std::string("The turn could not end: ") + e.what());
            // An empty task takes the place of the failed one, so the turn is given up and not
            // stepped again. What its earlier steps did stays done.
            running_ = qe::Task{};
        }
    }
    // Comes after the step has returned, so elements that died in it are cleared in the same
    // Update.
    CollectDead();
    // An autosave written in the background failed after its turn had passed.
    for (auto& error : LoadSave::LoadSaveMgmt::TakeWriteErrors()) {
        lastError = error;
        GameView::Get().ShowImportant("Can not save the game", error, nullptr);
    }
}

// Blocks until the turn is over. It goes through Update, so failures and dead elements are handled
// as in normal play.
void GameMgmt::RunToEnd() {
    while (Busy()) Update();
}

qe::Task GameMgmt::ReloadGameLib() { co_await Libraries::L::Reload(); }

}  // namespace Game
