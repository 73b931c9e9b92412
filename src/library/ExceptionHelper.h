#pragma once
// The error window: an error that escapes from something the player started is shown to the player,
// then raised again wrapped as "Exception Handler" so that the log records it.
#include <exception>
#include <string>

#include "engine/Seam.h"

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

    // Shows a report: qm::Compose installs LogReport, the ui its window once it builds a scene.
    static qe::Seam<void(const ErrorReport&)>& Window();
    // Writes the report to the log (where there is no window to show it in).
    static void LogReport(const ErrorReport& report);
};

}  // namespace Tools
