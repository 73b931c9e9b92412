// The craft and trade windows through the real screens, headless: a town with a smithy and a market
// on the island, their panel buttons pressed, orders queued and removed in the open window, and a buy.
#include "TownScreens.h"

namespace {

using Game::S;

class EconomyScreens : public e2etest::TownScreens {};

}  // namespace

TEST_F(EconomyScreens, OrdersAreQueuedAndRemovedInTheOpenCraftWindow) {
    auto& smithy = Build("smithy");
    PressOnPanel(smithy, "craft");
    ASSERT_TRUE(Shows("Craft"));
    EXPECT_TRUE(Shows("No active receipt found. You can add some from the left menu."));

    ASSERT_TRUE(driver->Click("Tools"));
    app->Frames(1);
    ASSERT_TRUE(driver->Click("10x Tools")) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    ASSERT_TRUE(driver->Click("Endless Tools"));
    app->Frames(1);
    auto* h = smithy.data->action.Get("craft");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(*h->data.Find("craft0"), "toolsCraft:10");
    EXPECT_EQ(*h->data.Find("craft1"), "toolsCraft:-1");

    ASSERT_TRUE(driver->Click("Status"));
    app->Frames(1);
    ASSERT_TRUE(Shows("10x Tools"));
    ASSERT_TRUE(driver->Click("10x Tools"));
    app->Frames(1);
    // The list is drawn again at once: the endless order moved up.
    EXPECT_FALSE(Shows("10x Tools"));
    EXPECT_TRUE(Shows("Endless Tools"));
    EXPECT_EQ(*h->data.Find("craft0"), "toolsCraft:-1");
    EXPECT_FALSE(h->data.Contains("craft1"));
}

TEST_F(EconomyScreens, TheTradeWindowShowsOnlyTheBuysTheStoreCanPay) {
    auto& market = Build("market");
    town->res.clear();
    town->AddRes("gold", 12, Towns::ResType::Gift);
    PressOnPanel(market, "trade");
    ASSERT_TRUE(Shows("Trade"));
    // Gold given, wood (half its price) got: 1 and 10 can be paid, 100 and 1000 not.
    EXPECT_TRUE(Shows("Buy 10 wood for 5 gold")) << ::testing::PrintToString(driver->Texts());
    EXPECT_FALSE(Shows("Buy 100 wood for 50 gold"));
    ASSERT_TRUE(driver->Click("Buy 10 wood for 5 gold"));
    app->Frames(1);
    EXPECT_EQ(town->GetRes("gold"), 7);
    EXPECT_EQ(town->GetRes("wood"), 10);
    EXPECT_FALSE(Shows("Trade"));
}
