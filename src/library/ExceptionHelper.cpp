/*
 * Turns an escaped exception into a report, hands it to whatever is installed in the Window seam
 * and throws it on, wrapped. ShowException drives this: Compose gathers kind, message and place,
 * and FillPanel lays a report out on a panel. GameContext decides whether a round reset is
 * offered.
 */
#include "library/ExceptionHelper.h"

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/PanelBuilder.h"

namespace Tools {

void ExceptionHelper::LogReport(const ErrorReport& r) { qe::Log::Error(r.title + ": " + r.kind + ": " + r.message); }

qe::Seam<void(const ErrorReport&)>& ExceptionHelper::Window() {
    // Created on the first call and shared afterwards, so installing and showing use the same
    // seam.
    static qe::Seam<void(const ErrorReport&)> seam("Tools::ExceptionHelper::Window");
    return seam;
}

void ErrorReport::FillPanel(UI::PanelBuilder& panel) const {
    panel.AddLabel(kind);
    panel.AddLabel(message);
    panel.AddLabel(firstStackLine);
    panel.AddLabel(note);
    if (resetRound)
        panel.AddButton(
            "Reset round", [] { Libraries::GameContext::Get().ResetRound(); }, "click");
}

ErrorReport ExceptionHelper::Compose(const std::exception& e) {
    ErrorReport r;
    r.kind = ErrorKind(e);
    r.message = e.what();
    // Only a GameError knows where it was raised; for other exceptions the line stays empty.
    if (auto* g = dynamic_cast<const GameError*>(&e)) r.firstStackLine = g->Where();
    // The game sends nothing; the player can find the error in the log file.
    r.note = "The error was written to " + qe::Log::FilePath().string() + ".";
    r.resetRound = Libraries::GameContext::Get().IsGameRunning();
    return r;
}

void ExceptionHelper::ShowException(std::exception_ptr error) {
    try {
        // Rethrowing is the way to get at the object behind an exception_ptr; error must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ErrorReport report = Compose(e);
        try {
            Window()(report);
        } catch (const std::exception& drawError) {
            // A failing window is only logged, so that it does not replace the error being
            // reported.
            qe::Log::Error(std::string("The error window failed: ") + drawError.what());
        }
        // Still inside the handler, so the original error is the one nested. The catch below does
        // not see this throw, as it belongs to the same try.
        std::throw_with_nested(ExceptionHandlerError("Exception Handler"));
    } catch (...) {
        ErrorReport report;
        report.kind = "unknown";
        report.message = "unknown error";
        report.resetRound = Libraries::GameContext::Get().IsGameRunning();
        Window()(report);
        std::throw_with_nested(ExceptionHandlerError("Exception Handler"));
    }
}

}  // namespace Tools
