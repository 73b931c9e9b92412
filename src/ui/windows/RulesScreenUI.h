#pragma once
// The screen as the rules ask for it: the craft window, the map's selection, the open windows.
#include "rules/RulesScreen.h"

namespace UI {

class RulesScreenUI : public Actions::IRulesScreen {
  public:
    void ShowCraftWindow(Players::Player* player, MapElements::MapElementInfo& info,
                         Actions::ActionHolder& holder) override;
    MapElements::MapElementInfo* SelectedElement() override;
    bool AnyWindowOpen() override;
    void SetButtonText(qe::ui::Button& button, const std::string& text) override;
};

}  // namespace UI
