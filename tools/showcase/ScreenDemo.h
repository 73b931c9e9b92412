#pragma once
// Opens one of the town, kingdom, research and information windows on a fresh endless game, so the
// windows can be looked at in a screenshot (quellmark --play-endless MAP --show-screen NAME).
#include <string>

namespace UI {

class ScreenDemo {
  public:
    // "town", "kingdom", "research", "info" (the first unit), "building" (the new town hall).
    static std::string& Name();
    // Called once the game scene is ready; founds a town with the first unit first.
    static void Run();
};

}  // namespace UI
