#pragma once
// The definition of an action in the library "action": its name and description (translations of the
// id), icon, the cost a new holder takes, its sound and how its button is offered.
#include <optional>
#include <string>

#include "library/BaseData.h"
#include "library/BaseMgmt.h"

namespace Classes::Actions {

class FDataAction : public Libraries::BaseData {
  public:
    int cost = 5;
    bool useUnderConstruction = false;  // offered while the element is being built
    bool onlyOwner = true;              // offered only to the element's owner
    std::string sound = "click";
    bool mapElement = false;  // with field "near": acts on a neighbouring field, through "interact"
    std::string field;        // "near" or empty
    std::string animation;    // field animation played at the target at each map-form performance

    // Whether "interact" offers this action on a neighbouring field.
    bool Near() const { return mapElement && field == "near"; }

    QM_SAVED_FIELDS(BaseData, cost, useUnderConstruction, onlyOwner, sound, mapElement, field, animation)
};

class FActionMgmt : public Libraries::BaseMgmt<FDataAction> {
  public:
    FActionMgmt() : BaseMgmt<FDataAction>("action") {}

  protected:
    void ParseElement(FDataAction& ele, const std::string& header, const std::string& data) override;
};

// The action library of the game library in use; raises when none is read.
FActionMgmt& ActionLib();
// The same, or none.
FActionMgmt* ActionLibIfAny();

}  // namespace Classes::Actions
