#pragma once
// An overlay picture the player can choose; its id names the code class that draws it.
#include "library/BaseData.h"
#include "library/BaseMgmt.h"

#include "library/LClassTypes.h"

namespace Libraries::Overlays {

class Overlay : public BaseData {
  public:
};

class OverlayMgmt : public BaseMgmt<Overlay> {
  public:
    OverlayMgmt();
    ~OverlayMgmt() override;
};

OverlayMgmt& OverlayLib();

}  // namespace Libraries::Overlays
