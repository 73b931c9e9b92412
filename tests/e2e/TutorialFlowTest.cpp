// A tutorial through the real screens, headless: the title menu's campaign window, the tutorial's
// scenario, its first notice, the quest window on F3, the light moved two fields down with S, Space
// for the next round, the moving quest finished with the town quest begun, and the quest window
// opened again by the game button action that notifications carry; the level keys the camera card names.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "library/ActionHolder.h"
#include "library/L.h"
#include "library/LSys.h"
#include "support/GameScenes.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/map/CameraMove.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/start/StartGame.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/GameMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

bool GameReady() {
    auto* g = UI::GameScene::Get();
    return g && g->Ready() && S::IsRunning() && !S::Game().Busy();
}

int Status(const std::string& id) {
    for (auto& q : S::Player(1).quests.quests)
        if (q.id == id) return q.status;
    return -1;
}

TEST(TutorialFlow, CampaignWindowStartsTheLightTutorialAndItsFirstQuestsAreDone) {
    qmtest::HeadlessApp app(qmtest::TitleMenuScenes());
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(app.RunUntil(
        [] {
            auto* s = qe::App::Get().FindComponent<UI::StartGame>();
            return s && s->Ready();
        },
        3000));
    app.Frames(2);
    qmtest::CloseAllWindows(app);

    // Campaigns: the tutorial campaign is selected first and lists its three scenarios.
    ASSERT_TRUE(driver.Click("Campaigns"));
    app.Frames(2);
    EXPECT_TRUE(driver.Find("Select your campaign"));
    EXPECT_TRUE(driver.Find("Legends"));
    EXPECT_TRUE(driver.Find("The shadow"));
    EXPECT_TRUE(driver.Find("The earth"));
    // "Play" opens the scenario window of the campaign; its select button starts the scenario.
    ASSERT_TRUE(driver.Click("Play Tutorial"));
    app.Frames(2);
    EXPECT_TRUE(driver.Find("Select your scenario"));
    ASSERT_TRUE(driver.Click("Play The light"));
    ASSERT_TRUE(app.RunUntil(GameReady, 5000));
    EXPECT_EQ(*Game::GameMgmt::startConfig->Find("type"), "scenario");
    EXPECT_EQ(S::Map().id, "tutorial1");

    // The first notice greets the player with the quest menu's task.
    EXPECT_TRUE(driver.Find("Show the quest menu"));
    qmtest::CloseAllWindows(app);
    EXPECT_EQ(Status("menu"), 2);
    EXPECT_EQ(Status("moveLight"), 1);

    // The camera card's keys: R shows the level above the surface (the peaks), F the one below it.
    for (auto [key, level] : std::vector<std::pair<qe::KeyCode, int>>{
             {qe::KeyCode::R, 2}, {qe::KeyCode::F, 1}, {qe::KeyCode::F, 0}, {qe::KeyCode::R, 1}}) {
        app.PressKey(key);
        app.Frames(2);
        EXPECT_EQ(UI::ActiveLevel(), level);
    }
    // F3 lists the started and finished quests, not the waiting ones.
    app.PressKey(qe::KeyCode::F3);
    app.Frames(2);
    EXPECT_TRUE(driver.Find("Move the camera"));
    EXPECT_TRUE(driver.Find("Move the Light"));
    EXPECT_FALSE(driver.Find("Found your first town"));
    qmtest::CloseAllWindows(app);

    // S twice walks the selected light two fields down; Space ends the round.
    auto* light = S::Unit().GetByPlayer(1).at(0);
    app.Frames(12);
    app.PressKey(qe::KeyCode::S);
    app.Frames(2);
    app.PressKey(qe::KeyCode::S);
    app.Frames(2);
    EXPECT_EQ(light->Pos().ToString(), "1;16;8");
    // The walk uncovers the fields as it reaches them.
    ASSERT_TRUE(app.RunUntil([] { return qe::Tweens::Count() == 0; }, 600));
    app.PressKey(qe::KeyCode::Space);
    app.Frames(2);
    ASSERT_TRUE(app.RunUntil(GameReady, 2000));
    EXPECT_EQ(Status("moveLight"), 2);
    EXPECT_EQ(Status("found"), 1);
    EXPECT_TRUE(driver.Find("Found your first town"));

    // The game button action, as notifications carry it, opens the quest window too.
    qmtest::CloseAllWindows(app);
    EXPECT_FALSE(driver.Find("Move the camera"));
    Actions::ActionHolders holders;
    auto& open = Actions::Add(holders, "gameButton", "quest");
    EXPECT_EQ(Actions::Perform(holders, open, Actions::ActionEvent::Direct, &S::Player(1)), "");
    app.Frames(2);
    EXPECT_TRUE(driver.Find("Move the camera"));
}

}  // namespace
