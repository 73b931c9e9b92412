/*
 * Checks where the value of an option is kept and what happens when it is read, set or drawn.
 * System options live in the preferences, game options in the start configuration or in the
 * running game, and player options with the acting player. The tests work on the library globals,
 * which the fixture loads in the order LClass, LSys, L. For the widgets a recording panel keeps
 * the callbacks, and the test calls them by hand as a user would trigger them.
 */
#include <gtest/gtest.h>

#include "FakeGame.h"
#include "LibTestSupport.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/RecordingPanelBuilder.h"

using namespace Libraries;
using testlib::Contains;
using testlib::Warnings;

namespace {

class Options_ : public ::testing::Test {
  protected:
    void SetUp() override {
        qe::Resources::SetRoot(std::filesystem::path(QM_FIXTURES_DIR) / "library" / "basic");
        LClass::Init();
        // Init also takes null for the loading screen; these tests do not look at the progress.
        testlib::Run(LSys::Init(nullptr));
        testlib::Run(L::Init());
        // The basic fixture holds broken index lines that log errors. They are cleared so that a
        // test sees only its own entries.
        qe::Log::ClearEntries();
    }
    void TearDown() override {
        LSys::tem.reset();
        L::b.reset();
        LClass::s.reset();
    }
    // The reference points into the library and is valid only until TearDown resets it.
    Option& Sys(const std::string& id) { return (*LSys::tem->options)[id]; }
    testlib::TempHome home;
};

}  // namespace

TEST_F(Options_, ASystemOptionLivesInThePreferences) {
    Option& debug = Sys("debug");
    EXPECT_EQ(debug.Value(), "false");
    // Value() gives the standard while nothing is stored. Exist() tells that case from a stored
    // value that happens to be the same.
    EXPECT_FALSE(debug.Exist());
    debug.SetValue("True");
    EXPECT_TRUE(debug.Bool());
    EXPECT_TRUE(debug.Exist());
    // The text is stored as it was given, "True", but Same compares without regard to case.
    EXPECT_TRUE(debug.Same("true"));
    qe::Prefs::Reload();  // the value was saved at once
    EXPECT_EQ(debug.Value(), "True");
    debug.SetValue("False");
    EXPECT_FALSE(debug.Bool());
}

TEST_F(Options_, AStoredValueTheTypeCannotHoldReadsAsTheDefault) {
    qe::Prefs::SetString("debug", "maybe");
    qe::Prefs::SetString("uiScale", "big");
    EXPECT_FALSE(Sys("debug").Bool());
    // "big" is no number, so the 10 comes from the option's own default. The stored text causes a
    // warning and no exception.
    EXPECT_EQ(Sys("uiScale").Int(), 10);
    EXPECT_TRUE(Contains(Warnings(), "Option debug holds the value maybe"));
    // A text option has no such limit; asked for a flag it is a format error.
    qe::Prefs::SetString("modFolder", "somewhere");
    EXPECT_EQ(Sys("modFolder").Value(), "somewhere");
    EXPECT_THROW(Sys("modFolder").Bool(), Tools::FormatError);
    // An empty text counts as false, while "somewhere" above could not be read as a flag and
    // threw.
    qe::Prefs::SetString("modFolder", "");
    EXPECT_FALSE(Sys("modFolder").Bool());
}

TEST_F(Options_, SettingTheLanguageRunsItsHook) {
    EXPECT_EQ(LSys::tem->translations->lang, "english");
    Sys("language").SetValue("german");
    EXPECT_EQ(LSys::tem->translations->lang, "german");
    Sys("language").SetValue("klingon");  // no record: the standard language
    EXPECT_EQ(LSys::tem->translations->lang, "german");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    Sys("language").SetValue("langSystem");
    EXPECT_EQ(LSys::tem->translations->lang, "german");
    Sys("modFolder").SetValue("x");  // no hook: nothing else changes
    EXPECT_EQ(LSys::tem->translations->lang, "german");
}

TEST_F(Options_, GameOptionsReadTheSetUpOrTheRunningGame) {
    GameOption& fog = (*L::b->gameOptions)["fog"];
    EXPECT_FALSE(fog.Exist());
    EXPECT_EQ(fog.Value(), "true");
    fog.SetValue("false");
    // With no game running the value goes into the start configuration, not into the preferences.
    EXPECT_EQ(L::b->gameOptions->startConfig.At("fog"), "false");
    EXPECT_EQ(fog.Value(), "false");
    {
        // While this game lives, the option reads the game's features. The "false" in the start
        // configuration is no longer seen, so Value() is back at the standard "true".
        testlib::FakeGame game;
        EXPECT_FALSE(fog.Exist());
        EXPECT_EQ(fog.Value(), "true");
        fog.SetValue("False");
        EXPECT_EQ(game.features.at("fog"), "False");
        EXPECT_FALSE(fog.Bool());
    }
    // The game has ended with its scope, and the start configuration counts again. It still holds
    // its own "false"; the "False" set in the game did not reach it.
    EXPECT_EQ(fog.Value(), "false");
}

TEST_F(Options_, PlayerOptionsAreFeaturesOfTheActingPlayer) {
    PlayerOption& overlay = L::b->playerOptions->GetOrCreate("overlay");
    overlay.standard = "none";
    testlib::FakeGame game;
    // The player has no such feature yet, so the standard is given.
    EXPECT_EQ(overlay.Value(), "none");
    overlay.SetValue("res");
    EXPECT_EQ(overlay.Value(), "res");
    // Exist() has no answer for player options and throws instead of returning false.
    EXPECT_THROW(overlay.Exist(), Tools::NotImplementedError);
}

TEST_F(Options_, EachTypeBuildsItsWidget) {
    UI::RecordingPanelBuilder panel;
    Sys("debug").AddOption(panel);
    Sys("uiScale").AddOption(panel);
    Sys("modFolder").AddOption(panel);
    Sys("language").AddOption(panel);
    // An unknown type is passed over. The six lines expected below all come from the four options
    // before it: one for debug, two for uiScale, one for modFolder and two for language.
    Option& odd = LSys::tem->options->GetOrCreate("odd");
    odd.type = "colour";
    odd.AddOption(panel);
    EXPECT_EQ(panel.Texts(), (std::vector<std::string>{"checkbox:Debug", "header:UiScale", "slider:5..40",
                                                       "input:Enter modFolder...", "header:Language", "dropdown:"}));
    EXPECT_EQ(panel.lines[2].value, 10);
    EXPECT_EQ(panel.lines[5].titles, (std::vector<std::string>{"english", "german"}));

    panel.lines[0].toggle(true);
    EXPECT_EQ(qe::Prefs::GetString("debug"), "True");
    panel.lines[2].slide(25);
    EXPECT_EQ(Sys("uiScale").Int(), 25);
    panel.lines[3].input("/tmp/mods");
    EXPECT_EQ(Sys("modFolder").Value(), "/tmp/mods");
    // A dropdown reports a position, not a text: 1 is the second title, german.
    panel.lines[5].slide(1);
    EXPECT_EQ(Sys("language").Value(), "german");

    Option& broken = LSys::tem->options->GetOrCreate("broken");
    // Here the type is known but what follows it cannot be used. That throws, unlike the unknown
    // type above, which draws nothing.
    broken.type = "scale=5";
    EXPECT_THROW(broken.AddOption(panel), Tools::FormatError);
}

TEST_F(Options_, StartOptionsRunTheirHooksInLibraryOrder) {
    // The fixture's "language" is the only start option with a hook.
    qe::Prefs::SetString("language", "german");
    EXPECT_EQ(LSys::tem->translations->lang, "english");
    OptionHelper::RunStartOptions();
    EXPECT_EQ(LSys::tem->translations->lang, "german");
}
