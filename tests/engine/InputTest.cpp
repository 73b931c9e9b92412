/*
 * Checks key names and the input state that Input reports frame by frame. The frame tests queue
 * events on the headless app, run a frame, and only then query the static Input functions, because
 * the queued events count from that frame on. Presses, releases, wheel movement and entered text
 * last for a single frame, while a held key or button stays until its release arrives.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "support/HeadlessApp.h"

using qe::Input;
using qe::KeyCode;

TEST(InputKeyNames, RoundTripAndReadIgnoringCase) {
    struct Case {
        const char* stored;
        KeyCode key;
    } cases[] = {{"Space", KeyCode::Space},     {"F3", KeyCode::F3},
                 {"UpArrow", KeyCode::UpArrow}, {"mouse0", KeyCode::Mouse0},
                 {"ESCAPE", KeyCode::Escape},   {"F15", KeyCode::F15},
                 {"alpha1", KeyCode::Alpha1},   {"KeypadEnter", KeyCode::KeypadEnter}};
    for (auto& c : cases) {
        EXPECT_EQ(qe::ParseKeyName(c.stored), c.key) << c.stored;
        // Goes through the name KeyName chooses, which may differ from the stored spelling:
        // "ESCAPE" gives KeyCode::Escape, whose own name must lead back to the same key.
        EXPECT_EQ(qe::ParseKeyName(qe::KeyName(c.key)), c.key);
    }
    // Near misses: F15 is a key name but F16 is not, and a longer word that starts with a valid
    // name is refused.
    for (const char* bad : {"", "Spacebar", "F16", "Mouse7"}) EXPECT_FALSE(qe::ParseKeyName(bad)) << bad;
    // Every name is unique, so a stored binding always reads back as the same key.
    for (KeyCode k : qe::AllKeyCodes()) EXPECT_EQ(qe::ParseKeyName(qe::KeyName(k)), k) << qe::KeyName(k);
}

TEST(InputFrames, DownHeldAndUpFollowTheEvents) {
    qmtest::HeadlessApp app;
    app.KeyDown(KeyCode::A);
    app.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::AnyKey());
    // A repeat from the keyboard is no new press.
    app.Backend().Inject({qe::InputEvent::Type::KeyDown, KeyCode::A, true, {}, {}});
    app.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    // A repeat is visible only through this query; GetKeyDown stays false while the key is held.
    EXPECT_TRUE(Input::GetKeyDownOrRepeat(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    app.KeyUp(KeyCode::A);
    app.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::AnyKey());
    app.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));

    // Down and up within one frame still counts as a press.
    app.KeyDown(KeyCode::Space);
    app.KeyUp(KeyCode::Space);
    app.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // GetKey tells the state after all events of the frame, and the release came last.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(InputFrames, MousePositionAxesWheelAndText) {
    qmtest::HeadlessApp app;  // 720 lines high
    app.MoveMouse({100, 200});
    // This frame fixes the starting point, so the next move is measured as 30 pixels right and 20
    // up.
    app.Frames(1);
    app.MoveMouse({130, 180});
    app.Backend().InjectMouseButton(1, true);
    app.Backend().InjectWheel({0, 2});
    app.Backend().InjectText("hé");
    app.Frames(1);
    EXPECT_EQ(Input::MousePosition(), (qe::Vec2{130, 180}));
    // Counted from the bottom edge: 720 - 180 = 540.
    EXPECT_EQ(Input::MousePositionBottomLeft(), (qe::Vec2{130, 540}));
    // The axes report a tenth of the pixels moved: 30 becomes 3, and the 20 pixels upwards become
    // 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 2);  // up is positive
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // A mouse button can be read by its number or as a key code, with the same state behind both.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_EQ(Input::MouseWheel(), (qe::Vec2{0, 2}));
    EXPECT_EQ(Input::TextEntered(), "hé");
    app.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::MouseWheel(), (qe::Vec2{0, 0}));
    EXPECT_EQ(Input::TextEntered(), "");
    // No release was injected, so the button is still held although the one-frame values are back
    // to zero.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::ScreenSize(), (qe::Vec2i{1280, 720}));
}

TEST(InputFrames, TextEntryCapturesTheKeyboard) {
    qmtest::HeadlessApp app;
    EXPECT_FALSE(Input::KeyboardCaptured());
    Input::StartTextInput();
    EXPECT_TRUE(Input::KeyboardCaptured());
    // Starting and stopping text entry must also reach the backend, not just change the flag that
    // Input keeps.
    EXPECT_TRUE(app.Backend().TextInputOn());
    Input::StopTextInput();
    EXPECT_FALSE(Input::KeyboardCaptured());
    EXPECT_FALSE(app.Backend().TextInputOn());
}
