// Production, crafting, trade and sending on a running headless game: what a setting makes, how
// deposits and the round's modifier change a booking, the craft queue and its window, prices and the
// buttons a store can pay, and which town receives.
#include <gtest/gtest.h>

#include <optional>

#include "library/CoatCraftItemRecords.h"
#include "library/LibTestSupport.h"
#include "map/GameMapData.h"
#include "rules/Modifier.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/ProduceActions.h"
#include "rules/actions/TradeActions.h"
#include "support/FreshActionUI.h"
#include "ui/craft/CraftWindow.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Actions::ActionEvent;
using Actions::ActionHolder;
using Game::S;

namespace {

// Fixture with a running game, a town of player 1 and a finished shop beside it that has no
// actions. A test gives the shop holders, fires them with a chosen event and then compares the
// town's store, the deposits, the shop's notes and the recorded windows.
class EconomyTest : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    // Points into the world. Tests found further towns and go on using this pointer, so a town
    // must keep its address when others are added.
    Towns::Town* town = nullptr;
    Buildings::BuildingInfo* shop = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        Start();
        freshUi.emplace();
        town = &NewTown(1, {3, 3, 0});
        // A plain building without holders of its own: each test gives it the ones it needs.
        auto& type = Game::Lib::Buildings().GetOrCreate("testShop");
        type.Icon = Game::Lib::Buildings()["farm"].Icon;
        shop = &S::Building().Create(town->id, "testShop", {4, 3, 0});
        // Ends the construction without calling FinishConstruct, so nothing bound to that event is
        // fired during the setup.
        shop->data->construction.reset();
        shop->data->action.actions.clear();
        shop->data->ap = shop->data->apMax = 10;
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }
    Towns::Town& NewTown(int player, Tools::KVector pos) {
        // The number of existing towns goes into the name, which keeps names apart; the sending
        // test finds windows and buttons by them.
        return S::Town(S::Towns().Create("Town" + std::to_string(S::Towns().GetAll().size()), player, pos, false));
    }
    ActionHolder& Give(const std::string& key, const std::string& setting) {
        return Actions::Add(shop->data->action, key, setting);
    }
    // Takes the event as an argument because one holder, such as craft, may answer several of them
    // in different ways.
    std::string Perform(ActionHolder& h, ActionEvent evt) {
        Tools::KVector pos = shop->Pos();
        return Actions::Perform(shop->data->action, h, evt, &P(1), shop, &pos);
    }
    // The newest note stands at the front; a shop without notes gives an empty text.
    std::string LastNoti() { return shop->data->info.infos.empty() ? "" : shop->data->info.infos.front()->title; }
    void Deposit(const std::string& res, int amount) {
        auto& d = S::Map().Level(0).resGenerate.At(shop->Pos().x, shop->Pos().y);
        // A field may have no deposits at all, so the record is made first. The amount is set, not
        // added, which lets a loop restore the same deposit before each pass.
        if (!d) d = Maps::Deposits{};
        d->Set(res, amount);
    }
    int DepositLeft(const std::string& res) { return S::Map().ResGen(shop->Pos(), res); }
    Classes::Actions::ActionProduce& Produce() {
        // The cast is unchecked and relies on "produce" being registered as an ActionProduce.
        return static_cast<Classes::Actions::ActionProduce&>(Libraries::LClass::s->GetNewAction("produce"));
    }
};

}  // namespace

TEST_F(EconomyTest, ASettingGivesTheTriggerTheAmountsAndARequirementPerUsedResource) {
    // Expected result of one setting: the first word becomes the trigger, each further item a
    // "res-" entry, and a negative amount also a requirement, here the key "res" with the value
    // ">1:wood".
    struct Case {
        std::string setting;
        ActionEvent trigger;
        std::vector<std::pair<std::string, std::string>> data;
        std::vector<std::string> req;
    };
    for (auto& c : std::vector<Case>{
             {"turn;food:2;wood:-1", ActionEvent::NextRound, {{"res-food", "2"}, {"res-wood", "-1"}}, {"res=>1:wood"}},
             {"food:2", ActionEvent::Direct, {}, {}},  // the first item is the trigger word
             {"once;gold:5", ActionEvent::FinishConstruct, {{"res-gold", "5"}}, {}},
             {"turn;wood:1;wood:4", ActionEvent::NextRound, {{"res-wood", "1"}}, {}},  // the second wood is refused
         }) {
        // Cleared before each case, so the check for the double resource after the loop sees the
        // log of the last case; that case has to stay last.
        qe::Log::ClearEntries();
        auto h = Produce().Create(c.setting);
        EXPECT_EQ(h.trigger, c.trigger) << c.setting;
        std::vector<std::pair<std::string, std::string>> data(h.data.begin(), h.data.end());
        EXPECT_EQ(data, c.data) << c.setting;
        std::vector<std::string> req;
        for (auto& [k, v] : h.req.reqs) req.push_back(k + "=" + v);
        EXPECT_EQ(req, c.req) << c.setting;
    }
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "names the resource wood twice"));
}

TEST_F(EconomyTest, DepositsAreUsedUpAndAnEmptyOneStopsTheRestOfTheHolder) {
    // "stone" stands where the trigger word belongs, so it is not produced; the holder makes iron
    // and gold.
    auto& h = Give("produce", "stone;iron:3;gold:2");  // Direct, a gift
    // At 200 or more the full amount is dug: 3 iron reach the town and 250 falls to 247.
    Deposit("iron", 250);
    Perform(h, ActionEvent::Direct);
    EXPECT_EQ(town->GetRes("iron"), 3);
    EXPECT_EQ(DepositLeft("iron"), 247);

    // Below 200 the full amount comes only now and then, else one; under 20 the element is warned.
    std::set<int> booked;
    for (int i = 0; i < 60; ++i) {
        Deposit("iron", 10);
        int before = town->GetRes("iron");
        Perform(h, ActionEvent::Direct);
        booked.insert(town->GetRes("iron") - before);
        // Whatever the town gained must be missing from the deposit, be it 1 or 3.
        EXPECT_EQ(DepositLeft("iron"), 10 - (town->GetRes("iron") - before));
    }
    EXPECT_TRUE(booked.count(1));
    EXPECT_TRUE(booked.size() <= 2 && (booked.size() == 1 || booked.count(3)));
    EXPECT_EQ(LastNoti(), "The deposit of iron is nearly empty.");

    Deposit("iron", 0);
    int gold = town->GetRes("gold"), iron = town->GetRes("iron");
    Perform(h, ActionEvent::Direct);
    EXPECT_EQ(LastNoti(), "The deposit of iron is empty.");
    EXPECT_EQ(town->GetRes("iron"), iron);
    EXPECT_EQ(town->GetRes("gold"), gold);  // the later resource of the holder waits too
}

TEST_F(EconomyTest, OnlyTheRoundsGainsAreProducedScaledAndEarnPoints) {
    auto& mod = Modifiers::ModifierLibIfAny()->GetOrCreate(Game::C::ProduceModi);
    (void)mod;
    // Half as much again for this player: 4 gold become 6, but just for the production of a round.
    // Gold from a direct action or a finished building stays at 4 and earns no points.
    P(1).Modi.Set(Game::C::ProduceModi, "50%");
    struct Case {
        ActionEvent evt;
        double gold;
        bool points;
    };
    for (auto& c : std::vector<Case>{{ActionEvent::Direct, 4, false},
                                     {ActionEvent::FinishConstruct, 4, false},
                                     {ActionEvent::NextRound, 6, true}}) {
        town->res.Set("gold", 0);
        int points = P(1).points;
        Produce().ProduceOneRes(c.evt, shop, shop->Pos(), 4, "gold");
        EXPECT_DOUBLE_EQ(*town->res.Find("gold"), c.gold) << Actions::EventName(c.evt);
        EXPECT_EQ(P(1).points > points, c.points) << Actions::EventName(c.evt);
    }
    // A use is booked as it is and never below nothing: the store stays and the element is told.
    town->res.Set("wood", 1);
    // A use of 3 with 1 in store is refused as a whole: the call returns false and the store is
    // not drained to 0.
    EXPECT_FALSE(Produce().ProduceOneRes(ActionEvent::NextRound, shop, shop->Pos(), -3, "wood"));
    EXPECT_DOUBLE_EQ(*town->res.Find("wood"), 1);
    EXPECT_TRUE(testlib::Contains({LastNoti()}, "lacks"));

    // A resource the data does not know is logged with the holder's element, never thrown at the round.
    qe::Log::ClearEntries();
    EXPECT_FALSE(Produce().ProduceOneRes(ActionEvent::NextRound, shop, shop->Pos(), 2, "unobtainium"));
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "testShop names the resource unobtainium"));
}

TEST_F(EconomyTest, TheRoundUpdateRunsTurnHoldersAndTheBuiltInEconomyIsReachable) {
    Give("produce", "turn;wheat:3");
    Give("produce", "once;gold:7");
    // The round runs the "turn" holder and leaves the "once" holder alone, so there is wheat but
    // still no gold.
    shop->NextRound();
    EXPECT_EQ(town->GetRes("wheat"), 3);
    EXPECT_EQ(town->GetRes("gold"), 0);
    // Puts the shop under construction again with nothing left to pay, so that finishing it fires
    // the "once" holder.
    shop->data->construction = MapElements::Cost{};
    shop->FinishConstruct();
    EXPECT_EQ(town->GetRes("gold"), 7);

    // Fields of the built-in data that this economy needs.
    auto has = [](const std::string& type, const std::string& action) {
        return Game::Lib::Buildings()[type].action.Contains(action);
    };
    for (auto* t : {"farm", "lumberjack", "quarry", "mine", "workshop", "hallLight"})
        EXPECT_TRUE(has(t, "produce")) << t;
    EXPECT_TRUE(has("market", "trade"));
    EXPECT_TRUE(has("smithy", "craft"));
    EXPECT_TRUE(has("mill", "craft"));
    EXPECT_TRUE(has("hallLight", "sendRes"));
    EXPECT_TRUE(Game::Lib::Units()["warrior"].action.Contains("attackUnit"));
    EXPECT_FALSE(Libraries::LClass::s->GetNewAction("craft").Create("smithy").data.empty());
}

TEST_F(EconomyTest, TheCraftQueueWorksItsHeadOneRoundAtATime) {
    auto& crafts = *Game::Lib::Game().crafts;
    auto& r = crafts.GetOrCreate("testTools");
    r.category = "testSmith";
    // A negative amount is used up and a positive one is made: each piece turns 1 iron into 1
    // tools.
    r.res.Set("iron", -1);
    r.res.Set("tools", 1);
    auto& h = Give("craft", "testSmith");
    // Craft answers two events: the round works the queue, and a direct call opens the window.
    EXPECT_TRUE(Actions::PerformAction(h).Is(h, ActionEvent::NextRound));
    EXPECT_TRUE(Actions::PerformAction(h).Is(h, ActionEvent::Direct));
    EXPECT_FALSE(Actions::PerformAction(h).Is(h, ActionEvent::FinishConstruct));

    Perform(h, ActionEvent::NextRound);
    EXPECT_EQ(LastNoti(), "Nothing to craft");

    town->res.Set("iron", 10);
    // Head of the queue before a round and after it. The last piece removes the order and the next
    // moves to craft0, -1 is endless and stays as it is, and 3 becomes 2.
    struct Case {
        std::string head;
        std::optional<std::string> after;  // none: removed, the next moves up
    };
    for (auto& c : std::vector<Case>{
             {"testTools:1", std::nullopt}, {"testTools:-1", "testTools:-1"}, {"testTools:3", "testTools:2"}}) {
        h.data.Set("craft0", c.head);
        // Stands in second place merely to show whether the queue moves up; it is erased after
        // each case and never worked.
        h.data.Set("craft1", "next:1");
        int tools = town->GetRes("tools");
        Perform(h, ActionEvent::NextRound);
        EXPECT_EQ(town->GetRes("tools"), tools + 1) << c.head;
        EXPECT_EQ(*h.data.Find("craft0"), c.after.value_or("next:1")) << c.head;
        h.data.Erase("craft1");
    }

    // Short of iron: nothing is booked, the order waits, the element says why.
    town->res.Set("iron", 0);
    h.data.Set("craft0", "testTools:2");
    int tools = town->GetRes("tools");
    Perform(h, ActionEvent::NextRound);
    EXPECT_EQ(town->GetRes("tools"), tools);
    // The count must stay at 2, because a piece is counted off only when it was really made.
    EXPECT_EQ(*h.data.Find("craft0"), "testTools:2");
    EXPECT_TRUE(testlib::Contains({LastNoti()}, "lacks"));

    // A receipt that is gone leaves the queue instead of blocking it.
    h.data.Set("craft0", "vanished:5");
    // One round is enough to drop an order whose receipt is unknown, and with nothing behind it
    // the queue is empty.
    Perform(h, ActionEvent::NextRound);
    EXPECT_FALSE(h.data.Contains("craft0"));
}

TEST_F(EconomyTest, TheCraftWindowQueuesOrdersAndRemovesThemInPlace) {
    auto& crafts = *Game::Lib::Game().crafts;
    for (auto* id : {"testA", "testB"}) {
        auto& r = crafts.GetOrCreate(id);
        r.category = "testSmith";
        r.res.Set("tools", 1);
    }
    // Belongs to another category and must not show up in this window, just like the disabled
    // receipt below.
    crafts.GetOrCreate("testElsewhere").category = "mill";
    auto& hidden = crafts.GetOrCreate("testFinal");
    hidden.category = "testSmith";
    hidden.req.Add("disabled", "");
    auto& h = Give("craft", "testSmith");
    Perform(h, ActionEvent::Direct);
    auto* w = UI().OpenSplit("Craft");
    ASSERT_NE(w, nullptr);
    std::vector<std::string> titles;
    for (auto& e : w->entries) titles.push_back(e.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Status", "TestA", "TestB"}));
    // The entries have no common button since each detail panel brings its own for one piece, ten
    // pieces or an endless order.
    EXPECT_FALSE(w->button.has_value());

    UI::RecordingPanelBuilder status;
    w->entries[0].detail(status);
    EXPECT_EQ(status.Texts(),
              (std::vector<std::string>{"header:Receipts",
                                        "label:No active receipt found. You can add some from the left menu."}));

    // Three clicks, three orders in click order; the same receipt may stand twice.
    UI::RecordingPanelBuilder a, b;
    w->entries[1].detail(a);
    w->entries[2].detail(b);
    // Each click appends to the next free slot, and the number of pieces follows the receipt's id,
    // with -1 for endless.
    EXPECT_TRUE(a.Click("10x testA"));
    EXPECT_TRUE(b.Click("Endless testB"));
    EXPECT_TRUE(a.Click("TestA"));
    EXPECT_EQ(Crafts::Orders(h.data).size(), 3u);
    EXPECT_EQ(*h.data.Find("craft0"), "testA:10");
    EXPECT_EQ(*h.data.Find("craft1"), "testB:-1");
    EXPECT_EQ(*h.data.Find("craft2"), "testA:1");

    UI::RecordingPanelBuilder queue;
    w->entries[0].detail(queue);
    EXPECT_EQ(queue.Texts(),
              (std::vector<std::string>{
                  "header:Receipts", "label:The first order is worked each round; click one to remove it.",
                  "button:10x testA@" + crafts["testA"].Sprite(), "button:Endless testB@" + crafts["testB"].Sprite(),
                  "button:1x testA@" + crafts["testA"].Sprite()}));
    // Removes the middle order. The one behind it moves from craft2 to craft1, because the slots
    // have to stay without a gap.
    EXPECT_TRUE(queue.Click("Endless testB"));
    EXPECT_EQ(*h.data.Find("craft1"), "testA:1");
    EXPECT_FALSE(h.data.Contains("craft2"));
    for (auto* text : {"10x testA", "1x testA"}) {
        UI::RecordingPanelBuilder now;  // the window shows the list again after each removal
        w->entries[0].detail(now);
        EXPECT_TRUE(now.Click(text)) << text;
    }
    EXPECT_TRUE(Crafts::Orders(h.data).empty());
    EXPECT_FALSE(h.data.Contains("craft0"));
}

TEST_F(EconomyTest, TradePricesAndTheButtonsTheStoreCanPay) {
    auto& res = Game::Lib::Res();
    res.GetOrCreate("testSell").price = 2;
    res.GetOrCreate("testBuy").price = 3;
    res.GetOrCreate("testCheap").price = 1;
    res.GetOrCreate("testDear").price = 4;
    Classes::Actions::ActionTradeWindow w;
    w._town = town->id;
    struct Case {
        // Prices for the fixed amounts on the buttons, as amount times buying price divided by
        // selling price, rounded up. At prices 2 and 3, one piece costs 1.5 and so 2, ten cost 15.
        // At 4 and 1, one piece costs 0.25 and so 1, ten cost 2.5 and so 3.
        std::string sell, buy;
        std::vector<int> costs;
    };
    for (auto& c :
         std::vector<Case>{{"testSell", "testBuy", {2, 15, 150, 1500}}, {"testDear", "testCheap", {1, 3, 25, 250}}}) {
        w._sell = c.sell, w._buy = c.buy;
        std::vector<int> costs;
        for (int n : Classes::Actions::ActionTradeWindow::Counts) costs.push_back(w.Cost(n));
        EXPECT_EQ(costs, c.costs);
    }
    w._sell = "testSell", w._buy = "testBuy";
    // Twenty cover the 15 for ten pieces but not the 150 for a hundred; after buying ten, 5 are
    // left.
    town->res.Set("testSell", 20);
    EXPECT_TRUE(w.Shown(10));
    EXPECT_FALSE(w.Shown(100));
    w.Shop(10);
    EXPECT_EQ(town->GetRes("testSell"), 5);
    EXPECT_EQ(town->GetRes("testBuy"), 10);
    w._buy = "testSell";
    EXPECT_FALSE(w.Shown(1));  // the same on both sides

    // Offered: a price above 0, held by the town for giving, and what a filter allows.
    town->res.Set("testBuy", 10);
    // testBuy is in store and has a price too, so the filter alone keeps it out.
    auto given = Classes::Actions::TradeSellable(*town, "sell testSellX");
    EXPECT_EQ(given, (std::vector<std::string>{"testSell"}));  // a part of the text counts
    for (auto& id : Classes::Actions::TradeBuyable("buy testCheap")) EXPECT_EQ(id, "testCheap");
    // testDear has a price, but the town holds none and so cannot give any.
    EXPECT_FALSE(testlib::Contains(Classes::Actions::TradeSellable(*town, ""), "testDear"));
    EXPECT_FALSE(testlib::Contains(Classes::Actions::TradeBuyable(""), "inhabitant"));
}

TEST_F(EconomyTest, TheTradeWindowFollowsItsDropdownsAndBuysOnce) {
    auto& trade = Give("trade", "");
    town->res.Set("gold", 40);
    Perform(trade, ActionEvent::Direct);
    auto* w = UI().Open("Trade");
    ASSERT_NE(w, nullptr);
    std::vector<UI::RecordingPanelBuilder::Line*> dropdowns, buttons;
    // Dropdowns and buttons are told apart by kind and then used by position: the first dropdown
    // is what is given, the second what is received.
    for (auto& l : w->panel.lines) {
        if (l.kind == "dropdown") dropdowns.push_back(&l);
        if (l.kind == "button") buttons.push_back(&l);
    }
    ASSERT_EQ(dropdowns.size(), 2u);
    ASSERT_EQ(buttons.size(), 5u);  // four buys and the close button
    EXPECT_EQ(buttons[0]->sound, "trade");
    EXPECT_EQ(dropdowns[0]->value, 0);  // gold given
    EXPECT_EQ(dropdowns[1]->value, 1);  // and not gold again to get, or nothing could be bought
    // Moves away and back, so the purchase must follow the last choice and not the one shown at
    // the opening.
    dropdowns[1]->slide(2);
    dropdowns[1]->slide(1);  // wood, at half the price of gold
    buttons[1]->action();    // ten of it
    // Ten wood at half the price of gold cost 5, so 40 becomes 35.
    EXPECT_EQ(town->GetRes("gold"), 35);
    EXPECT_EQ(town->GetRes("wood"), 10);
    EXPECT_TRUE(w->closed);

    // Nothing to give: only the refusal.
    town->res.clear();
    Perform(trade, ActionEvent::Direct);
    auto* empty = UI().Open("Trade");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->panel.Texts().front(), "label:There is nothing here to give.");

    // The player form: no town at all is told on the map.
    auto h = trade;
    Libraries::LClass::s->GetNewAction("trade").Perform(ActionEvent::Direct, &P(2), h);
    EXPECT_EQ(UI().LastMessage(), "error:No town for trading.");
}

TEST_F(EconomyTest, SendingGoesToTheOtherTownOfTwoAndAsksAmongMore) {
    auto& send = Give("sendRes", "");
    town->res.Set("wood", 50);
    // The shop's own town is the only one and cannot receive from itself, so there is nowhere to
    // send to.
    Perform(send, ActionEvent::Direct);
    EXPECT_EQ(UI().LastMessage(), "error:No town for trading.");

    auto& second = NewTown(1, {8, 8, 0});
    // With exactly one other town the target is clear and its window opens without a question.
    Perform(send, ActionEvent::Direct);
    auto* w = UI().Open("Send to " + second.name);
    ASSERT_NE(w, nullptr);
    Classes::Actions::ActionSendResWindow model;
    model._town = town->id, model._dest = second.id, model._sell = "wood";
    std::vector<bool> shown;
    for (int n : Classes::Actions::ActionSendResWindow::Counts) shown.push_back(model.Shown(n));
    // Fifty wood cover the two smaller amounts and not the two larger ones.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    model.Shop(10);
    // What leaves one town arrives in full in the other: 50 - 10 = 40 here and 10 there.
    EXPECT_EQ(town->GetRes("wood"), 40);
    EXPECT_EQ(second.GetRes("wood"), 10);
    EXPECT_EQ(second.resStatistic.GetLast().Find("wood"), nullptr);  // a trade, not produced

    auto& third = NewTown(1, {12, 8, 0});
    Perform(send, ActionEvent::Direct);
    auto* chooser = UI().Open("Send resources: to which town?");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->panel.Find("button", second.name));
    EXPECT_TRUE(chooser->panel.Find("button", third.name));
    // The sender is missing from the choice, since it cannot be its own target.
    EXPECT_FALSE(chooser->panel.Find("button", town->name));
    chooser->panel.Click(third.name);
    EXPECT_TRUE(chooser->closed);
    EXPECT_NE(UI().Open("Send to " + third.name), nullptr);
}

TEST_F(EconomyTest, RoundsOfABuiltInFarmAndMillFillTheStore) {
    auto& home = NewTown(1, {8, 4, 0});
    auto& farm = S::Building().Create(home.id, "farm", {8, 5, 0});
    auto& mill = S::Building().Create(home.id, "mill", {9, 4, 0});
    for (auto* b : {&farm, &mill}) b->FinishConstruct();
    // An endless order, so the mill bakes in each round that has wheat enough and the entry is
    // unchanged at the end.
    mill.data->action.Get("craft")->data.Set("craft0", "breadCraft:-1");
    int points = P(1).points;
    std::vector<int> wheat, bread;
    for (int r = 0; r < 4; ++r) {
        // Two turns are ended before each sample, so the lists hold one value per round.
        EndTurn();
        EndTurn();
        wheat.push_back(home.GetRes("wheat"));
        bread.push_back(home.GetRes("bread"));
    }
    // The farm's 3 wheat a round, less the 2 the mill bakes into 1 bread once there are 2.
    EXPECT_GT(bread.back(), 0);
    // In a round with baking the store still gains 3 - 2 = 1 wheat, so it grows although the mill
    // draws on it.
    EXPECT_GT(wheat.back(), wheat.front());
    EXPECT_GT(P(1).points, points);
    EXPECT_EQ(*mill.data->action.Get("craft")->data.Find("craft0"), "breadCraft:-1");
}
