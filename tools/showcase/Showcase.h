#pragma once
// The screenshot showcase: sample windows and set-up game screens opened from the command line
// (--show-window, --show-move, --show-economy, --show-field, --show-screen, --show-choose), so a
// picture of them can be taken. It sits outside the game's folders and reaches the game through
// one hook, UI::SceneReady.
#include "app/GameEntry.h"

namespace qm {

// Adds the showcase's flags to entry, and sets the hook from them when the scenes are registered.
void AddShowcase(GameEntry& entry);

}  // namespace qm
