// The scenario scripts on the built-in data: what each sets up, and how their quest chains run
// through the player's turn starts.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Log.h"
#include "engine/Services.h"
#include "library/BuildingUnitRecords.h"
#include "library/improvements/ImprovementField.h"
#include "map/GameMapData.h"
#include "rules/actions/ActionFramework.h"
#include "rules/actions/ActionUI.h"
#include "scenarios/QuestHelper.h"
#include "support/FreshActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/GameData.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;

namespace {

// Builds the same three keys that starting a scenario record writes, so a script can be played
// without going through a campaign.
Game::StartConfig ScenarioConfig(const std::string& id) {
    Game::StartConfig cfg;
    cfg.Set("type", "scenario");
    cfg.Set("scenario", id);
    cfg.Set("name", id + " scenario");
    return cfg;
}

// Plays the real scripts on the built-in data. Play starts one and checks for a clean start; the
// tests then change the world by hand, let the quests look at it again and read the result through
// Status.
class ScenarioScripts : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    void SetUp() override {
        WorldTest::SetUp();
        // The built-in data alone, as a player has it.
        Libraries::LBase::CommandLineMods().clear();
        freshUi.emplace();
    }
    // The log is cleared first, so only errors of this start count. The ASSERT leaves just this
    // helper when it fails; the calling test runs on.
    void Play(const std::string& id) {
        qe::Log::ClearEntries();
        Start(ScenarioConfig(id));
        for (auto& e : qe::Log::Entries()) EXPECT_NE(e.level, qe::LogLevel::Error) << id << ": " << e.text;
        ASSERT_TRUE(game->lastError.empty()) << game->lastError;
    }
    // Status of a quest of the first human by id; -1 when absent.
    int Status(const std::string& id) {
        // The tests below read 0 as waiting, 1 as started and 2 as finished.
        for (auto& q : P(1).quests.quests)
            if (q.id == id) return q.status;
        return -1;
    }
    int FinishedBuildings(int player) {
        int n = 0;
        // The negated flag adds 1 for a finished building and 0 for one under construction.
        for (auto* b : S::Building().GetByPlayer(player)) n += !b->IsUnderConstruction();
        return n;
    }
};

}  // namespace

TEST_F(ScenarioScripts, EveryScriptStartsItsGameOnItsMap) {
    struct Case {
        const char* id;
        const char* map;
        size_t humans;
        size_t quests;
    };
    // A script's map need not carry its id: "pantheon" plays on "island", while "debug" and
    // "screenshot" borrow tutorial maps. Those two have two human players and no quests.
    for (const Case& c : {Case{"tutorial1", "tutorial1", 1, 12}, Case{"tutorial2", "tutorial2", 1, 7},
                          Case{"tutorial3", "tutorial3", 1, 10}, Case{"pantheon", "island", 1, 1},
                          Case{"debug", "tutorial3", 2, 0}, Case{"screenshot", "tutorial1", 2, 0}}) {
        // Puts the script's id into the message of any check that fails in this pass.
        SCOPED_TRACE(c.id);
        Play(c.id);
        EXPECT_EQ(S::Map().id, c.map);
        size_t humans = 0;
        // Counted by IsHuman and not by the length of the list, which also holds the nature
        // player.
        for (auto& p : S::Players().players) humans += p->IsHuman();
        EXPECT_EQ(humans, c.humans);
        EXPECT_EQ(P(1).quests.quests.size(), c.quests);
        // Written for this game: no warning about another version.
        for (auto& q : P(1).quests.quests) EXPECT_EQ(q.desc.find("developed for version"), std::string::npos) << q.id;
        // Drops this game before the next pass starts another one.
        game.reset();
    }
}

TEST_F(ScenarioScripts, TheLightTutorialTeachesStepByStepAndIsWonByAVillageHallUnderConstruction) {
    Play("tutorial1");
    // After the first turn start: the quest menu and the camera are done, the light waits to move.
    EXPECT_EQ(Status("endGameWin"), 1);
    EXPECT_EQ(Status("menu"), 2);
    EXPECT_EQ(Status("moveCamera"), 2);
    EXPECT_EQ(Status("moveLight"), 1);
    EXPECT_EQ(Status("found"), 0);
    EXPECT_FALSE(Game::Lib::GameOptionBool("usageTown"));
    EXPECT_EQ(S::Map().Level(1).Terrain(17, 9, false).id, "forest");

    // Two steps down bring the field (16, 7) into view; the next turn start opens the town quest.
    auto* light = S::Unit().GetByPlayer(1).at(0);
    // The text form puts the level first: "1;16;10" is x 16, y 10 on level 1, written {16, 10, 1}
    // as a vector.
    ASSERT_EQ(light->Pos().ToString(), "1;16;10");
    EXPECT_TRUE(P(1).fog.Visible({16, 9, 1}));
    EXPECT_FALSE(P(1).fog.Visible({16, 7, 1}));
    // The two steps take y from 10 to 9 to 8.
    EXPECT_TRUE(light->MoveBy(0, -1));
    EXPECT_TRUE(light->MoveBy(0, -1));
    EXPECT_TRUE(P(1).fog.Visible({16, 7, 1}));
    // Seeing the field is not enough by itself; the quest is only finished when the next turn
    // start checks it.
    EndTurn();
    EXPECT_EQ(Status("moveLight"), 2);
    EXPECT_EQ(Status("found"), 1);

    int tid = S::Towns().Create("Lux", 1, light->Pos(), true);
    EndTurn();
    EXPECT_EQ(Status("found"), 2);
    EXPECT_EQ(Status("worker"), 1);

    // The win needs only a village hall standing, finished or not.
    auto& hall = S::Building().Create(tid, "hallVillage", light->Pos().Diff(2, 0, 0));
    ASSERT_TRUE(hall.IsUnderConstruction());
    // Asks the quests directly instead of ending the turn, so the win is judged with the hall just
    // as asserted above, still under construction.
    P(1).quests.NextRound();
    EXPECT_EQ(P(1).status, "win");
}

TEST_F(ScenarioScripts, TheShadowChainRunsInOrderAndEarthWinsWhateverTheChain) {
    Play("tutorial2");
    auto* shadow = S::Unit().GetByPlayer(1).at(0);
    EXPECT_EQ(shadow->Pos().ToString(), "0;14;10");
    EXPECT_EQ(Status("foundTown"), 1);

    int tid = S::Towns().Create("Umbra", 1, shadow->Pos(), true);
    // Marks the first three quests as finished by hand, so the test can begin at the village hall
    // without meeting their conditions.
    for (auto* q : {"foundTown", "unit", "building"})
        for (auto& x : P(1).quests.quests)
            if (x.id == q) x.status = 2;
    P(1).quests.NextRound();
    EXPECT_EQ(Status("hallVillage"), 1);
    EXPECT_EQ(Status("need"), 0);
    // The upgrade counts once it is complete, not while it is built.
    auto& village = S::Building().Create(tid, "hallVillage", shadow->Pos().Diff(1, 0, 0));
    P(1).quests.NextRound();
    // Unlike the win in the light tutorial, this quest stays open while the hall is being built.
    EXPECT_EQ(Status("hallVillage"), 1);
    village.FinishConstruct();
    P(1).quests.NextRound();
    EXPECT_EQ(Status("hallVillage"), 2);
    // One pass both finishes the hall quest and opens the one that waited for it.
    EXPECT_EQ(Status("need"), 1);

    EXPECT_EQ(P(1).status, "");
    // The element is added directly while "need" is still open, which shows that the win does not
    // depend on the rest of the chain.
    P(1).elements.elements.push_back("earth");
    P(1).quests.NextRound();
    EXPECT_EQ(P(1).status, "win");
}

TEST_F(ScenarioScripts, TheEarthTutorialPreparesItsHoldAndAFlowerWinsAtTheNextTurnStart) {
    Play("tutorial3");
    auto& p = P(1);
    for (Tools::KVector f : {Tools::KVector{17, 11, 1}, {17, 12, 1}, {16, 11, 1}}) {
        EXPECT_TRUE(p.fog.Visible(f)) << f.ToString();
        EXPECT_EQ(S::Map().Level(1).Terrain(f.x, f.y, false).id, "swamp");
    }
    auto towns = S::Towns().GetByPlayer(1);
    ASSERT_EQ(towns.size(), 1u);
    EXPECT_EQ(S::Building().GetByPlayer(1).size(), 7u);
    // Seven finished out of seven owned: the set-up leaves nothing under construction.
    EXPECT_EQ(FinishedBuildings(1), 7);
    auto& town = *towns[0];
    EXPECT_GE(town.GetRes("worker"), 7);
    EXPECT_GE(town.GetRes("tools"), 20);
    // Only the notices of the first turn start remain, none of the set-up.
    for (auto& i : p.info.infos) EXPECT_EQ(i->round, S::Round().Round()) << i->title;
    for (auto& i : p.info.infos) EXPECT_EQ(i->title.find("Develop"), std::string::npos) << i->title;

    // Earth is developed already, so the first turn start runs on to the library.
    EXPECT_EQ(Status("endGameWin"), 1);
    EXPECT_EQ(Status("earth"), 2);
    EXPECT_EQ(Status("library"), 1);

    auto& nursery = Game::Lib::Buildings()["nursery"];
    // The swamp field is one of the three checked above. The two calls differ only in the field,
    // so it is the field that decides whether a nursery may be built.
    Tools::KVector swamp{17, 11, 1}, grass{14, 10, 1};
    EXPECT_TRUE(reqs::Check(nursery.req, &p, nullptr, &swamp, false));
    EXPECT_FALSE(reqs::Check(nursery.req, &p, nullptr, &grass, false));
    ASSERT_NE(nursery.action.Get("produce"), nullptr);
    // The data's evolving costs 10: the shrine on the map and every later one pay the tutorial's 5.
    EXPECT_EQ(Classes::Actions::ActionLib()["evolve"].cost, 5);
    EXPECT_EQ(Game::Lib::Buildings()["tower"].action.Get("evolve")->cost, 5);
    auto* shrine = S::Building({18, 15, 0});
    ASSERT_NE(shrine, nullptr);
    auto* evolve = shrine->data->action.Get("evolve");
    ASSERT_NE(evolve, nullptr);
    // Exactly the tutorial's price: 5 points pay a cost of 5 and leave 0, but would fall short of
    // the data's 10.
    shrine->data->ap = 5;
    Tools::KVector at = shrine->Pos();
    // No message means the action went through without a complaint.
    EXPECT_EQ(Actions::PerformOne(*evolve, Actions::ActionEvent::Direct, &p, shrine, at).message, std::nullopt);
    EXPECT_EQ(shrine->data->ap, 0);

    town.AddRes("flower", 1, Towns::ResType::Produce);
    // Still no win: the flower is in stock, but the quests have not been asked yet.
    EXPECT_EQ(p.status, "");
    p.quests.NextRound();
    EXPECT_EQ(p.status, "win");
}

TEST_F(ScenarioScripts, PantheonIsWonByATower) {
    Play("pantheon");
    EXPECT_EQ(Status("endGameWin"), 1);
    auto* unit = S::Unit().GetByPlayer(1).at(0);
    int tid = S::Towns().Create("Olymp", 1, unit->Pos(), true);
    // The win is checked right after the tower is created, with no call to FinishConstruct in
    // between.
    S::Building().Create(tid, "tower", unit->Pos().Diff(1, 0, 0));
    P(1).quests.NextRound();
    EXPECT_EQ(P(1).status, "win");
}

TEST_F(ScenarioScripts, TheDebugSetUpHasItsStockDepositAndBuildingsUnderConstruction) {
    Play("debug");
    auto& town = *S::Towns().GetByPlayer(1).at(0);
    EXPECT_GE(town.GetRes("wood"), 60);
    EXPECT_GE(town.GetRes("gold"), 50);
    EXPECT_EQ(S::Map().ResGen({7, 7, 0}, "iron"), 1);
    // The second human is there in name only, with neither unit nor town.
    EXPECT_EQ(P(2).name, "usery");
    EXPECT_TRUE(S::Unit().GetByPlayer(2).empty());
    EXPECT_TRUE(S::Towns().GetByPlayer(2).empty());
    EXPECT_EQ(S::Building({7, 6, 0})->data->type, "staircase");
    // These three must exist and still be under construction; the four in the next loop must exist
    // and be finished. Testing the pointer first turns an empty field into a failed check that
    // names the field.
    for (Tools::KVector f : {Tools::KVector{7, 6, 0}, {9, 8, 0}, {8, 6, 0}})
        EXPECT_TRUE(S::Building(f) && S::Building(f)->IsUnderConstruction()) << f.ToString();
    for (Tools::KVector f : {Tools::KVector{7, 7, 0}, {9, 6, 0}, {9, 10, 0}, {9, 3, 0}})
        EXPECT_TRUE(S::Building(f) && !S::Building(f)->IsUnderConstruction()) << f.ToString();
}

TEST_F(ScenarioScripts, TheScreenshotTownsStandCompleteWithReadyUnits) {
    Play("screenshot");
    for (int pid : {1, 2}) {
        auto buildings = S::Building().GetByPlayer(pid);
        EXPECT_GE(buildings.size(), 9u);
        // Comparing with the length of the list demands that every building is finished, however
        // many the script places beyond nine.
        EXPECT_EQ(FinishedBuildings(pid), static_cast<int>(buildings.size()));
        for (auto* u : S::Unit().GetByPlayer(pid)) EXPECT_FALSE(u->IsUnderConstruction());
    }
    EXPECT_EQ(Libraries::Improvements::ImprovementName(S::Map().Level(1).improvement.At(18, 8)), "way");
}

// The running version gives no text at all. Another one gives a warning, and the full stop in the
// searched text makes sure the version is named whole.
TEST(QuestVersion, WarnsOnlyForAnotherVersionAndNamesIt) {
    EXPECT_EQ(Scenarios::QuestHelper::Version(qe::Services::Version()), std::nullopt);
    auto warning = Scenarios::QuestHelper::Version("0.0.1-old");
    ASSERT_TRUE(warning);
    EXPECT_NE(warning->find("version 0.0.1-old."), std::string::npos) << *warning;
}
