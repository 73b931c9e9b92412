#pragma once
// Tools for testing a running game: the debug window behind the game button "debug", and the debug
// page of a building's or unit's information window. Every button acts on the player whose turn it
// is when it is pressed.
#include <cstdint>

#include "ui/buttons/GameButton.h"
#include "ui/info/MapElementInfoWindow.h"
#include "ui/windows/SplitElement.h"

namespace MapElements {
class MapElementInfo;
}

namespace Debugs {

class DebugGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    DebugGameButtonRun() : BaseGameButtonRun("debug") {}
    void Run(Players::Player*) override;
};

class DebugMapElementSplitElement : public UI::SplitElement {
  public:
    explicit DebugMapElementSplitElement(MapElements::MapElementInfo& mapElementInfo);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

    // The entry of an information window in debug mode.
    static UI::SplitElementPtr ForInfoWindow(MapElements::MapElementInfo& mapElementInfo);

  private:
    // Found again at each use, so a page of an element that is gone stays empty.
    UI::ElementRef _mapElementInfo;
};

}  // namespace Debugs
