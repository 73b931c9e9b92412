#pragma once
// The action side of the unit and building panels: which buttons an element offers, what pressing one
// or a bound key does, and the wait for action points.
#include <string>
#include <vector>

#include "library/ActionHolder.h"
#include "library/GameTypes.h"
#include "library/KVector.h"

namespace Actions {

// One button of an element panel.
struct ActionButton {
    int index = -1;    // the holder's place in the element's list
    std::string id;    // the action key (for the key-binding name)
    std::string name;  // the definition's name
    std::string icon;
    std::string sound;
    int cost = 0;  // the definition's cost
    int ap = 0;    // the element's action points
    // "{0}, Cost:{1}/{2} AP" with the name; the panel may put the key-binding name in its place.
    std::string Hover(const std::string& name) const;
};

class ActionPanel {
  public:
    // The holders of Is(Direct) whose requirements pass with final on for the acting player; none while
    // under construction unless the definition allows it, and none for another player than the owner
    // when the definition is owner-only.
    static std::vector<ActionButton> Buttons(MapElements::MapElementInfo& element, Players::Player* acting);
    // Pressing a button: only the owner acts; requirements (final off) with the "interact" reroute,
    // the wait offer when the AP are too few, else the performance. Messages go to the panel.
    static void Press(MapElements::MapElementInfo& element, int index, Players::Player* acting);
    // A key bound to an action: the first holder of that id of the selected unit, else of the selected
    // building, when it belongs to the acting player.
    static void PressKey(const std::string& actionId, MapElements::MapElementInfo* unit,
                         MapElements::MapElementInfo* building, Players::Player* acting);
    // "Cancel preparation": the parked points come back (clamped to 0..apMax), the wait ends.
    static bool HasWaiting(const MapElements::MapElementInfo& element);
    static void CancelWaiting(MapElements::MapElementInfo& element);
};

class ActionHelper {
  public:
    // Rounds to wait: ceiling of (cost - ap) / apMax; none when apMax is 0 (the points never come).
    static std::optional<int> WaitRounds(int cost, int ap, int apMax);
    // Offers to wait for the points: the window "Wait for <name>?" (cost -1: the definition's cost).
    static void WaitRound(ActionHolders& holders, ActionHolder& holder, MapElements::MapElementInfo& info,
                          const Tools::KVector& pos, int cost, const std::string& sett, ActionEvent evt);
};

}  // namespace Actions
