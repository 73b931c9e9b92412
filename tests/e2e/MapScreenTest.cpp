// The map screen of a running endless game as a player works it, headless through the real scenes:
// clicks on windows over the map, the top bar's error line across turns, keys tapped within one frame.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/TileMap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "engine/ui/UiSystem.h"
#include "ui/EndlessFixture.h"
#include "ui/map/InputAction.h"
#include "ui/map/InputKey.h"
#include "library/LSys.h"
#include "ui/windows/UIHelper.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

qe::Vec2 ScreenOf(const Tools::KVector& pos) {
    return qe::App::Get().MainCamera()->WorldToScreen({pos.x + 0.5f, pos.y + 0.5f});
}

class MapScreen : public ::testing::Test {
protected:
    MapScreen() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(12);  // the camera glide ends
    }
    // Selects the acting player's first unit by a click on its field.
    MapElements::MapElementInfo* SelectUnit() {
        auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
        driver.ClickAt(ScreenOf(unit->Pos()));
        app.Frames(1);
        return unit;
    }
    // Down and up before one frame, as a quick click or key tap arrives between two frames.
    void TapAt(qe::Vec2 px) {
        app.MoveMouse(px);
        app.Backend().InjectMouseButton(0, true);
        app.Backend().InjectMouseButton(0, false);
        app.Frames(1);
    }
    std::string TopLine() { return UI::OnMapUI::Get()->menuButtonText->Value(); }

    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

TEST_F(MapScreen, TheClickThatClosesAWindowKeepsTheSelectedUnit) {
    auto* unit = SelectUnit();
    auto* ui = UI::OnMapUI::Get();
    ASSERT_EQ(ui->unitUI->Active(), unit);
    for (bool sameFrame : {false, true}) {
        UI::UIHelper::ShowOk("Quest", "Walk to the east.");
        app.Frames(2);
        qe::SceneObject* close = driver.Find("Close");
        ASSERT_NE(close, nullptr);
        if (sameFrame) TapAt(driver.CenterOf(*close));
        else ASSERT_TRUE(driver.Click(*close));
        app.Frames(1);
        EXPECT_FALSE(UI::WindowsMgmt::self->AnyOpenWindow());
        EXPECT_EQ(ui->unitUI->Active(), unit) << (sameFrame ? "down and up in one frame" : "over two frames");
    }
    // A click on the open map still goes to the map.
    Tools::KVector other = unit->Pos().Diff(2, 0, 0);
    if (!other.Valid()) other = unit->Pos().Diff(-2, 0, 0);
    TapAt(ScreenOf(other));
    EXPECT_NE(ui->unitUI->Active(), unit);
}

}  // namespace

namespace {

TEST_F(MapScreen, ARefusalShowsOnTheTopBarAndGoesWithTheTurn) {
    // No unit selected: the unit panel is hidden, so the action key's refusal goes to the top bar.
    UI::OnMapUI::Get()->ClearPanels();
    app.PressKey(qe::KeyCode::T);
    EXPECT_NE(TopLine().find("can perform"), std::string::npos) << TopLine();
    int first = S::ActPlayerID();
    app.PressKey(qe::KeyCode::Space);
    ASSERT_TRUE(uitest::HandOver(app, driver));
    ASSERT_TRUE(app.RunUntil([&] { return S::ActPlayerID() != first && !S::Game().Busy(); }, 2000));
    EXPECT_EQ(TopLine(), "");
}

TEST_F(MapScreen, InHotSeatTheNextPlayersMapWaitsBehindACoverUntilAClick) {
    int first = S::ActPlayerID();
    app.PressKey(qe::KeyCode::Space);
    std::string line;
    ASSERT_TRUE(app.RunUntil([&] {
        for (auto& t : driver.Texts())
            if (t.rfind("Start turn for ", 0) == 0) line = t;
        return !line.empty();
    }, 2000));
    int next = S::ActPlayerID();
    ASSERT_NE(next, first);
    EXPECT_EQ(line, "Start turn for " + S::ActPlayer()->name);
    app.Frames(5);
    // Still waiting: the cover takes the whole screen and the next player's fog is not drawn yet.
    EXPECT_TRUE(S::Game().Busy());
    qe::SceneObject* cover = driver.Find(line);
    ASSERT_NE(cover, nullptr);
    for (qe::Vec2 at : {qe::Vec2{2, 2}, qe::Vec2{640, 360}, qe::Vec2{1270, 710}}) {
        qe::SceneObject* hit = qe::ui::UiSystem::Get().HitTest(at);
        EXPECT_TRUE(hit && qe::ui::IsInside(*hit, *cover->Parent())) << at.x << "," << at.y;
    }
    auto fogShown = [](int pid) {
        for (auto* map : qe::App::Get().Root().GetComponentsInChildren<qe::TileMap>(true))
            if (map->Object().Name() == "Fog of war " + std::to_string(pid) && map->Object().Shown()) return true;
        return false;
    };
    EXPECT_FALSE(fogShown(next));
    ASSERT_TRUE(driver.Click(*cover));
    ASSERT_TRUE(app.RunUntil([] { return !S::Game().Busy(); }, 2000));
    EXPECT_TRUE(fogShown(next));
    EXPECT_EQ(driver.Find(line), nullptr);
}

TEST_F(MapScreen, AKeyTappedWithinOneFrameIsTaken) {
    qe::Camera& cam = *qe::App::Get().MainCamera();
    float size = cam.orthographicSize;
    app.KeyDown(qe::KeyCode::PageDown);
    app.KeyUp(qe::KeyCode::PageDown);
    app.Frames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size + 1);

    // While "Set new Key" waits, a tap is the new key too.
    auto* sys = Libraries::LSys::tem.get();
    UI::InputKeyChange::Open((*sys->inputs)["zoomCameraIn"]);
    app.Frames(1);
    app.KeyDown(qe::KeyCode::K);
    app.KeyUp(qe::KeyCode::K);
    app.Frames(1);
    EXPECT_NE(driver.Find("Set new key to K"), nullptr);
}

TEST_F(MapScreen, TheWheelOverTheMapZoomsLikeTheZoomKeys) {
    qe::Camera& cam = *qe::App::Get().MainCamera();
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    qe::Vec2 map = ScreenOf(unit->Pos());
    float size = cam.orthographicSize;
    driver.Wheel(map, 1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size - 1);
    driver.Wheel(map, -2);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size + 1);
    // Half notches add up.
    driver.Wheel(map, 0.5f);
    driver.Wheel(map, 0.5f);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size);
    // Over a window the wheel is the window's.
    UI::UIHelper::ShowOk("Quest", "Walk to the east.");
    app.Frames(2);
    driver.Wheel(map, 3);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size);
}

TEST_F(MapScreen, ClosingTheKeyWindowAnyWayEndsRebinding) {
    auto* sys = Libraries::LSys::tem.get();
    qe::Camera& cam = *qe::App::Get().MainCamera();
    // Its close button, the close-window command, the window removed without either.
    for (int way = 0; way < 3; ++way) {
        UI::InputKeyChange::Open((*sys->inputs)["zoomCameraOut"]);
        app.Frames(1);
        ASSERT_TRUE(UI::InputAction::Current()->findKey);
        if (way == 0) ASSERT_TRUE(driver.Click("Close"));
        else if (way == 1) UI::WindowsMgmt::self->CloseNewest();
        else UI::WindowsMgmt::self->GetAllOpenWindow().back()->ObjectDestroy();
        app.Frames(1);
        EXPECT_FALSE(UI::InputAction::Current()->findKey) << way;
        float size = cam.orthographicSize;
        app.PressKey(qe::KeyCode::PageDown);
        EXPECT_FLOAT_EQ(cam.orthographicSize, size + 1) << way;
    }
}

}  // namespace
