/*
 * Keeps the single action that is waiting for a map click and passes clicks and panel texts on to
 * it.
 */
#include "rules/actions/ActionUI.h"

#include "rules/actions/BaseActiveAction.h"

namespace Actions {

namespace {
Classes::Actions::BaseActiveAction* active = nullptr;
bool activeOnBuilding = false;
}  // namespace

// Skips Remove, so charged points are not given back either.
void ActionUI::DropActive() { active = nullptr; }

void ActionUI::SetActiveAction(Classes::Actions::BaseActiveAction* action, bool building) {
    // Cleared first, so a Remove that clears again finds nothing to do.
    auto* old = active;
    active = nullptr;
    // Remove returns unspent points and clears the marks, so it has to finish before the next
    // action takes over.
    if (old) old->Remove();
    active = action;
    activeOnBuilding = building;
    Get().ActiveActionChanged(action, building);
}

Classes::Actions::BaseActiveAction* ActionUI::ActiveAction() { return active; }
bool ActionUI::ActiveOnBuilding() { return activeOnBuilding; }

bool ActionUI::Click(const Tools::KVector& pos) {
    // False tells the caller that the click is still free to use.
    if (!active) return false;
    active->Click(pos);
    return true;
}

std::string ActionUI::PanelMessage() { return active ? active->PanelMessage() : std::string(); }

std::string ActionUI::CancelText() { return active ? "Cancel " + active->DataAction().Name() : std::string(); }

}  // namespace Actions
