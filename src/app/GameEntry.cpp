// The game's entry: its command-line flags and its scenes.
#include "app/GameEntry.h"

#include "engine/App.h"
#include "ui/choose/ChooseDemo.h"
#include "ui/craft/EconomyDemo.h"
#include "ui/map/FieldDemo.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/Scenes.h"
#include "ui/town/ScreenDemo.h"
#include "ui/start/StartGame.h"
#include "world/GameMgmt.h"
#include "app/WorldEntry.h"

namespace qm {

GameEntry Game() {
    GameEntry entry;
    entry.flags = ::Game::WorldFlags();
    entry.flags.push_back({"--show-window", "NAME", "open a sample window (split, tab, panel, message) or a game button's screen on the title menu"});
    entry.flags.push_back({"--quit-at-menu", "", "quit as soon as the title menu can be clicked (start-up timing)"});
    entry.flags.push_back({"--play-endless", "MAP", "open the game scene with an endless game of two players on the map"});
    entry.flags.push_back({"--play-scenario", "ID", "open the game scene with the scenario of that id (tutorial1, pantheon, ...)"});
    entry.flags.push_back({"--show-move", "", "with --play-endless: select the first unit and offer it a move"});
    entry.flags.push_back({"--show-economy", "SCREEN", "with --play-endless: open craft, receipt, trade, fight or fightResult"});
    entry.flags.push_back({"--show-field", "NAME", "with --play-endless: show a field action (explore, terraform, equip)"});
    entry.flags.push_back({"--show-screen", "NAME", "with --play-endless: found a town and open town, kingdom, research, info or building, or show a mill, the win or the nation development"});
    entry.flags.push_back({"--show-choose", "SCREEN", "with --play-endless: open build, train, material, mix, upgrade, learn, magic, stairs, level or destroy"});
    entry.beforeStart = ::Game::RunWorldFlags;
    entry.registerScenes = [](qe::App& app, const CommandLine& cl) {
        UI::RegisterScenes(app);
        app.RegisterScene(2, UI::GameSceneBuilder::Build);
        ::Game::GameMgmt::loadScene = [](int index) { qe::App::Get().LoadScene(index); };
        if (cl.Has("--show-window")) UI::StartGame::DemoWindow() = cl.flags.at("--show-window");
        UI::StartGame::QuitAtMenu() = cl.Has("--quit-at-menu");
        UI::GameScene::ShowMove() = cl.Has("--show-move");
        if (cl.Has("--show-economy")) Crafts::EconomyDemo() = cl.flags.at("--show-economy");
        if (cl.Has("--show-field")) UI::FieldDemo::Name() = cl.flags.at("--show-field");
        if (cl.Has("--show-screen")) UI::ScreenDemo::Name() = cl.flags.at("--show-screen");
        if (cl.Has("--show-choose")) UI::ChooseDemo() = cl.flags.at("--show-choose");
        if (cl.Has("--play-scenario")) {
            // The libraries are not read yet, so the id stands in for the translated name.
            ::Game::StartConfig cfg;
            cfg.Set("type", "scenario");
            cfg.Set("scenario", cl.flags.at("--play-scenario"));
            cfg.Set("name", cl.flags.at("--play-scenario"));
            ::Game::GameMgmt::startConfig = std::move(cfg);
            return 2;
        }
        if (cl.Has("--play-endless")) {
            ::Game::GameMgmt::startConfig =
                ::Game::TwoPlayerEndless(cl.flags.at("--play-endless"), "Endless game");
            return 2;
        }
        return 0;
    };
    return entry;
}

}  // namespace qm
