#pragma once
// Handles of buildings and units that stay unique for the whole run, so a callback can find out
// whether the element it was made for still exists.
#include <cstdint>

namespace MapElements {

int64_t NextUid();
// The last handle given out: it moves whenever an element is made or loaded.
int64_t LastUid();

}  // namespace MapElements

namespace Game {

// Something that feeds the move costs changed (a building with modifiers went); path caches drop.
void MoveCostChanged();
long MoveCostVersion();

}  // namespace Game
