/*
 * Turns holders into performed actions. One performance finds the definition and the action class,
 * passes the AP test, the requirements and the count rule, and then runs the action; its result
 * tells the list side whether to erase the holder and what text to show. Walks go through the
 * installed runner when that is another object, otherwise straight to PerformOne. Holders sit by
 * value in the caller's vector, which an action may change, so the walk works with indices and
 * copied ids.
 */
#include "rules/actions/ActionFramework.h"

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "rules/actions/BasePerformAction.h"
#include "world/BuildingUnitData.h"
#include "world/GameView.h"
#include "world/MapElementInfo.h"

namespace Actions {

namespace {

bool HasRegistry() { return Libraries::LClass::s != nullptr; }

// The count rule shared by both forms: true when the action is to run now; remove tells whether the
// holder is used up afterwards.
bool CountDown(ActionHolder& h, bool& remove) {
    // With triggerCount 3 and triggerWait set, two calls lower it to 1 without running, and the
    // third runs and asks for removal. Without triggerWait the three calls run, and the third
    // still asks for removal.
    remove = false;
    if (h.triggerCount <= 0) return true;
    if (h.triggerCount == 1) {
        h.triggerCount = 0;
        remove = true;
        return true;
    }
    --h.triggerCount;
    return !h.triggerWait;
}

}  // namespace

// Refusals come before changes: too little AP or a failed requirement returns a message with count
// and AP untouched. A call that merely counts down returns no message and takes no AP. Without
// info there is no AP test and no charge.
ActionResult PerformOne(ActionHolder& h, ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                        const Tools::KVector& pos) {
    auto& def = DataAction(h);
    auto& action = PerformAction(h);
    int need = action.PerformCost(h, evt);
    // Equal is enough: with need 5, an ap of 5 passes and ends at 0, while an ap of 3 gives the
    // message with 2 more.
    if (info && info->data->ap < need)
        return {false, Libraries::T("Action {0} need {1} AP more. Please wait a round to refill your AP.", def.Name(),
                                    need - info->data->ap)};
    if (evt != ActionEvent::NextRound)
        qe::Log::Info("call " + EventName(evt) + " " + h.id + " with " + std::to_string(h.req.Count()) + " reqs");
    if (!reqs::Check(h.req, player, info, &pos, false)) return {false, reqs::Desc(h.req, player, info, &pos)};
    bool remove = false;
    if (!CountDown(h, remove)) return {false, std::nullopt};
    if (!def.animation.empty()) Game::GameView::Get().FieldAnimation(pos, def.animation);
    if (info) info->data->ap -= need;
    // The action may change the list that holds h, so h is not read after this; remove is a local.
    action.PerformCheck(evt, player, info, pos, h);
    return {remove, std::nullopt};
}

ActionResult PerformOne(ActionHolder& h, ActionEvent evt, Players::Player* player) {
    qe::Log::Info("call " + h.id);
    if (!reqs::Check(h.req, player, false)) return {false, reqs::Desc(h.req, player)};
    bool remove = false;
    if (!CountDown(h, remove)) return {false, std::nullopt};
    PerformAction(h).PerformCheck(evt, player, h);
    return {remove, std::nullopt};
}

namespace {

// A given pos wins over the element's own place; with neither, a default KVector is used.
Tools::KVector At(MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    return pos ? *pos : (info ? info->Pos() : Tools::KVector());
}

// Removes the holder from the list when it is still there; the action may have changed the list.
void TakeOut(ActionHolders& list, const ActionHolder* holder) {
    int i = list.IndexOf(holder);
    if (i >= 0) list.actions.erase(list.actions.begin() + i);
}

std::string Finish(ActionHolders& list, ActionHolder& holder, const ActionResult& r) {
    // Erasing moves later holders down, so holder must not be used after this; the message is held
    // by r.
    if (r.remove) TakeOut(list, &holder);
    return r.message.value_or("");
}

// Walks the holders answering evt as the list stood at the start. Holders live by value in a vector,
// so the walk keeps indices and moves them down when a used-up holder leaves before them.
template <class PerformOne> std::optional<std::string> Walk(ActionHolders& list, ActionEvent evt, PerformOne perform) {
    std::vector<int> todo;
    for (auto* h : Is(list, evt)) todo.push_back(list.IndexOf(h));
    if (todo.empty()) return std::nullopt;
    std::string out;
    for (size_t k = 0; k < todo.size(); ++k) {
        int i = todo[k];
        if (i < 0 || i >= static_cast<int>(list.actions.size())) continue;
        size_t before = list.actions.size();
        std::string id = list.actions[static_cast<size_t>(i)].id;
        ActionResult r = perform(list.actions[static_cast<size_t>(i)]);
        bool gone = false;
        // A different id at this place means the action has already changed the list, and then
        // nothing is erased here.
        if (r.remove && i < static_cast<int>(list.actions.size()) && list.actions[static_cast<size_t>(i)].id == id) {
            list.actions.erase(list.actions.begin() + i);
            gone = true;
        } else if (list.actions.size() < before) {
            gone = true;  // the action itself took holders out; assume from this place on
        }
        if (gone)
            for (size_t m = k + 1; m < todo.size(); ++m)
                if (todo[m] > i) --todo[m];
        if (!out.empty()) out += ", ";
        out += r.message.value_or("");
    }
    return out;
}

}  // namespace

Classes::Actions::BasePerformAction& PerformAction(const ActionHolder& holder) {
    auto* registry = Libraries::LClass::s.get();
    if (!registry) throw Tools::MissingMemberError("Action " + holder.id + " is missing");
    // A holder is asked for every event of every round: it keeps the class it found.
    auto& found = holder.found;
    // The generation is compared before the pointer is followed, so an action kept from an earlier
    // registry generation is not touched. The id test catches a holder whose id changed after the
    // lookup.
    if (found.action && found.generation == registry->generation && found.action->id == holder.id) return *found.action;
    auto& action = registry->GetNewAction(holder.id);
    found = {&action, registry->generation};
    return action;
}

Classes::Actions::FDataAction& DataAction(const ActionHolder& holder) {
    return Classes::Actions::ActionLib()[holder.id];
}

// sett stays changed for the caller: compact remains true and holder points at the last entry
// shown. An empty list leaves panel and sett as they were.
void BuildPanelT(ActionHolders& list, Classes::Actions::ActionDisplaySettings& sett, const std::string& title) {
    if (list.actions.empty()) return;
    sett.panel->AddHeaderLabel(Libraries::T(title, static_cast<int>(list.actions.size())));
    sett.compact = true;
    for (auto& h : list.actions) {
        sett.holder = &h;
        PerformAction(h).BuildPanel(sett);
    }
}

ActionHolder ActionFramework::Create(const std::string& key, const std::string& setting) {
    if (HasRegistry()) return Libraries::LClass::s->GetNewAction(key).Create(setting);
    ActionHolder h;
    h.id = key;
    h.cost = DefinitionCost(key);
    if (!setting.empty()) h.data.Set("sett", setting);
    return h;
}

bool ActionFramework::Is(const ActionHolder& holder, ActionEvent evt) {
    // Answered before the class lookup, so All matches even a holder whose action class is
    // missing.
    if (evt == ActionEvent::All) return true;
    if (!HasRegistry()) return holder.trigger == evt;
    return PerformAction(holder).Is(holder, evt);
}

std::string ActionFramework::Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt,
                                     Players::Player* player, MapElements::MapElementInfo* info,
                                     const Tools::KVector* pos) {
    return Finish(list, holder, PerformOne(holder, evt, player, info, At(info, pos)));
}

std::string ActionFramework::Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt,
                                     Players::Player* player) {
    return Finish(list, holder, PerformOne(holder, evt, player));
}

std::string ActionFramework::Name(const std::string& key) {
    if (auto* lib = Classes::Actions::ActionLibIfAny())
        if (lib->ContainsKey(key)) return (*lib)[key].Name();
    return Libraries::T(key);
}

int ActionFramework::DefinitionCost(const std::string& key) {
    if (auto* lib = Classes::Actions::ActionLibIfAny())
        if (lib->ContainsKey(key)) return (*lib)[key].cost;
    // Covers both a library that is not loaded and a key it does not hold.
    return 5;
}

// Another runner in use performs each holder itself and takes used-up holders out on its own.
std::optional<std::string> ActionFramework::Performs(ActionHolders& list, ActionEvent evt, Players::Player* player,
                                                     MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    // Fixed once, so later holders use the same place even if an earlier action moves the element.
    Tools::KVector at = At(info, pos);
    IActionRunner& runner = ActionRunner::Get();
    // The results say remove false because the other runner erases by itself; Walk notices the
    // shorter list and shifts its indices.
    if (&runner != this)
        return Walk(list, evt, [&](ActionHolder& h) {
            return ActionResult{false, runner.Perform(list, h, evt, player, info, &at)};
        });
    return Walk(list, evt, [&](ActionHolder& h) { return PerformOne(h, evt, player, info, at); });
}

std::optional<std::string> ActionFramework::Performs(ActionHolders& list, ActionEvent evt, Players::Player* player) {
    IActionRunner& runner = ActionRunner::Get();
    if (&runner != this)
        return Walk(list, evt, [&](ActionHolder& h) {
            return ActionResult{false, runner.Perform(list, h, evt, player)};
        });
    return Walk(list, evt, [&](ActionHolder& h) { return PerformOne(h, evt, player); });
}

void ActionFramework::Removes(ActionHolders& list, ActionEvent evt, Players::Player* player,
                              MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    std::optional<Tools::KVector> at;
    // Left empty without pos; unlike performing, undoing does not fall back to the element's
    // place.
    if (pos) at = *pos;
    Classes::Actions::ActionArgument arg(evt, nullptr, player, info, at);
    // The qualifier is needed, since the member Is hides the free function. The pointers lead into
    // the list's vector, so they hold only while it is not resized.
    for (auto* h : Actions::Is(list, evt)) {
        auto& action = PerformAction(*h);
        if (!action.CanRemove()) {
            // An action that cannot be undone stays done; the rest are still undone.
            qe::Log::Warning("ActionHolder " + h->id + " can not be undone");
            continue;
        }
        arg.holder = h;
        action.Remove(arg);
    }
}

}  // namespace Actions
