/*
 * Keeps one shared input state that events change and the game queries. Each frame BeginFrame must
 * clear the per-frame parts before Apply feeds in new events, or the presses just recorded would
 * be lost. Held keys, pointer, screen size and capture carry over between frames.
 */
#include "engine/Input.h"

#include <array>
#include <bitset>

#include "engine/App.h"
#include "engine/Backend.h"

namespace qe {

namespace {
// Built from the same list as the enum, so a key's value is its index here.
constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
#define QE_KEY_NAME(name) #name,
    QE_KEY_CODES(QE_KEY_NAME)
#undef QE_KEY_NAME
};

// Folds ASCII letters only, independent of the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

struct State {
    std::bitset<size_t(KeyCode::Count)> held, down, up, repeat;
    Vec2 mouse, mouseAtFrameStart, wheel;
    std::string text;
    Vec2i screen{1280, 720};
    bool capture = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string_view KeyName(KeyCode key) {
    // A negative value becomes a huge index, so it too ends up as "None".
    size_t i = size_t(key);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

// "none" is a known name and yields KeyCode::None, not an empty result.
std::optional<KeyCode> ParseKeyName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return KeyCode(i);
    return std::nullopt;
}

const std::vector<KeyCode>& AllKeyCodes() {
    static const std::vector<KeyCode> all = [] {
        std::vector<KeyCode> v;
        for (size_t i = 1; i < size_t(KeyCode::Count); ++i) v.push_back(KeyCode(i));
        return v;
    }();
    return all;
}

bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && key < KeyCode::Count && S().down[size_t(key)]; }
bool Input::GetKey(KeyCode key) { return key != KeyCode::None && key < KeyCode::Count && S().held[size_t(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && key < KeyCode::Count && S().up[size_t(key)]; }
bool Input::GetKeyDownOrRepeat(KeyCode key) {
    return GetKeyDown(key) || (key != KeyCode::None && key < KeyCode::Count && S().repeat[size_t(key)]);
}
bool Input::AnyKey() { return S().held.any(); }
bool Input::AnyKeyDown() { return S().down.any(); }

Vec2 Input::MousePosition() { return S().mouse; }
// Flips y by the window height: 100 from the top of a 720 high window is 620 from the bottom.
Vec2 Input::MousePositionBottomLeft() { return {S().mouse.x, float(S().screen.y) - S().mouse.y}; }
Vec2 Input::MouseWheel() { return S().wheel; }

float Input::GetAxisRaw(std::string_view name) {
    // Moving from (100, 200) to (130, 180) gives 3 for "Mouse X" and 2 for "Mouse Y", whose sign
    // is turned because pointer y grows downward.
    Vec2 d = S().mouse - S().mouseAtFrameStart;
    if (name == "Mouse X") return d.x * 0.1f;
    if (name == "Mouse Y") return -d.y * 0.1f;
    return 0;
}
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

const std::string& Input::TextEntered() { return S().text; }

void Input::StartTextInput() {
    // The flag filters nothing here: Apply still records keys, and callers must ask
    // KeyboardCaptured themselves.
    S().capture = true;
    App::Get().GetBackend().SetTextInput(true);
}
void Input::StopTextInput() {
    S().capture = false;
    App::Get().GetBackend().SetTextInput(false);
}
bool Input::KeyboardCaptured() { return S().capture; }

Vec2i Input::ScreenSize() { return S().screen; }
void Input::SetScreenSize(Vec2i size) { S().screen = size; }

void Input::BeginFrame() {
    State& s = S();
    s.down.reset();
    s.up.reset();
    s.repeat.reset();
    s.wheel = {};
    s.text.clear();
    // The reference point for this frame's motion, so it must be taken before any move is applied.
    s.mouseAtFrameStart = s.mouse;
}

void Input::Apply(const InputEvent& e) {
    State& s = S();
    size_t k = size_t(e.key);
    bool validKey = e.key != KeyCode::None && e.key < KeyCode::Count;
    switch (e.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::MouseDown:
        // Set ahead of the key check, so a button without a valid key still updates the pointer.
        if (e.type == InputEvent::Type::MouseDown) s.mouse = e.position;
        if (!validKey) break;
        // A second press without a release counts as a repeat, so down is set only when a key goes
        // from released to held.
        if (e.repeat || s.held[k]) {
            s.repeat[k] = true;
        } else {
            s.down[k] = true;
            s.held[k] = true;
        }
        break;
    case InputEvent::Type::KeyUp:
    case InputEvent::Type::MouseUp:
        if (e.type == InputEvent::Type::MouseUp) s.mouse = e.position;
        if (!validKey) break;
        // A release without a known press is ignored. A press and release within one frame leave
        // both down and up set, with held false.
        if (s.held[k]) s.up[k] = true;
        s.held[k] = false;
        break;
    case InputEvent::Type::MouseMove: s.mouse = e.position; break;
    // Several wheel or text events in a frame add up.
    case InputEvent::Type::Wheel: s.wheel = s.wheel + e.position; break;
    case InputEvent::Type::Text: s.text += e.text; break;
    // For this event type position carries the new window size.
    case InputEvent::Type::Resize: s.screen = {int(e.position.x), int(e.position.y)}; break;
    case InputEvent::Type::Quit: break;
    }
}

// Also ends capture and puts the screen back to 1280 by 720 until a new size is set.
void Input::Reset() { S() = State(); }

}  // namespace qe
