/*
 * Two counters that only grow by one per call; the first handle is 1, so LastUid answers 0 before
 * any was given out.
 */
#include "world/ElementUid.h"

namespace MapElements {

namespace {
int64_t counter = 0;
}

int64_t NextUid() { return ++counter; }
int64_t LastUid() { return counter; }

}  // namespace MapElements

namespace Game {

namespace {
long version = 0;
}

void MoveCostChanged() { ++version; }
long MoveCostVersion() { return version; }

}  // namespace Game
