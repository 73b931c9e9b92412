/*
 * Runs small games on the world fixture and checks what surrounds a player's turn: who acts next,
 * when the round rises, which windows open at a round's start, and how calendar, fog, chests and
 * save slots behave. The tests begin a game, change its state directly through S and P(id), then
 * trigger one step such as EndTurn, StartRound or a fog call. What the player would have seen is
 * read back from a recording view, so the order of clearing, acting and comparing matters.
 */
#include "FakeRunner.h"
#include "WorldFixture.h"
#include "library/LSys.h"
#include "library/LibTestSupport.h"
#include "library/LoadingScreen.h"
#include "support/RecordingView.h"
#include "world/BuildingMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/LoadSave.h"
#include "world/MapElementSpells.h"
#include "world/PlayerTypes.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;

namespace {

// GoogleTest builds a new fixture object for each test, so recorded windows and fog calls do not
// carry over from one test to the next. Within a test they add up, which is why a list compared as
// a whole is cleared just before the step under test.
class PlayerTurnTest : public WorldTest {
  protected:
    qmtest::RecordingView view;
};

}  // namespace

TEST_F(PlayerTurnTest, AfterTheLastHumanTheRoundUpdateRunsAndNatureIsSkipped) {
    Start();
    EXPECT_EQ(S::ActPlayerID(), 1);
    EndTurn();
    EXPECT_EQ(S::ActPlayerID(), 2);
    EXPECT_EQ(S::Round().Round(), 0);
    EndTurn();
    EXPECT_EQ(S::ActPlayerID(), 1);
    EXPECT_EQ(S::Round().Round(), 1);
    // A second press while the turn end runs is ignored.
    game->NextPlayer();
    game->NextPlayer();
    game->RunToEnd();
    // One step from player 1 gives 2; had the second press counted, the turn would have gone 1, 2,
    // 1.
    EXPECT_EQ(S::ActPlayerID(), 2);
    P(1).points = 1;
    S::Players().ResetRound();
    EXPECT_EQ(S::ActPlayerID(), 1);
}

TEST_F(PlayerTurnTest, AGameWithoutHumansStopsWithAMessage) {
    Game::StartConfig cfg = Endless(0);
    Game::GameMgmt::startConfig = cfg;
    game = std::make_unique<Game::GameMgmt>();
    auto start = game->SceneStart();
    try {
        // The start is run by hand because it has to throw: the exception comes out of RunToEnd,
        // and reaching the next line is the failure.
        qe::Task::RunToEnd(start);
        ADD_FAILURE();
    } catch (const Tools::InvalidDataError& e) {
        EXPECT_STREQ(e.what(), "The game has no human player, so no one can take a turn");
    }
    // Still 0: the search for a human gave up before any round update raised the round.
    EXPECT_EQ(S::Round().Round(), 0);
}

TEST_F(PlayerTurnTest, ALostPlayerSeesTheWindowAndNoWaitingActionRuns) {
    FakeRunner runner;
    Start();
    auto& u = *S::Unit().GetByPlayer(1).at(0);
    auto& h = Actions::Add(u.data->action, "sleep", "");
    h.cost = 1;
    u.SetWaitingAction(MapElements::ActionWaiting(h, u.data->action, u.Pos()));
    // The status decides between two paths. The first StartRound shows the window, empties the
    // status and leaves the waiting action alone; the second finds the status empty and performs
    // it, so performed goes from 0 to 1.
    P(1).status = "lose";
    P(1).StartRound();
    EXPECT_EQ(view.windows.back(), "You lose");
    EXPECT_TRUE(P(1).status.empty());
    EXPECT_TRUE(runner.performed.empty());
    P(1).StartRound();
    EXPECT_EQ(runner.performed.size(), 1u);
}

TEST_F(PlayerTurnTest, ImportantNotificationsOpenOnlyInTheirRound) {
    Start();
    auto old = Game::MakeInfo("old news", "logo");
    old->desc = "long ago";
    P(1).info.Add(old);
    // Set after Add, while the game is in round 0, so -1 places this notification in an earlier
    // round.
    old->round = -1;
    // Add puts a new entry at the front, so begin() is the old notification; it goes back in at
    // the end, behind newer ones.
    P(1).info.infos.erase(P(1).info.infos.begin());
    P(1).info.infos.push_back(old);
    auto now = Game::MakeInfo("news", "logo");
    now->desc = "today";
    P(1).info.Add(now);
    view.windows.clear();
    P(1).StartRound();
    EXPECT_EQ(view.windows, std::vector<std::string>{"news"});
    // Same round and same entry as before; the read mark alone keeps the window closed.
    now->read = true;
    view.windows.clear();
    P(1).StartRound();
    EXPECT_TRUE(view.windows.empty());
}

TEST_F(PlayerTurnTest, TheCalendarCyclesItsRecords) {
    Start();
    struct Case {
        int round;
        std::string id, text;
    };
    // The calendar has eight records, so round 8 is record 0 of year 2, and round 15 is 8 + 7,
    // record 7 of the same year.
    for (auto& c : std::vector<Case>{
             {0, "0", "spring day, year 1"}, {8, "0", "spring day, year 2"}, {15, "7", "winter night, year 2"}}) {
        EXPECT_EQ(S::Round().GetRound(c.round).id, c.id);
        EXPECT_EQ(S::Round().GetRoundString(c.round), c.text);
    }
    EXPECT_EQ(S::T("a", std::vector<std::string>{"1", "2", "3", "4"}), "a hast to much to translate in 1;2;3;4");
    EXPECT_TRUE(S::Valid(0, 0));
    EXPECT_FALSE(S::Valid(-1, 0));
    // Valid columns run from 0 to width - 1, so the width itself is already outside.
    EXPECT_FALSE(S::Valid(S::Map().width, 0));
}

TEST_F(PlayerTurnTest, FogIsClearedForGoodAndItsLayersCoverTheEdges) {
    Start();
    auto& fog = P(1).fog;
    Tools::KVector hidden(0, 0, 0);
    // If the corner were visible from the start, no fog would be drawn there and the edge checks
    // below would say nothing.
    ASSERT_FALSE(fog.Visible(hidden)) << "the corner starts hidden in this game";
    view.fogged.clear();
    view.fogOrders.clear();
    auto& load = Libraries::LSys::LoadScreen();
    int posts = load.Posts();
    testlib::Run(fog.CreatingFog(1));
    // A handful of progress lines per level, the last naming the last column.
    int w = S::Map().width, levels = static_cast<int>(fog.visible.size());
    EXPECT_LE(load.Posts() - posts, 1 + 17 * levels);
    EXPECT_EQ(load.SubLine(),
              "Create player fog " + std::to_string(w - 1) + "/" + std::to_string(w) + "/" + std::to_string(levels));
    auto has = [&](int x, int y) {
        return std::find(view.fogged.begin(), view.fogged.end(), std::make_tuple(0, x, y)) != view.fogged.end();
    };
    EXPECT_TRUE(has(0, 0));
    // Fog reaches one field past the left and top edges, hence coordinates of -1.
    EXPECT_TRUE(has(-1, 0));
    EXPECT_TRUE(has(0, -1));
    EXPECT_TRUE(has(-1, -1));
    // Every level's fog lies at the first level's fog order, above its terrain layers.
    EXPECT_EQ(view.fogOrders, std::vector<int>(fog.visible.size(), S::Map().levels[0].FogOrder()));
    EXPECT_GT(S::Map().levels[0].FogOrder(), S::Map().levels[0].LayerCount());
    fog.Clear({3, 3, 0});
    EXPECT_TRUE(fog.Visible({3, 3, 0}));
    auto before = fog.visible;
    // A field off the map and a field already cleared must both leave the stored visibility as it
    // was.
    fog.Clear({-1, 3, 0});
    fog.Clear({3, 3, 0});
    EXPECT_EQ(fog.visible, before);
}

TEST_F(PlayerTurnTest, FogOffMeansEverythingVisible) {
    qe::Prefs::SetString("fog", "false");
    Game::StartConfig cfg = Endless();
    Start(cfg);
    S::Game().data->features.Set("fog", "false");
    // Init runs again after both settings are off, so noFog is worked out from them.
    P(1).fog.Init(1);
    EXPECT_TRUE(P(1).fog.noFog);
    EXPECT_TRUE(P(1).fog.Visible({15, 11, 0}));
}

TEST_F(PlayerTurnTest, ChestsAreSpreadOverFreePassableFields) {
    Start();
    // 16 x 12 x 1 / 50 = 3 chests for the nature town.
    EXPECT_EQ(S::Building().GetByPlayerType(0, "chest", false).size(), 3u);
    for (auto* c : S::Building().GetByPlayerType(0, "chest", false)) EXPECT_FALSE(c->IsUnderConstruction());
}

TEST_F(PlayerTurnTest, SaveSlotsAreNumberedFromZeroAndListed) {
    Start();
    EXPECT_EQ(LoadSave::LoadSaveMgmt::GetNextFreeFile(), "0");
    LoadSave::LoadSaveMgmt::UpdateSave("1", "one");
    // Slot 1 is taken but 0 is not: the lowest gap is offered, not the highest number plus one.
    // Once 0 is filled as well, the answer below is 2.
    EXPECT_EQ(LoadSave::LoadSaveMgmt::GetNextFreeFile(), "0");
    auto info = LoadSave::LoadSaveMgmt::CreateNewSave();
    EXPECT_EQ(info.file, "0");
    EXPECT_EQ(info.name, "Endless game");
    EXPECT_EQ(info.round, S::Round().GetRoundString(0));
    EXPECT_EQ(LoadSave::LoadSaveMgmt::GetNextFreeFile(), "2");
    LoadSave::LoadSaveMgmt::UpdateSave("autosave3", "Auto save Ada");
    std::vector<std::string> slots;
    for (auto& i : LoadSave::LoadSaveMgmt::GetAllSaves()) slots.push_back(i.file);
    EXPECT_EQ(slots, (std::vector<std::string>{"0", "1", "autosave3"}));
    LoadSave::LoadSaveMgmt::DeleteFile("1");
    EXPECT_EQ(LoadSave::LoadSaveMgmt::GetAllSaves().size(), 2u);
}

TEST_F(PlayerTurnTest, AutosaveAtTheEndOfAHumanTurnResumesThatTurn) {
    Start();
    qe::Prefs::SetString("autosave", "true");
    EndTurn();  // Ada's turn ends: her slot is written before the turn passes
    auto slot = LoadSave::LoadSaveMgmt::ReadSlot("autosave1");
    EXPECT_EQ(slot.info.name, "Auto save Ada");
    // The turn has passed to player 2 by now, yet the slot names player 1, whose turn a load then
    // resumes.
    EXPECT_EQ(slot.game["players"]["actPlayer"], 1);
}
