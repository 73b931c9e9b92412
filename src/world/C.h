#pragma once
// Keys that several parts of the game share: resources, modifiers and the build-time entry.
namespace Game {

struct C {
    static constexpr const char* BuildRes = "buildTime";
    static constexpr const char* ViewModi = "view";
    static constexpr const char* ProduceModi = "produce";
    static constexpr const char* MoveCost = "moveCost";
    static constexpr const char* Inhabitant = "inhabitant";
    static constexpr const char* Worker = "worker";
};

}  // namespace Game
