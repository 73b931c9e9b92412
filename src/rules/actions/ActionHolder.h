#pragma once
// One configured use of an action on a record, a building or unit, an item, a spell or a quest, and the
// ordered list of them. Plain data saved with its owner; the action code is reached through the runner
// below, so a list can be read, copied and saved before any action class exists.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "library/GameTypes.h"
#include "library/OrderedMap.h"
#include "rules/reqs/ReqHolder.h"

namespace Actions {

enum class ActionEvent { Direct = 0, NextRound = 1, FinishConstruct = 2, Quest = 3, All = 4 };

class ActionHolder {
public:
    ActionEvent trigger = ActionEvent::Direct;
    bool triggerWait = false;
    int triggerCount = 0;  // 0 or less: unlimited
    int cost = 0;          // action points taken at each map-form performance
    std::string id;        // the action key
    reqs::ReqHolder req;
    Tools::OrderedMap<std::string, std::string> data;

    bool operator==(const ActionHolder&) const = default;
};

class ActionHolders {
public:
    std::vector<ActionHolder> actions;

    // Makes a holder through the action of key from the setting and appends it.
    ActionHolder& Add(const std::string& key, const std::string& setting);
    // The first holder with that action id; none when there is none.
    ActionHolder* Get(const std::string& id);
    int IndexOf(const ActionHolder* holder) const;
    bool Is(const std::string& id) const;
    size_t Count() const { return actions.size(); }

    // Performs every holder that answers the event; the messages joined by ", ". None when no holder
    // answered, "" when all answered silently.
    std::optional<std::string> Performs(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                                        const Tools::KVector* pos);
    // Player form (quests, notifications).
    std::optional<std::string> Performs(ActionEvent evt, Players::Player* player);
    // One holder in the map form; the message, "" for success.
    std::string Perform(ActionHolder& holder, ActionEvent evt, Players::Player* player,
                        MapElements::MapElementInfo* info, const Tools::KVector* pos);

    bool operator==(const ActionHolders&) const = default;
};

// What the action classes provide. Until they are installed, holders are made in the standard way
// (the action's key, the definition's cost) and performing them does nothing.
class IActionRunner {
public:
    virtual ~IActionRunner() = default;
    // Raises "Action <key> is missing" for an unknown key.
    virtual ActionHolder Create(const std::string& key, const std::string& setting) = 0;
    virtual bool Is(const ActionHolder& holder, ActionEvent evt) = 0;
    virtual std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player,
                                MapElements::MapElementInfo* info, const Tools::KVector* pos) = 0;
    virtual std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player) = 0;
    // The translated name of an action (its definition in the library "action").
    virtual std::string Name(const std::string& key) = 0;
    virtual int DefinitionCost(const std::string& key) = 0;
};

class ActionRunner {
public:
    static IActionRunner& Get();
    // Null restores the standard runner. The caller keeps ownership.
    static void Set(IActionRunner* runner);
};

void to_json(nlohmann::json& j, const ActionHolder& h);
void from_json(const nlohmann::json& j, ActionHolder& h);
void to_json(nlohmann::json& j, const ActionHolders& h);
void from_json(const nlohmann::json& j, ActionHolders& h);

}  // namespace Actions
