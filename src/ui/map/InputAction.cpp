/*
 * Turns each frame's key and mouse state into game calls. Update first serves a running key
 * capture, then looks for a key binding to dispatch, and reaches the mouse only if none was
 * dispatched. A binding goes to one of three handlers: game buttons, actions, or the built-in
 * calls for windows, unit steps and camera. The panels report what they show through SetActive,
 * and the uids stored there decide which unit or building the keys act on. Refusals go through
 * Refuse, which picks the panel message or the buzzer.
 */
#include "ui/map/InputAction.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ui/UiSystem.h"
#include "library/ExceptionHelper.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/T.h"
#include "map/GameMap.h"
#include "rules/actions/ActionPanel.h"
#include "ui/buttons/GameButton.h"
#include "ui/map/CameraMove.h"
#include "ui/map/InputKey.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/KAudio.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/MapElementInfo.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;
using MapElements::MapElementInfo;

InputAction* InputAction::Current() { return qe::App::Get().FindComponent<InputAction>(false); }

void InputAction::Start() { keyValues = qe::AllKeyCodes(); }

// The handler also runs outside the game scene, so whatever needs a player, a unit or the map
// camera asks this first.
bool InputAction::InGame() const { return qe::App::Get().SceneIndex() == 2 && S::IsRunning(); }

Players::Player* InputAction::ActPlayer() const { return InGame() ? S::ActPlayer() : nullptr; }

int InputAction::Width() const { return qe::Input::ScreenSize().x; }
int InputAction::Height() const { return qe::Input::ScreenSize().y; }

// A null element clears the slot. The uid is kept instead of the pointer, so that an element which
// disappears between two frames is looked up anew and never reached through a stale pointer.
void InputAction::SetActive(MapElementInfo* element, bool building) {
    (building ? buildingUid_ : unitUid_) = element ? element->Uid() : -1;
}

MapElementInfo* InputAction::Unit() const {
    if (unitUid_ < 0 || !S::IsRunning()) return nullptr;
    return S::Unit().ByUid(unitUid_);
}

MapElementInfo* InputAction::Building() const {
    if (buildingUid_ < 0 || !S::IsRunning()) return nullptr;
    return S::Building().ByUid(buildingUid_);
}

// If the stored unit can no longer be found, the building takes its place.
MapElementInfo* InputAction::Active() const {
    if (auto* u = Unit()) return u;
    return Building();
}

void InputAction::Refuse(const std::string& text) {
    if (auto* ui = InGame() ? OnMapUI::Get() : nullptr)
        ui->ShowPanelMessageError(text);
    else
        KAudio::PlayBuzzer();
}

void InputAction::Update() {
    // A capture lives only as long as its window, so whoever sets findKey must also set
    // findKeyWindow; without it the capture is dropped at the next frame, before any key reaches
    // it.
    if (findKey && (!findKeyWindow || findKeyWindow->Destroyed())) findKey = nullptr;
    if (findKey) {
        // A key down and up again between two frames is held no more, but it was pressed.
        if (qe::Input::AnyKey() || qe::Input::AnyKeyDown()) {
            // A copy: choosing the key may end the capture inside the call.
            auto capture = findKey;
            for (qe::KeyCode k : keyValues)
                if (qe::Input::GetKeyDown(k)) capture(k);
        }
        // Bindings and mouse rest during the capture, or the key being chosen would also trigger
        // what it is bound to now.
        return;
    }
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->inputs) {
        qe::Log::Info(std::string("LSys.tem is not loaded, can not perform key check. LSys.tem:$") +
                      (sys ? "true" : "false") + " LSys.tem.inputs:$" + (sys && sys->inputs ? "true" : "false"));
        return;
    }
    // Keys belong to the text field that has the keyboard.
    if (!qe::Input::KeyboardCaptured()) {
        for (InputKey* key : sys->inputs->Values()) {
            if (key->Hidden || !qe::Input::GetKeyDown(key->KeyCode())) continue;
            MapElementInfo* active = Active();
            Tools::KVector pos = active ? active->Pos() : Tools::KVector();
            // A refused binding does not end the search. If two bindings share a key, the first
            // may show its refusal and the second still run.
            if (!reqs::Check(key->req, ActPlayer(), active, active ? &pos : nullptr, false)) {
                auto desc = reqs::Desc(key->req, ActPlayer(), active, active ? &pos : nullptr);
                Refuse(desc.value_or(""));
                continue;
            }
            try {
                if (key->IsGameButton())
                    PressGameButton(*key);
                else if (key->IsAction())
                    PressAction(*key);
                else
                    PressHidden(*key);
            } catch (...) {
                // Showing the error can fail too, and nothing may escape into the frame loop.
                try {
                    Tools::ExceptionHelper::ShowException(std::current_exception());
                } catch (...) {
                }
            }
            // At most one binding is dispatched per frame, even if it threw. The mouse waits for
            // the next frame as well.
            return;
        }
    }
    MouseMoveMap();
}

void InputAction::PressGameButton(InputKey& key) {
    Libraries::BaseData& button = GameButtonMgmt::Lib()[key.id];
    Players::Player* p = ActPlayer();
    // Update has checked the requirements of the key only; the button brings its own, and they
    // must hold too. The player is null outside a running game.
    if (!reqs::Check(button.req, p, false)) {
        Refuse(reqs::Desc(button.req, p).value_or(""));
        return;
    }
    KAudio::Play(button.Sound);
    GameButton::Call(button, p);
}

void InputAction::PressAction(InputKey& key) {
    if (!InGame()) return;
    // Only the acting player's own unit or building acts; the rules refuse the rest.
    Actions::ActionPanel::PressKey(key.id, Unit(), Building(), S::ActPlayer());
}

void InputAction::PressHidden(InputKey& key) {
    const std::string& id = key.id;
    // Closing a window comes before the InGame check, so it works in the title scene too.
    if (id == "closeWindow") {
        if (WindowsMgmt::self) WindowsMgmt::self->CloseNewest();
        return;
    }
    if (!InGame()) return;
    auto* game = Game::GameMgmt::Self();
    auto step = [this](int dx, int dy) {
        // With no unit shown the cast gives null and the key does nothing, even when a building is
        // shown.
        if (auto* u = dynamic_cast<Units::UnitInfo*>(Unit())) {
            // Only the acting player's own unit steps.
            if (!u->Owner(S::ActPlayerID())) {
                if (auto* ui = OnMapUI::Get(); ui && ui->unitUI)
                    ui->unitUI->ShowPanelMessageError(u->Name() + " belongs to " + u->Player().name);
                return;
            }
            u->MoveBy(dx, dy);
        }
    };
    // The ids must match those of the bindings exactly; one without a branch here ends in the
    // refusal at the bottom.
    if (id == "moveCameraLevelTop")
        game->newMap->view.View(ActiveLevel() + 1);
    else if (id == "moveCameraLevelDown")
        game->newMap->view.View(ActiveLevel() - 1);
    else if (id == "moveUnitNorth")
        step(0, 1);
    else if (id == "moveUnitSouth")
        step(0, -1);
    else if (id == "moveUnitEast")
        step(-1, 0);
    else if (id == "moveUnitWest")
        step(1, 0);
    else if (id == "moveCameraNorth")
        MoveCamera(0, 1);
    else if (id == "moveCameraSouth")
        MoveCamera(0, -1);
    else if (id == "moveCameraEast")
        MoveCamera(-1, 0);
    else if (id == "moveCameraWest")
        MoveCamera(1, 0);
    else if (id == "zoomCameraIn")
        ZoomCamera(-1);
    else if (id == "zoomCameraOut")
        ZoomCamera(1);
    else
        Refuse(id + " is not a valid call.");
}

void InputAction::MouseMoveMap() {
    if (!InGame() || !Game::GameMgmt::Self()) return;
    if (WindowsMgmt::self && WindowsMgmt::self->AnyOpenWindow()) return;
    qe::Camera* cam = qe::App::Get().MainCamera();
    if (!cam) return;
    // The wheel over the map zooms as the zoom keys do, one step per notch; a list under the
    // pointer scrolls instead.
    if (float wheel = qe::Input::MouseWheel().y; wheel != 0 && !qe::ui::UiSystem::Get().PointerOverUi()) {
        // Touchpads send parts of a notch, which are summed up until a whole step is reached.
        // Three events of 0.4 make 1.2: one zoom step, and about 0.2 stays for later. An event of
        // -2.5 from zero zooms out twice and leaves -0.5.
        wheelSteps_ += wheel;
        while (wheelSteps_ >= 1) {
            wheelSteps_ -= 1;
            ZoomCamera(-1);
        }
        while (wheelSteps_ <= -1) {
            wheelSteps_ += 1;
            ZoomCamera(1);
        }
    }
    if (qe::Input::GetMouseButton(2)) {
        float mx = qe::Input::GetAxis("Mouse X"), my = qe::Input::GetAxis("Mouse Y");
        // Either axis starts a drag, so a straight vertical drag moves the camera too.
        if (std::abs(mx) > 0.01f || std::abs(my) > 0.01f) {
            float dt = static_cast<float>(qe::App::Get().DeltaTime());
            auto& p = cam->Object().transform.position;
            // Scaling by the frame time and speed: a raw movement of 3 at 0.02 seconds and speed
            // 32 shifts the camera by 1.92 units.
            p.x += qe::Input::GetAxisRaw("Mouse X") * dt * speed;
            p.y += qe::Input::GetAxisRaw("Mouse Y") * dt * speed;
        }
    }
    // Until the pointer has moved over the window its position says nothing (a window without the
    // pointer, a screenshot run), and resting there must not scroll.
    if (qe::Input::GetAxisRaw("Mouse X") != 0 || qe::Input::GetAxisRaw("Mouse Y") != 0) pointerSeen_ = true;
    if (!pointerSeen_) return;
    qe::Vec2 m = qe::Input::MousePositionBottomLeft();
    int w = Width(), h = Height();
    bool onEdge = false, moved = false;
    auto edge = [&](bool in, int x, int y) {
        if (!in) return;
        onEdge = true;
        // A glide in progress is not disturbed, but the pointer still counts as being on the edge,
        // so a refusal already shown is not repeated.
        if (CameraMove::Get() && CameraMove::Get()->Gliding()) return;
        // MoveCamera stands before the "or", so in a corner the second edge is still tried after
        // the first one moved.
        moved = MoveCamera(x, y) || moved;
    };
    // The zone reaches _boundary to either side of the window's border, limits excluded. With a
    // width of 1920 and a boundary of 1, x must lie between 1919 and 1921; a pointer further
    // outside does not scroll.
    edge(m.x > w - _boundary && m.x < w + _boundary, 1, 0);
    edge(m.x < _boundary && m.x > -_boundary, -1, 0);
    edge(m.y > h - _boundary && m.y < h + _boundary, 0, 1);
    edge(m.y < _boundary && m.y > -_boundary, 0, -1);
    // The refusal is armed again once the pointer leaves the edge or a move succeeds. Camera keys
    // share this flag, so with the pointer off the edge a later key press can be refused aloud
    // again.
    if (!onEdge || moved) edgeRefused_ = false;
}

bool InputAction::MoveCamera(int x, int y) {
    auto* glide = CameraMove::Get();
    // While a glide runs the request is dropped silently; that is no refusal.
    if (!glide || glide->Gliding()) return false;
    auto p = glide->Object().transform.position;
    // The target is tested as a whole field: from x 12.5, a step of 1 tests field 13. Only a valid
    // target starts the glide.
    int nx = static_cast<int>(p.x) + x, ny = static_cast<int>(p.y) + y;
    if (S::Valid(nx, ny)) {
        glide->MoveBy(x, y);
        return true;
    }
    // A pointer resting on the edge would repeat the refusal and the buzzer every frame.
    if (!edgeRefused_) Refuse(Libraries::T("cameraOutside"));
    edgeRefused_ = true;
    return false;
}

void InputAction::ZoomCamera(float zoom) {
    qe::Camera* cam = qe::App::Get().MainCamera();
    if (!cam) return;
    // A smaller size shows less of the map, so negative values zoom in. The result is held between
    // 1 and 20: from 1.5, a step of -1 gives 0.5, which is refused and set to 1. Landing exactly
    // on a limit brings no message.
    float size = cam->orthographicSize + zoom;
    if (size < 1) {
        Refuse(Libraries::T("cameraZoomMin"));
        size = 1;
    } else if (size > 20) {
        Refuse(Libraries::T("cameraZoomMax"));
        size = 20;
    }
    cam->orthographicSize = size;
}

}  // namespace UI
