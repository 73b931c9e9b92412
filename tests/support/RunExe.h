#pragma once
// Runs the real quellmark executable for a test: no display, no sound card, the per-user
// folders inside a folder of the test's own.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace qmtest {

struct ExeRun {
    int code = -1;    // exit code; -1 when the process did not exit normally
    std::string out;  // stdout and stderr together
};

ExeRun RunQuellmark(const std::string& args, const std::filesystem::path& home);

bool HasError(const std::string& out);

// An endless game on the map with the data arguments: three rounds and a save, then that save loaded
// for one more round. `broke` is empty when both ran with no error in the log; else "game" or "load",
// with the run that broke.
struct PlayRun {
    std::string broke;
    ExeRun run;
};
PlayRun PlaySaveAndLoad(const std::string& data, const std::string& map, const std::filesystem::path& home);

// A number from the environment, for a longer run than the usual one.
int EnvNumber(const char* name, int fallback);

// Calls each(i, worker) for i in 0..count-1 on that many worker threads; a worker's calls run in turn.
void ForEachOnWorkers(size_t count, int workers, const std::function<void(size_t, int)>& each);

}  // namespace qmtest
