// Choosing a record before acting (build, train, cast, learn), the choice of materials, and the
// actions that change an element itself: destroy, heal, upgrade, town level, stats and changing level.
#include <gtest/gtest.h>

#include <optional>

#include "library/LibTestSupport.h"
#include "library/NationRecords.h"
#include "map/GameMapData.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BaseActiveAction.h"
#include "rules/actions/ChooseActions.h"
#include "rules/actions/ElementChangeActions.h"
#include "rules/actions/LevelActions.h"
#include "support/FreshActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/MaterialWindow.h"
#include "world/SaveCheck.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Actions::ActionEvent;
using Game::S;
using MapElements::Cost;

namespace {

// Fixture for actions run on a started game with a recording headless UI. A test creates an
// element of player 1, gives it one action through Perform, then reads the windows and messages
// from UI() and clicks an entry by calling its perform(). The result is checked on the world
// itself: units, buildings, towns and player features.
class ChooseTest : public WorldTest {
  protected:
    // Optional because it is built in SetUp after Start() has run, not together with the fixture.
    std::optional<qmtest::FreshActionUI> freshUi;
    // Id of the town made last by Town(); it stays -1 until then, so a test calls Town() before it
    // passes this to Building().Create.
    int town = -1;

    void SetUp() override {
        WorldTest::SetUp();
        Start();
        freshUi.emplace();
        // These two elements fix the tabs the tests expect: a build window gets one for light and
        // one for earth, in this order.
        P(1).elements.elements = {"light", "earth"};
    }
    void TearDown() override {
        // The active action is reached statically, so one that a test leaves selected is dropped
        // here while the world is still up.
        Actions::ActionUI::SetActiveAction(nullptr, false);
        WorldTest::TearDown();
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }

    // A free field of the player's side of the valley, away from the start unit.
    Tools::KVector Free(int dx = 0) {
        // Scans 12 rows of 7 columns, shifted by dx, for the first field without unit or building
        // that can be walked on. Since occupied fields are skipped, two calls with a unit created
        // between them give different fields. If nothing fits, the result is a default position.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 7; ++x) {
                Tools::KVector p(x + dx, y, 0);
                if (S::Unit().Free(p) && S::Building().Free(p) && Game::MoveCost(p, "walk") > 0) return p;
            }
        return {};
    }
    Units::UnitInfo& Unit(const std::string& type, Tools::KVector pos = {}) {
        // A default position means "pick a free field", so that very position cannot be asked for
        // explicitly.
        if (pos == Tools::KVector()) pos = Free();
        auto& u = S::Unit().Create(1, type, pos);
        // Without a construction the unit counts as finished and can act at once; 50 points keep
        // costs out of the way until a test lowers them.
        u.data->construction.reset();
        u.data->ap = u.data->apMax = 50;
        return u;
    }
    int Town(Tools::KVector pos) {
        town = S::Towns().Create("Ulm", 1, pos, false);
        return town;
    }
    // Replaces all holders of the element, including those its type brought along, with the one
    // under test, and fires it with the trigger that holder was created with. The event therefore
    // fits the action without the test naming it. Clearing the list ends the life of holders added
    // before, so no reference to them may be used after this call.
    std::string Perform(MapElements::MapElementInfo& e, const std::string& key, const std::string& setting = "") {
        auto& list = e.data->action;
        list.actions.clear();
        auto& h = Actions::Add(list, key, setting);
        Tools::KVector pos = e.Pos();
        return Actions::Perform(list, h, h.trigger, &P(1), &e, &pos);
    }
    static std::vector<std::string> Titles(const std::vector<Actions::ActionSplitEntry>& entries) {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.title);
        return out;
    }
    // Gives a pointer into the caller's vector, so the entry can be performed in place, or nullptr
    // when no title matches. Tests use the nullptr to show that a record is not offered.
    static Actions::ActionSplitEntry* Entry(std::vector<Actions::ActionSplitEntry>& entries, const std::string& title) {
        for (auto& e : entries)
            if (e.title == title) return &e;
        return nullptr;
    }
    // Windows are titled with display names, not with ids, so expectations go through the library
    // record.
    std::string Name(const std::string& building) { return Game::Lib::Buildings()[building].Name(); }
};

}  // namespace

TEST_F(ChooseTest, BuildOffersOneTabPerDevelopedElementAndBuildsForTheNearestTown) {
    auto& worker = Unit("worker");
    // The town lies one field beside the worker, so the new house has to find its town in the
    // neighbourhood instead of on its own field.
    Town(worker.Pos().Diff(1, 0, 0));
    Perform(worker, "build");
    auto* w = UI().OpenTab(Classes::Actions::ActionLib()["build"].Desc().value());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tabs.size(), 2u);
    EXPECT_EQ(w->tabs[0].name, Game::Lib::Elements()["light"].Name());
    EXPECT_EQ(w->tabs[1].name, Game::Lib::Elements()["earth"].Name());
    EXPECT_EQ(w->tabs[0].buttonText, Classes::Actions::ActionLib()["build"].Name());
    // Sorted by name, a record of two elements in both, hidden and uncategorised ones nowhere.
    auto light = Titles(w->tabs[0].entries);
    EXPECT_TRUE(std::is_sorted(light.begin(), light.end()));
    EXPECT_NE(Entry(w->tabs[0].entries, Name("house")), nullptr);
    EXPECT_NE(Entry(w->tabs[1].entries, Name("house")), nullptr);
    EXPECT_EQ(Entry(w->tabs[0].entries, Name("mine")), nullptr);
    EXPECT_EQ(Entry(w->tabs[1].entries, Name("stair")), nullptr);

    // Stands for the click on the entry. The house's cost names its materials outright, so no
    // choice of materials comes between the click and the building.
    Entry(w->tabs[0].entries, Name("house"))->perform();
    EXPECT_TRUE(w->closed);
    auto* house = S::Building().At(worker.Pos());
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->data->type, "house");
    EXPECT_EQ(house->data->townId, town);
    // This feature is what the tab of last choices is filled from further down.
    EXPECT_EQ(P(1).GetFeature("lastbuild"), "house");

    // Now the field holds a building: refused before anything is offered.
    size_t windows = UI().tabWindows.size();
    Perform(worker, "build");
    EXPECT_EQ(UI().tabWindows.size(), windows);
    EXPECT_EQ(UI().LastMessage(), "error:" + Libraries::T("buildBlocked", house->Name()));

    // The last choices come first, as their own tab, even when nothing in them passes now.
    worker.MoveTo(Free(), false);
    // This requirement rules the house out for good. "lastbuild" still names it, so the extra tab
    // appears but is empty, and light moves from tabs[0] to tabs[1].
    Game::Lib::Buildings()["house"].req.Add("disabled", "");
    Perform(worker, "build");
    w = UI().OpenTab(Classes::Actions::ActionLib()["build"].Desc().value());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tabs[0].name, Libraries::T("lastbuild"));
    EXPECT_TRUE(w->tabs[0].entries.empty());
    EXPECT_EQ(Entry(w->tabs[1].entries, Name("house")), nullptr);
}

TEST_F(ChooseTest, AllowedRecordsFormOnePlainWindowAndRequirementsDecideWhatIsOffered) {
    auto& worker = Unit("worker");
    Town(worker.Pos());
    Game::Lib::Buildings()["farm"].req.Add("round", ">50");  // not met yet, not for good
    Game::Lib::Buildings()["mill"].req.Add("disabled", "");  // never
    // A setting with ids replaces the tabs by one plain window. The four ids meet four fates:
    // house is offered, farm is listed but blocked, mill is left out, and nowhere, which has no
    // record, ends up in the error log.
    Perform(worker, "build", "house;farm;mill;nowhere");
    auto& def = Classes::Actions::ActionLib()["build"];
    auto* w = UI().OpenSplit(def.Desc().value());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(UI().tabWindows.empty());
    EXPECT_EQ(w->button, def.Name());
    EXPECT_EQ(Titles(w->entries), (std::vector<std::string>{Name("house"), Name("farm")}));
    EXPECT_FALSE(w->entries[0].disabled);
    // A value in "disabled" means the entry is blocked, and its text is the reason shown to the
    // player, so it must not be empty.
    ASSERT_TRUE(w->entries[1].disabled);
    EXPECT_FALSE(w->entries[1].disabled->empty());
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "nowhere"));

    // Nothing to offer: no window, the panel says so.
    Perform(worker, "build", "mill");
    // The first window was never closed, so getting the same pointer back proves that no second
    // one with this title was opened.
    EXPECT_EQ(UI().OpenSplit(def.Desc().value()), w);
    EXPECT_EQ(UI().LastMessage(), "error:" + Libraries::T("tabNo", def.Desc().value()));
}

TEST_F(ChooseTest, LastChoicesKeepEachIdOnceNewestFirstAndAtMostEleven) {
    using Classes::Actions::SelectElementPref;
    SelectElementPref::Update(P(1), "build", "house");
    SelectElementPref::Update(P(1), "build", "farm");
    // Choosing house again moves it to the front instead of adding it twice: house, farm, house
    // becomes "house;farm".
    SelectElementPref::Update(P(1), "build", "house");
    EXPECT_EQ(P(1).GetFeature("lastbuild"), "house;farm");
    // Twelve different ids are one more than the list holds. With the newest first, u11 leads and
    // u0, the oldest, falls out, which leaves u1 at the end. The list for "train" is kept apart
    // from the one for "build".
    for (int i = 0; i < 12; ++i) SelectElementPref::Update(P(1), "train", "u" + std::to_string(i));
    auto last = SelectElementPref::Read(P(1), "train");
    ASSERT_EQ(last.size(), 11u);
    EXPECT_EQ(last.front(), "u11");
    EXPECT_EQ(last.back(), "u1");
}

TEST_F(ChooseTest, TrainingMakesAUnitOnTheFieldUnlessOneStandsThere) {
    Tools::KVector pos = Free();
    Town(pos);
    // The hall stands on the field where the unit will appear; a building there does not block
    // training, only a unit does.
    auto& hall = S::Building().Create(town, "hallLight", pos);
    hall.data->construction.reset();
    hall.data->ap = 10;
    Perform(hall, "train", "worker");
    auto* w = UI().OpenSplit(Classes::Actions::ActionLib()["train"].Desc().value());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->entries.size(), 1u);
    w->entries[0].perform();
    auto* u = S::Unit(pos);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->data->type, "worker");
    EXPECT_EQ(u->data->playerId, 1);
    // The new unit carries the full cost of its type as its original construction cost.
    EXPECT_EQ(u->data->constructionOrg, Game::Lib::Units()["worker"].cost);

    // The worker just trained still stands on the field, so this direct call must be refused, and
    // the count below shows that no second worker came into being.
    Classes::Actions::ActionTrain::Train(P(1), "worker", pos, Cost{}, true);
    EXPECT_EQ(UI().LastMessage(), "error:" + Libraries::T("trainBlocked", u->Name()));
    EXPECT_EQ(S::Unit().GetByPlayerType(1, "worker").size(), 1u);
}

TEST_F(ChooseTest, LearningCostsTenTimesTheSpellAndWaitsForMissingPoints) {
    auto& mage = Unit("mage");
    // Learning costs ten times the spell, so 40 points here. The mage has 30 and lacks 10, which
    // at 5 points a round makes the 2 rounds named in the message.
    Game::Lib::Spells()["addAP"].cost = 4;
    mage.data->ap = 30;
    mage.data->apMax = 5;
    // Built by hand rather than through Perform so that the event is Direct whatever trigger the
    // holder has.
    mage.data->action.actions.clear();
    auto& h = Actions::Add(mage.data->action, "spellLearn", "addAP");
    Tools::KVector pos = mage.Pos();
    Actions::Perform(mage.data->action, h, ActionEvent::Direct, &P(1), &mage, &pos);
    auto* w = UI().OpenSplit(Classes::Actions::ActionLib()["spellLearn"].Desc().value());
    ASSERT_NE(w, nullptr);
    w->entries.at(0).perform();
    std::string name = Classes::Actions::ActionLib()["spellLearn"].Name();
    auto* wait = UI().Open("Wait for " + name + "?");
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(wait->panel.Find("image", "Action " + name + " need 10 AP more. You can wait 2 rounds."), nullptr);
    EXPECT_FALSE(mage.data->spells.Know("addAP"));

    // After the wait the spell in "waiting" is learnt.
    ASSERT_TRUE(wait->panel.Click("Wait 2 rounds"));
    ASSERT_TRUE(mage.data->waiting.has_value());
    // The chosen spell is kept with the wait, so the mage can learn it later without the window
    // being opened again.
    EXPECT_EQ(mage.data->waiting->sett, "addAP");
    // Refills the points by hand and starts rounds until the wait is over. The limit of 3 turns a
    // wait that never ends into a failed check instead of an endless loop.
    for (int round = 0; round < 3 && mage.data->waiting; ++round) {
        mage.data->ap = mage.data->apMax;
        mage.StartPlayerRound();
    }
    EXPECT_TRUE(mage.data->spells.Know("addAP"));

    // Enough points: learnt at once, with a notification; a known spell is not offered again.
    mage.data->ap = 40;
    // addAP is known by now and drops out of the window although the setting names it, so vision
    // is the single entry.
    Perform(mage, "spellLearn", "vision;addAP");
    w = UI().OpenSplit(Classes::Actions::ActionLib()["spellLearn"].Desc().value());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Titles(w->entries), std::vector<std::string>{Game::Lib::Spells()["vision"].Name()});
    w->entries[0].perform();
    EXPECT_TRUE(mage.data->spells.Know("vision"));
    // Vision costs 3 points to cast, hence 30 to learn: 40 - 30 = 10.
    EXPECT_EQ(mage.data->ap, 10);
    EXPECT_EQ(mage.data->info.LastInfo(),
              Libraries::T("spellLearned", mage.Name(), Game::Lib::Spells()["vision"].Name()));
}

TEST_F(ChooseTest, MagicOffersKnownSpellsPaysThenSelectsTheTargetAndACancelGivesThePointsBack) {
    auto& mage = Unit("mage");
    // The mage knows no spell yet, so there is no tab to show and the panel gives the refusal.
    Perform(mage, "magic");
    EXPECT_EQ(UI().LastMessage(),
              "error:" + Libraries::T("tabNo", Classes::Actions::ActionLib()["magic"].Desc().value()));

    mage.data->spells.Learn("vision");
    mage.data->ap = 10;
    Perform(mage, "magic");
    auto* w = UI().OpenTab(Classes::Actions::ActionLib()["magic"].Desc().value());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tabs.size(), 1u);  // vision belongs to light, not to earth
    ASSERT_EQ(Titles(w->tabs[0].entries), std::vector<std::string>{Game::Lib::Spells()["vision"].Name()});
    w->tabs[0].entries[0].perform();
    // The 3 points are taken before a target is chosen: 10 - 3 = 7. That order is why cancelling
    // the selection has to refund them.
    EXPECT_EQ(mage.data->ap, 7);
    auto* active = Actions::ActionUI::ActiveAction();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->id, "magicSelect");
    EXPECT_EQ(Actions::ActionUI::PanelMessage(), Libraries::T("spellTarget", Game::Lib::Spells()["vision"].Name()));
    // Dropping the active action is the cancel; the 3 points come back and the mage has 10 again.
    Actions::ActionUI::SetActiveAction(nullptr, false);
    EXPECT_EQ(mage.data->ap, 10);

    // With 2 points for a spell of 3 the choice leads to the offer to wait, and no target
    // selection may start before the points are there.
    mage.data->ap = 2;
    Perform(mage, "magic", "vision");
    UI().OpenSplit(Classes::Actions::ActionLib()["magic"].Desc().value())->entries.at(0).perform();
    EXPECT_NE(UI().Open("Wait for " + Classes::Actions::ActionLib()["magic"].Name() + "?"), nullptr);
    EXPECT_EQ(Actions::ActionUI::ActiveAction(), nullptr);
}

TEST_F(ChooseTest, MaterialsAreResolvedAtOnceRefusedOrChosenWithAnOwnMix) {
    Tools::KVector pos = Free();
    Town(pos);
    auto& t = S::Towns().Get(town);
    // "material" is not a resource but a category that some resource has to fill: this type needs
    // 5 stone and 20 of whatever the player picks.
    auto& type = Game::Lib::Buildings().GetOrCreate("testHall");
    type.cost = Cost{};
    type.cost.Set("stone", 5);
    type.cost.Set("material", 20);
    std::vector<Cost> got;
    // Keeps a copy of each settled cost. The size of "got" thus tells whether a call finished at
    // once or is still waiting for the player.
    auto take = [&](const Cost& c) { got.push_back(c); };
    using MapElements::MaterialWindow;

    // The house has no category in its cost, so the callback runs during the call and gets the
    // cost unchanged.
    MaterialWindow::ShowBuildMaterialWindow(Game::Lib::Buildings()["house"], pos, take, &P(1));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Game::Lib::Buildings()["house"].cost);

    // Known: nothing of the category, then only wood.
    MaterialWindow::ShowBuildMaterialWindow(type, pos, take, &P(1));
    EXPECT_EQ(got.size(), 1u);
    ASSERT_EQ(UI().oks.size(), 1u);
    EXPECT_EQ(UI().oks[0].first, Libraries::T("constructionMaterial"));
    // Six wood are fewer than the 20 needed, yet enough to make wood known. As the single known
    // material it fills the category without a question: 5 stone and 20 wood.
    t.res.Set("wood", 6);
    MaterialWindow::ShowBuildMaterialWindow(type, pos, take, &P(1));
    ASSERT_EQ(got.size(), 2u);
    Cost woodOnly;
    woodOnly.Set("stone", 5);
    woodOnly.Set("wood", 20);
    EXPECT_EQ(got[1], woodOnly);

    // Wood and iron known: one entry each and the own mix, which waits for all 20.
    t.res.Set("iron", 0);
    MaterialWindow::ShowBuildMaterialWindow(type, pos, take, &P(1));
    auto* w = UI().OpenSplit(Libraries::T("constructionMaterial"));
    ASSERT_NE(w, nullptr);
    auto& res = Game::Lib::Res();
    EXPECT_EQ(Titles(w->entries),
              (std::vector<std::string>{res["wood"].Name(), res["iron"].Name(), Libraries::T("constructionOwn")}));
    // Starts from the full cost with 20 units still open and stays disabled until all of them are
    // assigned.
    MapElements::MaterialSelfSplitElement mix("material", "testHall", true, town, pos, type.cost, take);
    EXPECT_TRUE(mix.disabled);
    UI::RecordingPanelBuilder panel;
    mix.ShowDetail(panel);
    EXPECT_EQ(mix.selected, "wood");
    // 20 left, 6 wood in store: 1, 10, 6 and all 20.
    EXPECT_EQ(mix.Buttons(), (std::vector<int>{1, 10, 6, 20}));
    // Puts 10 of the selected wood into the mix, so 10 of the 20 are left. "All" would now be 10
    // as well, and the same number is not offered twice.
    mix.ReCalc(10);
    EXPECT_EQ(mix.Buttons(), (std::vector<int>{1, 10, 6}));  // 10 left: no "all" button beside the ten
    mix.selected = "iron";
    // Iron takes 7 and then 3, which brings the rest from 10 to 0 and enables the entry. The town
    // holds no iron at all, so the store does not limit the mix.
    mix.ReCalc(7);
    mix.ReCalc(3);
    EXPECT_FALSE(mix.disabled);
    Cost mixed;
    mixed.Set("stone", 5);
    mixed.Set("wood", 10);
    mixed.Set("iron", 10);
    EXPECT_EQ(mix._cost, mixed);
    mix.Perform();
    EXPECT_EQ(got.back(), mixed);
    // Reset puts the category back with its full 20, so the entry is disabled again.
    mix.Reset();
    EXPECT_EQ(mix._cost, type.cost);
    EXPECT_TRUE(mix.disabled);

    // Button visibility by what is left and what the store holds.
    struct Case {
        int left, stock;
        std::vector<int> shown;
    };
    for (const Case& c : {Case{17, 6, {1, 10, 6, 17}}, Case{10, 10, {1, 10}}, Case{1, 5, {1}}, Case{5, 0, {1, 5}}}) {
        Cost cost;
        cost.Set("material", c.left);
        MapElements::MaterialSelfSplitElement e("material", "testHall", true, town, pos, cost, take);
        e.selected = "wood";
        // Set after the element was made, since Buttons() reads the store when it is called.
        t.res.Set("wood", c.stock);
        EXPECT_EQ(e.Buttons(), c.shown) << c.left << " left, " << c.stock << " in store";
    }
}

TEST_F(ChooseTest, AnUpgradeOffersItsTargetsWithTheRealExtraCost) {
    Tools::KVector pos = Free();
    Town(pos);
    auto& hall = S::Building().Create(town, "hallLight", pos);
    hall.data->construction.reset();
    // Wood becomes the one known material, which lets the upgrade below go through without a
    // window for materials.
    S::Towns().Get(town).res.Set("wood", 10);
    Perform(hall, "upgrade", "hallVillage");
    auto& def = Classes::Actions::ActionLib()["upgrade"];
    auto* w = UI().OpenSplit(def.Desc().value());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Titles(w->entries), std::vector<std::string>{Name("hallVillage")});
    UI::RecordingPanelBuilder panel;
    w->entries[0].detail(panel);
    EXPECT_NE(panel.Find("header", "Real cost"), nullptr);
    EXPECT_EQ(panel.Find("label", "No extra cost"), nullptr);

    // Only wood is known, so the material is settled at once and the hall becomes the new type.
    w->entries[0].perform();
    // The building is changed in place: the same object gets the new type and a construction
    // holding what the upgrade still costs.
    EXPECT_EQ(hall.data->type, "hallVillage");
    ASSERT_TRUE(hall.data->construction.has_value());
    EXPECT_NE(hall.data->construction->Find("wood"), nullptr);

    // A target costing nothing beyond the current type.
    Classes::Actions::BuildUpgradeSplitElement same{"hallVillage", true, hall.Uid(), pos, {}};
    UI::RecordingPanelBuilder again;
    same.ShowDetail(again);
    EXPECT_NE(again.Find("label", "No extra cost"), nullptr);
}

TEST_F(ChooseTest, HealingSpendsOnePointPerHitPoint) {
    // Points and hit points before and after. With 10 points and 5 of 8 hit points, 3 are healed
    // and 7 points remain. With 2 points just 2 are healed, up to 7. A healthy target costs
    // nothing but still gets the note of a complete healing.
    struct Case {
        int ap, hp, hpMax;
        int hpAfter, apAfter;
        std::string note;
    };
    auto& healer = Unit("mage");
    auto& target = Unit("warrior");
    for (const Case& c : {Case{10, 5, 8, 8, 7, "Heal complett"}, Case{2, 5, 8, 7, 0, "Heal 2 HP"},
                          Case{4, 8, 8, 8, 4, "Heal complett"}}) {
        healer.data->ap = c.ap;
        target.data->hp = c.hp;
        target.data->hpMax = c.hpMax;
        auto& list = healer.data->action;
        list.actions.clear();
        auto& h = Actions::Add(list, "heal", "");
        // Takes the holder's own cost out of the sum, so that the points spent are exactly those
        // of the healing.
        h.cost = 0;
        // The action finds its patient by the field it is given, so this is the target's position
        // and not the healer's.
        Tools::KVector at = target.Pos();
        Actions::Perform(list, h, ActionEvent::Direct, &P(1), &healer, &at);
        EXPECT_EQ(target.data->hp, c.hpAfter) << c.ap;
        EXPECT_EQ(healer.data->ap, c.apAfter) << c.ap;
        EXPECT_EQ(target.data->info.LastInfo(), c.note);
    }
}

TEST_F(ChooseTest, DestroyAsksFirstOrFallsApartAfterItsRounds) {
    auto& worker = Unit("worker");
    // Kept so that the removal can be checked by a lookup of the id instead of through the unit.
    int64_t uid = worker.Uid();
    Perform(worker, "destroy");
    auto* w = UI().Open(Libraries::T("destroyKill", worker.Name()));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->panel.Click(Libraries::T("destroyKill", worker.Name())));
    EXPECT_EQ(S::Unit().ByUid(uid), nullptr);
    EXPECT_TRUE(w->closed);

    auto& scout = Unit("scout");
    uid = scout.Uid();
    scout.data->ap = 0;  // the counting holder costs nothing
    scout.data->action.actions.clear();
    // With a number as setting nobody is asked: the holder counts NextRound events. The unit is
    // still there before the first, second and third event and gone after the third.
    Actions::Add(scout.data->action, "destroy", "3");
    Tools::KVector pos = scout.Pos();
    for (int round = 1; round <= 3; ++round) {
        EXPECT_NE(S::Unit().ByUid(uid), nullptr) << round;
        Actions::Performs(scout.data->action, ActionEvent::NextRound, &P(1), &scout, &pos);
    }
    EXPECT_EQ(S::Unit().ByUid(uid), nullptr);
    // The element no longer exists to carry a note, so the message goes to its player.
    ASSERT_FALSE(P(1).info.infos.empty());
    EXPECT_EQ(P(1).info.infos.front()->title, Libraries::T("destroyDie", scout.Name()));
}

TEST_F(ChooseTest, StatsTakeBackExactlyWhatTheyGaveAndTownsEvolve) {
    auto& u = Unit("warrior");
    u.data->atk = 3;
    u.data->def = 0;
    auto& list = u.data->action;
    list.actions.clear();
    // Attack rises from 3 to 5. Defence is already 0 and cannot sink, so the -1 has no effect and
    // must be remembered as nothing taken; otherwise the removal below would leave a defence of 1.
    Actions::Add(list, "stat", "atk:2;def:-1");
    Tools::KVector pos = u.Pos();
    Actions::Performs(list, ActionEvent::Quest, &P(1), &u, &pos);
    EXPECT_EQ(u.data->atk, 5);
    EXPECT_EQ(u.data->def, 0);
    Actions::Removes(list, ActionEvent::Quest, &P(1), &u, &pos);
    EXPECT_EQ(u.data->atk, 3);
    EXPECT_EQ(u.data->def, 0);  // the point never taken is not given back
    EXPECT_THROW(Classes::Actions::ActionStat::Set(u, "speed", 1), Tools::GameError);

    UI::RecordingPanelBuilder panel;
    Classes::Actions::ActionDisplaySettings sett(panel, &list.actions[0]);
    sett.compact = true;
    Classes::Actions::ActionStat().BuildPanel(sett);
    // The panel shows the values of the setting, so the -1 appears although the unit lost no
    // defence.
    EXPECT_EQ(panel.Texts()[0], "image:" + Libraries::T("statAdd", 2, Libraries::T("atk")) + "@atk");
    EXPECT_EQ(panel.Texts()[1], "image:" + Libraries::T("statRemove", -1, Libraries::T("def")) + "@def");

    Tools::KVector at = Free();
    Town(at);
    auto& hall = S::Building().Create(town, "hallVillage", at, &Game::Lib::Buildings()["hallLight"].cost);
    int level = S::Towns().Get(town).level;
    // Finishing a hallVillage is what lifts its town by one level.
    hall.FinishConstruct();
    EXPECT_EQ(S::Towns().Get(town).level, level + 1);
    // No further than the nation's last level, and no lower than its first: the game still saves.
    auto& t = S::Towns().Get(town);
    int top = static_cast<int>(Game::Lib::Nations()[t.Player().nation].TownNameLevel.size());
    // The second value is the largest int; added to a level of 1 or more it would overflow, so the
    // limit has to hold without forming that sum.
    for (int levels : {top + 5, 2147483647}) {
        t.Evolve(levels);
        EXPECT_EQ(t.level, top);
    }
    size_t told = P(1).info.infos.size();
    // The town is at its top level, so nothing changes and the player gets no new message.
    t.Evolve(1);
    EXPECT_EQ(P(1).info.infos.size(), told) << "told of a development that did not happen";
    t.Evolve(-2147483647);
    EXPECT_EQ(t.level, 1);
    EXPECT_NO_THROW(Game::CheckSavedGame(*S::Game().data, *Libraries::L::b));
}

namespace {

// Variant of the fixture on a map with more than one level. Its helpers choose fields that are
// free on all levels, so that a move between them is blocked only where a test puts something in
// the way.
class LevelTest : public ChooseTest {
  protected:
    void SetUp() override {
        // Calls WorldTest::SetUp and not that of ChooseTest, which would start the ordinary map.
        // The elements of player 1 set there are therefore not set here.
        WorldTest::SetUp();
        Start(Endless(2, "island"));
        freshUi.emplace();
    }
    // A third level, a copy of the second.
    void ThirdLevel() {
        auto& map = S::Map();
        map.levels.push_back(map.levels[1]);
        map.levels.back().name = "deep";
        // A player's visibility is kept per level, so a new level needs its own layer; players
        // without any are left alone.
        for (int p : {1, 2})
            if (!P(p).fog.visible.empty()) P(p).fog.visible.push_back(P(p).fog.visible[1]);
    }
    Units::UnitInfo& UnitAt(Tools::KVector pos) {
        auto& u = S::Unit().Create(1, "worker", pos);
        u.data->construction.reset();
        u.data->ap = u.data->apMax = 50;
        return u;
    }
    Tools::KVector Field(int level) {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                bool free = true;
                // Tests the whole column at x and y, not just the level asked for, because the
                // unit or staircase will need the same field above or below.
                for (int l = 0; l < static_cast<int>(S::Map().levels.size()); ++l)
                    free = free && S::Unit().Free({x, y, l}) && S::Building().Free({x, y, l});
                if (free) return {x, y, level};
            }
        return {};
    }
};

}  // namespace

TEST_F(LevelTest, AUnitGoesToTheOtherLevelForTenPoints) {
    Tools::KVector top = Field(0);
    auto& u = UnitAt(top);
    u.data->ap = 20;
    // With two levels there is one possible direction, so the unit moves without a question and
    // the second call brings it back. Each move takes 10 points: 20, 10, 0.
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());
    EXPECT_EQ(u.Pos(), Tools::KVector(top.x, top.y, 1));
    EXPECT_EQ(u.data->ap, 10);
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());
    EXPECT_EQ(u.Pos(), top);
    EXPECT_EQ(u.data->ap, 0);

    u.data->ap = 9;
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());
    EXPECT_EQ(u.Pos(), top);
    EXPECT_EQ(UI().LastMessage(), "error:" + u.Name() + " can not move between the levels. " + u.Name() +
                                      " need 10 AP, but only have 9 AP.");

    u.data->ap = 20;
    // The field at the same x and y on the other level is taken, so the move fails although the
    // unit has points enough.
    auto& other = UnitAt({top.x, top.y, 1});
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());
    EXPECT_EQ(u.Pos(), top);
    EXPECT_EQ(UI().LastMessage(),
              "error:" + u.Name() + " can not move between the levels, the destination is blocked.");
    (void)other;

    // A unit that never holds ten points climbs with full points.
    Tools::KVector low = Field(0);
    auto& weak = UnitAt(low);
    // The price is capped at the unit's maximum: with at most 5 points, 4 are refused and 5 are
    // accepted and used up.
    weak.data->apMax = 5;
    weak.data->ap = 4;
    Classes::Actions::ActionMoveLevel::MoveUnit(weak, weak.Pos());
    EXPECT_EQ(weak.Pos(), low);
    weak.data->ap = 5;
    Classes::Actions::ActionMoveLevel::MoveUnit(weak, weak.Pos());
    EXPECT_EQ(weak.Pos(), Tools::KVector(low.x, low.y, 1));
    EXPECT_EQ(weak.data->ap, 0);
}

TEST_F(LevelTest, OnThreeLevelsTheMiddleAsksAndTheEndsGoStraight) {
    ThirdLevel();
    Tools::KVector f = Field(1);
    auto& u = UnitAt(f);
    // Level 1 has a neighbour on both sides, so the player is asked. From level 2 or level 0 there
    // is one way, and the unit goes at once.
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());
    auto* w = UI().Open("Where do you want to go?");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->panel.Find("button", "Go down to " + S::Map().levels[0].name), nullptr);
    ASSERT_TRUE(w->panel.Click("Go up to deep"));
    EXPECT_TRUE(w->closed);
    EXPECT_EQ(u.Pos().level, 2);
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());  // top: straight to the middle
    EXPECT_EQ(u.Pos().level, 1);
    u.MoveTo({f.x, f.y, 0}, false);
    Classes::Actions::ActionMoveLevel::MoveUnit(u, u.Pos());
    EXPECT_EQ(u.Pos().level, 1);
}

TEST_F(LevelTest, AStaircaseBuildsItsOtherEndThenCarriesTheUnit) {
    ThirdLevel();
    Tools::KVector f = Field(1);
    Town(f);
    auto& stairs = S::Building().Create(town, "staircase", f);
    stairs.data->construction.reset();
    stairs.data->ap = 20;
    auto& u = UnitAt(f);
    u.data->ap = 30;
    auto& list = stairs.data->action;
    // Uses the holder that the staircase brings from its own type, so the list must not be cleared
    // here as Perform would do.
    auto* h = list.Get("moveLevel");
    ASSERT_NE(h, nullptr);
    Tools::KVector pos = f;
    Actions::Perform(list, *h, ActionEvent::Direct, &P(1), &stairs, &pos);
    auto* w = UI().Open("Where do you want to build your stairs?");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->panel.Click("Build stairs up to deep"));
    auto* upper = S::Building().At({f.x, f.y, 2});
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->data->type, "stair");
    EXPECT_FALSE(upper->IsUnderConstruction());
    // The ends point at each other by relative steps: the upper one leads one level down, the
    // lower one, checked below, one level up.
    EXPECT_EQ(*upper->data->data.Find("level"), "-1");
    EXPECT_EQ(upper->Sprite(), "!Buildings/stairUp");
    EXPECT_EQ(*stairs.data->data.Find("level"), "1");
    EXPECT_EQ(u.Pos(), f);  // building the end carries nobody

    // The same action now finds its other end built, so it carries the unit, which pays 10 of its
    // 30 points.
    Actions::Perform(list, *list.Get("moveLevel"), ActionEvent::Direct, &P(1), &stairs, &pos);
    EXPECT_EQ(u.Pos(), Tools::KVector(f.x, f.y, 2));
    EXPECT_EQ(u.data->ap, 20);

    // A refused carry costs the stairs nothing: a unit short of points, then no unit at all.
    int cost = list.Get("moveLevel")->cost;
    ASSERT_GT(cost, 0);
    u.MoveTo(f, false);
    // A value of 3 leaves the unit on the stairs with too few points; -1 is no amount but the sign
    // to move the unit off the stairs, so there is nobody to carry.
    for (int ap : {3, -1}) {
        if (ap >= 0)
            u.data->ap = ap;
        else
            u.MoveTo(Tools::KVector(f.x, f.y, 2), false);
        // Gives the stairs at least their own cost, so that the refusal comes from the unit and
        // not from the stairs.
        stairs.data->ap = std::max(cost, stairs.data->apMax);
        int before = stairs.data->ap;
        Tools::KVector was = u.Pos();
        Actions::Perform(list, *list.Get("moveLevel"), ActionEvent::Direct, &P(1), &stairs, &pos);
        EXPECT_EQ(u.Pos(), was) << ap;
        EXPECT_EQ(stairs.data->ap, before) << ap << " " << UI().LastMessage();
    }

    // Blocked above on the lowest level: refused.
    Tools::KVector low = Field(0);
    auto& stairs2 = S::Building().Create(town, "staircase", low);
    // On the lowest level the stairs can lead only up, and the house closes that one field.
    S::Building().Create(town, "house", {low.x, low.y, 1});
    Classes::Actions::ActionMoveLevel::MoveBuilding(stairs2, low, *stairs2.data->action.Get("moveLevel"));
    EXPECT_EQ(UI().LastMessage(), "error:" + stairs2.Name() +
                                      " can not work between the levels, there is no second level or it is blocked.");
}

TEST_F(ChooseTest, AnActionWithoutResourcesOfItsOwnHeadsItsCompactLinesWithItsName) {
    Actions::ActionHolders list;
    Actions::Add(list, "craft", "smithy");
    Actions::Add(list, "produce", "turn;gold:1");
    UI::RecordingPanelBuilder craft;
    Classes::Actions::ActionDisplaySettings sett(craft, &list.actions[0]);
    sett.compact = true;
    // PerformAction picks the action that belongs to the holder, so craft and produce are drawn by
    // the same call and differ just in their heading.
    Actions::PerformAction(list.actions[0]).BuildPanel(sett);
    auto texts = craft.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find(Libraries::T("craft")), std::string::npos) << ::testing::PrintToString(texts);
    for (auto& t : texts) EXPECT_EQ(t.find("Produce resources"), std::string::npos) << t;
    // One with resources keeps the produce heading over its lines.
    UI::RecordingPanelBuilder produce;
    Classes::Actions::ActionDisplaySettings psett(produce, &list.actions[1]);
    psett.compact = true;
    Actions::PerformAction(list.actions[1]).BuildPanel(psett);
    ASSERT_GE(produce.Texts().size(), 2u) << ::testing::PrintToString(produce.Texts());
    EXPECT_NE(produce.Texts()[0].find("Produce resources"), std::string::npos) << produce.Texts()[0];
}
