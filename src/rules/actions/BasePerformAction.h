#pragma once
// The shared class of one action key: the code behind every holder of that key. Instances live in the
// class registry, one per key, and keep no state between calls (the field-selecting actions keep the
// one selection under way, see BaseActiveAction.h).
#include <optional>
#include <string>

#include "library/ActionHolder.h"
#include "library/FDataAction.h"
#include "library/GameTypes.h"
#include "library/KVector.h"
#include "rules/actions/ActionFramework.h"

namespace UI {
class PanelBuilder;
}

namespace Classes::Actions {

using ::Actions::ActionEvent;
using ::Actions::ActionHolder;
using ::Actions::ActionHolders;

// What an action's panel is drawn for.
struct ActionDisplaySettings {
    UI::PanelBuilder* panel = nullptr;
    Players::Player* player = nullptr;
    MapElements::MapElementInfo* mapElement = nullptr;
    std::optional<Tools::KVector> pos;
    ActionHolder* holder = nullptr;
    bool compact = false;
    bool addReq = true;
    std::optional<std::string> header;  // replaces the title

    ActionDisplaySettings(UI::PanelBuilder& panel, ActionHolder* holder) : panel(&panel), holder(holder) {}
    ActionDisplaySettings(UI::PanelBuilder& panel, Players::Player* player, MapElements::MapElementInfo* mapElement,
                          std::optional<Tools::KVector> pos, ActionHolder* holder)
        : panel(&panel), player(player), mapElement(mapElement), pos(pos), holder(holder) {}
    ActionDisplaySettings(UI::PanelBuilder& panel, Players::Player* player, ActionHolder* holder)
        : panel(&panel), player(player), holder(holder) {}
};

// The argument of undoing a holder.
struct ActionArgument {
    Players::Player* player = nullptr;
    std::string sett;
    MapElements::MapElementInfo* onMap = nullptr;
    std::optional<Tools::KVector> pos;
    ActionEvent evt = ActionEvent::Direct;
    ActionHolder* holder = nullptr;

    ActionArgument(ActionEvent evt, ActionHolder* holder, Players::Player* player, MapElements::MapElementInfo* onMap,
                   std::optional<Tools::KVector> pos)
        : player(player), onMap(onMap), pos(pos), evt(evt), holder(holder) {}
};

class BasePerformAction {
  public:
    std::string id;  // the registry key

    explicit BasePerformAction(std::string key) : id(std::move(key)) {}
    virtual ~BasePerformAction() = default;
    BasePerformAction(const BasePerformAction&) = delete;
    BasePerformAction& operator=(const BasePerformAction&) = delete;

    // Whether the holder fires on the event; the base compares the holder's trigger.
    virtual bool Is(const ActionHolder& holder, ActionEvent type) { return type == holder.trigger; }
    // Map form. The base raises a not-implemented error.
    virtual void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                         const Tools::KVector& pos, ActionHolder& holder);
    // Undo; only actions that can be undone override it, the base raises a not-implemented error.
    virtual void Remove(const ActionArgument& arg);
    // Player form. The base raises a not-implemented error.
    virtual void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder);
    // The standard action panel.
    virtual void BuildPanel(ActionDisplaySettings& sett);
    // A holder of this action from a data cell's setting: id, the definition's cost and requirements,
    // trigger Direct. Subclasses read the setting.
    virtual ActionHolder Create(const std::string& setting);
    // The action points a performance on this event takes (and needs); the holder's cost. A walk that
    // pays per field answers 0 for its repeated performances.
    virtual int PerformCost(const ActionHolder& holder, ActionEvent evt) const { return holder.cost; }
    // Whether Remove is supported; Removes skips the others with a warning.
    virtual bool CanRemove() const { return false; }

    FDataAction& DataAction() const;
    void PerformCheck(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                      const Tools::KVector& pos, ActionHolder& holder) {
        Perform(evt, player, info, pos, holder);
    }
    void PerformCheck(ActionEvent evt, Players::Player* player, ActionHolder& holder) { Perform(evt, player, holder); }
};

// Actions about the player alone: the map form forwards to the player form.
class BasePlayerPerformAction : public BasePerformAction {
  public:
    using BasePerformAction::BasePerformAction;
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override {
        Perform(evt, player, holder);
    }
};

}  // namespace Classes::Actions
