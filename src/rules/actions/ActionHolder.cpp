/*
 * Builds, finds, performs, undoes and saves holders and their lists. Lists ask ActionRunner for
 * new holders and for those answering an event, but performing branches on current: an installed
 * runner is handed the holder and erases it when used up, while the built-in path lets the holder
 * perform and erases by its result. FrameworkRunner offers the built-in behaviour through the
 * runner interface, so callers of Get need no special case. Actions may change the list they are
 * performed from, which shapes the walking code.
 */
#include "rules/actions/ActionHolder.h"

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/T.h"
#include "rules/actions/BasePerformAction.h"
#include "library/PanelBuilder.h"
#include "world/BuildingUnitData.h"
#include "world/GameView.h"
#include "world/MapElementInfo.h"

namespace Actions {

std::string EventName(ActionEvent evt) {
    switch (evt) {
        case ActionEvent::Direct: return "Direct";
        case ActionEvent::NextRound: return "NextRound";
        case ActionEvent::FinishConstruct: return "FinishConstruct";
        case ActionEvent::Quest: return "Quest";
        case ActionEvent::All: return "All";
    }
    // A value outside the enum, such as a cast from a saved number can give, gets the name Direct.
    return "Direct";
}

namespace {

bool HasRegistry() { return Libraries::LClass::s != nullptr; }

// The framework behind the seam. Without a class registry (library tools and tests that read data
// alone) holders are made the standard way and performing them does nothing.
class FrameworkRunner : public IActionRunner {
public:
    // With a registry the action class shapes the holder. Without one, id, cost and a non-empty
    // setting are filled in, so trigger stays Direct and the count stays 0, which is unlimited.
    ActionHolder Create(const std::string& key, const std::string& setting) override {
        if (HasRegistry()) return Libraries::LClass::s->GetNewAction(key).Create(setting);
        ActionHolder h;
        h.id = key;
        h.cost = DefinitionCost(key);
        if (!setting.empty()) h.data.Set("sett", setting);
        return h;
    }
    bool Is(const ActionHolder& holder, ActionEvent evt) override {
        // Settled before the class lookup, so it holds for an unknown action id too.
        if (evt == ActionEvent::All) return true;
        if (!HasRegistry()) return holder.trigger == evt;
        return holder.PerformAction().Is(holder, evt);
    }
    std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player,
                        MapElements::MapElementInfo* info, const Tools::KVector* pos) override;
    std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player) override;
    std::string Name(const std::string& key) override {
        if (auto* lib = Classes::Actions::ActionLibIfAny())
            if (lib->ContainsKey(key)) return (*lib)[key].Name();
        return Libraries::T(key);
    }
    int DefinitionCost(const std::string& key) override {
        if (auto* lib = Classes::Actions::ActionLibIfAny())
            if (lib->ContainsKey(key)) return (*lib)[key].cost;
        return 5;
    }
};

FrameworkRunner framework;
// Null selects the built-in path. The pointer is not owned, so an installed runner has to live
// until it is replaced or Set(nullptr) is called.
IActionRunner* current = nullptr;

// The count rule shared by both forms: true when the action is to run now; remove tells whether the
// holder is used up afterwards.
bool CountDown(ActionHolder& h, bool& remove) {
    // From a count of 2, the first call lowers it to 1 and runs unless triggerWait is set; the
    // second runs and asks for removal.
    remove = false;
    if (h.triggerCount <= 0) return true;
    if (h.triggerCount == 1) {
        // 0 would count as unlimited from now on, so the callers have to erase the holder when
        // remove is set.
        h.triggerCount = 0;
        remove = true;
        return true;
    }
    --h.triggerCount;
    return !h.triggerWait;
}

}  // namespace

IActionRunner& ActionRunner::Get() { return current ? *current : framework; }
void ActionRunner::Set(IActionRunner* runner) { current = runner; }

// Looks the class up at each call and keeps nothing. Without a registry it raises
// MissingMemberError, and so do performing, undoing and panel building, which come through here.
Classes::Actions::BasePerformAction& ActionHolder::PerformAction() const {
    if (!Libraries::LClass::s) throw Tools::MissingMemberError("Action " + id + " is missing");
    return Libraries::LClass::s->GetNewAction(id);
}

Classes::Actions::FDataAction& ActionHolder::DataAction() const { return Classes::Actions::ActionLib()[id]; }

ActionResult ActionHolder::Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                                   const Tools::KVector& pos) {
    // Definition and class are looked up first, so a missing one raises before AP or count change.
    auto& def = DataAction();
    auto& action = PerformAction();
    int need = action.PerformCost(*this, evt);
    // With need 4 and ap 1 the message asks for 3 more. Without info there is neither this test
    // nor a charge.
    if (info && info->data->ap < need)
        return {false, Libraries::T("Action {0} need {1} AP more. Please wait a round to refill your AP.", def.Name(),
                                    need - info->data->ap)};
    if (evt != ActionEvent::NextRound)
        qe::Log::Info("call " + EventName(evt) + " " + id + " with " + std::to_string(req.Count()) + " reqs");
    // Comes before the count rule, so a refused attempt does not use up a trigger.
    if (!req.Check(player, info, &pos, false)) return {false, req.Desc(player, info, &pos)};
    bool remove = false;
    if (!CountDown(*this, remove)) return {false, std::nullopt};
    if (!def.animation.empty()) Game::GameView::Get().FieldAnimation(pos, def.animation);
    // Taken before the action runs, so the action sees the reduced ap. A holder that is still
    // waiting has returned above and costs nothing.
    if (info) info->data->ap -= need;
    // The action may change the list that holds this object; after the call just the local remove
    // is read.
    action.PerformCheck(evt, player, info, pos, *this);
    return {remove, std::nullopt};
}

// Works without an element or a place: requirements and count rule apply in the same order as in
// the map form, but there is no AP test, charge or animation.
ActionResult ActionHolder::Perform(ActionEvent evt, Players::Player* player) {
    qe::Log::Info("call " + id);
    if (!req.Check(player, false)) return {false, req.Desc(player)};
    bool remove = false;
    if (!CountDown(*this, remove)) return {false, std::nullopt};
    PerformAction().PerformCheck(evt, player, *this);
    return {remove, std::nullopt};
}

// Create runs before the vector grows, so a key that raises leaves the list as it was. The
// returned reference holds until the list next changes.
ActionHolder& ActionHolders::Add(const std::string& key, const std::string& setting) {
    actions.push_back(ActionRunner::Get().Create(key, setting));
    return actions.back();
}

// Taken by value, so a holder from this same list is copied before the vector can move it.
ActionHolder& ActionHolders::Add(ActionHolder holder) {
    actions.push_back(std::move(holder));
    return actions.back();
}

ActionHolder* ActionHolders::Get(const std::string& id) {
    for (auto& h : actions)
        if (h.id == id) return &h;
    return nullptr;
}

ActionHolder& ActionHolders::Need(const std::string& id) {
    if (auto* h = Get(id)) return *h;
    throw Tools::MissingMemberError("ActionHolder " + id + " is missing");
}

// Compares addresses, not contents, so two equal holders keep separate places. A holder outside
// this list gives -1.
int ActionHolders::IndexOf(const ActionHolder* holder) const {
    for (size_t i = 0; i < actions.size(); ++i)
        if (&actions[i] == holder) return static_cast<int>(i);
    return -1;
}

bool ActionHolders::Is(const std::string& id) const {
    for (auto& h : actions)
        if (h.id == id) return true;
    return false;
}

// Returns pointers into actions, which may go stale once the list changes; Walk turns them into
// indices for that reason. All is settled here without asking the runner.
std::vector<ActionHolder*> ActionHolders::Is(ActionEvent evt) {
    std::vector<ActionHolder*> out;
    auto& runner = ActionRunner::Get();
    for (auto& h : actions)
        if (evt == ActionEvent::All || runner.Is(h, evt)) out.push_back(&h);
    return out;
}

namespace {

// Removes the holder from the list when it is still there; the action may have changed the list.
void TakeOut(ActionHolders& list, const ActionHolder* holder) {
    int i = list.IndexOf(holder);
    if (i >= 0) list.actions.erase(list.actions.begin() + i);
}

}  // namespace

std::string FrameworkRunner::Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt,
                                     Players::Player* player, MapElements::MapElementInfo* info,
                                     const Tools::KVector* pos) {
    Tools::KVector at = pos ? *pos : (info ? info->Pos() : Tools::KVector());
    ActionResult r = holder.Perform(evt, player, info, at);
    // r holds the message, so it outlives the erased holder; the holder reference must not be used
    // after this.
    if (r.remove) TakeOut(list, &holder);
    return r.message.value_or("");
}

std::string FrameworkRunner::Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt,
                                     Players::Player* player) {
    ActionResult r = holder.Perform(evt, player);
    if (r.remove) TakeOut(list, &holder);
    return r.message.value_or("");
}

std::string ActionHolders::Perform(ActionHolder& holder, ActionEvent evt, Players::Player* player,
                                   MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    // An installed runner gets pos as given, null included, and sees to removal itself; the lines
    // below are the built-in path.
    if (current) return current->Perform(*this, holder, evt, player, info, pos);
    Tools::KVector at = pos ? *pos : (info ? info->Pos() : Tools::KVector());
    ActionResult r = holder.Perform(evt, player, info, at);
    if (r.remove) TakeOut(*this, &holder);
    return r.message.value_or("");
}

std::string ActionHolders::Perform(ActionHolder& holder, ActionEvent evt, Players::Player* player) {
    if (current) return current->Perform(*this, holder, evt, player);
    ActionResult r = holder.Perform(evt, player);
    if (r.remove) TakeOut(*this, &holder);
    return r.message.value_or("");
}

namespace {

// Walks the holders answering evt as the list stood at the start. Holders live by value in a vector,
// so the walk keeps indices and moves them down when a used-up holder leaves before them.
template <class PerformOne>
std::optional<std::string> Walk(ActionHolders& list, ActionEvent evt, PerformOne perform) {
    std::vector<int> todo;
    for (auto* h : list.Is(evt)) todo.push_back(list.IndexOf(h));
    if (todo.empty()) return std::nullopt;
    std::string out;
    for (size_t k = 0; k < todo.size(); ++k) {
        int i = todo[k];
        if (i < 0 || i >= static_cast<int>(list.actions.size())) continue;
        size_t before = list.actions.size();
        // Copied, because the performance can move or erase the holder it belongs to.
        std::string id = list.actions[static_cast<size_t>(i)].id;
        ActionResult r = perform(list.actions[static_cast<size_t>(i)]);
        bool gone = false;
        // The same id must still be at this place; a different one means the action changed the
        // list itself, and erasing would hit another holder.
        if (r.remove && i < static_cast<int>(list.actions.size()) && list.actions[static_cast<size_t>(i)].id == id) {
            list.actions.erase(list.actions.begin() + i);
            gone = true;
        } else if (list.actions.size() < before) {
            gone = true;  // the action itself took holders out; assume from this place on
        }
        if (gone)
            for (size_t m = k + 1; m < todo.size(); ++m)
                if (todo[m] > i) --todo[m];
        // Depends on the text so far, so silent holders at the start add no separator.
        if (!out.empty()) out += ", ";
        out += r.message.value_or("");
    }
    return out;
}

}  // namespace

std::optional<std::string> ActionHolders::Performs(ActionEvent evt, Players::Player* player,
                                                   MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    Tools::KVector at = pos ? *pos : (info ? info->Pos() : Tools::KVector());
    // remove is false because the installed runner erases by itself; Walk learns of it from the
    // shorter list.
    if (current)
        return Walk(*this, evt, [&](ActionHolder& h) {
            return ActionResult{false, current->Perform(*this, h, evt, player, info, &at)};
        });
    // Calls the holder rather than the list's own Perform, leaving the erasing to Walk, which has
    // to keep its indices in step.
    return Walk(*this, evt, [&](ActionHolder& h) { return h.Perform(evt, player, info, at); });
}

std::optional<std::string> ActionHolders::Performs(ActionEvent evt, Players::Player* player) {
    if (current)
        return Walk(*this, evt, [&](ActionHolder& h) { return ActionResult{false, current->Perform(*this, h, evt, player)}; });
    return Walk(*this, evt, [&](ActionHolder& h) { return h.Perform(evt, player); });
}

// This loop checks no requirements, changes no counts or AP and erases no holder. Without pos the
// place stays empty; the element's own is not filled in as it is for performing.
void ActionHolders::Removes(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                            const Tools::KVector* pos) {
    std::optional<Tools::KVector> at;
    if (pos) at = *pos;
    Classes::Actions::ActionArgument arg(evt, nullptr, player, info, at);
    for (auto* h : Is(evt)) {
        auto& action = h->PerformAction();
        if (!action.CanRemove()) {
            // An action that cannot be undone stays done; the rest are still undone.
            qe::Log::Warning("ActionHolder " + h->id + " can not be undone");
            continue;
        }
        arg.holder = h;
        action.Remove(arg);
    }
}

// sett stays changed for the caller, with compact true and holder at the last entry shown; an
// empty list changes nothing and adds no header.
void ActionHolders::BuildPanelT(Classes::Actions::ActionDisplaySettings& sett, const std::string& title) {
    if (actions.empty()) return;
    sett.panel->AddHeaderLabel(Libraries::T(title, static_cast<int>(actions.size())));
    sett.compact = true;
    for (auto& h : actions) {
        sett.holder = &h;
        h.PerformAction().BuildPanel(sett);
    }
}

std::string ActionHolders::ToString() const {
    std::string out = "ActionHolders";
    // The first holder follows a space and later ones a comma, as in "ActionHolders a, b".
    for (size_t i = 0; i < actions.size(); ++i) out += (i ? ", " : " ") + actions[i].ToString();
    return out;
}

void to_json(nlohmann::json& j, const ActionHolder& h) {
    // The trigger is saved as its number, so the values in ActionEvent are part of the saved
    // format.
    j = {{"trigger", static_cast<int>(h.trigger)}, {"triggerWait", h.triggerWait}, {"triggerCount", h.triggerCount},
         {"cost", h.cost},    {"id", h.id},     {"req", h.req}, {"data", h.data}};
}

void from_json(const nlohmann::json& j, ActionHolder& h) {
    // at raises for a missing key, so a saved holder needs all seven fields; those read before the
    // gap are already set in h.
    h.trigger = static_cast<ActionEvent>(j.at("trigger").get<int>());
    j.at("triggerWait").get_to(h.triggerWait);
    j.at("triggerCount").get_to(h.triggerCount);
    j.at("cost").get_to(h.cost);
    j.at("id").get_to(h.id);
    j.at("req").get_to(h.req);
    j.at("data").get_to(h.data);
}

// Saved as a bare array whose order is kept, and with it the order in which holders are performed
// after loading.
void to_json(nlohmann::json& j, const ActionHolders& h) { j = h.actions; }
void from_json(const nlohmann::json& j, ActionHolders& h) { j.get_to(h.actions); }

}  // namespace Actions
