/*
 * Passes each call on to the UI class that does the work: the craft window, the map input, the
 * window manager or the button helper.
 */
#include "ui/windows/RulesScreenUI.h"

#include "ui/craft/CraftWindow.h"
#include "ui/map/InputAction.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowsMgmt.h"

namespace UI {

void RulesScreenUI::ShowCraftWindow(Players::Player* player, MapElements::MapElementInfo& info,
                                    Actions::ActionHolder& holder) {
    Crafts::CraftWindow::Show(player, info, holder);
}

MapElements::MapElementInfo* RulesScreenUI::SelectedElement() {
    auto* input = InputAction::Current();
    // Without a current input nothing counts as selected.
    return input ? input->Active() : nullptr;
}

// Before a window manager exists, no window counts as open.
bool RulesScreenUI::AnyWindowOpen() { return WindowsMgmt::self && WindowsMgmt::self->AnyOpenWindow(); }

void RulesScreenUI::SetButtonText(qe::ui::Button& button, const std::string& text) {
    UIHelper::UpdateButtonText(button, text);
}

}  // namespace UI
