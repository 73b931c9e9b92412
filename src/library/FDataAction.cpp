/*
 * Fills an action record from its data cells, one column per call with unknown headers passed on
 * to ParseCommon, and looks up the action manager of the game library in use.
 */
#include "library/FDataAction.h"

#include "library/L.h"

namespace Classes::Actions {

void FActionMgmt::ParseElement(FDataAction& ele, const std::string& header, const std::string& data) {
    if (header == "cost")
        ele.cost = Int(data);
    else if (header == "useunderconstruction")
        ele.useUnderConstruction = Bool(data);
    else if (header == "onlyowner")
        ele.onlyOwner = Bool(data);
    else if (header == "mapelement")
        ele.mapElement = Bool(data);
    else if (header == "sound")
        ele.sound = data;
    else if (header == "field")
        ele.field = data;
    else if (header == "animation")
        ele.animation = data;
    else
        ParseCommon(ele, header, data);
}

FActionMgmt* ActionLibIfAny() {
    if (!Libraries::L::b) return nullptr;
    return Libraries::L::b->actions;
}

FActionMgmt& ActionLib() {
    // Null covers both a library not yet created and one whose managers are not registered, so
    // either case ends in the error below.
    if (auto* lib = ActionLibIfAny()) return *lib;
    throw Tools::MissingMemberError("The game library action is not read");
}

}  // namespace Classes::Actions
