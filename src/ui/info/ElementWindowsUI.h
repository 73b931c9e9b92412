#pragma once
// The information and town windows, as the world opens them.
#include "world/ElementWindows.h"

namespace UI {

class ElementWindowsUI : public Game::IElementWindows {
  public:
    WindowBuilderSplit& BaseInfoWindow(MapElements::MapElementInfo& element) override;
    WindowBuilderSplit& CompleteBuildingWindow(Buildings::BuildingInfo& building, WindowBuilderSplit& window) override;
    WindowBuilderSplit& CompleteUnitWindow(Units::UnitInfo& unit, WindowBuilderSplit& window) override;
    void ShowTownWindow(Towns::Town& town) override;
};

}  // namespace UI
