#pragma once
// The camera glide of the game scene: ten frames from where the camera is to a field, whatever the
// distance; the field's level is shown at the start.
#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "library/KVector.h"

namespace UI {

class CameraMove : public qe::Component {
  public:
    qe::Vec2 startPosition{}, endPosition{};
    float startTime = 0;  // 0: idle
    float counter = 0;

    static CameraMove* Get();
    void Awake() override { self_ = this; }
    void OnDestroy() override {
        if (self_ == this) self_ = nullptr;
    }
    void MoveTo(const Tools::KVector& pos);
    void MoveBy(int x, int y);
    bool Gliding() const { return startTime != 0; }
    void Update() override;

  private:
    static CameraMove* self_;
};

// The map view's shown level (0 without a running map).
int ActiveLevel();

}  // namespace UI
