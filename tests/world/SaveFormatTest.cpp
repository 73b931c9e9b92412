// Saves written by earlier versions of the game: slots of the first four formats (round 4 of an endless
// game on the valley, with a town, a house under construction, units and notifications; the third and
// fourth are the second written again by the writers of their day) still load, play on, and write back
// the same game.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "WorldFixture.h"
#include "engine/Paths.h"
#include "world/BuildingMgmt.h"
#include "world/Info.h"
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

TEST_F(WorldTest, SavesOfEarlierFormatsLoadPlayOnAndWriteBackTheSameGame) {
    for (auto [fixture, name] : {std::pair{"old", "format one"}, std::pair{"two", "format two"},
                                 std::pair{"three", "format three"}, std::pair{"four", "format four"}}) {
        SCOPED_TRACE(fixture);
        CopySlot(fixture, "3");
        auto old = LoadSave::LoadSaveMgmt::ReadSlot("3");
        EXPECT_EQ(old.info.name, name);
        const nlohmann::json oldGame = Game::SaveGameData(*old.data);
        const nlohmann::json oldLib = old.library->Save();

        ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("3"));
        Restart();
        EXPECT_EQ(S::Round().Round(), 4);
        EXPECT_EQ(S::Unit().Count(), 2u);
        EXPECT_EQ(S::Building().Count(), 5u);
        EXPECT_EQ(S::Towns().GetAll().size(), 2u);
        EXPECT_EQ(S::Map().Level(0).ResGen(0, 0, "wheat"), 14);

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
}

TEST_F(WorldTest, AUnitStoresWhatDiffersFromItsRecordAndRepeatedNotificationsCostBytes) {
    Start();
    auto* unit = S::Unit().GetByPlayer(1).at(0);
    for (int r = 0; r < 100; ++r) {
        auto info = Game::MakeInfo("The deposit of wheat is empty.", "!Res/wheat");
        info->CameraMove(unit->Pos());
        P(1).info.Add(info);
        info->round = r;
        info->read = r % 3 == 0;
    }
    auto game0 = [&] { return Game::SaveGameData(*game->data); };
    auto fileGame = [] {
        std::ifstream in(qe::Paths::SaveDir() / "5game.qk");
        std::string text{std::istreambuf_iterator<char>(in), {}};
        // The parts written side by side make the same text as the whole record dumped at once.
        EXPECT_EQ(text, nlohmann::json::parse(text).dump() + "\n");
        return nlohmann::json::parse(text)["game"]["content"];
    };

    LoadSave::LoadSaveMgmt::UpdateSave("5", "compact");
    nlohmann::json saved = fileGame();
    nlohmann::json fresh = saved["units"][0];
    for (const char* key : {"action", "sprite", "ap", "hpMax", "spells", "info", "construction", "waiting"})
        EXPECT_FALSE(fresh.contains(key)) << key;
    EXPECT_EQ(fresh["type"], "light");
    size_t repeats = 0, repeatBytes = 0;
    for (auto& e : saved["infos"])
        if (e.is_array()) {
            ++repeats;
            repeatBytes += e.dump().size();
        }
    EXPECT_GE(repeats, 99u);
    EXPECT_LT(repeatBytes / repeats, 48u);
    EXPECT_EQ(Game::SaveGameData(*LoadSave::LoadSaveMgmt::ReadSlot("5").data), game0());

    // What play changed is stored and read back: points, a holder's count, an item.
    unit->data->ap = 1;
    unit->data->action.actions.at(0).triggerCount = 4;
    unit->data->items.Set("sword", "1");
    LoadSave::LoadSaveMgmt::UpdateSave("5", "changed");
    nlohmann::json changed = fileGame()["units"][0];
    EXPECT_EQ(changed["ap"], 1);
    EXPECT_TRUE(changed.contains("action"));
    EXPECT_TRUE(changed.contains("items"));
    auto slot = LoadSave::LoadSaveMgmt::ReadSlot("5");
    EXPECT_EQ(Game::SaveGameData(*slot.data), game0());
    // Every notification is its own again, each with its round and read mark.
    auto& infos = slot.data->players.players.at(1)->info.infos;
    ASSERT_GE(infos.size(), 50u);
    EXPECT_NE(infos[0].get(), infos[1].get());
    EXPECT_EQ(infos[0]->round, 99);
    EXPECT_EQ(infos[1]->round, 98);
    EXPECT_TRUE(infos[0]->read);
    EXPECT_FALSE(infos[1]->read);
}

// The autosave at a turn's end is taken over the frames of the turn end, one part a frame here, while
// the rest of the turn end (the round update after the last player) follows it: the slot holds the
// game as the turn ended, and loading it starts that player's turn in that round.
TEST_F(WorldTest, AnAutosaveTakenOverSeveralFramesLoadsAsTheGameAtThatTurnsEnd) {
    Start();
    EndTurn();
    qe::Prefs::SetString("autosave", "true");
    LoadSave::LoadSaveMgmt::SetFrameSlice(std::chrono::nanoseconds(0));
    ASSERT_EQ(S::ActPlayerID(), 2);
    const int round = S::Round().Round();
    const nlohmann::json atTurnEnd = Game::SaveGameData(*game->data);
    game->NextPlayer();
    int frames = 0;
    for (; game->Busy() && frames < 10000; ++frames) game->Update();
    LoadSave::LoadSaveMgmt::SetFrameSlice(std::chrono::milliseconds(8));
    qe::Prefs::SetString("autosave", "false");
    LoadSave::LoadSaveMgmt::FinishWrites();
    // A part a frame: every level, player, town, unit and building had a frame of its own.
    EXPECT_GT(frames, static_cast<int>(S::Unit().Count() + S::Building().Count() + S::Towns().GetAll().size()));
    ASSERT_EQ(S::Round().Round(), round + 1);

    auto slot = LoadSave::LoadSaveMgmt::ReadSlot("autosave2");
    EXPECT_EQ(Game::SaveGameData(*slot.data), atTurnEnd);
    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("autosave2"));
    Restart();
    EXPECT_EQ(S::Round().Round(), round);
    EXPECT_EQ(S::ActPlayerID(), 2);
}
