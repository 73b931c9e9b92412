// The game's entry: its command-line flags and its scenes.
#include "app/GameEntry.h"

#include <cstdio>

#include "app/WorldEntry.h"
#include "engine/App.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/SceneReady.h"
#include "ui/start/Scenes.h"
#include "ui/start/StartGame.h"
#include "world/GameMgmt.h"

namespace qm {

namespace {

// One flag for the whole process, shared by the callbacks below: registerScenes clears it, the
// failure hook sets it, and startFailed reads it after the run, when main turns a run that would
// return 0 into exit code 1.
bool& StartFailed() {
    static bool failed = false;
    return failed;
}

}  // namespace

GameEntry Game() {
    GameEntry entry;
    entry.flags = ::Game::WorldFlags();
    entry.flags.push_back({"--quit-at-menu", "", "quit as soon as the title menu can be clicked (start-up timing)"});
    entry.flags.push_back(
        {"--quit-at-turn", "", "quit as soon as the first turn of the game scene can be played (start-up timing)"});
    entry.flags.push_back(
        {"--play-endless", "MAP", "open the game scene with an endless game of two players on the map"});
    entry.flags.push_back(
        {"--play-scenario", "ID", "open the game scene with the scenario of that id (tutorial1, pantheon, ...)"});
    entry.beforeStart = [](const CommandLine& cl) {
        // Alone, the flag would open scene 0, and the hook below, which passes over scenes other
        // than 2, would wait until someone started a game by hand. Code 2 ends main before a
        // window opens.
        if (cl.Has("--quit-at-turn") && !cl.Has("--play-endless") && !cl.Has("--play-scenario")) {
            std::fprintf(stderr, "quellmark: --quit-at-turn needs --play-endless MAP or --play-scenario ID\n");
            return 2;
        }
        return ::Game::RunWorldFlags(cl);
    };
    entry.startFailed = [] { return StartFailed(); };
    entry.registerScenes = [](qe::App& app, const CommandLine& cl) {
        UI::RegisterScenes(app);
        app.RegisterScene(2, UI::GameSceneBuilder::Build);
        ::Game::GameMgmt::SceneLoader().Exchange(UI::LoadAppScene);
        UI::StartGame::QuitAtMenu() = cl.Has("--quit-at-menu");
        StartFailed() = false;
        // The hook outlives this call, so it copies the flag and keeps no reference to cl.
        UI::SceneFailed().Exchange([quit = cl.Has("--quit-at-turn")](int, const std::string& why) {
            StartFailed() = true;
            std::fprintf(stderr, "quellmark: the game could not start: %s\n", why.c_str());
            // Waiting for a first turn that never comes would never end.
            if (quit) qe::App::Get().Quit();
        });
        if (cl.Has("--quit-at-turn")) {
            // Chained: the showcase may have set its own hook before.
            UI::SceneReady().Exchange([before = UI::SceneReady().Current()](int scene) {
                // The earlier hook sees each scene, also those the next test passes over, and runs
                // before the quit.
                if (before) before(scene);
                if (scene != 2) return;
                std::printf("first turn after %d frames\n", static_cast<int>(qe::App::Get().FrameCount()));
                // Output to a pipe is buffered; the flush hands over the line before the shutdown
                // begins.
                std::fflush(stdout);
                qe::App::Get().Quit();
            });
        }
        // Tested before --play-endless, so the scenario wins when both are given. The 2 returned
        // is the game scene registered above.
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
            ::Game::GameMgmt::startConfig = ::Game::TwoPlayerEndless(cl.flags.at("--play-endless"), "Endless game");
            return 2;
        }
        // No game asked for: main loads the title first.
        return 0;
    };
    return entry;
}

}  // namespace qm
