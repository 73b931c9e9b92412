// The end of a turn with 2,000 units on the map: finishing the turn, passing it on, and every second
// turn the round update with the next turn start, on the built-in continent map, headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/Compose.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LSys.h"
#include "map/GameMapData.h"
#include "world/GameMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Terrain.h"
#include "world/UnitMgmt.h"

namespace {

constexpr int Units = 2000;

struct Game2000 {
    std::unique_ptr<Game::GameMgmt> game;

    // The home variables are set before the first preference is written, and the start
    // configuration before the game is made and its start runs.
    Game2000() {
        auto root = std::filesystem::temp_directory_path() / ("qm_bench_turn_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::setenv(var, (root / var).c_str(), 1);
        qe::Log::SetStderrEnabled(false);
        qe::Log::SetFileEnabled(false);
        qe::Random::Seed(3);
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        qe::Prefs::SetString("autosave", "false");
        Game::GameMgmt::startConfig = Game::EndlessStart("continent", "bench", {"Ada", "Bo"}, false);
        qm::Compose();
        game = std::make_unique<Game::GameMgmt>();
        auto start = game->SceneStart();
        // The start has to be finished here, as the placing below reads the map's level and its
        // units.
        qe::Task::RunToEnd(start);
        auto& lvl = Game::S::Map().Level(0);
        int placed = 0;
        // Fills column by column from x = 0. A map with too few free fields ends with fewer than
        // 2,000.
        for (int x = 0; x < lvl.Width() && placed < Units; ++x)
            for (int y = 0; y < lvl.Height() && placed < Units; ++y) {
                Tools::KVector pos(x, y, 0);
                if (!Game::PassableTerrain(pos) || !Game::S::Unit().Free(pos)) continue;
                try {
                    // Owners alternate: placed 0 goes to player 1, placed 1 to player 2. A throw
                    // leaves placed as it was, so the next field is tried for the same owner.
                    Game::S::Unit().Create(1 + placed % 2, "warrior", pos);
                    ++placed;
                } catch (const std::exception&) {
                }
            }
    }
};

void EndTurnWith2000Units(benchmark::State& state) {
    // Built on the first call, outside the timed loop; a repetition in the same process plays on
    // in the same game.
    static Game2000 g;
    for (auto _ : state) {
        g.game->NextPlayer();
        g.game->RunToEnd();
    }
    // Counted after the timed turns, so it shows the units really there, not the number aimed at.
    state.counters["units"] = static_cast<double>(Game::S::Unit().Count());
    state.counters["round"] = Game::S::Round().Round();
}

}  // namespace

// With two players, 20 turn ends hold ten round updates, so the mean weighs both kinds of turn end
// equally.
BENCHMARK(EndTurnWith2000Units)->Unit(benchmark::kMillisecond)->Iterations(20);
