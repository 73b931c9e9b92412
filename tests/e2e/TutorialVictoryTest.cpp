// Each tutorial, and the pantheon, played to its win the way a player does it: the buttons of units
// and buildings, the windows they open, the research choice and the end of the turn. Nothing sets a
// quest or a stock; quests may only move at a turn start, and they must finish in the chain's order.
#include <gtest/gtest.h>

#include <functional>

#include "library/BuildingUnitRecords.h"
#include "library/T.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BasePerformAction.h"
#include "support/RecordingView.h"
#include "world/BuildingMgmt.h"
#include "world/GameData.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;
using Tools::KVector;

namespace {

class TutorialVictory : public WorldTest {
protected:
    qmtest::RecordingView view;
    std::vector<std::string> finished;  // quest ids in the order they finished
    std::vector<int> last;              // the statuses after the last turn start

    void SetUp() override {
        WorldTest::SetUp();
        // The built-in data alone, as a player has it.
        Libraries::LBase::CommandLineMods().clear();
        Actions::ActionUI::Set(nullptr);
    }
    void TearDown() override {
        Actions::ActionUI::SetActiveAction(nullptr, false);
        WorldTest::TearDown();
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }
    Players::Player& Me() { return P(1); }

    std::vector<int> Statuses() {
        std::vector<int> out;
        for (auto& q : Me().quests.quests) out.push_back(q.status);
        return out;
    }
    void Record(const std::vector<int>& before) {
        auto now = Statuses();
        auto& quests = Me().quests.quests;
        for (size_t i = 0; i < quests.size(); ++i)
            if (now[i] == 2 && before[i] != 2) finished.push_back(quests[i].id);
        last = now;
    }
    void Play(const std::string& id) {
        Game::StartConfig cfg;
        cfg.Set("type", "scenario");
        cfg.Set("scenario", id);
        cfg.Set("name", id);
        Start(cfg);
        ASSERT_TRUE(game->lastError.empty()) << game->lastError;
        Record(std::vector<int>(Me().quests.quests.size(), 0));
    }
    // Between two turn starts only the player acts: a quest that moved was set by hand.
    void NextTurn() {
        ASSERT_EQ(Statuses(), last) << "a quest changed outside a turn start";
        EndTurn();
        ASSERT_EQ(S::ActPlayerID(), 1);
        Record(last);
    }
    void NextTurns(int n) {
        for (int i = 0; i < n; ++i) NextTurn();
    }
    // Turns pass until the condition holds.
    void Until(const std::function<bool()>& done, int maxTurns, const std::string& what) {
        for (int i = 0; i < maxTurns && !done(); ++i) NextTurn();
        ASSERT_TRUE(done()) << what << " after " << maxTurns << " turns";
    }
    int Status(const std::string& id) {
        for (auto& q : Me().quests.quests)
            if (q.id == id) return q.status;
        return -1;
    }

    // The button of an action in the element's panel.
    void Press(MapElements::MapElementInfo& e, const std::string& action) {
        auto* h = e.data->action.Get(action);
        ASSERT_NE(h, nullptr) << e.Name() << " has no " << action;
        Actions::ActionPanel::Press(e, e.data->action.IndexOf(h), &Me());
    }
    void Click(const KVector& pos) { ASSERT_TRUE(Actions::ActionUI::Click(pos)) << pos.ToString(); }
    // The walk action and two clicks on the goal; the walk goes on over the turns.
    void WalkTo(Units::UnitInfo& u, const KVector& to, int maxTurns = 8) {
        Press(u, "moveTo");
        Click(to);
        Click(to);
        Until([&] { return u.Pos() == to; }, maxTurns, u.Name() + " at " + to.ToString());
    }
    // The entry of that name in the newest list of choices the action opened, then the material.
    void Choose(const std::string& action, const std::string& name) {
        auto* w = UI().OpenTab(Classes::Actions::ActionLib()[action].Desc().value());
        ASSERT_NE(w, nullptr) << action << ": " << UI().LastMessage();
        for (auto& tab : w->tabs)
            for (auto& e : tab.entries)
                if (e.title == name) {
                    ASSERT_FALSE(e.disabled) << name << ": " << *e.disabled;
                    e.perform();
                    Material();
                    return;
                }
        FAIL() << name << " is not offered by " << action;
    }
    void Material() {
        if (auto* m = UI().OpenSplit(Libraries::T("constructionMaterial"))) {
            ASSERT_FALSE(m->entries.empty());
            m->entries.front().perform();
            m->Close();
        }
    }
    Buildings::BuildingInfo& Build(Units::UnitInfo& u, const std::string& type) {
        Press(u, "build");
        Choose("build", Game::Lib::Buildings()[type].Name());
        auto* b = S::Building().At(u.Pos());
        EXPECT_TRUE(b && b->data->type == type) << type << " at " << u.Pos().ToString() << ": " << UI().LastMessage();
        return *b;
    }
    Units::UnitInfo& Train(Buildings::BuildingInfo& b, const std::string& type) {
        Press(b, "train");
        Choose("train", Game::Lib::Units()[type].Name());
        auto* u = S::Unit().At(b.Pos());
        EXPECT_TRUE(u && u->data->type == type) << type << ": " << UI().LastMessage();
        return *u;
    }
    Buildings::BuildingInfo& Upgrade(Buildings::BuildingInfo& b, const std::string& type) {
        KVector at = b.Pos();
        Press(b, "upgrade");
        auto* w = UI().OpenSplit(Classes::Actions::ActionLib()["upgrade"].Desc().value());
        EXPECT_NE(w, nullptr) << UI().LastMessage();
        if (w) {
            for (auto& e : w->entries)
                if (e.title == Game::Lib::Buildings()[type].Name()) {
                    EXPECT_FALSE(e.disabled) << *e.disabled;
                    e.perform();
                }
            w->Close();
            Material();
        }
        auto* up = S::Building().At(at);
        EXPECT_TRUE(up && up->data->type == type) << type << ": " << UI().LastMessage();
        return *up;
    }
    void FoundTown(Units::UnitInfo& u) {
        if (u.data->ap < Classes::Actions::ActionLib()["foundTown"].cost) NextTurn();
        Press(u, "foundTown");
        auto* w = UI().Open("Found a new town");
        ASSERT_NE(w, nullptr) << UI().LastMessage();
        ASSERT_TRUE(w->panel.Click("Found the town"));
    }
    Buildings::BuildingInfo& HallOf(int town) {
        auto& t = S::Towns().Get(town);
        auto* b = S::Building().At(t.pos);
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // A free field next to pos that the movement can enter.
    KVector FreeNear(const KVector& pos, const std::string& movement) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                KVector f = pos.Diff(dx, dy, 0);
                if (f != pos && f.Valid() && Game::MoveCost(f, movement) > 0 && S::Unit().Free(f) && S::Building().Free(f))
                    return f;
            }
        ADD_FAILURE() << "no free field next to " << pos.ToString();
        return pos;
    }
    bool Finished(const KVector& pos) {
        auto* b = S::Building().At(pos);
        return b && !b->IsUnderConstruction();
    }

    // The teaching quests finished one after another in the order of the list, the win last.
    void ExpectWonInOrder() {
        EXPECT_EQ(view.winLose, std::vector<bool>{true});
        std::vector<std::string> chain;
        for (auto& q : Me().quests.quests)
            if (q.id != "endGameWin") chain.push_back(q.id);
        std::vector<std::string> teaching;
        for (auto& id : finished)
            if (id != "endGameWin") teaching.push_back(id);
        EXPECT_EQ(teaching, chain);
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(Status("endGameWin"), 2);
    }
};

}  // namespace

TEST_F(TutorialVictory, TheLightIsWonWithTheVillageHall) {
    Play("tutorial1");
    auto& light = *S::Unit().GetByPlayer(1).at(0);
    EXPECT_EQ(finished, (std::vector<std::string>{"menu", "moveCamera"}));

    // Two fields down, then the town.
    WalkTo(light, {16, 8, 1});
    NextTurn();
    EXPECT_EQ(Status("moveLight"), 2);
    FoundTown(light);
    NextTurn();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    auto& hall = HallOf(town);
    ASSERT_EQ(hall.data->type, "hallLight");
    EXPECT_EQ(Status("found"), 2);

    // Off the hall, then a worker from it.
    WalkTo(light, {17, 8, 1});
    Until([&] { return !hall.IsUnderConstruction(); }, 3, "the town hall");
    auto& worker = Train(hall, "worker");
    NextTurn();
    EXPECT_EQ(Status("worker"), 2);

    // The farm by the lake, the lumberjack in the forest, the quarry on the hills.
    WalkTo(light, {23, 11, 1});
    Build(light, "farm");
    Until([&] { return !worker.IsUnderConstruction(); }, 3, "the worker");
    WalkTo(worker, {17, 9, 1});
    Build(worker, "lumberjack");
    NextTurn();
    EXPECT_EQ(Status("lumberjack"), 2);
    WalkTo(worker, {18, 8, 1});
    Build(worker, "quarry");
    NextTurn();
    EXPECT_EQ(Status("quarry"), 2);
    WalkTo(worker, {15, 8, 1});
    Build(worker, "house");
    NextTurn();
    WalkTo(worker, {16, 7, 1});
    auto& library = Build(worker, "library");
    NextTurn();
    EXPECT_EQ(Status("library"), 2);
    EXPECT_EQ(Status("hallVillage"), 1);

    // The library's points pay the research of the light; then the hall upgrades.
    Until([&] { return !library.IsUnderConstruction(); }, 12, "the library");
    Me().research.BeginNewResearch({"light"});
    Until([&] { return Me().research.IsFinish("lore"); }, 4, "the research");
    Upgrade(hall, "hallVillage");
    NextTurn();
    ExpectWonInOrder();
}

TEST_F(TutorialVictory, TheShadowIsWonByEvolvingToTheEarthAtTheTower) {
    Play("tutorial2");
    auto& shadow = *S::Unit().GetByPlayer(1).at(0);
    FoundTown(shadow);
    NextTurn();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    auto& hall = HallOf(town);
    EXPECT_EQ(Status("foundTown"), 2);

    WalkTo(shadow, {13, 10, 0});
    Until([&] { return !hall.IsUnderConstruction(); }, 3, "the town hall");
    auto& worker = Train(hall, "worker");
    Until([&] { return !worker.IsUnderConstruction(); }, 3, "the worker");
    WalkTo(worker, {15, 10, 0});
    Train(hall, "scout");
    NextTurn();
    EXPECT_EQ(Status("unit"), 2);

    Build(worker, "quarry");
    WalkTo(worker, {15, 11, 0});
    Build(worker, "lumberjack");
    WalkTo(worker, {13, 11, 0});
    Build(worker, "house");
    NextTurn();
    EXPECT_EQ(Status("building"), 2);

    // The upgraded hall counts once it is complete.
    auto& village = Upgrade(hall, "hallVillage");
    NextTurn();
    ASSERT_TRUE(village.IsUnderConstruction());
    EXPECT_EQ(Status("hallVillage"), 1);
    Until([&] { return Status("hallVillage") == 2; }, 8, "the village hall quest");
    EXPECT_FALSE(village.IsUnderConstruction());

    WalkTo(worker, {12, 10, 0});
    auto& tower = Build(worker, "tower");
    NextTurn();
    EXPECT_EQ(Status("need"), 2);
    Until([&] { return !tower.IsUnderConstruction(); }, 10, "the tower");

    // An attempt costs more than the tower gathers in a round: it waits for the points.
    Press(tower, "evolve");
    if (auto rounds = Actions::ActionHelper::WaitRounds(Classes::Actions::ActionLib()["evolve"].cost, tower.data->ap,
                                                        tower.data->apMax);
        rounds && *rounds > 0) {
        auto* wait = UI().Open("Wait for " + Classes::Actions::ActionLib()["evolve"].Name() + "?");
        ASSERT_NE(wait, nullptr);
        ASSERT_TRUE(wait->panel.Click(Libraries::T("Wait {0} rounds", std::to_string(*rounds))));
        // The waiting element's field shows the sand clock.
        ASSERT_FALSE(view.animations.empty());
        EXPECT_EQ(view.animations.back().second, "sandClock");
    }
    Until([&] { return view.winLose.size() == 1; }, 4, "the win");
    EXPECT_TRUE(Me().elements.Contains("earth"));
    ExpectWonInOrder();
}

TEST_F(TutorialVictory, TheEarthIsWonByAFlowerFromTheNurseryOnTheSwamp) {
    Play("tutorial3");
    EXPECT_EQ(finished, (std::vector<std::string>{"earth"}));
    auto& scout = *S::Unit().At({20, 15, 0});
    auto& worker = *S::Unit().At({19, 15, 0});
    auto& hall = *S::Building().At({20, 15, 0});
    auto& mill = *S::Building().At({21, 16, 0});

    // The library, then the mine and the smithy; the library's points pay the research of the earth.
    WalkTo(scout, {21, 15, 0});
    WalkTo(worker, {19, 14, 0});
    auto& library = Build(worker, "library");
    NextTurn();
    EXPECT_EQ(Status("library"), 2);
    Me().research.BeginNewResearch({"earth"});
    WalkTo(worker, {21, 14, 0});
    Build(worker, "mine");
    WalkTo(worker, {19, 16, 0});
    Build(worker, "smithy");
    NextTurn();
    EXPECT_EQ(Status("smithy"), 2);
    Until([&] { return Status("iron") == 2; }, 20, "the first iron");
    Until([&] { return Me().research.IsFinish("masonry"); }, 10, "the research");
    EXPECT_FALSE(library.IsUnderConstruction());

    // The town hall, then bread from the mill.
    Upgrade(hall, "hallTown");
    NextTurn();
    EXPECT_EQ(Status("hallTown"), 2);
    Press(mill, "craft");
    auto* craft = UI().OpenSplit("Craft");
    ASSERT_NE(craft, nullptr);
    std::string bread = Libraries::T("breadCraft");
    bool ordered = false;
    for (auto& e : craft->entries)
        if (e.title == bread) {
            UI::RecordingPanelBuilder panel;
            e.detail(panel);
            ordered = panel.Click(bread);
        }
    ASSERT_TRUE(ordered);
    craft->Close();
    Until([&] { return Status("bread") == 2; }, 10, "the first bread");

    // A settler, stairs up to the surface and the new town by the swamp.
    auto& townHall = *S::Building().At({20, 15, 0});
    Until([&] { return !townHall.IsUnderConstruction(); }, 12, "the town hall");
    auto& settler = Train(townHall, "settler");
    WalkTo(worker, {17, 13, 0});
    auto& stairs = Build(worker, "staircase");
    Until([&] { return !settler.IsUnderConstruction(); }, 6, "the settler");
    NextTurn();
    EXPECT_EQ(Status("settler"), 2);
    Until([&] { return !stairs.IsUnderConstruction(); }, 10, "the staircase");
    WalkTo(worker, {18, 13, 0});
    WalkTo(settler, {17, 13, 0});
    NextTurn();  // the climb takes a full round's points
    Press(stairs, "moveLevel");
    ASSERT_EQ(settler.Pos(), KVector(17, 13, 1)) << UI().LastMessage();
    WalkTo(settler, {17, 14, 1});
    FoundTown(settler);
    NextTurn();
    EXPECT_EQ(Status("town"), 2);

    // The new town's own worker, quarry and the nursery on the swamp.
    Towns::Town* surface = nullptr;
    for (auto* t : S::Towns().GetByPlayer(1))
        if (t->pos == KVector(17, 14, 1)) surface = t;
    ASSERT_NE(surface, nullptr);
    auto& newHall = HallOf(surface->id);
    Until([&] { return !newHall.IsUnderConstruction(); }, 3, "the new town hall");
    auto& builder = Train(newHall, "worker");
    Until([&] { return !builder.IsUnderConstruction(); }, 3, "the new worker");
    WalkTo(builder, {16, 13, 1});
    Build(builder, "quarry");
    WalkTo(builder, {17, 12, 1});
    Build(builder, "nursery");
    NextTurn();
    EXPECT_EQ(Status("nursery"), 2);
    Until([&] { return view.winLose.size() == 1; }, 15, "the win");
    ExpectWonInOrder();
}

TEST_F(TutorialVictory, PantheonIsWonByTheTowerOfTheFirstTown) {
    Play("pantheon");
    EXPECT_EQ(Status("endGameWin"), 1);
    // The nation's own first unit founds the town; a worker of it builds the tower.
    auto units = S::Unit().GetByPlayer(1);
    ASSERT_EQ(units.size(), 1u);
    auto& first = *units[0];
    FoundTown(first);
    NextTurn();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    auto& hall = HallOf(town);
    WalkTo(first, FreeNear(first.Pos(), first.DataUnit().movement));
    Until([&] { return !hall.IsUnderConstruction(); }, 3, "the town hall");
    auto& worker = Train(hall, "worker");
    Until([&] { return !worker.IsUnderConstruction(); }, 3, "the worker");
    WalkTo(worker, FreeNear(worker.Pos(), "walk"));
    Build(worker, "tower");
    EXPECT_TRUE(view.winLose.empty());
    NextTurn();
    EXPECT_EQ(view.winLose, std::vector<bool>{true});
    EXPECT_EQ(Status("endGameWin"), 2);
}
