// Saves written by earlier versions of the game: a slot of the first format (round 4 of an endless game
// on the valley, with a town, a house under construction, units and notifications) still loads,
// plays on, and writes back the same game.
#include <filesystem>

#include "WorldFixture.h"
#include "engine/Paths.h"
#include "world/BuildingMgmt.h"
#include "world/LoadSave.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;
namespace fs = std::filesystem;

namespace {

void CopySlot(const std::string& from, const std::string& slot) {
    fs::create_directories(qe::Paths::SaveDir());
    for (const char* f : {"info.qk", "lib.qk", "game.qk"})
        fs::copy_file(fs::path(QM_FIXTURES_DIR) / "world" / "saves" / (from + f), qe::Paths::SaveDir() / (slot + f),
                      fs::copy_options::overwrite_existing);
}

}  // namespace

TEST_F(WorldTest, ASaveOfTheFirstFormatLoadsPlaysOnAndWritesBackTheSameGame) {
    CopySlot("old", "3");
    auto old = LoadSave::LoadSaveMgmt::ReadSlot("3");
    EXPECT_EQ(old.info.name, "format one");
    const nlohmann::json oldGame = Game::SaveGameData(*old.data);
    const nlohmann::json oldLib = old.library->Save();

    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("3"));
    Restart();
    EXPECT_EQ(S::Round().Round(), 4);
    EXPECT_EQ(S::Unit().Count(), 2u);
    EXPECT_EQ(S::Building().Count(), 5u);
    EXPECT_EQ(S::Towns().GetAll().size(), 2u);

    // Written again in today's format, the slot reads back as the game that was loaded.
    game->data = Game::LoadGameData(oldGame);
    LoadSave::LoadSaveMgmt::UpdateSave("4", "again");
    auto again = LoadSave::LoadSaveMgmt::ReadSlot("4");
    EXPECT_EQ(Game::SaveGameData(*again.data), oldGame);
    EXPECT_EQ(again.library->Save(), oldLib);

    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("3"));
    Restart();
    EndTurn();
    EndTurn();
    EXPECT_EQ(S::Round().Round(), 5);
}
