#include "rules/actions/ActionHolder.h"

#include "library/L.h"
#include "library/T.h"

namespace Actions {

namespace {

// Stands in while no action class is installed: standard holders that do nothing when performed.
class StandardRunner : public IActionRunner {
public:
    ActionHolder Create(const std::string& key, const std::string& setting) override {
        ActionHolder h;
        h.id = key;
        h.cost = DefinitionCost(key);
        if (!setting.empty()) h.data.Set("sett", setting);
        return h;
    }
    bool Is(const ActionHolder& holder, ActionEvent evt) override { return holder.trigger == evt; }
    std::string Perform(ActionHolders&, ActionHolder&, ActionEvent, Players::Player*, MapElements::MapElementInfo*,
                        const Tools::KVector*) override {
        return "";
    }
    std::string Perform(ActionHolders&, ActionHolder&, ActionEvent, Players::Player*) override { return ""; }
    std::string Name(const std::string& key) override { return Libraries::T(key); }
    int DefinitionCost(const std::string& key) override { return 5; }
};

StandardRunner standard;
IActionRunner* current = nullptr;

}  // namespace

IActionRunner& ActionRunner::Get() { return current ? *current : standard; }
void ActionRunner::Set(IActionRunner* runner) { current = runner; }

ActionHolder& ActionHolders::Add(const std::string& key, const std::string& setting) {
    actions.push_back(ActionRunner::Get().Create(key, setting));
    return actions.back();
}

ActionHolder* ActionHolders::Get(const std::string& id) {
    for (auto& h : actions)
        if (h.id == id) return &h;
    return nullptr;
}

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

std::optional<std::string> ActionHolders::Performs(ActionEvent evt, Players::Player* player,
                                                   MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    auto& runner = ActionRunner::Get();
    std::optional<std::string> out;
    // Walk by index: an action may append holders while it runs.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!runner.Is(actions[i], evt)) continue;
        std::string mess = runner.Perform(*this, actions[i], evt, player, info, pos);
        if (!out) out = "";
        if (!mess.empty()) *out += (out->empty() ? "" : ", ") + mess;
    }
    return out;
}

std::optional<std::string> ActionHolders::Performs(ActionEvent evt, Players::Player* player) {
    auto& runner = ActionRunner::Get();
    std::optional<std::string> out;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!runner.Is(actions[i], evt)) continue;
        std::string mess = runner.Perform(*this, actions[i], evt, player);
        if (!out) out = "";
        if (!mess.empty()) *out += (out->empty() ? "" : ", ") + mess;
    }
    return out;
}

std::string ActionHolders::Perform(ActionHolder& holder, ActionEvent evt, Players::Player* player,
                                   MapElements::MapElementInfo* info, const Tools::KVector* pos) {
    return ActionRunner::Get().Perform(*this, holder, evt, player, info, pos);
}

void to_json(nlohmann::json& j, const ActionHolder& h) {
    j = {{"trigger", static_cast<int>(h.trigger)}, {"triggerWait", h.triggerWait}, {"triggerCount", h.triggerCount},
         {"cost", h.cost},    {"id", h.id},     {"req", h.req}, {"data", h.data}};
}

void from_json(const nlohmann::json& j, ActionHolder& h) {
    h.trigger = static_cast<ActionEvent>(j.at("trigger").get<int>());
    j.at("triggerWait").get_to(h.triggerWait);
    j.at("triggerCount").get_to(h.triggerCount);
    j.at("cost").get_to(h.cost);
    j.at("id").get_to(h.id);
    j.at("req").get_to(h.req);
    j.at("data").get_to(h.data);
}

void to_json(nlohmann::json& j, const ActionHolders& h) { j = h.actions; }
void from_json(const nlohmann::json& j, ActionHolders& h) { j.get_to(h.actions); }

}  // namespace Actions
