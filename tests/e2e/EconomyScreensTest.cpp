// The craft and trade windows through the real screens, headless: a town with a smithy and a market
// on the island, their panel buttons pressed, orders queued and removed in the open window, and a buy.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/ui/Tree.h"
#include "library/L.h"
#include "library/LSys.h"
#include "rules/actions/ActionPanel.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldEntry.h"

namespace {

using Game::S;

class EconomyScreens : public ::testing::Test {
protected:
    std::unique_ptr<qmtest::HeadlessApp> app;
    std::unique_ptr<qe::ui::UiDriver> driver;
    Towns::Town* town = nullptr;

    void SetUp() override {
        Libraries::L::b.reset();
        Libraries::LSys::tem.reset();
        UI::SpriteHelper::ClearCacheForTests();
        Game::GameMgmt::startConfig = Game::TwoPlayerEndless("island", "Endless game");
        qmtest::HeadlessApp::Options o;
        o.setup = [](qe::App& a) {
            UI::RegisterScenes(a);
            a.RegisterScene(2, UI::GameSceneBuilder::Build);
            Game::GameMgmt::loadScene = [](int index) { qe::App::Get().LoadScene(index); };
        };
        o.firstScene = 2;
        app = std::make_unique<qmtest::HeadlessApp>(o);
        driver = std::make_unique<qe::ui::UiDriver>(&app->Backend());
        ASSERT_TRUE(app->RunUntil([] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready() && S::IsRunning(); }, 5000));
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app->Frames(1);
        // Where the unit stands, unless a chest is there.
        Tools::KVector at = S::Unit().GetByPlayer(S::ActPlayerID()).at(0)->Pos();
        for (int d = 1; !S::Building().Free(at) && d < 8; ++d) at = at.Diff(d % 2 ? d : -d, 0, 0);
        town = &S::Town(S::Towns().Create("Marktheim", S::ActPlayerID(), at, true));
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        Game::GameMgmt::startConfig.reset();
    }

    // A finished building of the type next to the town hall.
    Buildings::BuildingInfo& Build(const std::string& type) {
        for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
            Tools::KVector f = town->pos.Diff(d.first, d.second, 0);
            if (!f.Valid() || !S::Building().Free(f)) continue;
            try {
                auto& b = S::Building().Create(town->id, type, f);
                b.FinishConstruct();
                return b;
            } catch (const Tools::GameError&) {
            }
        }
        throw std::runtime_error("no field for " + type);
    }
    // Shows the building's panel and clicks its button of the action.
    void PressOnPanel(Buildings::BuildingInfo& b, const std::string& action) {
        auto* ui = UI::OnMapUI::Get();
        ui->UpdatePanel(b.Pos());
        app->Frames(1);
        auto buttons = Actions::ActionPanel::Buttons(b, S::ActPlayer());
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].id == action) {
                auto children = qe::ui::ChildrenOf(*ui->buildingUI->actions);
                ASSERT_GT(children.size(), i);
                ASSERT_TRUE(driver->Click(*children[i]));
                app->Frames(2);
                return;
            }
        FAIL() << "no button " << action;
    }
    bool Shows(const std::string& text) { return driver->Find(text) != nullptr; }
};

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
