#pragma once
// What the rules ask of the screen beyond the action windows: the craft window, the element the
// player has selected, whether a window is open, a button's text. The interface code installs its
// implementation at start-up (the composition root); asking before that raises qe::SeamMissing,
// so a call never silently does nothing.
#include <string>

#include "engine/Seam.h"

namespace qe::ui {
class Button;
}
namespace MapElements {
class MapElementInfo;
}
namespace Players {
class Player;
}

namespace Actions {

class ActionHolder;

class IRulesScreen {
  public:
    virtual ~IRulesScreen() = default;
    virtual void ShowCraftWindow(Players::Player* player, MapElements::MapElementInfo& info, ActionHolder& holder) = 0;
    // The unit or building selected on the map, or none.
    virtual MapElements::MapElementInfo* SelectedElement() = 0;
    virtual bool AnyWindowOpen() = 0;
    virtual void SetButtonText(qe::ui::Button& button, const std::string& text) = 0;
};

class RulesScreen {
  public:
    // Installed by qm::Compose.
    static IRulesScreen& Get();
    static qe::Seam<IRulesScreen>& Seam();
};

}  // namespace Actions
