// Menus built from game-button records: categories, requirements, "showaction", the menu pages and
// the guarded call; the start-up's version line and "Good to know".
#include "UiFixture.h"
#include "engine/Prefs.h"
#include "engine/ui/Layout.h"
#include "library/Option.h"
#include "ui/buttons/GameButton.h"
#include "ui/start/KAudio.h"
#include "ui/windows/IMapUI.h"

namespace {

using uitest::ButtonTexts;
using uitest::OpenWindows;

// Each test starts on the title menu with its windows closed. The menu pointer belongs to the
// scene loaded in SetUp; a test that loads the scene again has to look the panel up anew before
// using it.
struct MenuTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::GameScenes()};
    qe::ui::UiDriver driver{&app.Backend()};
    qe::SceneObject* menu = nullptr;

    void SetUp() override {
        ASSERT_TRUE(uitest::RunToMenu(app));
        menu = qe::App::Get().Find("MenuPanel");
        ASSERT_NE(menu, nullptr);
        // The greeting of a first start lies over the menu: noted, then closed.
        greeted = OpenWindows();
        while (UI::WindowsMgmt::self->CloseNewest()) {
        }
        app.Frames(1);
    }
    std::vector<std::string> greeted;
    // Returns the live record, so a change takes effect at the next Rebuild; buttons already built
    // stay as they are.
    Libraries::BaseData& Record(const std::string& id) { return (*Libraries::L::b->gameButtons)[id]; }
    void Option(const std::string& id, const std::string& v) { (*Libraries::LSys::tem->options)[id].SetValue(v); }
    // The old buttons go first, as BuildMenu adds to the panel it is given. Passing true builds
    // the labelled menu form, in contrast to the icon row of the hover test.
    void Rebuild(const std::string& category) {
        menu->DestroyChildren();
        UI::GameButtonMgmt::BuildMenu(nullptr, category, nullptr, true, *menu);
    }
};

// The order counts too, since the tests compare the whole list.
const std::vector<std::string> kTitle{"Endless game", "Campaigns", "Load", "Options", "Lexicon (F1)", "More", "Exit"};

TEST_F(MenuTest, StartUpShowsVersionMenuAndGoodToKnowOnce) {
    EXPECT_EQ(ButtonTexts(*menu), kTitle);  // "update" needs a known update
    auto* version = qe::App::Get().Find("Version")->GetComponent<qe::ui::Text>();
    EXPECT_EQ(version->Value(), "Quellmark V" + std::string(QM_VERSION) + "-linux - Quellmark");
    auto* warning = qe::App::Get().Find("Warning")->GetComponent<qe::ui::Text>();
    EXPECT_NE(warning->Value().find("early version of Quellmark.\nThings"), std::string::npos);
    EXPECT_EQ(greeted, (std::vector<std::string>{"Good to know"}));
    // The start itself stores the version. That is why the second start below finds its own
    // version and stays silent.
    EXPECT_EQ(qe::Prefs::GetString("lastVersion"), QM_VERSION);
    EXPECT_TRUE(app.Logged("Start main menu V" + std::string(QM_VERSION) + "-linux", qe::LogLevel::Info));
    EXPECT_EQ(qe::Prefs::GetString("centermouse", "unset"), "unset");  // a desktop changes no option
    EXPECT_TRUE(app.Played("Music/title"));

    // The same version again: no greeting.
    qe::App::Get().LoadScene(0);
    app.Frames(1);
    ASSERT_TRUE(uitest::RunToMenu(app));
    EXPECT_TRUE(OpenWindows().empty());
    // An older version stored: greeted again, and the version is stored.
    qe::Prefs::SetString("lastVersion", "0.0.1");
    qe::App::Get().LoadScene(0);
    app.Frames(1);
    ASSERT_TRUE(uitest::RunToMenu(app));
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Good to know"}));
}

// Each click replaces the menu that holds the clicked button, so the button goes away during its
// own call. The two frames at the end give late errors from removed buttons time to appear in the
// log.
TEST_F(MenuTest, MoreAndBackReplaceEachOtherFromTheirOwnButtons) {
    ASSERT_TRUE(driver.Click("More")) << ::testing::PrintToString(driver.Texts());
    EXPECT_EQ(ButtonTexts(*menu), (std::vector<std::string>{"Mods", "Back"}));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Back"));
    EXPECT_EQ(ButtonTexts(*menu), kTitle);
    app.Frames(2);
    EXPECT_TRUE(app.Errors().empty()) << ::testing::PrintToString(app.Errors());
}

TEST_F(MenuTest, RequirementsFilterUnlessShowActionAndCallsTestAgain) {
    // With this option a button appears even if its requirements fail: "Update" now stands between
    // "Mods" and "Back", where the usual list has two entries.
    Option("showaction", "true");
    Rebuild("more");
    EXPECT_EQ(ButtonTexts(*menu), (std::vector<std::string>{"Mods", "Update", "Back"}));
    // Forgets the sounds heard so far, so the effects compared below come from this click alone.
    app.Backend().ClearPlayed();
    ASSERT_TRUE(driver.Click("Update"));
    // Being shown is not being allowed: the call tests the requirements again and answers with a
    // window that names the unmet one.
    EXPECT_EQ(OpenWindows().back(), "Update");
    EXPECT_TRUE(driver.Find("Only show, if an update available"));
    // The buzzer is what is heard: the button's closing click gives way to it.
    EXPECT_EQ(uitest::Effects(app), (std::vector<std::string>{"Sound/click", "Sound/buzzer"}));

    // Hidden records never show, also with showaction.
    Record("mod").Hidden = true;
    Rebuild("more");
    EXPECT_EQ(ButtonTexts(*menu), (std::vector<std::string>{"Update", "Back"}));
    // An empty category builds nothing.
    Rebuild("nothing here");
    EXPECT_TRUE(ButtonTexts(*menu).empty());
}

TEST_F(MenuTest, ARecordWithoutRunClassIsLeftOutWithItsId) {
    // The new record has an id for which no run class exists. One such record must not spoil the
    // menu: the other buttons are still built and the log names the id.
    auto& ghost = Libraries::L::b->gameButtons->GetOrCreate("ghostButton");
    ghost.category = "title";
    Rebuild("title");
    EXPECT_EQ(ButtonTexts(*menu), kTitle);
    EXPECT_TRUE(app.Logged("gamebutton ghostButton: BaseGameButtonRun ghostButton is missing.", qe::LogLevel::Error));
}

TEST_F(MenuTest, IconButtonsWriteTheirLabelToTheHoverTarget) {
    // Stands in for the map's message line and keeps every text in order. Errors get a "!" in
    // front, so an error could not pass for a plain hover label in the comparison.
    struct Bar : UI::IMapUI {
        std::vector<std::string> lines;
        void ShowPanelMessage(const std::string& t) override { lines.push_back(t); }
        void ShowPanelMessageError(const std::string& t) override { lines.push_back("!" + t); }
    } bar;
    qe::SceneObject& row = qe::ui::NewChild(*qe::App::Get().Find("UICanvas"), "Row",
                                            qe::ui::RectSpec::At({0, 0}, {0, 0}, {0, 0}, {400, 40}));
    row.AddComponent<qe::ui::HorizontalStack>();
    menu->DestroyChildren();
    UI::GameButtonMgmt::BuildMenu(nullptr, "bottom", &bar, false, row);
    ASSERT_EQ(qe::ui::ChildrenOf(row).size(), 4u);
    app.Frames(1);
    driver.MoveTo(driver.CenterOf(*qe::ui::ChildrenOf(row)[0]));
    app.Frames(1);
    // Leaving the button sends an empty text, which clears the label. Hence two lines are expected
    // for one visit.
    driver.MoveTo({1200, 700});
    app.Frames(1);
    EXPECT_EQ(bar.lines, (std::vector<std::string>{"Next unit (N)", ""}));
}

TEST_F(MenuTest, ErrorInARunShowsTheErrorWindowAndTheMenuGoesOn) {
    // Needed to get these buttons at all: without a running game their requirements fail on the
    // title screen.
    Option("showaction", "true");
    Rebuild("bottom");  // runs that need a running game
    ASSERT_TRUE(driver.Click("Next unit (N)"));
    EXPECT_EQ(OpenWindows().back(), "Next unit");
    // The error window gets its frame, then closing it by a click shows that the interface still
    // answers after the failed run.
    app.Frames(1);
    EXPECT_TRUE(driver.Click("Close"));
}

}  // namespace
