#pragma once
// A two-player endless game on the island through the real game scene, headless, with a town where
// the acting player's first unit stands: the fixture of the tests that press panel buttons of buildings.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/WorldEntry.h"
#include "engine/App.h"
#include "engine/ui/Tree.h"
#include "library/L.h"
#include "library/LSys.h"
#include "rules/actions/ActionPanel.h"
#include "support/GameScenes.h"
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

namespace e2etest {

class TownScreens : public ::testing::Test {
  protected:
    std::unique_ptr<qmtest::HeadlessApp> app;
    std::unique_ptr<qe::ui::UiDriver> driver;
    Towns::Town* town = nullptr;

    void SetUp() override {
        qmtest::HeadlessApp::Options o = qmtest::GameScenes(2);
        Game::GameMgmt::startConfig = Game::TwoPlayerEndless("island", "Endless game");
        app = std::make_unique<qmtest::HeadlessApp>(o);
        driver = std::make_unique<qe::ui::UiDriver>(&app->Backend());
        ASSERT_TRUE(app->RunUntil(
            [] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready() && Game::S::IsRunning(); }, 5000));
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app->Frames(1);
        // Where the unit stands, unless a chest is there.
        Tools::KVector at = Game::S::Unit().GetByPlayer(Game::S::ActPlayerID()).at(0)->Pos();
        for (int d = 1; !Game::S::Building().Free(at) && d < 8; ++d) at = at.Diff(d % 2 ? d : -d, 0, 0);
        town = &Game::S::Town(Game::S::Towns().Create("Marktheim", Game::S::ActPlayerID(), at, true));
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
            if (!f.Valid() || !Game::S::Building().Free(f)) continue;
            try {
                auto& b = Game::S::Building().Create(town->id, type, f);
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
        auto buttons = Actions::ActionPanel::Buttons(b, Game::S::ActPlayer());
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

}  // namespace e2etest
