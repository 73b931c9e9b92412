/*
 * Puts a scripted runner into the game's action seam, so that a test decides what an action id
 * does and can read back afterwards what was called. Game code reaches the longer Perform, which
 * logs the call, charges the element and then looks the id up in the actions map. An id without an
 * entry succeeds with an empty string.
 */
#pragma once
// An action runner for tests: performs by calling a function per action id, takes the holder's cost
// from the element in the map form, and records what ran.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/ActionHolder.h"
#include "world/MapElementInfo.h"

namespace worldtest {

class FakeRunner : public Actions::IActionRunner {
  public:
    using Fn = std::function<std::string(Actions::ActionHolder&, MapElements::MapElementInfo*)>;
    std::map<std::string, Fn> actions;
    std::vector<std::string> performed;  // "id:event:waiting"

    // Hands this to the seam during construction, so a fixture that owns the runner as a member
    // has it in place before its SetUp runs.
    FakeRunner() : installed_(Actions::ActionRunner::Seam(), this) {}

    Actions::ActionHolder Create(const std::string& key, const std::string& setting) override {
        Actions::ActionHolder h;
        h.id = key;
        h.cost = 5;
        if (!setting.empty()) h.data.Set("sett", setting);
        return h;
    }
    bool Is(const Actions::ActionHolder& h, Actions::ActionEvent evt) override {
        return evt == Actions::ActionEvent::All || h.trigger == evt;
    }
    std::string Perform(Actions::ActionHolders&, Actions::ActionHolder& h, Actions::ActionEvent evt, Players::Player*,
                        MapElements::MapElementInfo* info, const Tools::KVector*) override {
        const std::string* w = h.data.Find("waiting");
        // Logged before the AP check, so a refused call shows up in performed too. A holder
        // without a "waiting" entry gives "-" as the last part.
        performed.push_back(h.id + ":" + std::to_string(static_cast<int>(evt)) + ":" + (w ? *w : "-"));
        if (info) {
            // Having exactly the cost is enough: 5 AP at cost 5 leaves 0. The points are gone
            // before the function runs, even if it returns an error.
            if (info->data->ap < h.cost) return "need AP more";
            info->data->ap -= h.cost;
        }
        auto it = actions.find(h.id);
        return it == actions.end() ? "" : it->second(h, info);
    }
    std::string Perform(Actions::ActionHolders& l, Actions::ActionHolder& h, Actions::ActionEvent evt,
                        Players::Player* p) override {
        return Perform(l, h, evt, p, nullptr, nullptr);
    }
    std::string Name(const std::string& key) override { return key; }
    int DefinitionCost(const std::string&) override { return 5; }

  private:
    qe::ScopedSeam<Actions::IActionRunner> installed_;
};

}  // namespace worldtest
