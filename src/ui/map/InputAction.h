#pragma once
// The per-frame input handler of a scene (the title scene and the game scene each carry one): the
// first key binding that went down and whose requirements hold is dispatched; otherwise the mouse
// drags or edge-scrolls the camera. While the "Set new Key" window captures, every key goes to it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace MapElements {
class MapElementInfo;
}
namespace Players {
class Player;
}

namespace UI {

class InputKey;

class InputAction : public qe::Component {
  public:
    std::function<void(qe::KeyCode)> findKey;  // set: key-rebinding mode
    // The window that asked for the key: once it is gone, however it went, the mode ends.
    qe::Handle<qe::SceneObject> findKeyWindow;
    std::vector<qe::KeyCode> keyValues;
    int _boundary = 1;
    float speed = 32;

    // The input handler of the running scene, or none.
    static InputAction* Current();

    void Start() override;
    void Update() override;

    // The panels tell which unit and building they show; the unit wins.
    void SetActive(MapElements::MapElementInfo* element, bool building);
    MapElements::MapElementInfo* Active() const;
    MapElements::MapElementInfo* Unit() const;
    MapElements::MapElementInfo* Building() const;
    Players::Player* ActPlayer() const;

    void PressGameButton(InputKey& key);
    void PressAction(InputKey& key);
    void PressHidden(InputKey& key);
    void MouseMoveMap();
    // False when refused or ignored.
    bool MoveCamera(int x, int y);
    void ZoomCamera(float zoom);

    // The edge zone edges follow the window's size at each frame.
    int Width() const;
    int Height() const;

  private:
    bool InGame() const;
    void Refuse(const std::string& text);
    int64_t unitUid_ = -1, buildingUid_ = -1;
    bool edgeRefused_ = false;
    bool pointerSeen_ = false;
    float wheelSteps_ = 0;  // part of a wheel notch (touchpads) not zoomed yet
};

}  // namespace UI
