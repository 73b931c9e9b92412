/*
 * Supplies the defaults that concrete actions build on: a holder made from the action's definition
 * and the standard description panel. The map form, player form and undo throw until a subclass
 * overrides them, so using an action in a form it lacks fails loudly. Definitions are found
 * through the id.
 */
#include "rules/actions/BasePerformAction.h"

#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "world/S.h"

namespace Classes::Actions {

void BasePerformAction::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo*, const Tools::KVector&,
                                ActionHolder&) {
    throw Tools::NotImplementedError("Action " + id + " has no map form");
}

void BasePerformAction::Perform(ActionEvent, Players::Player*, ActionHolder&) {
    throw Tools::NotImplementedError("Action " + id + " has no player form");
}

void BasePerformAction::Remove(const ActionArgument&) {
    throw Tools::NotImplementedError("Action " + id + " can not be undone");
}

// Returns the library's own record, so a change made through this reference affects every user of
// the definition.
FDataAction& BasePerformAction::DataAction() const { return ActionLib()[id]; }

ActionHolder BasePerformAction::Create(const std::string&) {
    ActionHolder h;
    h.id = id;
    auto& def = DataAction();
    // Cost and requirements are put on the holder itself, so a subclass can adjust them for one
    // holder and leave the definition alone.
    h.cost = def.cost;
    h.req.Add(def.req);
    return h;
}

void BasePerformAction::BuildPanel(ActionDisplaySettings& sett) {
    auto& def = DataAction();
    auto& panel = *sett.panel;
    std::string title = sett.header ? *sett.header : def.Name();
    if (!sett.header && Game::S::Debug()) title += " (" + id + ")";
    // The compact form ends here and never touches the holder.
    if (sett.compact) {
        panel.AddImageLabel(title, def.Sprite());
        return;
    }
    panel.AddHeaderLabel(title);
    ActionHolder* h = sett.holder;
    // Trigger and requirements belong to a holder; without one the title is all there is to show.
    if (!h) return;
    if (Game::S::Debug()) panel.AddSubLabel("triggerWait", h->triggerWait ? "True" : "False");
    // A count of zero or less means no limit is shown, only when the action happens.
    if (h->triggerCount <= 0) {
        switch (h->trigger) {
        case ActionEvent::FinishConstruct:
            panel.AddLabel(Libraries::T("It will be performed after finish construction."));
            break;
        case ActionEvent::NextRound: panel.AddLabel(Libraries::T("It will be performed every round.")); break;
        case ActionEvent::Direct:
            panel.AddImageLabel(Libraries::T("You can performed it directly for {0} AP", def.cost), "ap");
            break;
        default: panel.AddLabel(Libraries::T("It will be performed {0}", ::Actions::EventName(h->trigger))); break;
        }
    } else {
        std::string in = h->triggerWait ? " in" : " ";
        if (h->trigger == ActionEvent::Direct)
            panel.AddLabel(Libraries::T("You can perform this action{0} {1} times.", in, h->triggerCount));
        else if (h->trigger == ActionEvent::NextRound)
            panel.AddImageLabel(Libraries::T("Action will be performed{0} {1} rounds.", in,
                                             Libraries::T("roundCount", h->triggerCount)),
                                "build");
    }
    if (sett.addReq) {
        // With a position the requirements are described for the map element on that field,
        // otherwise for the player alone.
        if (sett.pos)
            reqs::BuildPanel(h->req, panel, sett.mapElement, &*sett.pos);
        else
            reqs::BuildPanel(h->req, panel, sett.player);
    }
}

}  // namespace Classes::Actions
