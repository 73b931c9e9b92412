#pragma once
// One configured use of an action on a record, a building or unit, an item, a spell or a quest, and the
// ordered list of them. Plain data saved with its owner; the code behind a holder is the shared action
// class of its id in the class registry, reached through the runner below.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/GameTypes.h"
#include "library/OrderedMap.h"
#include "library/ReqHolder.h"
#include "library/SavedFields.h"

namespace Classes::Actions {
class BasePerformAction;
}

namespace Actions {

enum class ActionEvent { Direct = 0, NextRound = 1, FinishConstruct = 2, Quest = 3, All = 4 };
// "Direct", "NextRound", "FinishConstruct", "Quest", "All".
std::string EventName(ActionEvent evt);

// What a holder keeps of the class registry: the action class it found for its id in the registry of
// that generation (the registry is built anew at each scene start while holders live on). Not saved,
// never compared, and asked again when the generation is another or the class is of another key.
struct ActionClassFound {
    Classes::Actions::BasePerformAction* action = nullptr;
    uint64_t generation = 0;
    bool operator==(const ActionClassFound&) const { return true; }
};

// What each event asks of a holder (its trigger, id and class) lies in its first cache line: a round
// asks it of every holder of every element.
class alignas(64) ActionHolder {
  public:
    ActionEvent trigger = ActionEvent::Direct;
    bool triggerWait = false;
    int triggerCount = 0;            // 0 or less: unlimited
    int cost = 0;                    // action points taken at each map-form performance
    std::string id;                  // the action key
    mutable ActionClassFound found;  // filled by the action framework
    reqs::ReqHolder req;
    Tools::OrderedMap<std::string, std::string> data;

    std::string ToString() const { return "ActionHolder " + id; }
    bool operator==(const ActionHolder&) const = default;
};

class ActionHolders {
  public:
    std::vector<ActionHolder> actions;

    ActionHolder& Add(ActionHolder holder);
    bool Contains(const std::string& id) const { return Is(id); }
    // The first holder with that action id; none when there is none.
    ActionHolder* Get(const std::string& id);
    // The same, raising "ActionHolder <id> is missing" when there is none.
    ActionHolder& Need(const std::string& id);
    int IndexOf(const ActionHolder* holder) const;
    bool Is(const std::string& id) const;
    size_t Count() const { return actions.size(); }

    std::string ToString() const;
    bool operator==(const ActionHolders&) const = default;
};

// The seam the world was written against: making, testing and performing holders and the names and
// costs of definitions. The standard runner is the rules' action framework; tests may install another.
class IActionRunner {
  public:
    virtual ~IActionRunner() = default;
    // Raises "Action <key> is missing" for an unknown key.
    virtual ActionHolder Create(const std::string& key, const std::string& setting) = 0;
    virtual bool Is(const ActionHolder& holder, ActionEvent evt) = 0;
    // One holder; the message, "" for none. A used-up holder leaves the list.
    virtual std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player,
                                MapElements::MapElementInfo* info, const Tools::KVector* pos) = 0;
    virtual std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt,
                                Players::Player* player) = 0;
    // The translated name of an action (its definition in the library "action").
    virtual std::string Name(const std::string& key) = 0;
    virtual int DefinitionCost(const std::string& key) = 0;
};

// The standard runner also walks whole lists, for whichever runner is in use.
class IActionFramework : public IActionRunner {
  public:
    virtual std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player,
                                                MapElements::MapElementInfo* info, const Tools::KVector* pos) = 0;
    virtual std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player) = 0;
    virtual void Removes(ActionHolders& list, ActionEvent evt, Players::Player* player,
                         MapElements::MapElementInfo* info, const Tools::KVector* pos) = 0;
};

class ActionRunner {
  public:
    // The runner in use: qm::Compose installs the standard one; a test may install another.
    static IActionRunner& Get();
    static qe::Seam<IActionRunner>& Seam();
    // The standard runner, installed by qm::Compose.
    static IActionFramework& Standard();
    static qe::Seam<IActionFramework>& StandardSeam();
};

// Appends the holder that the action of key makes from the setting.
ActionHolder& Add(ActionHolders& list, const std::string& key, const std::string& setting);
// The holders whose class answers Is(holder, evt); every holder for All.
std::vector<ActionHolder*> Is(ActionHolders& list, ActionEvent evt);
// One holder in the map form; the message, "" for none. A used-up holder leaves the list.
std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player,
                    MapElements::MapElementInfo* info, const Tools::KVector* pos);
// One holder in the player form.
std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player);
// Every holder of Is(evt), over the list as it stood; the messages joined by ", " (an empty message
// still takes its separator). None when no holder answered.
std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player,
                                    MapElements::MapElementInfo* info, const Tools::KVector* pos);
std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player);
// Undoes the holders of Is(evt); a holder whose action cannot be undone is skipped with a warning.
void Removes(ActionHolders& list, ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
             const Tools::KVector* pos);

void to_json(nlohmann::json& j, const ActionHolder& h);
void from_json(const nlohmann::json& j, ActionHolder& h);
void to_json(nlohmann::json& j, const ActionHolders& h);
void from_json(const nlohmann::json& j, ActionHolders& h);

}  // namespace Actions

// The action id is written also where a holder keeps only what differs from a plain one.
template <> struct Tools::Saved::Fields<Actions::ActionHolder> {
    using H = Actions::ActionHolder;
    static constexpr auto all = std::tuple{F<AsInt>("trigger", &H::trigger),
                                           F("triggerWait", &H::triggerWait),
                                           F("triggerCount", &H::triggerCount),
                                           F("cost", &H::cost),
                                           F("id", &H::id, Always),
                                           F("req", &H::req),
                                           F("data", &H::data)};
};
