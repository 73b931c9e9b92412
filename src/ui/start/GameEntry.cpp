// The game's entry: its command-line flags and its scenes.
#include "app/GameEntry.h"

#include "engine/App.h"
#include "ui/start/Scenes.h"
#include "ui/start/StartGame.h"
#include "world/WorldEntry.h"

namespace qm {

// Starts from the world's flags and appends two for the menu; the world's own flags are run in
// beforeStart.
GameEntry Game() {
    GameEntry entry;
    entry.flags = Game::WorldFlags();
    entry.beforeStart = [](const CommandLine& cl) { return Game::RunWorldFlags(cl); };
    entry.flags.push_back({"--show-window", "NAME", "open a sample window (split, tab, panel, message) on the title menu"});
    entry.flags.push_back({"--quit-at-menu", "", "quit as soon as the title menu can be clicked (start-up timing)"});
    entry.registerScenes = [](qe::App& app, const CommandLine& cl) {
        UI::RegisterScenes(app);
        // The value is looked up only after Has, since at() throws for a missing key. Both
        // settings live in StartGame, where the title menu can read them.
        if (cl.Has("--show-window")) UI::StartGame::DemoWindow() = cl.flags.at("--show-window");
        UI::StartGame::QuitAtMenu() = cl.Has("--quit-at-menu");
        return 0;
    };
    return entry;
}

}  // namespace qm
