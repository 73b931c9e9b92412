#pragma once
// Errors the engine's file services raise; the game catches them at its boundaries and reports them.
#include <stdexcept>
#include <string>

namespace qe {

// A save file that is missing, corrupt, lacks the key asked for, or could not be written.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A malformed INI text; what() reads "file:line: reason".
struct IniError : std::runtime_error {
    IniError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), file(file), line(line),
          reason(reason) {}
    std::string file;
    int line;
    std::string reason;
};

}  // namespace qe
