#pragma once
// Tools for testing a running game: the debug window behind the game button "debug", and the debug
// page of a building's or unit's information window. Every button acts on the player whose turn it
// is when it is pressed.
#include <cstdint>

#include "ui/buttons/GameButton.h"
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

// The unit choice of "Give unit"; closes itself and the debug window when a unit was given.
void ShowUnitChoice(qe::Handle<qe::Component> debugWindow);

class DebugMapElementSplitElement : public UI::SplitElement {
public:
    explicit DebugMapElementSplitElement(MapElements::MapElementInfo& mapElementInfo);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

    // The element, found again by its id; null once it is gone, so an old window shows an empty page.
    MapElements::MapElementInfo* Element() const;

private:
    int64_t _uid;
    bool _building;
};

}  // namespace Debugs
