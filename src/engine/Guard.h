#pragma once
// The catch at every callback boundary: an exception escaping a button, an Update or a sequence
// step is logged at error level and the game keeps running.
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace qe {

// Runs f; returns false when it threw. `where` names the boundary in the log line.
template <class F> bool Guarded(const char* where, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace qe
