#pragma once
// The one-line message target of the game scene (top bar, bottom bar, notification bar, panels):
// information in white, refusals in magenta with the buzzer.
#include <string>

namespace UI {

class IMapUI {
  public:
    virtual ~IMapUI() = default;
    virtual void ShowPanelMessage(const std::string& text) = 0;
    virtual void ShowPanelMessageError(const std::string& text) = 0;
};

}  // namespace UI
