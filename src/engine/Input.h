#pragma once
// Keyboard and mouse as the game reads them: per-frame down/held/up by key code, the pointer,
// the wheel, motion axes, typed text. Key codes have stable names ("Space", "F3", "UpArrow",
// "Mouse0"); key bindings store those names and read them back ignoring case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace qe {

// clang-format off
#define QE_KEY_CODES(X)                                                                                                \
    X(None) X(Backspace) X(Tab) X(Clear) X(Return) X(Pause) X(Escape) X(Space) X(Exclaim) X(DoubleQuote) X(Hash)       \
    X(Dollar) X(Percent) X(Ampersand) X(Quote) X(LeftParen) X(RightParen) X(Asterisk) X(Plus) X(Comma) X(Minus)        \
    X(Period) X(Slash) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)       \
    X(Alpha9) X(Colon) X(Semicolon) X(Less) X(Equals) X(Greater) X(Question) X(At) X(LeftBracket) X(Backslash)         \
    X(RightBracket) X(Caret) X(Underscore) X(BackQuote) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L)    \
    X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Delete) X(Keypad0) X(Keypad1) X(Keypad2)   \
    X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide)      \
    X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus) X(KeypadEnter) X(KeypadEquals) X(UpArrow) X(DownArrow)              \
    X(RightArrow) X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp) X(PageDown) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6)      \
    X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(F13) X(F14) X(F15) X(Numlock) X(CapsLock) X(ScrollLock) X(RightShift)     \
    X(LeftShift) X(RightControl) X(LeftControl) X(RightAlt) X(LeftAlt) X(LeftCommand) X(RightCommand) X(Help)          \
    X(Print) X(SysReq) X(Menu) X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)
// clang-format on

enum class KeyCode {
#define QE_KEY_ENUM(name) name,
    QE_KEY_CODES(QE_KEY_ENUM)
#undef QE_KEY_ENUM
        Count
};

// The member's name, e.g. "UpArrow".
std::string_view KeyName(KeyCode key);
// The key of a name, ignoring case; nothing for an unknown name.
std::optional<KeyCode> ParseKeyName(std::string_view name);
// Every key code but None, in declaration order.
const std::vector<KeyCode>& AllKeyCodes();
inline constexpr KeyCode MouseButtonKey(int button) { return KeyCode(int(KeyCode::Mouse0) + button); }

struct InputEvent;

class Input {
  public:
    // --- keys (mouse buttons too, as Mouse0 left, Mouse1 right, Mouse2 middle) ---
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyUp(KeyCode key);    // went up this frame
    // Went down this frame or repeated while held (text editing keys).
    static bool GetKeyDownOrRepeat(KeyCode key);
    static bool AnyKey();      // any key or mouse button held
    static bool AnyKeyDown();  // any key or mouse button went down this frame

    // --- mouse ---
    static bool GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
    // Pointer in pixels from the top left of the window.
    static Vec2 MousePosition();
    // Pointer in pixels from the bottom left of the window.
    static Vec2 MousePositionBottomLeft();
    // Wheel steps this frame: y > 0 away from the user.
    static Vec2 MouseWheel();
    // "Mouse X" (right positive) and "Mouse Y" (up positive): pointer motion this frame in pixels
    // times 0.1; the filtered and raw forms agree (the mouse is not smoothed). 0 for other names.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // --- text entry ---
    // UTF-8 text typed this frame.
    static const std::string& TextEntered();
    // An input field with focus turns text entry on and captures the keyboard, so that game key
    // bindings (which check KeyboardCaptured) stay quiet while the player types.
    static void StartTextInput();
    static void StopTextInput();
    static bool KeyboardCaptured();

    // --- screen ---
    static Vec2i ScreenSize();

    // --- fed by the app loop ---
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    static void SetScreenSize(Vec2i size);
    // Forgets all state (tests, scene reset).
    static void Reset();
};

}  // namespace qe
