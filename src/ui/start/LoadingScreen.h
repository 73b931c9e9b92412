#pragma once
// The loading screen's state: a main line and a second line of progress text. Long operations post
// here and wait for the next frame so the line gets drawn; the UI draws whatever this holds.
#include <string>

#include "engine/Task.h"

namespace UI {

class LoadingScreen {
public:
    // The one the app owns; a scene's loading screen draws this model.
    static LoadingScreen& Shared();

    // Shows the screen, sets the main line, empties the second line, waits one frame.
    qe::Task ShowMessage(std::string text);
    // Sets the second line, waits one frame.
    qe::Task ShowSubMessage(std::string text);
    // Marks loading finished and hides the screen.
    void FinishLoading();

    const std::string& MainLine() const { return mainLine_; }
    const std::string& SubLine() const { return subLine_; }
    bool Visible() const { return visible_; }
    bool Finished() const { return finished_; }
    // Number of posts so far (tests count the frames a reading gives back).
    int Posts() const { return posts_; }

private:
    std::string mainLine_;
    std::string subLine_;
    bool visible_ = false;
    bool finished_ = false;
    int posts_ = 0;
};

}  // namespace UI
