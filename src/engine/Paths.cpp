/*
 * Picks a base folder from an environment variable or the home folder, appends the game's own
 * folder and creates it, so merely asking for a path can write to the disk.
 */
#include "engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace qe {
namespace {

std::filesystem::path Home() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// XDG says a relative value is invalid and must be ignored.
std::filesystem::path Base(const char* var, const char* fallback) {
    const char* value = std::getenv(var);
    // XDG_DATA_HOME=data fails this test and gives ~/.local/share; an empty value fails too.
    if (value && *value == '/') return value;
    return Home() / fallback;
}

std::filesystem::path Ensure(std::filesystem::path dir) {
    std::error_code ec;
    // With an error code the call reports a failure instead of throwing.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace

std::filesystem::path Paths::ConfigDir() { return Ensure(Base("XDG_CONFIG_HOME", ".config") / "quellmark"); }
std::filesystem::path Paths::DataDir() { return Ensure(Base("XDG_DATA_HOME", ".local/share") / "quellmark"); }
std::filesystem::path Paths::StateDir() { return Ensure(Base("XDG_STATE_HOME", ".local/state") / "quellmark"); }
std::filesystem::path Paths::SaveDir() { return Ensure(DataDir() / "saves"); }
std::filesystem::path Paths::ModsDir() { return Ensure(DataDir() / "mods"); }

}  // namespace qe
