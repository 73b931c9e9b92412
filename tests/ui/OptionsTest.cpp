// The options window and the hooks that apply the system options.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "EndlessFixture.h"
#include "UiFixture.h"
#include "engine/Audio.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Services.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "library/Option.h"
#include "ui/map/InputKey.h"
#include "ui/options/OptionWindow.h"
#include "ui/start/OptionRuns.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowsMgmt.h"

namespace {

using Libraries::LSys;

// Works on the bare interface with the system library loaded, without a title menu or a game.
// Tests that need one of those build their own app instead.
struct OptionsTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::InterfaceScene()};
    qe::ui::UiDriver driver{&app.Backend()};

    void SetUp() override {
        // The options, languages and inputs come from this sequence, so it has to finish before a
        // test touches LSys::tem. LClass is set up after it and supplies the hooks that the
        // options run.
        ASSERT_TRUE(app.RunSequence(LSys::Init(nullptr), nullptr, 3000));
        Libraries::LClass::Init();
    }
    Libraries::Option& Opt(const std::string& id) { return (*LSys::tem->options)[id]; }
    // Searched anew at each call, because tests close and reopen the window and an older pointer
    // would then be stale. The result is null when no options window is open.
    UI::WindowBuilderSplit* Window() { return qe::App::Get().FindComponent<UI::WindowBuilderSplit>(false); }
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (auto& e : Window()->elements) out.push_back(e->title);
        return out;
    }
    bool Shows(const std::string& text) { return driver.Find(text) != nullptr; }
    // In this helper and in Page a fatal assertion leaves just the helper, not the calling test,
    // and such assertions need a function that returns void.
    void Open() {
        UI::OptionHelper::ShowOptionWindow();
        app.Frames(2);
        ASSERT_NE(Window(), nullptr);
    }
    // Clicks the entry's own button instead of searching for its text, as the same word can also
    // stand on the page: "Debug" is both an option and an entry.
    void Page(const std::string& title) {
        for (auto& e : Window()->elements)
            if (e->title == title) {
                ASSERT_TRUE(e->button);
                ASSERT_TRUE(driver.Click(e->button->Object())) << title;
                app.Frames(1);
                return;
            }
        FAIL() << "no entry " << title;
    }
};

TEST_F(OptionsTest, EntriesInOrderKeysAlwaysAndDebugOnlyInDebugMode) {
    Open();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Game", "Audio", "Graphics", "Language", "Network", "Keys"}));
    EXPECT_EQ(Window()->selectedElement->title, "Game");
    EXPECT_FALSE(Window()->selectButton);
    // Switching debug on in the open window adds nothing until it opens again.
    ASSERT_TRUE(driver.Click("Debug"));
    // A switch is stored as the text "True" with a capital letter.
    EXPECT_EQ(qe::Prefs::GetString("debug"), "True");
    EXPECT_EQ(Entries().size(), 6u);
    Window()->CloseWindow();
    app.Frames(1);
    // The entries are collected when the window is built, which is why the new one needs a
    // reopening. It is added behind "Keys", so the other positions do not shift.
    Open();
    EXPECT_EQ(Entries().back(), "Debug");
    Page("Debug");
    EXPECT_TRUE(Shows("Log console"));
}

TEST_F(OptionsTest, ACategoryPageListsEveryOptionNamingItWhoseRequirementsPass) {
    // The category is a list separated by semicolons, so one option can stand on several pages.
    // Here "night" has to appear on both.
    Opt("night").category = "graphics;audio";
    // A requirement that does not pass takes the option off its page, although its category still
    // names that page.
    Opt("fullscreen").req.Add("disabled", "");
    Open();
    Page("Audio");
    EXPECT_TRUE(Shows("Night colours"));
    EXPECT_TRUE(Shows("Music volume"));
    EXPECT_FALSE(Shows("Centre on click"));
    Page("Graphics");
    EXPECT_TRUE(Shows("Night colours"));
    EXPECT_TRUE(Shows("Interface size"));
    EXPECT_FALSE(Shows("Full screen"));
}

TEST_F(OptionsTest, WidgetsStoreAtOnceAndRunTheHook) {
    Open();
    Page("Audio");
    // Found in the order of the page, so index 0 is the music and index 1 the sound. The count is
    // checked first because the indices below rely on it.
    auto sliders = qe::App::Get().Root().GetComponentsInChildren<qe::ui::Slider>();
    ASSERT_EQ(sliders.size(), 2u);  // music, then sound
    // One slider is dragged and the other set directly; both ways must store the value and apply
    // it. The text is a percentage: "20" becomes a volume of 0.2 and "30" becomes 0.3.
    driver.DragTo(*sliders[0], 20);
    EXPECT_EQ(qe::Prefs::GetString("audioMusic"), "20");
    EXPECT_FLOAT_EQ(qe::Audio::MusicVolume(), 0.2f);
    sliders[1]->SetValue(30);
    EXPECT_EQ(qe::Prefs::GetString("audioSound"), "30");
    EXPECT_FLOAT_EQ(qe::Audio::EffectsVolume(), 0.3f);
    // The stored values outlive the window: they are read again when the page is built.
    Window()->CloseWindow();
    app.Frames(1);
    Open();
    Page("Audio");
    EXPECT_EQ(qe::App::Get().Root().GetComponentsInChildren<qe::ui::Slider>()[0]->Value(), 20);
    Page("Graphics");
    ASSERT_TRUE(driver.Click("Full screen"));
    EXPECT_TRUE(qe::Services::IsFullscreen());
    // The second click checks the way back and also leaves the static full-screen state off.
    ASSERT_TRUE(driver.Click("Full screen"));
    EXPECT_FALSE(qe::Services::IsFullscreen());
}

TEST_F(OptionsTest, LanguagePageStoresTheChoiceAndRebuildsOnlyThePage) {
    auto& languages = *LSys::tem->languages;
    languages["english"].Hidden = true;  // a hidden language still has its button
    Open();
    Page("Language");
    EXPECT_TRUE(Shows("Language of the system"));
    ASSERT_TRUE(driver.Click("English"));
    EXPECT_EQ(qe::Prefs::GetString("language"), "english");
    // The page is built again within this frame while the window stays open. The selected entry
    // must survive that, or the player would be thrown back to "Game".
    app.Frames(1);
    EXPECT_EQ(Window()->selectedElement->title, "Language");
    EXPECT_TRUE(Shows("English"));
    ASSERT_TRUE(driver.Click("Language of the system"));
    // Following the system is stored as a value of its own, not as the language the system has at
    // the moment.
    EXPECT_EQ(qe::Prefs::GetString("language"), "langSystem");
}

TEST_F(OptionsTest, NetworkPageShowsOnlyItsOptionsAndCloseClosesTheWindow) {
    Open();
    Page("Network");
    // Nothing is sent, so no box claims to send anything.
    auto toggles = qe::App::Get().Root().GetComponentsInChildren<qe::ui::Toggle>();
    // Exactly one switch also guards the index used next.
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_TRUE(toggles[0]->interactable);
    EXPECT_FALSE(Shows("Send diagnostics"));
    EXPECT_TRUE(Shows("Look for updates"));
    ASSERT_TRUE(driver.Click("Close"));
    app.Frames(1);
    EXPECT_EQ(qe::App::Get().FindComponent<UI::WindowBuilderSplit>(false), nullptr);
}

// Runs outside the fixture because it needs the title menu, and it goes the player's whole way:
// menu, window, keys page, key window.
TEST(OptionsWindow, TheTitleMenuOpensItAndItsKeysPageChangesAKey) {
    qmtest::HeadlessApp app(uitest::GameScenes());
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(uitest::RunToMenu(app));
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    ASSERT_TRUE(driver.Click("Options"));
    app.Frames(2);
    auto* w = qe::App::Get().FindComponent<UI::WindowBuilderSplit>(false);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->elements.size(), 6u);
    // Index 5 is "Keys", the last of six entries while debug is off. The check of the count above
    // keeps this index valid.
    ASSERT_TRUE(driver.Click(w->elements[5]->button->Object()));
    app.Frames(1);
    EXPECT_TRUE(driver.Find("General"));
    // An action's binding shows the action's own icon.
    auto& found = (*LSys::tem->inputs)["foundTown"];
    // The input gets its activeButton when the keys page is built, so the page has to be open
    // before this point. The action with the same id supplies the picture to compare with.
    ASSERT_TRUE(found.activeButton);
    auto* image = found.activeButton->Object().Find("Image")->GetComponent<qe::ui::Image>();
    EXPECT_EQ(image->Sprite().sprite, UI::SpriteHelper::Load((*Libraries::L::b->actions)["foundTown"].Sprite()));
    auto& key = (*LSys::tem->inputs)["nextround"];
    ASSERT_TRUE(driver.Click(key.Name()));
    app.Frames(1);
    ASSERT_TRUE(driver.Find("Press any new key"));
    // The press goes to the waiting key window; nothing is confirmed until the offered button is
    // clicked.
    app.PressKey(qe::KeyCode::K);
    ASSERT_TRUE(driver.Click("Set new key to K"));
    app.Frames(1);
    EXPECT_EQ(qe::Prefs::GetString("input.nextround"), "K");
    // The key page's button shows the new key at once.
    EXPECT_TRUE(driver.Find(key.Name()));
    // Name() contains the bound key. Without this check the search above could also succeed with
    // an old name on an old button.
    EXPECT_NE(key.Name().find("K"), std::string::npos);
}

TEST(OptionsWindow, TheGameMenuOpensIt) {
    qmtest::HeadlessApp app(uitest::Endless(false));
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(uitest::RunToGame(app));
    app.Frames(2);
    qe::SceneObject* menu = nullptr;
    // Looks for the top button by the record's translated name and hands its object back through
    // the last argument; the assertion below catches the case that it was not found.
    uitest::TopLabels(app, driver, (*Libraries::L::b->gameButtons)["mainmenu"].Name(), &menu);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(driver.Click(*menu));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Options"));
    app.Frames(2);
    auto* w = qe::App::Get().FindComponent<UI::WindowBuilderSplit>(false);
    ASSERT_NE(w, nullptr);
    // The same six entries as from the title: a running game neither adds a page nor takes one
    // away.
    EXPECT_EQ(w->elements.size(), 6u);
}

// --- hooks ---

TEST_F(OptionsTest, UiScaleIsChosenOnceByTheScreenThenRead) {
    struct Case {
        int width;
        float dpi;
        const char* stored;
    };
    // The large size is chosen from a width of 1920 on, or with a dpi above 160. So 1920 at 96
    // gives "20" by its width, 1919 at 160 just misses both and gives "10", and 1280 at 161 gives
    // "20" by its dpi.
    for (const Case& c : {Case{1920, 96, "20"}, Case{1919, 160, "10"}, Case{1280, 161, "20"}}) {
        app.Backend().SetDpi(c.dpi);
        app.Backend().SetScreenSize({c.width, 1080});
        // The choice is made only while nothing is stored. Without the deletion the second case
        // would read back the "20" of the first.
        qe::Prefs::DeleteKey("uiScale");
        UI::OptionUiScale().Run();
        EXPECT_EQ(qe::Prefs::GetString("uiScale"), c.stored) << c.width << " " << c.dpi;
    }
    auto* canvas = qe::App::Get().Find("UICanvas")->GetComponent<qe::ui::Canvas>();
    // The stored number counts tenths, so "15" means a scale of 1.5.
    Opt("uiScale").SetValue("15");
    EXPECT_FLOAT_EQ(canvas->Scale(), 1.5f);
}

TEST_F(OptionsTest, AtTheLargestSizeTheOptionsWindowStaysOnTheScreen) {
    // This asks for a scale of 4, which would leave a 1280 by 720 screen just 320 by 180 units for
    // the window. The wish is stored unchanged, whatever scale is used in the end.
    Opt("uiScale").SetValue("40");
    EXPECT_EQ(qe::Prefs::GetString("uiScale"), "40");
    auto* canvas = qe::App::Get().Find("UICanvas")->GetComponent<qe::ui::Canvas>();
    Open();
    app.Frames(1);
    qe::SceneObject* frame = qe::ui::ChildrenOf(Window()->Object()).at(0);
    // The frame's rectangle is in canvas units, so it is multiplied by the scale to compare it
    // with pixels. The extra half pixel in the limits allows for rounding.
    auto r = frame->GetComponent<qe::ui::RectTransform>()->rect.Scaled(canvas->Scale());
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, 1280.5f);
    EXPECT_LE(r.y + r.h, 720.5f);
    // Falling back to 1 would also fit the screen, but then the largest size would not enlarge
    // anything.
    EXPECT_GT(canvas->Scale(), 1);
}

TEST_F(OptionsTest, AScaleOfZeroOrBelowWarnsAndUsesOne) {
    auto* canvas = qe::App::Get().Find("UICanvas")->GetComponent<qe::ui::Canvas>();
    for (const char* bad : {"0", "-5", "abc"}) {
        qe::Prefs::SetString("uiScale", bad);
        // Starts from 3, so that the 1 expected below has to come from the run and can not be a
        // leftover.
        canvas->SetScale(3);
        UI::OptionUiScale().Run();
        EXPECT_FLOAT_EQ(canvas->Scale(), 1) << bad;
        EXPECT_EQ(qe::Prefs::GetString("uiScale"), bad);
    }
    EXPECT_TRUE(app.Logged("ScaleFactor 0 has the wrong value."));
    // The warning names the scale after the division by ten: "-5" is reported as -0.5.
    EXPECT_TRUE(app.Logged("ScaleFactor -0.5 has the wrong value."));
}

TEST_F(OptionsTest, TheLogConsoleShowsOnlyWithDebugAndShowLog) {
    // A console that does not exist counts as not shown, just like an inactive one.
    auto shown = [] {
        auto* c = qe::App::Get().Root().GetComponentInChildren<qe::ui::LogConsole>(true);
        return c && c->Object().ActiveSelf();
    };
    Opt("showLog").SetValue("True");
    EXPECT_FALSE(shown());
    Opt("debug").SetValue("True");
    EXPECT_FALSE(shown());  // only the "showLog" hook shows it
    // The value is the same as before, yet setting it runs the hook again. This time debug is on,
    // so the console appears.
    Opt("showLog").SetValue("True");
    EXPECT_TRUE(shown());
    // The console covers the top of the screen but takes no clicks from the windows there.
    app.Frames(1);
    // Nothing under the pointer is fine as well, so null is tested before the component is asked
    // for.
    qe::SceneObject* hit = qe::ui::UiSystem::Get().HitTest({20, 20});
    EXPECT_TRUE(!hit || !hit->GetComponent<qe::ui::LogConsole>());
    Opt("debug").SetValue("False");
    // The start hooks read the stored options again: "showLog" is still "True", but with debug off
    // the console has to go.
    Libraries::OptionHelper::RunStartOptions();
    EXPECT_FALSE(shown());
}

}  // namespace

// Stored by hand or by another version beyond its range, a volume is used at its nearest end.
TEST_F(OptionsTest, VolumesOutsideTheirRangeAreHeldToIt) {
    struct Case {
        const char* stored;
        float volume;
    };
    // The percentage is cut to 0 to 100 when used: 250 gives 1, -30 gives 0, and 40 lies inside
    // and gives 0.4.
    for (auto c : {Case{"250", 1.0f}, Case{"-30", 0.0f}, Case{"40", 0.4f}}) {
        // Written past the option, as a value from outside would be; the hook does not run until
        // it is called below.
        qe::Prefs::SetString("audioMusic", c.stored);
        qe::Prefs::SetString("audioSound", c.stored);
        // One hook applies both volumes: the sound value is checked too, although "audioSound" is
        // never run here.
        Libraries::LClass::s->OptionRun("audioMusic")->Run();
        EXPECT_FLOAT_EQ(qe::Audio::MusicVolume(), c.volume) << c.stored;
        EXPECT_FLOAT_EQ(qe::Audio::EffectsVolume(), c.volume) << c.stored;
        EXPECT_EQ(qe::Prefs::GetString("audioMusic"), c.stored);  // the stored text is kept
    }
}

// The settings folder can not be written: the player is told once, not at every change.
TEST_F(OptionsTest, AFailedWriteOfTheSettingsIsShownOnce) {
    namespace fs = std::filesystem;
    fs::path dir = qe::Paths::ConfigDir();
    fs::path aside = dir;
    aside += ".aside";
    // The folder makes way for a plain file of the same name, so no settings file can be created
    // below that path. It is renamed, not deleted, because its contents are needed again at the
    // end.
    fs::rename(dir, aside);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // first change.
    std::ofstream(dir) << "in the way";
    auto told = [] {
        auto open = uitest::OpenWindows();
        return std::count(open.begin(), open.end(), "Can not save the settings");
    };
    // Each change tries to save and fails, three times in all, but one window has to be enough.
    for (const char* v : {"20", "30", "40"}) {
        Opt("audioMusic").SetValue(v);
        app.Frames(1);
    }
    EXPECT_EQ(told(), 1);
    EXPECT_FLOAT_EQ(qe::Audio::MusicVolume(), 0.4f);  // the change still holds
    // The file must go before the folder can take its name back. The checks above are not fatal,
    // so a failed one still reaches this and later tests find their folder.
    fs::remove(dir);
    fs::rename(aside, dir);
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    // With the folder back and the old message closed, a change saves normally and brings no new
    // window.
    Opt("audioMusic").SetValue("50");
    app.Frames(1);
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(qe::Prefs::GetString("audioMusic"), "50");
}
