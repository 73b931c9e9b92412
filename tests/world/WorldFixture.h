#pragma once
// A running game on the built-in data with a small valley map, headless, for the world tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LibTestSupport.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"

namespace worldtest {

// Ada, then Bo, on the map, with no way to win or lose.
inline Game::StartConfig Endless(int players = 2, const std::string& map = "valley") {
    std::vector<std::string> names;
    for (int n = 0; n < players; ++n) names.push_back(n == 0 ? "Ada" : "Bo");
    return Game::EndlessStart(map, "Endless game", names, false);
}

// Files of the save folder, read and written as they lie, for tests that damage a save.
struct SaveFolderFiles {
    static std::filesystem::path File(const std::string& name) { return qe::Paths::SaveDir() / name; }
    static std::string Read(const std::string& name) {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const std::string& name, const std::string& text) {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
    }
};

class WorldTest : public ::testing::Test {
  protected:
    testlib::TempHome home;
    std::unique_ptr<Game::GameMgmt> game;

    void SetUp() override {
        qe::Random::Seed(7);
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        Libraries::LBase::CommandLineMods() = {std::string(QM_FIXTURES_DIR) + "/world/valley"};
        qe::Prefs::SetString("autosave", "false");
        Libraries::LSys::tem.reset();
        Libraries::L::b.reset();
    }
    void TearDown() override {
        game.reset();
        Game::GameMgmt::startConfig.reset();
        Libraries::LBase::CommandLineMods().clear();
        // Nothing of the game is left for the teardown of the static objects.
        Libraries::L::b.reset();
        Libraries::LSys::tem.reset();
    }

    void Start(Game::StartConfig cfg = Endless()) {
        Game::GameMgmt::startConfig = std::move(cfg);
        game = std::make_unique<Game::GameMgmt>();
        testlib::Run(game->SceneStart());
    }
    // A fresh scene, as after leaving and entering the game scene again.
    void Restart() {
        game.reset();
        game = std::make_unique<Game::GameMgmt>();
        testlib::Run(game->SceneStart());
    }
    void EndTurn() {
        game->NextPlayer();
        game->RunToEnd();
    }
    Players::Player& P(int id) { return Game::S::Player(id); }
};

}  // namespace worldtest
