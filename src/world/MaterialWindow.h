#pragma once
// Turning a generic material in a type's cost ("material": any wood, stone, ...) into resources the
// town knows, before a building is built, a unit trained or an element upgraded. One candidate is
// taken at once, none is refused, several give a choice window with an own mix.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/KVector.h"
#include "world/BuildingUnitData.h"

namespace Actions {
struct ActionSplitEntry;
class IActionSplitWindow;
}  // namespace Actions
namespace Libraries::Buildings {
class BaseDataBuildingUnit;
}
namespace Players {
class Player;
}
namespace Towns {
class Town;
}
namespace UI {
class PanelBuilder;
}

namespace MapElements {

using CostPerform = std::function<void(const Cost&)>;

class MaterialWindow {
  public:
    // Resolves the first combined resource of the type's cost for the town of the field and hands
    // the concrete cost to perform (at once, after a choice, or never when nothing fits). The player
    // defaults to the acting one.
    static void ShowBuildMaterialWindow(const Libraries::Buildings::BaseDataBuildingUnit& type,
                                        const Tools::KVector& pos, CostPerform perform,
                                        Players::Player* player = nullptr);
    // The cost with the whole generic amount under replace paid in member.
    static Cost Replace(const Cost& cost, const std::string& replace, const std::string& member);
    // The type's hp, ap and build time for a cost, as the entries show them.
    static void ShowCalculated(UI::PanelBuilder& panel, const Libraries::Buildings::BaseDataBuildingUnit& type,
                               const Cost& cost, Players::Player* player, const Tools::KVector& pos);
};

// One offered material: the whole generic amount paid in one member.
class MaterialSplitElement {
  public:
    std::string build;  // the building or unit type
    Tools::KVector pos;
    Cost cost;
    CostPerform perform;
    std::string resource;  // the member, for the entry's title and icon
    bool building = true;

    void ShowDetail(UI::PanelBuilder& panel);
    void Perform();
    Actions::ActionSplitEntry Entry(std::shared_ptr<MaterialSplitElement> self,
                                    std::weak_ptr<Actions::IActionSplitWindow> window);
    std::weak_ptr<Actions::IActionSplitWindow> window;
};

// The own mix: the player spreads the generic amount over the members in steps.
class MaterialSelfSplitElement {
  public:
    MaterialSelfSplitElement(std::string replace, std::string build, bool building, int townId,
                             const Tools::KVector& pos, Cost cost, CostPerform perform);

    std::string _build;
    bool building = true;
    Tools::KVector pos;
    Cost _cost;
    Cost _costOrg;
    std::string replace;   // the generic resource being assigned
    std::string selected;  // the member the buttons give to
    int _town = -1;
    CostPerform perform;
    std::optional<std::string> disabled;
    std::weak_ptr<Actions::IActionSplitWindow> window;

    // The generic amount still to assign.
    int Left() const;
    // The amounts of the four buttons (one, ten, max, total) that are shown now, in that order.
    std::vector<int> Buttons() const;
    void ShowDetail(UI::PanelBuilder& panel);
    void ReCalc(int amount);
    void Reset();
    void Perform();
    Actions::ActionSplitEntry Entry(std::shared_ptr<MaterialSelfSplitElement> self);

  private:
    Towns::Town* Town() const;
    const Libraries::Buildings::BaseDataBuildingUnit& Type() const;
    void UpdateDisabled();
};

}  // namespace MapElements
