#pragma once
// Marks a widget object that covers the whole screen while it is shown (a loading screen). The frame
// then lays out, hit-tests and draws only that object: no world, no other canvas, no hidden panel
// behind it; and the app does not wait for the frame cap, so work behind the cover runs at full speed.
// The object's rectangle is resolved against its parent's last one (the canvas for a direct child).
#include "engine/SceneObject.h"

namespace qe::ui {

class ScreenCover : public Component {
  public:
    ScreenCover();
    ~ScreenCover() override;
    void OnDestroy() override;
};

}  // namespace qe::ui
