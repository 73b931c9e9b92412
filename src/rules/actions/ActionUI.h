#pragma once
// The one field-selecting action that waits for a click on the map, beside the action windows.
#include <string>

#include "library/KVector.h"
#include "world/ActionWindows.h"

namespace Classes::Actions {
class BaseActiveAction;
}

namespace Actions {

class ActionUI : public ActionWindows {
  public:
    // Drops the active action without asking it to clear its marks: for a new set of windows.
    static void DropActive();

    // The single field-selecting action (OnMapUI.SetActiveAction): removes the marks of the old one,
    // stores the new one (or none) and tells the view.
    static void SetActiveAction(Classes::Actions::BaseActiveAction* action, bool building);
    static Classes::Actions::BaseActiveAction* ActiveAction();
    static bool ActiveOnBuilding();
    // A click on a field of the shown level: true when the active action took it. Otherwise the
    // on-map interface shows the field's panels (which clears nothing, there was no action).
    static bool Click(const Tools::KVector& pos);
    // The prompt and the cancel button's text of the active action ("Cancel " + its name).
    static std::string PanelMessage();
    static std::string CancelText();
};

}  // namespace Actions
