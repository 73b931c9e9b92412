#pragma once
// The error window: an error that escapes from something the player started is shown to the player,
// then raised again wrapped as "Exception Handler" so that the log records it.
#include <exception>
#include <functional>
#include <string>

namespace UI {
class PanelBuilder;
}

namespace Tools {

// What the error window shows.
struct ErrorReport {
    std::string title = "A error happened";
    std::string kind;  // the full name of the error's type
    std::string message;
    std::string firstStackLine;
    std::string note;         // where the error was written
    bool resetRound = false;  // a game is running: offer "Reset round"

    // The four labels and, in a game, the button "Reset round".
    void FillPanel(UI::PanelBuilder& panel) const;
};

class ExceptionHelper {
  public:
    // Shows the error, then throws ExceptionHandlerError("Exception Handler") carrying it as nested.
    [[noreturn]] static void ShowException(std::exception_ptr error);
    static ErrorReport Compose(const std::exception& e);

    // The UI replaces this to draw the window; the default writes the report to the log.
    using WindowHook = std::function<void(const ErrorReport&)>;
    static void SetWindowHook(WindowHook hook);
};

}  // namespace Tools
