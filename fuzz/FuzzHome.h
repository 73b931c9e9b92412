#pragma once
// The start of a fuzz target that writes files: quiet logs, a fresh temporary home for the
// preferences and saves, and the game composed as every start composes it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Compose.h"
#include "engine/Log.h"

namespace fuzzing {

inline void StartInFreshHome(const std::string& name) {
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / ("qm-fuzz-" + name + "-XXXXXX")).string();
    const char* dir = ::mkdtemp(tmpl.data());
    if (!dir) std::abort();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) ::setenv(var, dir, 1);
    qm::Compose();
}

}  // namespace fuzzing
