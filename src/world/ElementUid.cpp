#include "world/ElementUid.h"

namespace MapElements {

int64_t NextUid() {
    static int64_t counter = 0;
    return ++counter;
}

}  // namespace MapElements

namespace Game {

namespace {
long version = 0;
}

void MoveCostChanged() { ++version; }
long MoveCostVersion() { return version; }

}  // namespace Game
