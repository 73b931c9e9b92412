// The map screen's input on a running endless game: zoom limits, a straight vertical drag, edge
// scrolling at the map's edge without a buzzer every frame, unit keys only for the acting player's
// own unit, and the "Set new Key" window in the title scene.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "library/L.h"
#include "library/LSys.h"
#include "support/GameScenes.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/map/CameraMove.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/InputAction.h"
#include "ui/map/InputKey.h"
#include "ui/map/OnMapUI.h"
#include "ui/screens/loadsave/LoadSaveWindows.h"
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

// The start configuration is static, so it is cleared first: a game prepared by an earlier test in
// the same process would otherwise still be waiting here. Only 2 sets up a new two-player game;
// with 0 the title scene starts without one.
qmtest::HeadlessApp::Options Options(int first) {
    qmtest::HeadlessApp::Options o = qmtest::GameScenes(first);
    Game::GameMgmt::startConfig.reset();
    if (first == 2) {
        Game::GameMgmt::startConfig = Game::EndlessStart("island", "Endless game", {"P0", "P1"}, true);
    }
    return o;
}

// The driver works on the app's backend, so app has to stay declared before driver: members are
// built in that order and destroyed in reverse.
class MapInputTest : public ::testing::Test {
  protected:
    MapInputTest() : app(Options(2)), driver(&app.Backend()) {}
    void SetUp() override {
        // Get() is tested before Ready() because the scene may not exist in the first rounds.
        // Running into the limit is a fatal failure, so no test body runs on a half-loaded game.
        ASSERT_TRUE(app.RunUntil([] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready(); }, 5000));
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
        app.Frames(12);
    }
    qe::Camera& Cam() { return *qe::App::Get().MainCamera(); }
    // Counts over the whole recorded list, not since the last call. A test therefore notes the
    // number beforehand and compares the difference.
    int Buzzers() const {
        int n = 0;
        for (auto& s : app.SoundPaths())
            if (s.find("buzzer") != std::string::npos) ++n;
        return n;
    }
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

TEST_F(MapInputTest, ZoomStaysWithinOneToTwenty) {
    // A step past a limit is cut to the limit, not refused: 1.5 - 1 would be 0.5, so the size ends
    // at 1 and the message is shown. Likewise 20 + 1 stays at 20, while 5 + 1 gives 6 without a
    // message.
    struct Case {
        float size, zoom, expect;
        const char* message;
    } cases[] = {{1, -1, 1, "The camera cannot zoom in any closer."},
                 {1.5f, -1, 1, "The camera cannot zoom in any closer."},
                 {20, 1, 20, "The camera cannot zoom out any further."},
                 {5, 1, 6, ""}};
    auto* input = UI::InputAction::Current();
    ASSERT_NE(input, nullptr);
    for (auto& c : cases) {
        Cam().orthographicSize = c.size;
        // Emptied before each case, since the last one expects no message: without this the text
        // from the case at 20 would still be there.
        UI::OnMapUI::Get()->ShowPanelMessage("");
        input->ZoomCamera(c.zoom);
        EXPECT_FLOAT_EQ(Cam().orthographicSize, c.expect) << c.size << " " << c.zoom;
        EXPECT_EQ(UI::OnMapUI::Get()->menuButtonText->Value(), c.message);
    }
}

TEST_F(MapInputTest, AStraightVerticalDragMovesTheCamera) {
    // The pointer gets a known place and a frame to settle before the button goes down, so the
    // jump to the start point is not part of the drag.
    app.MoveMouse({640, 360});
    app.Frames(1);
    float x = Cam().Object().transform.position.x, y = Cam().Object().transform.position.y;
    app.Backend().InjectMouseButton(2, true);
    app.Frames(1);
    for (int i = 1; i <= 5; ++i) {
        // The pointer goes from 340 down to 260 in steps of 20 with x fixed at 640, one frame per
        // step. Any change of the camera's x would therefore come from the drag's own calculation.
        app.MoveMouse({640, 360.0f - 20 * i});
        app.Frames(1);
    }
    app.Backend().InjectMouseButton(2, false);
    app.Frames(1);
    EXPECT_FLOAT_EQ(Cam().Object().transform.position.x, x);
    // Neither direction nor distance is fixed here, just that a drag without sideways movement is
    // not ignored.
    EXPECT_NE(Cam().Object().transform.position.y, y);
}

TEST_F(MapInputTest, RestingOnTheEdgeAtTheMapsEdgeBuzzesOnce) {
    // The camera on column 0, the pointer on the left edge of the window.
    UI::CameraMove::Get()->MoveTo(Tools::KVector(0, 5, 0));
    app.Frames(12);
    // Away from the edge first, so that the pointer arrives at x = 0 within the measured span.
    app.MoveMouse({300, 300});
    app.Frames(1);
    // Taken after the camera has been moved, so a buzzer from that move is not counted.
    int before = Buzzers();
    app.MoveMouse({0, 300});
    // Twenty frames at rest: a buzzer in every frame would give a difference near 20 instead of 1.
    app.Frames(20);
    EXPECT_EQ(Buzzers() - before, 1);
    EXPECT_EQ(UI::OnMapUI::Get()->menuButtonText->Value(), "The camera cannot move that far outside the map.");
}

TEST_F(MapInputTest, UnitKeysMoveOnlyTheActingPlayersOwnUnit) {
    int acting = S::ActPlayerID();
    Units::UnitInfo* foreign = nullptr;
    for (auto* u : S::Unit().GetAll())
        if (!u->Owner(acting)) foreign = u;
    // Without a foreign unit on the map, one is made for another human player. The four offsets of
    // two fields are tried in turn and the first valid, free field is taken; if none fits, foreign
    // stays null and the assertion below ends the test.
    if (!foreign) {
        auto& own = *S::Unit().GetByPlayer(acting).at(0);
        int other = -1;
        for (auto& p : S::Players().players)
            if (p->IsHuman() && p->id != acting) other = p->id;
        ASSERT_GE(other, 0);
        for (auto d : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            Tools::KVector f = own.Pos().Diff(d.first, d.second, 0);
            if (f.Valid() && S::Unit().Free(f)) {
                foreign = &S::Unit().Create(other, own.data->type, f);
                break;
            }
        }
    }
    ASSERT_NE(foreign, nullptr);
    UI::OnMapUI::Get()->UpdatePanel(foreign->Pos());
    // Fog may hide it from the acting player; the key handler is told directly then.
    if (UI::InputAction::Current()->Unit() != foreign) UI::InputAction::Current()->SetActive(foreign, false);
    // Both values are noted before the keys: a refused step must leave the unit in place and must
    // not cost it anything either.
    Tools::KVector at = foreign->Pos();
    int ap = foreign->data->ap;
    for (auto k : {qe::KeyCode::W, qe::KeyCode::A, qe::KeyCode::S, qe::KeyCode::D}) app.PressKey(k);
    EXPECT_EQ(foreign->Pos().ToString(), at.ToString());
    EXPECT_EQ(foreign->data->ap, ap);

    // The same keys step the acting player's own unit.
    auto& own = *S::Unit().GetByPlayer(acting).at(0);
    // Selecting the unit through the panel makes it the one the keys act on. The assertion after
    // it separates a failed selection from a failed step.
    UI::OnMapUI::Get()->UpdatePanel(own.Pos());
    ASSERT_EQ(UI::InputAction::Current()->Unit(), &own);
    Tools::KVector from = own.Pos();
    // A neighbouring field may be blocked, so the four keys are tried in turn. The loop ends at
    // the first step that works, because a later key could lead the unit straight back: W and then
    // S would look like no movement.
    for (auto k : {qe::KeyCode::W, qe::KeyCode::A, qe::KeyCode::S, qe::KeyCode::D}) {
        app.PressKey(k);
        app.Frames(3);
        if (!(own.Pos() == from)) break;
    }
    EXPECT_NE(own.Pos().ToString(), from.ToString());
}

TEST(LoadSaveSlots, OnlyPlainSlotNamesAreTaken) {
    // Letters, digits, hyphen and underscore pass. A dot, slash, backslash, space or empty name is
    // refused, so a slot name can not lead out of its folder or bring its own file ending.
    for (const char* good : {"0", "12", "autosave1", "quicksave", "my-save_2"})
        EXPECT_TRUE(LoadSave::PlainSlot(good)) << good;
    for (const char* bad : {"", "../prefs", "a/b", "x.json", "slot name", "..", "a\\b"})
        EXPECT_FALSE(LoadSave::PlainSlot(bad)) << bad;
}

TEST(KeyChange, TheTitleSceneCapturesANewKeyAndStoresIt) {
    // Scene 0 is the title, without a game, so the map fixture can not be used here.
    qmtest::HeadlessApp app(Options(0));
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(app.RunUntil(
        [] {
            auto* s = qe::App::Get().FindComponent<UI::StartGame>();
            return s && s->Ready();
        },
        3000));
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    // A reference to the record itself, so the check at the end sees the new key. The old key is
    // checked first to show that K is a real change.
    auto& key = (*Libraries::LSys::tem->inputs)["nextround"];
    EXPECT_EQ(key.KeyCode(), qe::KeyCode::Space);
    UI::InputKeyChange::Open(key);
    app.Frames(1);
    auto* input = UI::InputAction::Current();
    ASSERT_NE(input, nullptr);
    // findKey is on while the window waits for a key and goes off once the new one is confirmed.
    EXPECT_TRUE(input->findKey);
    app.Backend().InjectMouseButton(1, true);  // mouse buttons change nothing
    // The button is held for one frame, otherwise the input code would have no chance to notice
    // it.
    app.Frames(1);
    app.Backend().InjectMouseButton(1, false);
    EXPECT_FALSE(driver.Find("Set new key to Mouse1"));
    app.PressKey(qe::KeyCode::K);
    // Pressing K just offers it; this click on the offered button is what confirms the change. The
    // binding is then kept as the key's name under "input." plus the record's id.
    ASSERT_TRUE(driver.Click("Set new key to K"));
    app.Frames(1);
    EXPECT_FALSE(input->findKey);
    EXPECT_EQ(key.KeyCode(), qe::KeyCode::K);
    EXPECT_EQ(qe::Prefs::GetString("input.nextround"), "K");
}

}  // namespace
