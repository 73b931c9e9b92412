/*
 * Opens the quest window for the player passed in, or shows a notice when that pointer is null.
 */
#include "ui/buttons/QuestGameButtonRun.h"

#include "scenarios/QuestHelper.h"
#include "ui/windows/UIHelper.h"

namespace Scenarios {

void QuestGameButtonRun::Run(Players::Player* player) {
    if (!player) {
        UI::UIHelper::ShowOk("Quest window", "This is only possible in a running game.");
        return;
    }
    QuestWindow::Show(*player);
}

}  // namespace Scenarios
