/*
 * Starts or loads a game without a window, ends a number of rounds, saves it if asked and prints
 * its state. WorldFlags only describes the flags; RunWorldFlags acts on their parsed values. The
 * choice of start travels through the static GameMgmt::startConfig, so it has to be set before
 * SceneStart runs. Print reads part of its figures through the lookups in S, and so is called
 * while the local GameMgmt still exists.
 */
#include "app/WorldEntry.h"

#include <cstdio>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/LoadSave.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Game {

std::vector<qm::GameFlag> WorldFlags() {
    return {{"--start-endless", "MAP", "start an endless game of two players on the map, without a window"},
            {"--start-debug", "", "start the debug game (scenario tutorial3), without a window"},
            {"--load", "SLOT", "load a saved game, without a window"},
            {"--rounds", "N", "with a start: end N rounds, then print the game"},
            {"--save", "SLOT", "with a start: save the game at the end"},
            {"--mod", "DIR",
             "read this mod folder after the installed mods (every start, also with a window; may be repeated)"}};
}

namespace {

void Print(GameMgmt& game) {
    std::printf("%s: round %d (%s), player %d acting\n", game.data->name.c_str(), S::Round().Round(),
                S::Round().GetRoundString().c_str(), S::ActPlayerID());
    for (auto& p : S::Players().players)
        std::printf("  player %d %s (%s): %zu towns, %zu buildings, %zu units, %d points\n", p->id, p->name.c_str(),
                    p->type.c_str(), S::Towns().GetByPlayer(p->id).size(), S::Building().GetByPlayer(p->id).size(),
                    S::Unit().GetByPlayer(p->id).size(), p->points);
}

}  // namespace

StartConfig TwoPlayerEndless(const std::string& map, const std::string& name) {
    return EndlessStart(map, name, {"Player 1", "Player 2"}, true);
}

int RunWorldFlags(const qm::CommandLine& cmd) {
    // Every road into the game reads the mod: the window-less starts here, the title menu and the
    // scene starts of the window when the libraries are read.
    for (auto& mod : cmd.All("--mod")) Libraries::LBase::CommandLineMods().push_back(mod);
    // When several are given, --load wins over --start-endless, and that over --start-debug. With
    // none of them the result is -1 and main goes on to the window, with the mod folders already
    // recorded.
    bool endless = cmd.Has("--start-endless"), debug = cmd.Has("--start-debug"), load = cmd.Has("--load");
    if (!endless && !debug && !load) return -1;
    StartConfig cfg;
    if (endless) cfg = TwoPlayerEndless(cmd.flags.at("--start-endless"), "endless");
    int rounds = 0;
    if (cmd.Has("--rounds")) {
        auto n = Tools::ConvertHelper::ParseInt(cmd.flags.at("--rounds"));
        // Text that is no number and a negative number both end here, before any library is read.
        // Without the flag, rounds stays 0 and the game is printed as it started.
        if (!n || *n < 0) {
            std::fprintf(stderr, "quellmark: --rounds needs a number of at least 0\n");
            return 2;
        }
        rounds = *n;
    }
    try {
        if (load) {

            // The class tables are filled and the system library is read to its end before the
            // slot is loaded.
            Libraries::LClass::Init();
            auto task = Libraries::LSys::Init(nullptr);
            qe::Task::RunToEnd(task);
            if (!LoadSave::LoadSaveMgmt::LoadSave(cmd.flags.at("--load"))) return 1;
        } else if (endless) {
            GameMgmt::startConfig = cfg;
        } else {
            // An empty config stands for the debug start.
            GameMgmt::startConfig.reset();
        }
        GameMgmt game;
        auto start = game.SceneStart();
        qe::Task::RunToEnd(start);
        for (int r = 0; r < rounds; ++r) {
            int round = S::Round().Round();
            // NextPlayer ends one player's turn, not a round, so this repeats until the round
            // number changes.
            while (S::Round().Round() == round) {
                game.NextPlayer();
                game.RunToEnd();
                // A turn end that keeps failing could leave the round number as it is, and the
                // loop would never end; the throw leads to exit code 1 below.
                if (!game.lastError.empty()) throw Tools::GameError(game.lastError);
            }
        }
        if (cmd.Has("--save")) LoadSave::LoadSaveMgmt::UpdateSave(cmd.flags.at("--save"), game.data->name);
        Print(game);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quellmark: %s\n", e.what());
        return 1;
    }
}

}  // namespace Game
