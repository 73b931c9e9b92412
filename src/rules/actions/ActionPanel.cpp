/*
 * Works out which action buttons a unit or building offers, and carries out a button press or a
 * bound key. A press passes through ownership, requirements and action points in that order, and
 * ends in a panel message, a wait offer or Actions::Perform. The wait offer opens a window whose
 * button stores a waiting action on the element, and CancelWaiting undoes that. Because windows
 * stay open while the game goes on, the button keeps a uid, index and id instead of pointers and
 * looks everything up again when clicked.
 */
#include "rules/actions/ActionPanel.h"

#include <algorithm>
#include <cmath>

#include "library/T.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BasePerformAction.h"
#include "world/BuildingMgmt.h"
#include "world/GameView.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Actions {

namespace {

using MapElements::MapElementInfo;

void Error(MapElementInfo& e, const std::string& text) { ActionUI::Get().ShowPanelMessageError(text, e.IsBuilding()); }

// Finds the element again from its handle: a window may outlive it.
MapElementInfo* Find(int64_t uid, bool building) {
    // The managers are asked only while a game runs, so a window left over from an ended game
    // finds nothing.
    if (!Game::S::IsRunning()) return nullptr;
    if (building) return Game::S::Building().ByUid(uid);
    return Game::S::Unit().ByUid(uid);
}

// The holder at index when it still has the id, else the first of that id.
ActionHolder* FindHolder(ActionHolders& list, int index, const std::string& id) {
    // The id check catches a list that changed since the index was taken. If index 2 held "sleep"
    // and now holds "trade", the search by id takes over, which may return null.
    if (index >= 0 && index < static_cast<int>(list.actions.size()) &&
        list.actions[static_cast<size_t>(index)].id == id)
        return &list.actions[static_cast<size_t>(index)];
    return list.Get(id);
}

// Who may command: the owner, and only while the element may act.
std::optional<std::string> Refusal(MapElementInfo& e, const ActionHolder& h, Players::Player* acting) {
    // Ownership is tested first, so a stranger is told who owns the element and not that it is
    // under construction. A missing acting player counts as a stranger.
    if (!acting || !e.Owner(acting->id)) return e.Name() + " belongs to " + e.Player().name;
    if (e.IsUnderConstruction() && !Actions::DataAction(h).useUnderConstruction)
        return e.Name() + " is under construction.";
    return std::nullopt;
}

// Runs the checks from the most basic to the cheapest to mend: permission, requirements, then
// points. Points come last so that nobody is offered a wait for an action whose requirements fail
// anyway. With mayReroute set, a failed neighbouring-field action is tried once more as
// "interact"; the inner call passes false, so the recursion is at most one level deep.
void PressHolder(MapElementInfo& e, ActionHolder& h, Players::Player* acting, bool mayReroute) {
    if (auto no = Refusal(e, h, acting)) {
        Error(e, *no);
        return;
    }
    auto& holders = e.data->action;
    auto& def = Actions::DataAction(h);
    Tools::KVector pos = e.Pos();
    Players::Player* owner = &e.Player();
    if (!reqs::Check(h.req, owner, &e, &pos, false)) {
        // A neighbouring-field action goes through the interaction once; the interaction never reroutes.
        if (mayReroute && def.Near() && h.id != "interact") {
            // An element without an "interact" holder falls through to the ordinary requirement
            // message.
            if (auto* interact = holders.Get("interact")) {
                PressHolder(e, *interact, acting, false);
                return;
            }
        }
        Error(e, reqs::Desc(h.req, owner, &e, &pos).value_or(""));
        return;
    }
    // With cost 5 and 3 points the wait window opens; with exactly 5 points the action runs. The
    // -1 makes WaitRound use the definition's cost, the same figure as compared here.
    if (e.data->ap < def.cost) {
        ActionHelper::WaitRound(holders, h, e, pos, -1, "", ActionEvent::Direct);
        return;
    }
    std::string mess = Actions::Perform(holders, h, ActionEvent::Direct, acting, &e, &pos);
    if (!mess.empty()) Error(e, mess);
}

}  // namespace

std::string ActionButton::Hover(const std::string& shown) const {
    // A fixed English text, not a translation key.
    return Game::Fmt("{0}, Cost:{1}/{2} AP", {shown, std::to_string(cost), std::to_string(ap)});
}

// Filters the Direct holders without changing the element. Requirements are tested for the acting
// player here, while PressHolder tests them for the element's owner.
std::vector<ActionButton> ActionPanel::Buttons(MapElementInfo& e, Players::Player* acting) {
    std::vector<ActionButton> out;
    auto& holders = e.data->action;
    Tools::KVector pos = e.Pos();
    for (auto* h : Actions::Is(holders, ActionEvent::Direct)) {
        auto& def = Actions::DataAction(*h);
        if (e.IsUnderConstruction() && !def.useUnderConstruction) continue;
        if (def.onlyOwner && (!acting || !e.Owner(acting->id))) continue;
        if (!reqs::Check(h->req, acting, &e, &pos, true)) continue;
        ActionButton b;
        // The place in the full holder list, not among the buttons: if the first of three holders
        // is skipped, the first button carries index 1. Press relies on this.
        b.index = holders.IndexOf(h);
        b.id = h->id;
        b.name = def.Name();
        b.icon = def.Sprite();
        b.sound = def.sound;
        b.cost = def.cost;
        b.ap = e.data->ap;
        out.push_back(std::move(b));
    }
    return out;
}

// The index may come from a panel drawn before the list shrank, so one out of range is ignored
// without a message.
void ActionPanel::Press(MapElementInfo& e, int index, Players::Player* acting) {
    auto& list = e.data->action.actions;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    PressHolder(e, list[static_cast<size_t>(index)], acting, true);
}

void ActionPanel::PressKey(const std::string& actionId, MapElementInfo* unit, MapElementInfo* building,
                           Players::Player* acting) {
    // Gives the element's holder for the key, or null when the element is missing, belongs to
    // someone else, lacks the action or may not act now. The reason is dropped, because the
    // building still gets its turn after the unit.
    auto usable = [&](MapElementInfo* e) -> ActionHolder* {
        if (!e || !acting || !e->Owner(acting->id)) return nullptr;
        auto* h = e->data->action.Get(actionId);
        if (!h || Refusal(*e, *h, acting)) return nullptr;
        return h;
    };
    MapElementInfo* e = unit;
    ActionHolder* h = usable(unit);
    if (!h) {
        // The element and holder change together, since the call below needs the holder to belong
        // to that element's list.
        e = building;
        h = usable(building);
    }
    if (!h) {
        // Falls back to the raw key when the library has no such action, so the message still
        // names something.
        std::string name = Classes::Actions::ActionLib().ContainsKey(actionId)
                               ? Classes::Actions::ActionLib()[actionId].Name()
                               : actionId;
        ActionUI::Get().ShowPanelMessageError(Libraries::T("actionKeyNobody", name), false);
        return;
    }
    Tools::KVector pos = e->Pos();
    std::string mess = Actions::Perform(e->data->action, *h, ActionEvent::Direct, &e->Player(), e, &pos);
    if (!mess.empty()) ActionUI::Get().ShowPanelMessageError(mess, false);
}

bool ActionPanel::HasWaiting(const MapElementInfo& e) { return e.data->waiting.has_value(); }

void ActionPanel::CancelWaiting(MapElementInfo& e) {
    if (!e.data->waiting) return;
    // With 2 points, 5 parked and a maximum of 6, the sum of 7 is cut to 6. This must come before
    // the reset, which discards the parked amount.
    e.data->ap = std::clamp(e.data->ap + e.data->waiting->ap, 0, e.data->apMax);
    e.data->waiting.reset();
    ActionUI::Get().UpdatePanel(e.Pos());
}

// A cost of 7 with 2 points and a maximum of 3 leaves 5 / 3, rounded up to 2 rounds. The casts
// matter: integer division would already have cut that to 1.
std::optional<int> ActionHelper::WaitRounds(int cost, int ap, int apMax) {
    if (apMax <= 0) return std::nullopt;
    return static_cast<int>(std::ceil(static_cast<float>(cost - ap) / static_cast<float>(apMax)));
}

void ActionHelper::WaitRound(ActionHolders& holders, ActionHolder& holder, MapElementInfo& info,
                             const Tools::KVector& pos, int cost, const std::string& sett, ActionEvent evt) {
    auto& def = Actions::DataAction(holder);
    if (cost == -1) cost = def.cost;
    int ap = info.data->ap, apMax = info.data->apMax;
    auto rounds = WaitRounds(cost, ap, apMax);
    if (!rounds) {
        // An element that never gains points cannot wait for them.
        Error(info, Libraries::T("Action {0} need {1} AP more. Please wait a round to refill your AP.", def.Name(),
                                 cost - ap));
        return;
    }
    auto& ui = ActionUI::Get();
    auto window = ui.CreateWindow("Wait for " + def.Name() + "?");
    auto& panel = window->Panel();
    if (auto d = def.Desc()) panel.RichText(*d);
    panel.AddImageLabel(Libraries::T("Action {0} need {1} AP more. You can wait {2} rounds.", def.Name(), cost - ap,
                                     Libraries::T("roundCount", *rounds)),
                        "round");
    // The button copies these values, and also pos and sett, which are references only for the
    // length of this call.
    int64_t uid = info.Uid();
    bool building = info.IsBuilding();
    int index = holders.IndexOf(&holder);
    std::string id = holder.id;
    // A weak pointer, so that the button's callback does not keep its own window alive.
    std::weak_ptr<IActionWindow> weak = window;
    panel.AddButton(Libraries::T("Wait {0} rounds", *rounds), [=] {
        auto* e = Find(uid, building);
        auto* h = e ? FindHolder(e->data->action, index, id) : nullptr;
        // If the element or the holder has gone meanwhile, nothing is stored and the window just
        // closes.
        if (e && h) {
            MapElements::ActionWaiting w(*h, e->data->action, pos);
            // The waiting action's target is the cost resolved above, which may be a spell's price
            // and not the definition's cost.
            w.apMax = cost;
            w.sett = sett;
            w.evt = evt;
            e->SetWaitingAction(w);
            Game::GameView::Get().FieldAnimation(pos, "sandClock");
            ActionUI::Get().UpdatePanel(e->Pos());
        }
        if (auto win = weak.lock()) win->Close();
    });
    window->AddClose();
    window->Finish();
}

}  // namespace Actions
