/*
 * Creates the three kinds of action window and passes each through Keep, so that the scene shares
 * ownership with the caller until a later creation finds the window gone.
 */
#include "ui/map/GameSceneActionWindows.h"

namespace UI {

std::shared_ptr<Actions::IActionWindow> GameSceneActions::CreateWindow(const std::string& title) {
    return Keep(std::make_shared<ActionWindow>(title));
}
std::shared_ptr<Actions::IActionSplitWindow>
GameSceneActions::CreateSplitWindow(const std::string& title, std::optional<std::string> buttonText) {
    return Keep(std::make_shared<ActionSplit>(title, std::move(buttonText)));
}
std::shared_ptr<Actions::IActionTabWindow> GameSceneActions::CreateTabWindow(const std::string& title) {
    return Keep(std::make_shared<ActionTabs>(title));
}

}  // namespace UI
