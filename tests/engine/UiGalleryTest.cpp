/*
 * Draws two pictures through a real App on an offscreen video driver. The first shows a window and
 * a side panel filled with widgets, the second the mods scene reading a temporary data folder. The
 * checks are loose, a saved file and a minimum of drawn texts, since the look is left to the eye.
 * The app, the environment variables and the prefs belong to the whole process, so the order of
 * set-up and clean-up matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/App.h"
#include "engine/ModHost.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/ModsScene.h"
#include "engine/ui/Widgets.h"
#include "support/OffscreenApp.h"
#include "support/PictureDir.h"

namespace {

using namespace qe::ui;
using qe::SceneObject;

// Every widget once, drawn offscreen with the real fonts into $QM_TEST_PICTURES (ui-gallery.png), so
// the look can be judged by eye; the test itself only checks that a picture came out.
TEST(UiGallery, DrawsEveryWidgetOffscreen) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the video driver's own allocations read as leaks";
#endif
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    qe::App* started = qmtest::StartOffscreenApp(960, 600);
    // A machine that cannot draw offscreen skips the test instead of failing it.
    if (!started) GTEST_SKIP() << "no offscreen video driver";
    qe::App& app = *started;
    qmtest::PictureDir pictures;
    SceneObject& root = app.Root();
    Canvas& canvas = MakeCanvas(root, "UICanvas", 1.5f);
    MakeBackdrop(canvas.Object());

    Image& frame = MakeWindowFrame(canvas.Object(), "Window", RectSpec::At({0, 0}, {0, 0}, {12, 12}, {300, 370}));
    MakeTitle(frame.Object(), "Options of the realm", RectSpec::TopStretch(32));
    RectSpec body = RectSpec::Fill();
    // The size of a stretched rectangle is a difference from its parent, so negative numbers inset
    // it: 300 - 16 = 284 wide and 370 - 48 = 322 high. The shift down leaves room for the 32-unit
    // title.
    body.size = {-16, -48};
    body.position = {0, 12};
    SceneObject& col = MakeStack(frame.Object(), "Content", body, false);
    MakeHeaderLabel(col, "Game");
    Text& label = MakeLabel(col, "Each round every town grows by its food surplus; a full granary feeds the army.",
                            RectSpec::TopStretch(48));
    label.valign = VAlign::Top;
    MakeTextButton(col, "New game");
    MakeTextButton(col, "Load (not available)").interactable = false;
    MakeCheckbox(col, "Show fog of war").SetIsOnWithoutNotify(true);
    MakeCheckbox(col, "Fast battles");
    MakeInput(col, "Name of your kingdom");
    InputField& named = MakeInput(col, "Leader");
    // The first letter lies outside ASCII, so the picture also shows how the fonts handle such
    // text.
    named.SetValueWithoutNotify("Ælfrida the Bold");
    Slider& s = MakeSlider(col, 0, 100);
    s.SetValueWithoutNotify(65);

    Image& side = MakePanel(canvas.Object(), "Side", RectSpec::At({0, 0}, {0, 0}, {330, 12}, {260, 250}));
    SceneObject& col2 = MakeStack(side.Object(), "Content", RectSpec::Fill(), false);
    col2.GetComponent<RectTransform>()->spec.size = {-16, -16};
    MakeImageLabel(col2, "Gold: 1200", nullptr);
    MakeTextButton(col2, "Another button");
    Text& white = MakeLabel(col2, "An on-map line in white", RectSpec::TopStretch(20));
    white.color = style::White;
    Text& magenta = MakeLabel(col2, "An on-map line in magenta", RectSpec::TopStretch(20));
    magenta.color = style::Magenta;
    ScrollArea& list = MakeScrollView(col2, "List", RectSpec::TopStretch(80));
    list.Object().AddComponent<Image>().SetSkin(style::SkinPanel, Flat::Field);
    // Six entries of 32 units make 192 in a view 80 high, so the picture shows a list that is cut
    // off.
    for (int i = 1; i <= 6; ++i) MakeTextButton(*list.Content(), "Scrolled entry " + std::to_string(i));
    Dropdown& d = MakeDropdown(col2);
    d.SetOptions({"Small map", "Medium map", "Large map", "Huge map"});
    d.SetValueWithoutNotify(1);

    // One frame places the widgets before the dropdown opens and the field takes the focus; the
    // second draws them in that state for the screenshot.
    app.Frame();
    d.Open();
    named.Focus();
    app.Frame();
    std::filesystem::path out = pictures / "ui-gallery.png";
    ASSERT_TRUE(app.SaveScreenshot(out.string()));
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
    EXPECT_GT(app.GetBackend().LastFrameStats().texts, 10);

    // The mods scene, with two mods installed in a temporary data folder.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-gallery-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of tmpl and not
    // a constant string.
    std::filesystem::path dir = ::mkdtemp(tmpl.data());
    // Keeps the user's own settings and mods out of the test. Prefs are reloaded afterwards
    // because values may already have been read from the old place.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) setenv(var, dir.c_str(), 1);
    qe::Prefs::Reload();
    for (const char* name : {"Northern Kingdoms", "more-rivers"})
        std::filesystem::create_directories(qe::Paths::ModsDir() / name);
    // Only one of the two mods is switched on, so the picture shows both states.
    qe::ModHost::SetEnabled("more-rivers", true);
    app.RegisterScene(3, BuildModsScene);
    // Loads the scene at once, so the single frame after it already draws the mods.
    app.LoadSceneNow(3);
    app.Frame();
    std::filesystem::path mods = pictures / "ui-mods-scene.png";
    EXPECT_TRUE(app.SaveScreenshot(mods.string()));
    // The app goes before the folder it was using. The last Reload then drops the values read
    // while the folder was there, so they do not reach later tests.
    qe::App::Reset();
    std::filesystem::remove_all(dir);
    qe::Prefs::Reload();
}

}  // namespace
