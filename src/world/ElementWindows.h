#pragma once
// The windows a building, unit or town opens about itself. The world only asks for them; the window
// code lives above it and installs its implementation at start-up (the composition root). Asking
// before that is a start-up fault and throws, so a window never silently fails to open.
#include "engine/Seam.h"

namespace MapElements {
class MapElementInfo;
}
namespace Buildings {
class BuildingInfo;
}
namespace Units {
class UnitInfo;
}
namespace Towns {
class Town;
}
namespace UI {
class WindowBuilderSplit;
}

namespace Game {

class IElementWindows {
  public:
    virtual ~IElementWindows() = default;
    // The entries every element has, in their order; unfinished.
    virtual UI::WindowBuilderSplit& BaseInfoWindow(MapElements::MapElementInfo& element) = 0;
    // The base window completed with the building's or unit's own pages, finished.
    virtual UI::WindowBuilderSplit& CompleteBuildingWindow(Buildings::BuildingInfo& building,
                                                           UI::WindowBuilderSplit& window) = 0;
    virtual UI::WindowBuilderSplit& CompleteUnitWindow(Units::UnitInfo& unit, UI::WindowBuilderSplit& window) = 0;
    // "Details about <name>".
    virtual void ShowTownWindow(Towns::Town& town) = 0;
};

class ElementWindows {
  public:
    // Installed by qm::Compose.
    static IElementWindows& Get();
    static qe::Seam<IElementWindows>& Seam();
};

}  // namespace Game
