/*
 * Keeps the ordered list of action holders and passes the work on them to runners installed from
 * elsewhere. Creating, testing and performing a single holder go to the runner in use, while
 * walking a whole list with Performs or Removes goes to the standard one. Both are reached through
 * seams, which must be filled before these functions are called. Lookups by id return the first
 * match, so duplicates are allowed but hidden behind it.
 */
#include "library/ActionHolder.h"

#include <stdexcept>

#include "library/Errors.h"

namespace Actions {

std::string EventName(ActionEvent evt) {
    switch (evt) {
    case ActionEvent::Direct: return "Direct";
    case ActionEvent::NextRound: return "NextRound";
    case ActionEvent::FinishConstruct: return "FinishConstruct";
    case ActionEvent::Quest: return "Quest";
    case ActionEvent::All: return "All";
    }
    // Reached only by a number outside the enum, which a cast can produce.
    return "Direct";
}

// The reference points into the vector, so a later Add may invalidate it.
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

// Compares addresses, not contents: two equal holders keep separate positions, and a copy of a
// holder gives -1.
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

std::string ActionHolders::ToString() const {
    std::string out = "ActionHolders";
    // Two holders a and b give "ActionHolders ActionHolder a, ActionHolder b"; an empty list gives
    // just "ActionHolders".
    for (size_t i = 0; i < actions.size(); ++i) out += (i ? ", " : " ") + actions[i].ToString();
    return out;
}

qe::Seam<IActionFramework>& ActionRunner::StandardSeam() {
    // Built on the first call, so its use does not depend on the order in which static objects of
    // other files are initialised.
    static qe::Seam<IActionFramework> seam("Actions::ActionRunner::Standard");
    return seam;
}

qe::Seam<IActionRunner>& ActionRunner::Seam() {
    static qe::Seam<IActionRunner> seam("Actions::ActionRunner");
    return seam;
}

IActionFramework& ActionRunner::Standard() { return StandardSeam().Get(); }
IActionRunner& ActionRunner::Get() { return Seam().Get(); }

ActionHolder& Add(ActionHolders& list, const std::string& key, const std::string& setting) {
    return list.Add(ActionRunner::Get().Create(key, setting));
}

// The pointers lead into the list itself and hold only until it grows or loses a holder. All skips
// the runner's test.
std::vector<ActionHolder*> Is(ActionHolders& list, ActionEvent evt) {
    std::vector<ActionHolder*> out;
    auto& runner = ActionRunner::Get();
    for (auto& h : list.actions)
        if (evt == ActionEvent::All || runner.Is(h, evt)) out.push_back(&h);
    return out;
}

// A used-up holder is removed from the list, so the caller must not touch the holder reference
// afterwards.
std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player,
                    MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    return ActionRunner::Get().Perform(list, holder, evt, player, info, pos);
}

std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player) {
    return ActionRunner::Get().Perform(list, holder, evt, player);
}

std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player,
                                    MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    return ActionRunner::Standard().Performs(list, evt, player, info, pos);
}

std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player) {
    return ActionRunner::Standard().Performs(list, evt, player);
}

void Removes(ActionHolders& list, ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
             const Tools::KVector* pos) {
    ActionRunner::Standard().Removes(list, evt, player, info, pos);
}

// The fields come from the Fields table in the header. The found class is not among them, so it is
// never saved.
void to_json(nlohmann::json& j, const ActionHolder& h) { Tools::Saved::Write(j, h); }
void from_json(const nlohmann::json& j, ActionHolder& h) { Tools::Saved::Read(j, h); }

// The list is saved as a bare array, without an object around it, in the order of the holders.
void to_json(nlohmann::json& j, const ActionHolders& h) { j = h.actions; }
void from_json(const nlohmann::json& j, ActionHolders& h) { j.get_to(h.actions); }

}  // namespace Actions
