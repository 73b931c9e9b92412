#include "world/ElementWindows.h"

#include <stdexcept>

namespace Game {

namespace {
IElementWindows* current = nullptr;
}

IElementWindows& ElementWindows::Get() {
    if (!current) throw std::logic_error("No element windows installed: the start-up did not compose the game");
    return *current;
}

void ElementWindows::Set(IElementWindows* windows) { current = windows; }

}  // namespace Game
