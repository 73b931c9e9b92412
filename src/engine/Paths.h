#pragma once
// Where per-user files live: the XDG base folders, each with a quellmark/ sub-folder.
// The environment is read on every call (tests point it at temporary folders).
#include <filesystem>

namespace qe {

class Paths {
  public:
    // Each folder is created when asked for; creation failures are left to the first file operation.
    static std::filesystem::path ConfigDir();  // $XDG_CONFIG_HOME/quellmark (~/.config)
    static std::filesystem::path DataDir();    // $XDG_DATA_HOME/quellmark (~/.local/share)
    static std::filesystem::path StateDir();   // $XDG_STATE_HOME/quellmark (~/.local/state)
    static std::filesystem::path SaveDir();    // DataDir()/saves
    static std::filesystem::path ModsDir();    // DataDir()/mods
};

}  // namespace qe
