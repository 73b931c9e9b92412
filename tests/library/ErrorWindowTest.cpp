/*
 * Follows an error from the place it is thrown to the error window and on to the caller. The
 * fixture puts a recorder into the ExceptionHelper::Window seam, so each report is drawn into a
 * RecordingPanelBuilder instead of a real window. After showing the report the helper throws
 * ExceptionHandlerError, which reaches the test through Click or ShowException.
 */
#include <gtest/gtest.h>

#include "FakeGame.h"
#include "LibTestSupport.h"
#include "library/Errors.h"
#include "library/ExceptionHelper.h"
#include "library/RecordingPanelBuilder.h"

using namespace Tools;

namespace {

class ErrorWindow_ : public ::testing::Test {
  protected:
    testlib::TempHome home;
    std::vector<UI::RecordingPanelBuilder> windows;
    std::vector<std::string> titles;
    // Declared after the two vectors, so it is destroyed before them and they outlive the lambda
    // that writes to them.
    qe::ScopedSeam<void(const ErrorReport&)> window{ExceptionHelper::Window(), [this](const ErrorReport& r) {
                                                        UI::RecordingPanelBuilder panel;
                                                        r.FillPanel(panel);
                                                        windows.push_back(panel);
                                                        titles.push_back(r.title);
                                                    }};
};

}  // namespace

TEST_F(ErrorWindow_, AButtonsErrorIsShownThenRaisedAgainWrapped) {
    UI::RecordingPanelBuilder panel;
    panel.AddButton("explode", [] { throw InvalidDataError("the data broke"); });
    try {
        panel.Click("Explode");
        FAIL();
    } catch (const ExceptionHandlerError& e) {
        // The outer error has a fixed text; the button's own error travels nested inside it.
        EXPECT_STREQ(e.what(), "Exception Handler");
        try {
            std::rethrow_if_nested(e);
            FAIL();
        } catch (const InvalidDataError& inner) {
            EXPECT_STREQ(inner.what(), "the data broke");
        }
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(titles[0], "A error happened");
    auto lines = windows[0].Texts();
    ASSERT_EQ(lines.size(), 4u);  // no game: no "Reset round"
    EXPECT_EQ(lines[0], "label:Tools.InvalidDataError");
    EXPECT_EQ(lines[1], "label:The data broke");
    EXPECT_NE(lines[2].find("ErrorWindowTest.cpp:"), std::string::npos);
    EXPECT_NE(lines[3].find(qe::Log::FilePath().string()), std::string::npos);
}

TEST_F(ErrorWindow_, InAGameTheWindowOffersToResetTheRound) {
    // Its constructor installs it as the running game, which is what brings the "Reset round"
    // button into the window.
    testlib::FakeGame game;
    try {
        throw std::out_of_range("plain");
    } catch (...) {
        EXPECT_THROW(ExceptionHelper::ShowException(std::current_exception()), ExceptionHandlerError);
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].lines[0].text, "Std::out_of_range");
    // A plain standard exception brings no source position, so the log path stands at index 2
    // here, not at 3 as for InvalidDataError.
    EXPECT_EQ(windows[0].lines[2].text, "The error was written to " + qe::Log::FilePath().string() + ".");
    ASSERT_TRUE(windows[0].Click("Reset round"));
    EXPECT_EQ(game.resets, 1);
}
