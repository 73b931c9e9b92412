/*
 * Connects the world's window interface to the concrete windows by forwarding each call. Base
 * creates the common information window, and the two Complete methods extend a given window with
 * what belongs to a building or a unit.
 */
#include "ui/info/ElementWindowsUI.h"

#include "ui/info/MapElementInfoWindow.h"
#include "ui/town/TownWindow.h"
#include "world/BuildingMgmt.h"
#include "world/UnitMgmt.h"

namespace UI {

WindowBuilderSplit& ElementWindowsUI::BaseInfoWindow(MapElements::MapElementInfo& element) {
    return InfoWindow::Base(element);
}

WindowBuilderSplit& ElementWindowsUI::CompleteBuildingWindow(Buildings::BuildingInfo& building,
                                                             WindowBuilderSplit& window) {
    // Buildings and units share Complete; the lexicon entry and the kind string passed here make
    // the difference.
    return InfoWindow::Complete(building, window, std::make_shared<Buildings::BuildingLexiconInfo>(building),
                                "building");
}

WindowBuilderSplit& ElementWindowsUI::CompleteUnitWindow(Units::UnitInfo& unit, WindowBuilderSplit& window) {
    return InfoWindow::Complete(unit, window, std::make_shared<Units::UnitLexiconInfo>(unit), "unit");
}

void ElementWindowsUI::ShowTownWindow(Towns::Town& town) { TownWindow::Show(town); }

}  // namespace UI
