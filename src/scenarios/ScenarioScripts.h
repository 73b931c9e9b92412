#pragma once
// The scripts of the scenario records other than the endless game: three tutorials, one per element,
// a small scenario with a single goal, and two fixed set-ups for development and for pictures.
// Each runs once at the game start, after the map is built; only the quests keep going afterwards.
#include <string>

#include "library/IRun.h"
#include "library/KVector.h"

namespace Buildings {
class BuildingInfo;
}
namespace Players {
class Player;
}
namespace Units {
class UnitInfo;
}

namespace Scenarios {

class Tutorial1LightScenario : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "tutorial1"; }
};

class Tutorial2ShadowScenario : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "tutorial2"; }
};

class Tutorial3Earth : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "tutorial3"; }

  private:
    // Swamp on tile layer 1 of the field, visible to the player from the start.
    static void Swamp(Players::Player& p, const Tools::KVector& pos);
    // A finished building; with remove the field's tile layer 1 is emptied first.
    static Buildings::BuildingInfo& Build(int tid, const std::string& id, const Tools::KVector& pos, bool remove);
    // A finished unit on an emptied tile layer 1.
    static Units::UnitInfo& Unit(int pid, const std::string& id, const Tools::KVector& pos);
};

class PantheonScenario : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "pantheon"; }
};

class DebugScenario : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "debug"; }
};

class ScreenshotScenario : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "screenshot"; }
};

}  // namespace Scenarios
