#pragma once
// Command-line starts of a game without the menus: an endless game on a map, or the debug start.
// The game's entry point offers these flags and runs them before any window opens.
#include <string>
#include <vector>

#include "app/GameEntry.h"
#include "world/GameMgmt.h"

namespace Game {

std::vector<qm::GameFlag> WorldFlags();
// Runs a start flag headless and returns the exit code, or -1 when none was given.
int RunWorldFlags(const qm::CommandLine& cmd);
// The endless start of the command-line flags: two human players of the nation "north" on the map.
StartConfig TwoPlayerEndless(const std::string& map, const std::string& name);

}  // namespace Game
