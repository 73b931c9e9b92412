// The choice windows through the real screens, headless: the town hall trains from its tab window, and
// an upgrade's own mix of materials is assigned with its buttons until it can be chosen.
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
#include "library/T.h"
#include "library/NationRecords.h"
#include "world/Lib.h"
#include "library/BuildingUnitRecords.h"

namespace {

using Game::S;

class ChooseScreens : public ::testing::Test {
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
    Players::Player& P() { return *S::ActPlayer(); }
};

}  // namespace

TEST_F(ChooseScreens, TheHallTrainsAUnitChosenInItsTabWindow) {
    auto* hall = S::Building().At(town->pos);
    ASSERT_NE(hall, nullptr);
    hall->FinishConstruct();
    hall->data->ap = 10;
    if (auto* u = S::Unit(town->pos)) u->MoveTo(town->pos.Diff(0, 1, 0), false);
    ASSERT_EQ(S::Unit(town->pos), nullptr);
    PressOnPanel(*hall, "train");
    // Entries show their title with a capital.
    std::string worker = Game::Lib::Units()["worker"].Name();
    worker[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(worker[0])));
    ASSERT_TRUE(Shows(worker)) << ::testing::PrintToString(driver->Texts());
    ASSERT_TRUE(driver->Click(worker));
    app->Frames(1);
    ASSERT_TRUE(driver->Click("Train " + worker)) << ::testing::PrintToString(driver->Texts());
    app->Frames(2);
    auto* u = S::Unit(town->pos);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->data->type, "worker");
    EXPECT_FALSE(Shows("Train " + worker));
    EXPECT_EQ(P().GetFeature("lasttrain"), "worker");
}

TEST_F(ChooseScreens, TheOwnMixIsChosenOnceEveryMaterialIsAssigned) {
    auto* hall = S::Building().At(town->pos);
    ASSERT_NE(hall, nullptr);
    hall->FinishConstruct();
    hall->data->ap = 10;
    town->res.Set("wood", 20);
    town->AddRes("stone", 2, Towns::ResType::Gift);
    town->AddRes("iron", 1, Towns::ResType::Gift);
    PressOnPanel(*hall, "upgrade");
    std::string village = Game::Lib::Buildings()["hallVillage"].Name();
    ASSERT_TRUE(driver->Click("Upgrade " + village)) << ::testing::PrintToString(driver->Texts());
    app->Frames(2);
    std::string own = Libraries::T("constructionOwn");
    ASSERT_TRUE(driver->Click(own)) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    std::string left = Libraries::T("constructionOwnReplace", Game::Lib::Res()["material"].Text(6));
    EXPECT_TRUE(Shows(left));
    // Two of the six from the first member, then the rest from it at once.
    std::string one = Libraries::T("constructionOwnUseRes", Game::Lib::Res()["wood"].Text(1));
    ASSERT_TRUE(driver->Click(one)) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    ASSERT_TRUE(driver->Click(one));
    app->Frames(1);
    std::string rest = Libraries::T("constructionOwnUseRes", Game::Lib::Res()["wood"].Text(4));
    ASSERT_TRUE(driver->Click(rest)) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    EXPECT_TRUE(Shows(Libraries::T("constructionOwnReplaceNothing", village)));
    std::string use = Libraries::T("constructionMaterialUse") + " " + own;
    ASSERT_TRUE(driver->Click(use)) << ::testing::PrintToString(driver->Texts());
    app->Frames(2);
    EXPECT_EQ(hall->data->type, "hallVillage");
    ASSERT_TRUE(hall->data->construction.has_value());
    EXPECT_EQ(hall->data->constructionOrg.Find("material"), nullptr);
    ASSERT_NE(hall->data->constructionOrg.Find("wood"), nullptr);
    EXPECT_EQ(*hall->data->constructionOrg.Find("wood"), 6);
}
