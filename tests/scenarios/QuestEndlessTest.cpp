// Quests through the players' turn starts, the quest window, and the endless start configuration.
#include <gtest/gtest.h>

#include <optional>

#include "library/LibTestSupport.h"
#include "rules/actions/ActionUI.h"
#include "scenarios/EndlessGameScenario.h"
#include "scenarios/QuestHelper.h"
#include "support/FreshActionUI.h"
#include "world/GameRoundMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;
using Scenarios::QuestHelper;

namespace {

// Runs on the world fixture and adds action windows of its own, so a window found by a test was
// opened by that test.
class QuestTest : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    void SetUp() override {
        WorldTest::SetUp();
        // The windows are set up only after the world. A second SetUp within one test is fine too,
        // since emplace destroys the old set before it makes the new one.
        freshUi.emplace();
    }
    // The digit in front of a key is the player's place counted from 0, so "0winGold" concerns the
    // player with id 1. The values stay raw text, which lets a test pass odd spellings.
    Game::StartConfig Config(const std::string& win, const std::string& lose) {
        auto cfg = Endless();
        cfg.Set("0winGold", win);
        cfg.Set("0loseKing", lose);
        return cfg;
    }
};

}  // namespace

TEST_F(QuestTest, EndlessPlayersGetTheChosenQuestsAndWinWithGold) {
    // Upper case and a leading space are both accepted: "TRUE" adds the win quest and " false"
    // leaves out the lose quest, hence a list of one.
    Start(Config("TRUE", " false"));
    auto& ada = P(1);
    ASSERT_EQ(ada.quests.quests.size(), 1u);
    auto& win = ada.quests.quests[0];
    EXPECT_EQ(win.id, "endGameWin");
    EXPECT_EQ(win.status, 1);  // started at the first turn start, gold still missing
    EXPECT_TRUE(P(2).quests.quests.empty());

    // 999 gold is not enough, 1000 is.
    auto& town = S::Town(S::Towns().Create("Gold", 1, {1, 1, 0}, false));
    town.res.Set("gold", 999);
    // Changing the stock does not touch the quest by itself; its condition is looked at again in
    // NextRound.
    ada.quests.NextRound();
    EXPECT_EQ(win.status, 1);
    EXPECT_EQ(ada.status, "");
    town.res.Set("gold", 1000);
    ada.quests.NextRound();
    EXPECT_TRUE(win.IsFinish());
    EXPECT_EQ(ada.status, "win");
}

TEST_F(QuestTest, TheLoseQuestWaitsForTheSecondRound) {
    Start(Config("false", "true"));
    auto& ada = P(1);
    for (auto* u : S::Unit().GetByPlayer(1)) u->Kill();
    game->CollectDead();
    ada.quests.NextRound();
    EXPECT_EQ(ada.status, "");  // round 0: no unit yet is no defeat
    testlib::Run(S::Game().gameRound.NextRound());
    ASSERT_GE(S::Round().Round(), 1);
    // Killed again after the round change, so the player has no living unit whatever the new round
    // brought.
    for (auto* u : S::Unit().GetByPlayer(1)) u->Kill();
    ada.quests.NextRound();
    EXPECT_EQ(ada.status, "lose");
}

// Covers an unknown nation, an unknown coat and a value that is no boolean, for the first and the
// second player. The key may be named in the log or in the game's last error, and either one
// passes.
TEST_F(QuestTest, ABadStartConfigurationNamesItsKeyAndMakesNoPlayer) {
    struct Case {
        std::string key, value, named;
    };
    for (auto c : std::vector<Case>{
             {"1nation", "atlantis", "1nation"}, {"0coat", "noCoat", "0coat"}, {"1winGold", "yes", "1winGold"}}) {
        auto cfg = Endless();
        cfg.Set(c.key, c.value);
        qe::Log::ClearEntries();
        try {
            Start(cfg);
        } catch (const std::exception&) {
            // the error window raises the start's error again
        }
        EXPECT_EQ(S::Players().players.size(), 1u) << c.key;  // the nature player only
        auto shown = testlib::Errors();
        EXPECT_TRUE(testlib::Contains(shown, c.named) || game->lastError.find(c.named) != std::string::npos) << c.key;
        // Each case needs a new world. Ending the loop body with SetUp also leaves a complete
        // fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(QuestTest, ChainsAdvanceInListOrderAndTheWindowShowsStartedQuests) {
    Start();
    auto& ada = P(1);
    auto a = QuestHelper::Action("featurePlayer");
    a.id = "a";
    // Without actions of their own the three copies differ only in id and requirements, so the
    // requirements alone decide how far each one gets.
    a.actions.actions.clear();
    auto b = a;
    b.id = "b";
    b.reqs.Add("questFinish", "a");
    auto c = a;
    c.id = "c";
    c.reqs.Add("round", ">5");
    ada.quests.Add(a);
    ada.quests.Add(b);
    ada.quests.Add(c);
    // A second quest with a known id is refused, and the list keeps its three entries.
    EXPECT_THROW(ada.quests.Add(a), Tools::InvalidCastError);
    EXPECT_EQ(ada.quests.quests.size(), 3u);
    ada.quests.NextRound();
    EXPECT_TRUE(ada.quests.quests[0].IsFinish());
    // Quest c is started but not finished, as the round is not above 5 yet.
    EXPECT_EQ(ada.quests.quests[2].status, 1);

    Scenarios::QuestWindow::Show(ada);
    auto* w = Actions::ActionUI::Headless()->OpenSplit("Quest window");
    ASSERT_NE(w, nullptr);
    // All three are listed, so b was started in the same single NextRound: it stands after a,
    // which was finished by the time b was looked at.
    ASSERT_EQ(w->entries.size(), 3u);
    UI::RecordingPanelBuilder panel;
    w->entries[2].detail(panel);
    EXPECT_TRUE(testlib::Contains(panel.Texts(), "Status: In Progress"));
    // The standard description shows its text, not its key.
    for (auto& l : panel.lines) EXPECT_EQ(l.text.find("cDesc"), std::string::npos);
}

// Case and surrounding spaces do not matter, but any other word throws, and so does an empty
// value, which is not taken for false.
TEST(EndlessBool, ReadsTrueAndFalseStrictly) {
    using Scenarios::EndlessGameScenario;
    EXPECT_TRUE(EndlessGameScenario::ReadBool("k", "True"));
    EXPECT_TRUE(EndlessGameScenario::ReadBool("k", " TRUE "));
    EXPECT_FALSE(EndlessGameScenario::ReadBool("k", "false"));
    EXPECT_THROW(EndlessGameScenario::ReadBool("k", "yes"), Tools::FormatError);
    EXPECT_THROW(EndlessGameScenario::ReadBool("k", ""), Tools::FormatError);
}
