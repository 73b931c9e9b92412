// Whole flows of the title scene on the headless backend: start-up behind the loading screen to the
// menu, leaving by "Exit", and the mods scene and back.
#include <gtest/gtest.h>

#include <set>

#include "engine/App.h"
#include "engine/Prefs.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/start/StartGame.h"

namespace {

// Runs the title scene from a cold start: Game drops the libraries and cached sprites an earlier
// test left, so that loading takes place again, and makes scene 0 the first. It has to run before
// the app is built, since its options carry the scene registration. The menu tests then run frames
// until MenuReady holds, click through the menu by its texts and check the scene index, the errors
// or the quit request.
qmtest::HeadlessApp::Options Game() {
    Libraries::L::b.reset();
    Libraries::LSys::tem.reset();
    UI::SpriteHelper::ClearCacheForTests();
    qmtest::HeadlessApp::Options o;
    o.setup = [](qe::App& app) { UI::RegisterScenes(app); };
    o.firstScene = 0;
    return o;
}

// Looks the component up anew each time, so it is false while there is none or the menu still
// loads.
bool MenuReady() {
    auto* s = qe::App::Get().FindComponent<UI::StartGame>();
    return s && s->Ready();
}

TEST(TitleFlow, LoadingLinesThenTheMenuThenExit) {
    qmtest::HeadlessApp app(Game());
    qe::ui::UiDriver driver(&app.Backend());
    std::vector<std::string> lines;
    std::set<std::string> seen;
    bool shownOnScreen = false;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            auto* load = qe::App::Get().FindComponent<UI::LoadingScreen>();
            if (load && load->Visible()) {
                // insert tells whether the line is new: seen drops repeats, lines keeps the order
                // of first sight.
                if (seen.insert(load->MainLine()).second) lines.push_back(load->MainLine());
                for (auto& t : driver.Texts()) shownOnScreen |= t == load->MainLine();
            }
            return MenuReady();
        },
        2000));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Loading system");
    EXPECT_EQ(lines.back(), "Prepare main menu");
    EXPECT_TRUE(seen.count("Loading game"));
    EXPECT_TRUE(shownOnScreen);

    app.Frames(1);
    EXPECT_FALSE(qe::App::Get().FindComponent<UI::LoadingScreen>()->Visible());
    for (const char* b : {"Endless game", "Campaigns", "Load", "Options", "Lexicon (F1)", "More", "Exit"})
        EXPECT_TRUE(driver.Find(b)) << b;
    ASSERT_TRUE(driver.Click("Close"));  // "Good to know" of the first start lies over the menu
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Exit"));
    app.Frames(1);
    EXPECT_TRUE(qe::App::Get().QuitRequested());
    EXPECT_TRUE(app.Errors().empty()) << ::testing::PrintToString(app.Errors());
}

TEST(TitleFlow, ModsSceneLeadsBackToANewTitleStart) {
    qmtest::HeadlessApp app(Game());
    qe::ui::UiDriver driver(&app.Backend());
    qe::Prefs::SetString("lastVersion", QM_VERSION);  // no greeting over the menu
    ASSERT_TRUE(app.RunUntil(MenuReady, 2000));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("More"));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Mods"));
    ASSERT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() == 3; }, 10));
    app.Frames(1);
    // Forgets the music of the first start, so Played below can be true only for the second.
    app.Backend().ClearPlayed();
    ASSERT_TRUE(driver.Click("Back")) << ::testing::PrintToString(driver.Texts());
    ASSERT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() == 0; }, 10));
    // Being back in scene 0 does not mean the menu is there: it has to get ready once more.
    ASSERT_TRUE(app.RunUntil(MenuReady, 2000));
    app.Frames(1);
    EXPECT_TRUE(driver.Find("Endless game"));
    EXPECT_TRUE(app.Played("Music/title"));  // from its beginning again
    EXPECT_TRUE(app.Errors().empty()) << ::testing::PrintToString(app.Errors());
}

TEST(TitleFlow, TransitSceneLeadsOnToTheGameScene) {
    qmtest::HeadlessApp app(Game());
    int gameBuilt = 0;
    // Puts a mere count in place of building scene 2; it must be registered before LoadScene
    // starts the way there.
    qe::App::Get().RegisterScene(2, [&](qe::SceneObject&) { ++gameBuilt; });
    qe::App::Get().LoadScene(1);
    app.Frames(3);
    EXPECT_EQ(qe::App::Get().SceneIndex(), 2);
    // Exactly one: the scene must not be built again in the frames left.
    EXPECT_EQ(gameBuilt, 1);
}

}  // namespace
