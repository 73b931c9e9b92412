/*
 * Runs a callback on behalf of a widget and turns anything it throws into one log line and a false
 * result. The line joins the messages of nested exceptions, outermost first.
 */
#include "engine/ui/Event.h"

#include <exception>

#include "engine/Log.h"

namespace qe::ui {
namespace {

// "outer: inner: innermost" for errors wrapped with std::throw_with_nested.
std::string Describe(const std::exception& e) {
    std::string text = e.what();
    try {
        // Does nothing when e carries no nested exception, which ends the recursion.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += ": " + Describe(inner);
    } catch (...) {
        text += ": unknown error";
    }
    return text;
}

}  // namespace

bool Guarded(const std::string& what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Error in " + what + ": " + Describe(e));
    } catch (...) {
        Log::Error("Error in " + what + ": unknown error");
    }
    return false;
}

}  // namespace qe::ui
