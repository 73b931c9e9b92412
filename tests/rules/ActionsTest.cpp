// The action framework on a running headless game: costs, counts, messages, waiting, ownership of
// buttons and keys, the field selections and founding a town.
#include <gtest/gtest.h>

#include <optional>

#include "library/LibTestSupport.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/ElementActions.h"
#include "rules/actions/FieldActions.h"
#include "support/FreshActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Actions::ActionEvent;
using Actions::ActionHolder;
using Game::S;

namespace {

// An action that counts its performances and can be undone or not.
class Probe : public Classes::Actions::BasePerformAction {
  public:
    // The key goes to the base class and must be the one the probe is registered under. The undo
    // flag is what CanRemove answers.
    explicit Probe(std::string key, bool undo = false) : BasePerformAction(std::move(key)), undo_(undo) {}
    using BasePerformAction::Perform;
    // Shared by all holders with this probe's key, since the registry has one object per key.
    // Tests that count again later must reset it or add to the earlier number.
    int performed = 0, removed = 0;
    void Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo*, const Tools::KVector&,
                 ActionHolder&) override {
        ++performed;
    }
    void Perform(ActionEvent, Players::Player*, ActionHolder&) override { ++performed; }
    void Remove(const Classes::Actions::ActionArgument&) override { ++removed; }
    bool CanRemove() const override { return undo_; }

  private:
    bool undo_;
};

// Starts a headless game for each test and adds two probe actions, one that can be undone and one
// that cannot. Tests put holders for them on a unit and read the probes' counters to see what
// really ran.
class ActionsTest : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    std::shared_ptr<Probe> probe, undoable;

    // The probes are registered after Start, because starting the game builds a new action
    // registry and would leave earlier entries behind.
    void SetUp() override {
        WorldTest::SetUp();
        Start();
        freshUi.emplace();
        probe = Register("probe", false);
        undoable = Register("probeUndo", true);
    }
    // Ends a selection that is still open while the world exists, since cancelling one gives
    // points back to its unit.
    void TearDown() override {
        Actions::ActionUI::SetActiveAction(nullptr, false);
        WorldTest::TearDown();
    }
    // An action needs two entries under one key: the class that performs it in the registry, and
    // its definition in the action library, which tests adjust for cost, owner and field. The
    // registry and the test share the returned probe.
    std::shared_ptr<Probe> Register(const std::string& key, bool undo) {
        auto p = std::make_shared<Probe>(key, undo);
        Libraries::LClass::s->_actions.Set(key, p);
        Classes::Actions::ActionLib().GetOrCreate(key);
        return p;
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }
    // The first unit of player 1; at(0) throws if there is none. The reference is good only while
    // the unit lives.
    Units::UnitInfo& Unit1() { return *S::Unit().GetByPlayer(1).at(0); }
    // Builds a holder without going through the library. A count of 0 means no limit: such a
    // holder stays in the list however often it performs.
    ActionHolder Holder(const std::string& key, int cost, int count = 0, bool wait = false,
                        ActionEvent trigger = ActionEvent::Direct) {
        ActionHolder h;
        h.id = key;
        h.cost = cost;
        h.triggerCount = count;
        h.triggerWait = wait;
        h.trigger = trigger;
        return h;
    }
};

}  // namespace

TEST_F(ActionsTest, TooFewPointsChangeNothingAndCountsFollowTheirRule) {
    auto& u = Unit1();
    auto& list = u.data->action;
    list.actions.clear();
    list.Add(Holder("probe", 3, 2));
    u.data->ap = 2;
    Tools::KVector pos = u.Pos();
    // The cost is 3 and the unit has 2 points, so 1 is missing. The refusal comes back as text,
    // before either the count or the points are touched.
    std::string mess = Actions::Perform(list, list.actions[0], ActionEvent::Direct, &P(1), &u, &pos);
    EXPECT_EQ(mess, "Action probe need 1 AP more. Please wait a round to refill your AP.");
    EXPECT_EQ(list.actions[0].triggerCount, 2);
    EXPECT_EQ(u.data->ap, 2);

    // Count 2, no wait: performed twice, then gone from this element only.
    u.data->ap = 10;
    Actions::Perform(list, list.actions[0], ActionEvent::Direct, &P(1), &u, &pos);
    // The second call uses up the count and removes the holder, so list.actions[0] must not be
    // used after it. Points go 10 - 3 - 3 = 4.
    Actions::Perform(list, list.actions[0], ActionEvent::Direct, &P(1), &u, &pos);
    EXPECT_EQ(probe->performed, 2);
    EXPECT_EQ(u.data->ap, 4);
    EXPECT_TRUE(list.actions.empty());
    // The unit has its own list of actions: clearing it and using up a holder leaves the library's
    // list for the unit type as it was.
    EXPECT_TRUE(Game::Lib::Units()[u.data->type].action.Contains("moveTo"));

    // NextRound with wait and count 3: two rounds only count down, the third performs and removes.
    list.Add(Holder("probe", 0, 3, true, ActionEvent::NextRound));
    std::vector<int> counts;
    for (int round = 0; round < 3; ++round) {
        Actions::Performs(list, ActionEvent::NextRound, &P(1), &u, &pos);
        // The holder is gone after the third round, so 0 is recorded in place of a count that can
        // no longer be read.
        counts.push_back(list.actions.empty() ? 0 : list.actions[0].triggerCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(probe->performed, 3);
    EXPECT_TRUE(list.actions.empty());
}

TEST_F(ActionsTest, PerformsJoinsMessagesAndAllWalksTheListAsItStood) {
    auto& u = Unit1();
    auto& list = u.data->action;
    list.actions.clear();
    u.data->ap = 1;
    Tools::KVector pos = u.Pos();
    // With no holder to perform the answer is no value at all, which is not the same as an empty
    // message.
    EXPECT_EQ(Actions::Performs(list, ActionEvent::Direct, &P(1), &u, &pos), std::nullopt);

    list.Add(Holder("probe", 5));  // too few points: a message
    list.Add(Holder("probe", 0));  // none
    list.Add(Holder("probe", 4));  // a message
    std::string a = "Action probe need 4 AP more. Please wait a round to refill your AP.";
    std::string b = "Action probe need 3 AP more. Please wait a round to refill your AP.";
    // The unit has 1 point, so costs of 5 and 4 lack 4 and 3. The free holder in the middle
    // performs and adds an empty message that still gets its separator, hence the doubled comma.
    EXPECT_EQ(Actions::Performs(list, ActionEvent::Direct, &P(1), &u, &pos), a + ", , " + b);
    list.actions.erase(list.actions.begin());
    // Now the empty message comes first and leaves no separator in front: joining only begins once
    // there is text.
    EXPECT_EQ(Actions::Performs(list, ActionEvent::Direct, &P(1), &u, &pos), b);

    // All fires every trigger; the holder used up first leaves without the others being skipped.
    list.actions.clear();
    // The free holder above has already performed, so the counter starts again here.
    probe->performed = 0;
    list.Add(Holder("probe", 0, 1));
    list.Add(Holder("probe", 0, 0, false, ActionEvent::NextRound));
    list.Add(Holder("probe", 0, 0, false, ActionEvent::Quest));
    Actions::Performs(list, ActionEvent::All, &P(1), &u, &pos);
    EXPECT_EQ(probe->performed, 3);
    // Only the holder with count 1 is used up; the two with count 0 stay.
    EXPECT_EQ(list.actions.size(), 2u);
}

TEST_F(ActionsTest, RemovesSkipsWhatCannotBeUndone) {
    Players::Quest q;
    q.actions.Add(Holder("probe", 0, 0, false, ActionEvent::Quest));
    q.actions.Add(Holder("probeUndo", 0, 0, false, ActionEvent::Quest));
    qe::Log::ClearEntries();
    // Works for a player alone, with neither a map element nor a position. The probe that cannot
    // be undone leaves a warning in the log and does not stop the next one from being removed.
    EXPECT_NO_THROW(Actions::Removes(q.actions, ActionEvent::Quest, &P(1), nullptr, nullptr));
    EXPECT_EQ(undoable->removed, 1);
    EXPECT_TRUE(testlib::Contains(testlib::Warnings(), "ActionHolder probe can not be undone"));
}

TEST_F(ActionsTest, WaitingForPointsOffersRoundsAndRefusesWhenPointsNeverCome) {
    using Actions::ActionHelper;
    // Needed points, points at hand, points per round. 10 - 4 = 6 at 3 a round takes 2 rounds; 5 -
    // 4 = 1 at 5 a round is rounded up to 1; at 0 a round the points never come, so there is no
    // answer.
    EXPECT_EQ(ActionHelper::WaitRounds(10, 4, 3), 2);
    EXPECT_EQ(ActionHelper::WaitRounds(5, 4, 5), 1);
    EXPECT_EQ(ActionHelper::WaitRounds(5, 4, 0), std::nullopt);

    auto& u = Unit1();
    auto& list = u.data->action;
    list.actions.clear();
    Classes::Actions::ActionLib()["probe"].cost = 10;
    list.Add(Holder("probe", 10));
    u.data->ap = 4;
    // A unit that gains no points cannot wait, so pressing gives the plain refusal and opens no
    // window.
    u.data->apMax = 0;
    Actions::ActionPanel::Press(u, 0, &P(1));
    EXPECT_EQ(UI().Open("Wait for probe?"), nullptr);
    EXPECT_EQ(UI().LastMessage(), "error:Action probe need 6 AP more. Please wait a round to refill your AP.");

    u.data->apMax = 3;
    Actions::ActionPanel::Press(u, 0, &P(1));
    auto* w = UI().Open("Wait for probe?");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->panel.Find("image", "Action probe need 6 AP more. You can wait 2 rounds."), nullptr);
    ASSERT_TRUE(w->panel.Click("Wait 2 rounds"));
    EXPECT_TRUE(w->closed);
    ASSERT_TRUE(u.data->waiting.has_value());
    // While it waits, the unit collects towards the action's cost of 10, its 4 points are parked,
    // and its own points stand at 0 so that nothing else can spend them.
    EXPECT_EQ(u.data->waiting->apMax, 10);
    EXPECT_EQ(u.data->waiting->ap, 4);
    EXPECT_EQ(u.data->ap, 0);
    Actions::ActionPanel::CancelWaiting(u);
    EXPECT_EQ(u.data->ap, 3);  // the parked 4, at most apMax
    EXPECT_FALSE(u.data->waiting.has_value());
}

TEST_F(ActionsTest, OnlyTheOwnerCommandsByButtonOrKey) {
    auto& u = Unit1();
    auto& list = u.data->action;
    list.actions.clear();
    list.Add(Holder("probe", 2));
    u.data->ap = 5;
    Classes::Actions::ActionLib()["probe"].onlyOwner = false;
    Classes::Actions::ActionLib()["probe"].cost = 2;  // shown to others, still not theirs to press
    // Being shown a button and being allowed to press it are separate checks: player 2 sees this
    // one, yet neither the press nor the key below performs it or costs the unit points.
    EXPECT_EQ(Actions::ActionPanel::Buttons(u, &P(2)).size(), 1u);
    Actions::ActionPanel::Press(u, 0, &P(2));
    Actions::ActionPanel::PressKey("probe", &u, nullptr, &P(2));
    EXPECT_EQ(probe->performed, 0);
    EXPECT_EQ(u.data->ap, 5);
    EXPECT_EQ(UI().LastMessage(), "error:No selected unit or building can perform probe.");

    Actions::ActionPanel::PressKey("probe", &u, nullptr, &P(1));
    Actions::ActionPanel::Press(u, 0, &P(1));
    EXPECT_EQ(probe->performed, 2);
    // Key and button each charge the cost once: 5 - 2 - 2 = 1.
    EXPECT_EQ(u.data->ap, 1);

    // Under construction only actions meant for it are offered or pressed.
    u.data->construction = MapElements::Cost{};
    EXPECT_TRUE(Actions::ActionPanel::Buttons(u, &P(1)).empty());
    Actions::ActionPanel::PressKey("probe", &u, nullptr, &P(1));
    EXPECT_EQ(probe->performed, 2);
}

TEST_F(ActionsTest, ANeighbourActionWithUnmetRequirementsGoesThroughInteractOnce) {
    auto& u = Unit1();
    auto& def = Classes::Actions::ActionLib()["probe"];
    def.mapElement = true;
    def.field = "near";
    auto& list = u.data->action;
    list.actions.clear();
    auto h = Holder("probe", 0);
    // A requirement that is not met here, so the press cannot simply perform the action.
    h.req.Add("disabled", "");
    list.Add(h);
    Actions::ActionPanel::Press(u, 0, &P(1));
    EXPECT_EQ(Actions::ActionUI::ActiveAction(), nullptr);  // no interact holder: the refusal shows
    EXPECT_EQ(UI().LastMessage().rfind("error:", 0), 0u);

    // Added behind the probe, so index 0 still presses the probe. With this holder present, the
    // refused press is handed on to interact instead of ending in the refusal.
    Actions::Add(list, "interact", "");
    Actions::ActionPanel::Press(u, 0, &P(1));
    // Interact finds no field where the action could ever run, ends and says so; it does not loop.
    EXPECT_EQ(UI().LastMessage(), "error:No interaction found.");
    EXPECT_EQ(Actions::ActionUI::ActiveAction(), nullptr);
    EXPECT_EQ(probe->performed, 0);
}

TEST_F(ActionsTest, PathColoursFollowTheTurnsTheUnitNeeds) {
    std::vector<int> prices(16, 2);
    // Each entry is the turn in which a field is reached, counted from 0. Prices add up across
    // turns, so a left-over point is not lost: the second field brings the sum to 4 (turn 0), the
    // third to 6 and the fifth to 10 (both turn 1), the sixth to 12 (turn 2).
    EXPECT_EQ(Classes::Actions::ActionMoveTo::TurnTiles(prices, 5, 5),
              (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6}));
}

TEST_F(ActionsTest, MoveSelectionRefusalsRefundsAndTheWalkOverTurns) {
    auto& u = Unit1();
    auto& list = u.data->action;
    int index = list.IndexOf(list.Get("moveTo"));
    ASSERT_GE(index, 0);
    // Changes only this unit's own holder.
    list.actions[index].cost = 3;  // so the refund shows
    u.data->ap = 8;
    u.data->apMax = 8;
    Tools::KVector start = u.Pos();

    // A cancelled selection gives its points back; a second one starts without a last click.
    Actions::ActionPanel::Press(u, index, &P(1));
    auto* move = Actions::ActionUI::ActiveAction();
    ASSERT_NE(move, nullptr);
    // The cost is taken when the selection opens, not when the unit walks: 8 - 3 = 5. That is why
    // cancelling has to give it back.
    EXPECT_EQ(u.data->ap, 5);
    EXPECT_EQ(Actions::ActionUI::PanelMessage(), "Select the field, where you want to move.");
    Actions::ActionUI::SetActiveAction(nullptr, false);
    EXPECT_EQ(u.data->ap, 8);

    // Clicking the field of a unit ends the selection with the cancel sound.
    Actions::ActionPanel::Press(u, index, &P(1));
    UI().sounds.clear();
    EXPECT_TRUE(Actions::ActionUI::Click(start));
    EXPECT_EQ(UI().sounds, std::vector<std::string>{"cancel"});
    EXPECT_EQ(Actions::ActionUI::ActiveAction(), nullptr);
    EXPECT_EQ(u.data->ap, 8);

    // The water column x = 8 cannot be crossed on foot: no path, the selection stays.
    Actions::ActionPanel::Press(u, index, &P(1));
    // Picks a field on the far side of the water: from x = 5 it is x = 12, from x = 10 it is x =
    // 3.
    Tools::KVector across(start.x < 8 ? 12 : 3, start.y, start.level);
    Actions::ActionUI::Click(across);
    EXPECT_EQ(UI().LastMessage(), "error:Can not move to this field. No path found.");
    EXPECT_NE(Actions::ActionUI::ActiveAction(), nullptr);

    // A goal four fields away on the same side: first click asks, second click walks.
    Tools::KVector goal(start.x < 8 ? std::max(0, start.x - 4) : std::min(15, start.x + 4), start.y, start.level);
    if (goal == start) goal = start.Diff(0, start.y >= 4 ? -4 : 4, 0);
    ASSERT_TRUE(S::Unit().Free(goal));
    // No new press is needed, since the failed click left the selection open. This first click
    // only marks the path and asks for a second one on the same field.
    Actions::ActionUI::Click(goal);
    EXPECT_NE(UI().LastMessage().find("Click again!"), std::string::npos);
    EXPECT_FALSE(UI().tiles.empty());
    // Set between the two clicks, after the selection has taken its cost, so that it limits the
    // walk alone.
    u.data->ap = 2;  // enough for part of the way only
    Actions::ActionUI::Click(goal);
    EXPECT_EQ(Actions::ActionUI::ActiveAction(), nullptr);
    ASSERT_TRUE(u.data->waiting.has_value());
    EXPECT_TRUE(u.data->waiting->endless);
    EXPECT_NE(u.Pos(), start);
    EXPECT_NE(u.Pos(), goal);
    // The goal is kept in the holder's data while the unit is under way; later turns need it there
    // to walk on, and it is removed on arrival.
    EXPECT_TRUE(list.actions[index].data.Contains("pos"));

    // Later turn starts walk on without charging the holder again, until the goal is reached.
    for (int turn = 0; turn < 6 && u.data->waiting; ++turn) {
        u.data->ap = u.data->apMax;
        u.StartPlayerRound();
    }
    EXPECT_EQ(u.Pos(), goal);
    EXPECT_FALSE(u.data->waiting.has_value());
    EXPECT_FALSE(list.actions[index].data.Contains("pos"));
}

TEST_F(ActionsTest, FoundingATownNeedsANameAndTheTownComesBeforeTheUnitGoes) {
    auto& u = Unit1();
    Tools::KVector pos = u.Pos();
    // Position and id are copied now, because founding removes the unit and u must not be used
    // afterwards.
    int64_t uid = u.Uid();
    auto& list = u.data->action;
    list.actions.clear();
    // The "kill" given to the holder makes the founding use up the unit, as the last check shows.
    Actions::Add(list, "foundTown", "kill");
    u.data->ap = 10;
    size_t towns = S::Towns().GetAll().size();
    Actions::ActionPanel::Press(u, 0, &P(1));
    auto* w = UI().Open("Found a new town");
    ASSERT_NE(w, nullptr);
    auto coats = Classes::Actions::ActionFoundTown::Coats();
    auto* dropdown = w->panel.Find("dropdown", "");
    // Find was asked for a dropdown with empty text; if that finds none, the first line of that
    // kind that has text is not overlooked.
    if (!dropdown)
        for (auto& l : w->panel.lines)
            if (l.kind == "dropdown") dropdown = &l;
    ASSERT_NE(dropdown, nullptr);
    // The proposed coat follows the number of towns and wraps around: with 10 coats, 12 existing
    // towns would propose number 2.
    EXPECT_EQ(dropdown->value, static_cast<int>(towns % coats.size()));
    Actions::HeadlessActionUI::Window* window = w;
    auto* input = &window->panel.lines[0];
    ASSERT_EQ(input->kind, "input");
    EXPECT_EQ(input->text, "Enter town name...");
    EXPECT_FALSE(input->icon.empty());  // a proposed name

    input->input("  ");
    // Click answers true because the button was there to press. The blank name is refused by the
    // action itself, which leaves the window open and founds nothing.
    ASSERT_TRUE(window->panel.Click("Found the town"));
    EXPECT_FALSE(window->closed);
    EXPECT_EQ(S::Towns().GetAll().size(), towns);

    input->input("Harbour");
    ASSERT_TRUE(window->panel.Click("Found the town"));
    EXPECT_TRUE(window->closed);
    auto mine = S::Towns().GetByPlayer(1);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]->name, "Harbour");
    // The town stands where the unit stood, which the copy taken at the start still tells.
    EXPECT_EQ(mine[0]->pos, pos);
    EXPECT_EQ(S::Unit().ByUid(uid), nullptr);
}
