#pragma once
// The seam between the executable and the game: main parses the command line with the flags of
// qm::Game() (src/app/GameEntry.cpp) and hands it the scenes to register.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qe {
class App;
}

namespace qm {

// An extra command-line flag of the game, e.g. {"--check-data", "", "read every data file and exit"}.
struct GameFlag {
    std::string name;
    std::string valueName;  // empty for a switch; else the flag takes one value ("NAME")
    std::string help;
};

// What main parsed, handed to the game.
struct CommandLine {
    std::filesystem::path dataDir;
    bool screenshot = false;
    std::map<std::string, std::string> flags;                // the game's flags that were given, with their last values
    std::vector<std::pair<std::string, std::string>> given;  // every game flag in order, repeats too
    bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
    // Every value of a flag that may be given more than once (--mod A --mod B).
    std::vector<std::string> All(const std::string& flag) const {
        std::vector<std::string> out;
        for (auto& [name, value] : given)
            if (name == flag) out.push_back(value);
        return out;
    }
};

struct GameEntry {
    std::vector<GameFlag> flags;
    // After the data folder is known, before any window: return an exit code to stop there
    // (a data check), or -1 to go on.
    std::function<int(const CommandLine&)> beforeStart;
    // Registers the scene factories (0 title, 1 transit, 2 game, 3 mods) and returns the scene to
    // load first.
    std::function<int(qe::App&, const CommandLine&)> registerScenes;
    // After the run: true when the game the command line asked for could not start, so that the
    // run ends with a failure code a script sees.
    std::function<bool()> startFailed;
};

GameEntry Game();

}  // namespace qm
