/*
 * Checks the engine's UI from the start of an app to its scene changes. Each test fills Options
 * first, whose setup callback registers scenes by index, and HeadlessApp then starts in
 * firstScene. A UiDriver on the app's backend finds widgets and sends them clicks and keys, after
 * which the test reads the widgets, the stored flags and the app's own state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Input.h"
#include "engine/ModHost.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/ui/ModsScene.h"
#include "engine/ui/Widgets.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace qe::ui;

// Whole app frames on the headless backend: events go through qe::Input into the widgets.
TEST(UiModsScene, ListsInstalledModsTogglesTheirFlagsAndGoesBack) {
    // Declared before the app because the builder of scene 0 holds a reference to it and runs as
    // late as the click on Back.
    int titleBuilt = 0;
    qmtest::HeadlessApp::Options options;
    options.setup = [&](qe::App& app) {
        // One mod starts off and the other on, so the clicks below cover both directions. Folders
        // and flag must be there before scene 3 is built from them.
        for (const char* name : {"Northern Kingdoms", "more-rivers"})
            fs::create_directories(qe::Paths::ModsDir() / name);
        qe::ModHost::SetEnabled("more-rivers", true);
        app.RegisterScene(0, [&](qe::SceneObject&) { ++titleBuilt; });
        app.RegisterScene(3, BuildModsScene);
    };
    options.firstScene = 3;
    qmtest::HeadlessApp app(options);
    UiDriver driver(&app.Backend());

    qe::SceneObject* north = driver.Find("Northern Kingdoms");
    qe::SceneObject* rivers = driver.Find("more-rivers");
    // Both pointers are dereferenced below, so the test stops here if a mod is not listed.
    ASSERT_TRUE(north && rivers) << ::testing::PrintToString(driver.Texts());
    EXPECT_FALSE(north->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(rivers->GetComponent<Toggle>()->IsOn());

    ASSERT_TRUE(driver.Click(*north));
    ASSERT_TRUE(driver.Click(*rivers));
    EXPECT_TRUE(north->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(rivers->GetComponent<Toggle>()->IsOn());
    qe::Prefs::Reload();  // stored at once
    // Asked of ModHost and not of the toggles: a click that changed only the widget would fail
    // here.
    EXPECT_TRUE(qe::ModHost::IsEnabled("Northern Kingdoms"));
    EXPECT_FALSE(qe::ModHost::IsEnabled("more-rivers"));

    ASSERT_TRUE(driver.Click("Back"));
    app.Frames(1);
    EXPECT_EQ(app.App().SceneIndex(), 0);
    EXPECT_EQ(titleBuilt, 1);
    EXPECT_EQ(driver.Find("Back"), nullptr);
    EXPECT_TRUE(app.Errors().empty()) << ::testing::PrintToString(app.Errors());
}

TEST(UiAppFrames, MouseButtonsTypingAndKeyboardCaptureThroughTheRuntime) {
    qmtest::HeadlessApp::Options options;
    options.setup = [](qe::App& app) {
        app.RegisterScene(0, [](qe::SceneObject& root) {
            Canvas& c = MakeCanvas(root, "UICanvas", 2);
            // The button covers y 10 to 42 and the input 60 to 92, so a click in the middle of one
            // cannot hit the other.
            MakeTextButton(c.Object(), "Notice", RectSpec::At({0, 0}, {0, 0}, {10, 10}, {120, 32}));
            MakeInput(c.Object(), "Town name", RectSpec::At({0, 0}, {0, 0}, {10, 60}, {200, 32}));
        });
    };
    options.firstScene = 0;
    qmtest::HeadlessApp app(options);
    UiDriver driver(&app.Backend());

    std::vector<std::string> clicks;
    qe::SceneObject* notice = driver.Find("Notice");
    ASSERT_NE(notice, nullptr);
    notice->AddComponent<PointerEvents>().onClick.Add([&](PointerButton b) { clicks.push_back(ButtonName(b)); });
    ASSERT_TRUE(driver.Click(*notice, PointerButton::Right));
    ASSERT_TRUE(driver.Click(*notice, PointerButton::Middle));
    ASSERT_TRUE(driver.Click(*notice, PointerButton::Left));
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "middle", "left"}));

    qe::SceneObject* field = driver.Find("Input");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(driver.Click(*field));
    // The capture flag and the backend's text input go on together with the click and off together
    // with Enter.
    EXPECT_TRUE(qe::Input::KeyboardCaptured());
    EXPECT_TRUE(app.Backend().TextInputOn());
    driver.Type("Eisenau");
    driver.Press(EditKey::Backspace);
    EXPECT_EQ(field->GetComponent<InputField>()->Value(), "Eisena");
    driver.Press(EditKey::Enter);
    EXPECT_FALSE(qe::Input::KeyboardCaptured());
    EXPECT_FALSE(app.Backend().TextInputOn());
}

TEST(UiAppFrames, WindowsMadeWhileTheSceneIsBuiltKnowTheRealScreen) {
    Vec2 sizeAtBuild;
    qmtest::HeadlessApp::Options options;
    options.screen = {1920, 1080};
    options.setup = [&](qe::App& app) {
        app.RegisterScene(0, [&](qe::SceneObject& root) { sizeAtBuild = MakeCanvas(root, "UICanvas", 2).Size(); });
    };
    options.firstScene = 0;
    qmtest::HeadlessApp app(options);
    // The canvas size is the screen divided by the 2 given to MakeCanvas: 1920 / 2 = 960 and 1080
    // / 2 = 540.
    EXPECT_FLOAT_EQ(sizeAtBuild.x, 960);
    EXPECT_FLOAT_EQ(sizeAtBuild.y, 540);
}

}  // namespace
