/*
 * Finds the library of overlay pictures, taking the one held by L::b first, then the one
 * constructed last, and raising an error without either.
 */
#include "library/overlays/Overlay.h"

#include "library/L.h"

namespace Libraries::Overlays {

namespace {
OverlayMgmt* gCurrent = nullptr;
}

OverlayMgmt::OverlayMgmt() : BaseMgmt<Overlay>("overlay") { gCurrent = this; }
OverlayMgmt::~OverlayMgmt() {
    if (gCurrent == this) gCurrent = nullptr;
}

OverlayMgmt& OverlayLib() {
    if (L::b && L::b->overlays) return *L::b->overlays;
    if (!gCurrent) throw Tools::MissingMemberError("Mgmt overlay is missing");
    return *gCurrent;
}

}  // namespace Libraries::Overlays
