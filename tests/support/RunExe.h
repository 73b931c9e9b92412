#pragma once
// Runs the real quellmark executable for a test: no display, no sound card, the per-user
// folders inside a folder of the test's own.
#include <filesystem>
#include <string>

namespace qmtest {

struct ExeRun {
    int code = -1;    // exit code; -1 when the process did not exit normally
    std::string out;  // stdout and stderr together
};

ExeRun RunQuellmark(const std::string& args, const std::filesystem::path& home);

}  // namespace qmtest
