// The game buttons of the running game through the real scene: each opens its window, and the window's
// buttons do what they say.
#include <gtest/gtest.h>

#include <functional>

#include "library/L.h"
#include "library/LSys.h"
#include "library/Option.h"
#include "map/GameMap.h"
#include "map/MapContext.h"
#include "ui/EndlessFixture.h"
#include "ui/UiFixture.h"
#include "ui/buttons/GameButton.h"
#include "world/LoadSave.h"
#include "world/Player.h"
#include "world/S.h"

namespace {

using Game::S;

// Compares the slot's file name and not its shown title, so "quicksave" matches whatever title the
// save carries.
bool HasSave(const std::string& file) {
    for (auto& info : LoadSave::LoadSaveMgmt::GetAllSaves())
        if (info.file == file) return true;
    return false;
}

}  // namespace

TEST(GameButtonRunsScreen, EachRunsWindowDoesWhatItsButtonsSay) {
    // One row of the table: which button runs, how the exit option stands, which title the window
    // must have, and what is then done inside it. An empty window title means that the window is
    // titled with the button's own name.
    struct Case {
        std::string id;
        bool saveOnExit;
        std::string window;  // the title of the window the button opens
        std::function<void(qmtest::HeadlessApp&, qe::ui::UiDriver&)> use;
    };
    // Makes the step for the two endgame rows. The flag is captured by value because the returned
    // lambda runs long after toTitle has returned. It must agree with the row's saveOnExit: a
    // quicksave has to exist after leaving exactly when the option was on.
    auto toTitle = [](bool saved) {
        return [saved](qmtest::HeadlessApp& app, qe::ui::UiDriver& driver) {
            ASSERT_TRUE(driver.Click("to main menu"));
            EXPECT_TRUE(app.RunUntil([] { return qe::App::Get().SceneIndex() == 0; }, 50));
            EXPECT_EQ(HasSave("quicksave"), saved);
        };
    };
    std::vector<Case> cases{
        {"endgame", false, "", toTitle(false)},
        {"endgame", true, "", toTitle(true)},
        {"moveLevel", false, "Move level",
         [](qmtest::HeadlessApp& app, qe::ui::UiDriver& driver) {
             auto* map = Maps::MapContext::Map();
             ASSERT_GT(map->levels.size(), 1u);
             // Picks a level other than the active one: 0 leads to 1, and 1 or higher leads to 0.
             // The check for at least two levels keeps the index valid.
             int other = map->view.ActiveLevel() == 0 ? 1 : 0;
             ASSERT_TRUE(driver.Click(map->levels[static_cast<size_t>(other)]->name));
             app.Frames(2);
             EXPECT_EQ(map->view.ActiveLevel(), other);
             EXPECT_TRUE(uitest::OpenWindows().empty());
         }},
        {"overlay", false, "",
         [](qmtest::HeadlessApp& app, qe::ui::UiDriver& driver) {
             auto* first = Libraries::L::b->overlays->Values().at(0);
             ASSERT_TRUE(driver.Click(first->Name()));
             app.Frames(2);
             // The choice has to arrive in two places: on the map, which draws it now, and in the
             // acting player's "overlay" feature.
             EXPECT_EQ(Maps::MapContext::Map()->shownOverlay, first->id);
             EXPECT_EQ(S::ActPlayer()->GetFeature("overlay"), first->id);
             EXPECT_TRUE(uitest::OpenWindows().empty());
         }},
        {"mainmenu", false, "Main menu",
         [](qmtest::HeadlessApp& app, qe::ui::UiDriver& driver) {
             // The game's own menu: among others the save and the end of the game.
             for (const char* id : {"save", "endgame"})
                 EXPECT_TRUE(driver.Find((*Libraries::L::b->gameButtons)[id].Name())) << id;
             ASSERT_TRUE(driver.Click((*Libraries::L::b->gameButtons)["save"].Name()));
             app.Frames(2);
             EXPECT_EQ(uitest::OpenWindows().back(), "Save the game");
         }},
    };
    for (auto& c : cases) {
        // A new app for each row, since a row may end on the title scene or with a window still
        // open.
        qmtest::HeadlessApp app(uitest::Endless(false));
        qe::ui::UiDriver driver(&app.Backend());
        ASSERT_TRUE(uitest::RunToGame(app)) << c.id;
        (*Libraries::LSys::tem->options)["saveonexit"].SetValue(c.saveOnExit ? "true" : "false");
        auto& record = (*Libraries::L::b->gameButtons)[c.id];
        UI::GameButton::Call(record, S::ActPlayer());
        app.Frames(2);
        // Stops here when nothing opened, because back() on an empty list is undefined.
        ASSERT_FALSE(uitest::OpenWindows().empty()) << c.id;
        EXPECT_EQ(uitest::OpenWindows().back(), c.window.empty() ? record.Name() : c.window) << c.id;
        c.use(app, driver);
        // An ASSERT that fails inside a row's step leaves just that lambda, so this check of the
        // error log still runs.
        EXPECT_TRUE(app.Errors().empty()) << c.id << ": " << (app.Errors().empty() ? "" : app.Errors()[0]);
    }
}
