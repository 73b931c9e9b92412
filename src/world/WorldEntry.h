#pragma once
// Command-line starts of a game without the menus: an endless game on a map, or the debug start.
// The game's entry point offers these flags and runs them before any window opens.
#include <vector>

#include "app/GameEntry.h"

namespace Game {

std::vector<qm::GameFlag> WorldFlags();
// Runs a start flag headless and returns the exit code, or -1 when none was given.
int RunWorldFlags(const qm::CommandLine& cmd);

}  // namespace Game
