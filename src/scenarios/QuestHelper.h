#pragma once
// Builders of the standard quests, the quest window and the detail page of a quest.
#include <optional>
#include <string>

#include "world/Quest.h"

namespace UI {
class PanelBuilder;
}

namespace Scenarios {

class QuestHelper {
  public:
    // A quest with the id, name and icon of the action definition id, holding that action.
    static Players::Quest Action(const std::string& id);
    static Players::Quest Win() { return Action("endGameWin"); }
    static Players::Quest Lose() { return Action("endGameLose"); }
    static Players::Quest Build(const std::string& buildingId);
    static Players::Quest Unit(const std::string& unitId);
    static Players::Quest Res(const std::string& resId, int count);
    // A warning line for a scenario made for another version, or none.
    static std::optional<std::string> Version(const std::string& v);

    // The detail page: name, description, status, requirements and actions.
    static void ShowInfo(Players::Quest& quest, UI::PanelBuilder& panel, Players::Player* player);
};

// The window of the game button "quest": the started and finished quests of the player.
class QuestWindow {
  public:
    static void Show(Players::Player& player);
};

}  // namespace Scenarios
