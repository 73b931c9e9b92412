/*
 * Turns a player's gestures into frames of input. Each gesture ends in Frame, which takes one of
 * two paths: with a backend the events were injected beforehand and a whole app frame runs,
 * without one the UiInput is completed and handed to the UI system. The pointer and the held
 * buttons are kept between calls, so a drag or a click can stretch over several frames. Finding
 * and measuring widgets lays them out first, so that the positions are current.
 */
#include "support/UiDriver.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"

namespace qe::ui {
namespace {

Canvas* CanvasOf(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The nearest object from `obj` upwards with a widget that takes clicks, else `obj`.
SceneObject* ClickOwner(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->Parent()) {
        for (Widget* w : WidgetsOf(*o))
            if (w->TakesClicks()) return o;
        // The canvas itself is still asked for a clicking widget, but nothing above it.
        if (o->GetComponent<Canvas>()) break;
    }
    return &obj;
}

template <class F> void Walk(SceneObject& obj, F&& f) {
    // A hidden object cuts off everything below it. Parents come before their children, which Find
    // relies on when it keeps the last match.
    if (!obj.Shown()) return;
    f(obj);
    for (SceneObject* c : ChildrenOf(obj)) Walk(*c, f);
}

// Mouse buttons as the engine's input numbers them: 0 left, 1 right, 2 middle.
int InputButton(PointerButton b) { return b == PointerButton::Left ? 0 : b == PointerButton::Right ? 1 : 2; }

}  // namespace

void UiDriver::Sync() const { UiSystem::Get().Layout(); }

SceneObject* UiDriver::Find(const std::string& text) const {
    Sync();
    SceneObject* byName = nullptr;
    SceneObject* found = nullptr;
    // Later canvases and later children lie on top; the last match is what the player sees first.
    for (Canvas* c : UiSystem::Get().Canvases()) {
        if (!c->Alive()) continue;
        Walk(c->Object(), [&](SceneObject& o) {
            if (auto* t = o.GetComponent<Text>(); t && t->Value() == text) found = &o;
            if (o.Name() == text) byName = &o;
        });
    }
    // A text match beats a name match wherever the two lie. Returning the click owner lets a
    // button be found by the label inside it.
    SceneObject* hit = found ? found : byName;
    return hit ? ClickOwner(*hit) : nullptr;
}

std::vector<std::string> UiDriver::Texts() const {
    std::vector<std::string> out;
    for (Canvas* c : UiSystem::Get().Canvases())
        if (c->Alive())
            Walk(c->Object(), [&](SceneObject& o) {
                if (auto* t = o.GetComponent<Text>(); t && !t->Value().empty()) out.push_back(t->Value());
            });
    return out;
}

Vec2 UiDriver::CenterOf(SceneObject& widget) const {
    Sync();
    auto* rt = widget.GetComponent<RectTransform>();
    Canvas* c = CanvasOf(widget);
    // Rectangles are in canvas units and the pointer is in pixels: a centre at 100, 40 on a canvas
    // of scale 2 becomes 200, 80.
    float s = c ? c->Scale() : 1;
    return rt ? Vec2{rt->rect.Center().x * s, rt->rect.Center().y * s} : Vec2{};
}

void UiDriver::Frame(UiInput in) {
    if (app_) {
        App::Get().Frame();
        return;
    }
    in.screen = UiSystem::Get().ScreenSize();
    in.pointer = pointer_;
    for (int i = 0; i < 3; ++i) in.held[i] = held_[i];
    UiSystem::Get().Frame(in);
}

void UiDriver::Step() { Frame({}); }

void UiDriver::MoveTo(Vec2 px) {
    pointer_ = px;
    if (app_) app_->InjectMouseMove(px);
    Frame({});
}

void UiDriver::ClickAt(Vec2 px, PointerButton button) {
    MoveTo(px);
    // This index is the enum's own value and serves held, pressed and released; the backend gets
    // the engine's numbering through InputButton instead.
    int i = int(button);
    UiInput down;
    // held_ has to change before Frame copies it: the press frame already reports the button as
    // held, the release frame no longer does.
    held_[i] = true;
    down.pressed[i] = true;
    if (app_) app_->InjectMouseButton(InputButton(button), true);
    Frame(down);
    UiInput up;
    held_[i] = false;
    up.released[i] = true;
    if (app_) app_->InjectMouseButton(InputButton(button), false);
    Frame(up);
}

bool UiDriver::Click(SceneObject& widget, PointerButton button) {
    Vec2 at = CenterOf(widget);
    SceneObject* top = UiSystem::Get().HitTest(at);
    // The object hit may be a part of the widget, such as its label. If something else lies on
    // top, the click is refused before any input is sent.
    if (!top || !IsInside(*top, widget)) return false;
    ClickAt(at, button);
    return true;
}

bool UiDriver::Click(const std::string& text, PointerButton button) {
    SceneObject* w = Find(text);
    return w && Click(*w, button);
}

bool UiDriver::Hover(const std::string& text) {
    SceneObject* w = Find(text);
    if (!w) return false;
    MoveTo(CenterOf(*w));
    return true;
}

void UiDriver::Wheel(Vec2 px, float steps) {
    MoveTo(px);
    UiInput in;
    in.wheel = steps;
    if (app_) app_->InjectWheel({0, steps});
    Frame(in);
}

void UiDriver::Drag(Vec2 from, Vec2 to) {
    MoveTo(from);
    UiInput down;
    held_[0] = true;
    down.pressed[0] = true;
    if (app_) app_->InjectMouseButton(0, true);
    Frame(down);
    // The pointer passes through points in between with the button held. From x 0 to 100 it stops
    // at 25, 50, 75 and 100, then the release gets a frame of its own at the last point.
    const int steps = 4;
    for (int k = 1; k <= steps; ++k) {
        Vec2 p{from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps};
        pointer_ = p;
        if (app_) app_->InjectMouseMove(p);
        Frame({});
    }
    UiInput up;
    held_[0] = false;
    up.released[0] = true;
    if (app_) app_->InjectMouseButton(0, false);
    Frame(up);
}

void UiDriver::Type(const std::string& utf8) {
    UiInput in;
    in.text = utf8;
    if (app_) app_->InjectText(utf8);
    Frame(in);
}

void UiDriver::Press(EditKey key) {
    UiInput in;
    in.keys.push_back(key);
    if (app_) {
        KeyCode code = key == EditKey::Backspace ? KeyCode::Backspace
                       : key == EditKey::Delete  ? KeyCode::Delete
                       : key == EditKey::Left    ? KeyCode::LeftArrow
                       : key == EditKey::Right   ? KeyCode::RightArrow
                       : key == EditKey::Home    ? KeyCode::Home
                       : key == EditKey::End     ? KeyCode::End
                       : key == EditKey::Enter   ? KeyCode::Return
                                                 : KeyCode::Escape;
        // The key goes down and up in separate frames, so the next Press of the same key starts
        // from a released one.
        app_->InjectKey(code, true);
        Frame(in);
        app_->InjectKey(code, false);
        Frame({});
        return;
    }
    Frame(in);
}

bool UiDriver::Pick(Dropdown& dropdown, const std::string& title) {
    if (!dropdown.IsOpen() && !Click(dropdown.Object())) return false;
    SceneObject* list = dropdown.List();
    if (!list) return false;
    SceneObject* entry = nullptr;
    Walk(*list, [&](SceneObject& o) {
        // The first match wins here, while Find keeps the last.
        if (auto* t = o.GetComponent<Text>(); t && t->Value() == title && !entry) entry = ClickOwner(o);
    });
    if (!entry) return false;
    // Scroll the entry into view first when the list is long.
    for (int i = 0; i < 100; ++i) {
        Vec2 at = CenterOf(*entry);
        SceneObject* top = UiSystem::Get().HitTest(at);
        if (top && IsInside(*top, *entry)) return Click(*entry);
        Vec2 listAt = CenterOf(*list->Child(0));
        // One wheel step for each pass, negative when the entry's y is the larger one. Both
        // centres are read anew each time because scrolling moves the entry; after 100 passes Pick
        // gives up.
        Wheel(listAt, at.y > listAt.y ? -1.f : 1.f);
    }
    return false;
}

void UiDriver::DragTo(Slider& slider, int value) {
    Sync();
    Rect t = slider.Track();
    Canvas* c = CanvasOf(slider.Object());
    float s = c ? c->Scale() : 1;
    // Equal ends would divide by zero, so the target is then the start of the track. In a range of
    // 10 to 30 the value 15 gives 0.25, a quarter of the way along.
    float f = slider.Max() == slider.Min() ? 0 : float(value - slider.Min()) / float(slider.Max() - slider.Min());
    // The press is at the middle of the track whatever the slider's present value; the release
    // point carries the wanted one.
    Vec2 from{(t.x + t.w / 2) * s, (t.y + t.h / 2) * s};
    Vec2 to{(t.x + f * t.w) * s, from.y};
    Drag(from, to);
}

}  // namespace qe::ui
