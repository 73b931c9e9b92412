/*
 * Lays out the widget tree, finds what is under the pointer, turns input into widget callbacks and
 * draws. Frame lays out if the stamp has changed, hit tests against the resulting rectangles, then
 * delivers hover, press, drag, release, wheel and typing in that order. An active cover takes the
 * place of the canvases in layout, hit testing and drawing alike. Callbacks may destroy widgets,
 * so the hover, press, drag and focus state kept between frames is held in handles that turn
 * empty.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Cover.h"
#include "engine/ui/Event.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Tree.h"

namespace qe::ui {
namespace {

// Pixels the pointer must move before a press inside a scroll area becomes a drag.
constexpr float DragThresholdPx = 5;

Canvas* CanvasOf(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = ParentOf(*o))
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

// Works for positions and for distances, since it only divides by the scale. An object under no
// canvas uses a scale of 1.
Vec2 ToUnits(SceneObject& obj, Vec2 px) {
    Canvas* c = CanvasOf(obj);
    float s = c ? c->Scale() : 1;
    return {px.x / s, px.y / s};
}

// The nearest behaviour from `obj` upwards that passes `takes`.
Widget* FindUp(SceneObject* obj, const std::function<bool(Widget&)>& takes) {
    for (SceneObject* o = obj; o; o = ParentOf(*o)) {
        for (Widget* b : WidgetsOf(*o))
            if (takes(*b)) return b;
        // The search ends at the nearest canvas, after that canvas object's own widgets have been
        // asked.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Every behaviour on the object of `first` that passes `takes`, in component order.
std::vector<Widget*> Siblings(Widget* first, bool (Widget::*takes)() const) {
    std::vector<Widget*> out;
    for (Widget* b : WidgetsOf(first->Object()))
        if ((b->*takes)()) out.push_back(b);
    return out;
}

float ChildHeight(SceneObject& child, float width);

// The height an object wants: its content for fitted objects, its size adjustment otherwise.
float PreferredHeight(SceneObject& obj, float width) {
    auto* rt = obj.GetComponent<RectTransform>();
    if (obj.GetComponent<VerticalStack>()) {
        float sum = 0;
        for (SceneObject* c : ChildrenOf(obj)) {
            auto* crt = c->GetComponent<RectTransform>();
            // Skips the children that take no room in LayoutChildren, so the sum matches the space
            // the stack really fills.
            if (!crt || !IsShown(*c)) continue;
            float x, w;
            // The width comes first because the height of wrapped text depends on it. The parent's
            // edge is passed as 0, as the resulting x is not used.
            ResolveAxis(0, width, crt->spec.anchorMin.x, crt->spec.anchorMax.x, crt->spec.pivot.x, crt->spec.position.x,
                        crt->spec.size.x, x, w);
            sum += ChildHeight(*c, w);
        }
        return sum;
    }
    if (obj.GetComponent<HorizontalStack>()) {
        float most = 0;
        for (SceneObject* c : ChildrenOf(obj)) {
            auto* crt = c->GetComponent<RectTransform>();
            if (!crt || !IsShown(*c)) continue;
            most = std::max(most, ChildHeight(*c, crt->spec.size.x));
        }
        return most;
    }
    for (Widget* b : WidgetsOf(obj)) {
        float h = b->PreferredHeight(width);
        // A negative height means the widget has no preference and the next one is asked. Zero is
        // an answer: an empty label makes a fitted object 0 high.
        if (h >= 0) return h;
    }
    return rt ? rt->spec.size.y : 0;
}

// Recurses with PreferredHeight through nested fitted objects. A child that isn't fitted counts
// with its spec height, whatever its own children need.
float ChildHeight(SceneObject& child, float width) {
    auto* fit = child.GetComponent<ContentFitter>();
    if (fit && fit->fitHeight) return PreferredHeight(child, width);
    auto* rt = child.GetComponent<RectTransform>();
    return rt ? rt->spec.size.y : 0;
}

void LayoutChildren(SceneObject& obj, const Rect& rect);

// The size of the canvas being laid out (for windows kept on it).
Vec2 canvasSize;

void Place(SceneObject& obj, const Rect& r) {
    // Stored before descending. HitIn and DrawIn later read these rectangles, which are in canvas
    // units with scrolling already applied.
    if (auto* rt = obj.GetComponent<RectTransform>()) rt->rect = r;
    LayoutChildren(obj, r);
}

void LayoutChildren(SceneObject& obj, const Rect& rect) {
    auto* vstack = obj.GetComponent<VerticalStack>();
    auto* hstack = obj.GetComponent<HorizontalStack>();
    auto* scroll = obj.GetComponent<ScrollArea>();
    float cursor = 0;
    for (SceneObject* child : ChildrenOf(obj)) {
        if (!IsShown(*child)) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) {
            // A child without a rectangle passes its parent's on to its own children and doesn't
            // advance a stack's cursor.
            Place(*child, rect);
            continue;
        }
        RectSpec& s = rt->spec;
        Rect r;
        if (vstack) {
            ResolveAxis(rect.x, rect.w, s.anchorMin.x, s.anchorMax.x, s.pivot.x, s.position.x, s.size.x, r.x, r.w);
            r.h = ChildHeight(*child, r.w);
            // The cursor replaces the child's vertical anchors and position. Children 20 and 30
            // high start at 0 and 20 below the top, and the cursor ends at 50.
            r.y = rect.y + cursor;
            cursor += r.h;
        } else if (hstack) {
            ResolveAxis(rect.y, rect.h, s.anchorMin.y, s.anchorMax.y, s.pivot.y, s.position.y, s.size.y, r.y, r.h);
            r.w = s.size.x;
            r.x = rect.x + cursor;
            cursor += r.w;
        } else {
            ResolveAxis(rect.x, rect.w, s.anchorMin.x, s.anchorMax.x, s.pivot.x, s.position.x, s.size.x, r.x, r.w);
            auto* fit = child->GetComponent<ContentFitter>();
            if (fit && fit->fitHeight) {
                // Keep the size adjustment in step, so code reading it sees the fitted height.
                float span = (s.anchorMax.y - s.anchorMin.y) * rect.h;
                // The size is relative to the span between the anchors. With anchors 0 and 1 in a
                // parent 100 high, a preferred height of 40 is stored as -60; with equal anchors
                // it is stored as 40.
                s.size.y = PreferredHeight(*child, r.w) - span;
            }
            ResolveAxis(rect.y, rect.h, s.anchorMin.y, s.anchorMax.y, s.pivot.y, s.position.y, s.size.y, r.y, r.h);
        }
        // canvasSize is shared by the whole recursion, so whoever starts a layout must set it
        // before calling Place.
        if (auto* keep = child->GetComponent<KeepOnCanvas>()) keep->Fit(r, canvasSize);
        if (scroll && child == scroll->Content()) {
            // The clamp must come before the offset is read, because the content's height is known
            // only now and may have shrunk since the last scroll.
            scroll->Clamp(r.h, rect.h);
            r.y -= scroll->Offset();
        }
        Place(*child, r);
    }
}

bool Clips(SceneObject& obj) {
    for (Widget* w : WidgetsOf(obj))
        if (w->ClipsChildren()) return true;
    return false;
}

bool BlocksPointer(SceneObject& obj) {
    auto* g = obj.GetComponent<CanvasGroup>();
    return !g || g->blocksPointer;
}

// Walks in the reverse of the drawing order, last child first and children before their parent, so
// the topmost target wins. A hidden object, or a group that doesn't block the pointer, takes its
// whole subtree out of the search.
SceneObject* HitIn(SceneObject& obj, Vec2 p, Rect clip) {
    if (!IsShown(obj) || !BlocksPointer(obj)) return nullptr;
    auto* rt = obj.GetComponent<RectTransform>();
    Rect childClip = clip;
    // Only clipping objects narrow the area for their children; otherwise a child lying outside
    // its parent's rectangle can still be hit.
    if (rt && Clips(obj)) childClip = clip.Intersect(rt->rect);
    auto children = ChildrenOf(obj);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* hit = HitIn(**it, p, childClip)) return hit;
    if (!rt || !clip.Contains(p) || !rt->rect.Contains(p)) return nullptr;
    for (Widget* b : WidgetsOf(obj))
        if (b->IsHitTarget()) return &obj;
    return nullptr;
}

// The context is passed by value, so the alpha and clip set for one subtree don't leak into its
// siblings. Alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25.
void DrawIn(SceneObject& obj, DrawContext ctx) {
    if (!IsShown(obj)) return;
    if (auto* g = obj.GetComponent<CanvasGroup>()) ctx.alpha *= std::clamp(g->alpha, 0.f, 1.f);
    if (ctx.alpha <= 0) return;
    for (Widget* b : WidgetsOf(obj)) b->Draw(ctx);
    auto* rt = obj.GetComponent<RectTransform>();
    bool clips = rt && Clips(obj);
    Rect outer = ctx.clip;
    if (clips) {
        // Rectangles are in canvas units but the clip is in pixels, hence the scaling.
        // Intersecting with the outer clip keeps nested clips from widening it.
        ctx.clip = ctx.clip.Intersect(rt->rect.Scaled(ctx.scale));
        ctx.painter->SetClip(&ctx.clip);
    }
    for (SceneObject* c : ChildrenOf(obj)) DrawIn(*c, ctx);
    // Runs after the children so that it lands on top of them, and before the outer clip is
    // restored, so it is still clipped to this object.
    for (Widget* b : WidgetsOf(obj)) b->DrawOver(ctx);
    if (clips) ctx.painter->SetClip(&outer);
}

}  // namespace

const char* ButtonName(PointerButton b) {
    switch (b) {
    case PointerButton::Left: return "left";
    case PointerButton::Middle: return "middle";
    case PointerButton::Right: return "right";
    }
    return "?";
}

UiSystem& UiSystem::Get() {
    // Never destroyed: canvases freed with the app during static teardown still withdraw from it.
    static UiSystem* system = new UiSystem();
    return *system;
}

Vec2 UiSystem::ScreenSize() const {
    // Read from the input so that windows made while a scene is built, before its first frame,
    // are sized for the real screen.
    if (!fixedScreen_) {
        Vec2i px = Input::ScreenSize();
        if (px.x > 0 && px.y > 0) return {float(px.x), float(px.y)};
    }
    return screen_;
}

std::vector<Canvas*> UiSystem::SortedCanvases(bool topFirst) const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->Alive() && c->Enabled() && IsShown(c->Object())) out.push_back(c);
    // Stability matters: canvases of equal sortOrder stay in the order they were added. The later
    // one is drawn over the earlier and, once reversed, is hit first.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    if (topFirst) std::reverse(out.begin(), out.end());
    return out;
}

ScreenCover* UiSystem::ActiveCover() const {
    // The first cover added that is usable wins. One without a canvas is passed over, since the
    // callers use CanvasOf on the result without checking it for null.
    for (ScreenCover* c : covers_)
        if (c->Alive() && c->Enabled() && IsShown(c->Object()) && CanvasOf(c->Object())) return c;
    return nullptr;
}

void UiSystem::LayoutCover(ScreenCover& cover, Canvas& canvas) {
    Vec2 size = canvas.Size();
    canvasSize = size;
    SceneObject& obj = cover.Object();
    SceneObject* parent = ParentOf(obj);
    Rect outer{0, 0, size.x, size.y};
    // The parent itself is not laid out on this path, so its rectangle is used as last stored. A
    // cover directly under the canvas gets the full canvas size instead.
    if (parent && parent != &canvas.Object())
        if (auto* prt = parent->GetComponent<RectTransform>()) outer = prt->rect;
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) {
        Place(obj, outer);
        return;
    }
    const RectSpec& s = rt->spec;
    Rect r;
    ResolveAxis(outer.x, outer.w, s.anchorMin.x, s.anchorMax.x, s.pivot.x, s.position.x, s.size.x, r.x, r.w);
    ResolveAxis(outer.y, outer.h, s.anchorMin.y, s.anchorMax.y, s.pivot.y, s.position.y, s.size.y, r.y, r.h);
    Place(obj, r);
}

UiSystem::LayoutStamp UiSystem::Stamp() const {
    return {SceneObject::TreeVersion(), contentVersion_, painterGeneration_, ScreenSize()};
}

void UiSystem::Layout() {
    // Taken before anything is placed. If placing raises one of the stamped versions, the stamp is
    // already behind and the next Frame lays out again.
    laidOut_ = Stamp();
    // Frame compares this count with the one from its last hit test, so a new layout also makes a
    // resting pointer be tested again.
    ++layouts_;
    if (ScreenCover* cover = ActiveCover()) {
        LayoutCover(*cover, *CanvasOf(cover->Object()));
        return;
    }
    for (Canvas* c : SortedCanvases(false)) {
        Vec2 size = c->Size();
        canvasSize = size;
        Place(c->Object(), {0, 0, size.x, size.y});
    }
}

SceneObject* UiSystem::HitTest(Vec2 px) {
    if (ScreenCover* cover = ActiveCover()) {
        Canvas* c = CanvasOf(cover->Object());
        Vec2 p{px.x / c->Scale(), px.y / c->Scale()};
        Vec2 size = c->Size();
        return HitIn(cover->Object(), p, {0, 0, size.x, size.y});
    }
    for (Canvas* c : SortedCanvases(true)) {
        Vec2 p{px.x / c->Scale(), px.y / c->Scale()};
        Vec2 size = c->Size();
        if (SceneObject* hit = HitIn(c->Object(), p, {0, 0, size.x, size.y})) return hit;
    }
    return nullptr;
}

namespace {
bool Has(const std::vector<Handle<Widget>>& list, Widget* w) {
    return std::any_of(list.begin(), list.end(), [w](const Handle<Widget>& h) { return h.Get() == w; });
}
}  // namespace

// The hovered set is the whole chain from the hit object up to its canvas. Moving from a panel
// onto a button inside it enters the button without leaving the panel.
void UiSystem::UpdateHover(SceneObject* hit) {
    std::vector<Handle<Widget>> now;
    for (SceneObject* o = hit; o; o = ParentOf(*o)) {
        for (Widget* w : WidgetsOf(*o)) now.emplace_back(w);
        if (o->GetComponent<Canvas>()) break;
    }
    std::vector<Handle<Widget>> left, entered;
    for (auto& h : hovered_)
        if (h && !Has(now, h.Get())) left.push_back(h);
    for (auto& h : now)
        if (!Has(hovered_, h.Get())) entered.push_back(h);
    // Both fields are updated before the callbacks run, so a callback that asks about hovering
    // gets the new state.
    hovered_ = now;
    hoveredObject_ = hit;
    // Each callback may destroy widgets further down the lists: handles turn empty then.
    for (auto& h : left)
        if (Widget* w = h.Get()) Guarded("pointer leaving " + w->Describe(), [w] { w->OnPointerExit(); });
    for (auto& h : entered)
        if (Widget* w = h.Get()) Guarded("pointer entering " + w->Describe(), [w] { w->OnPointerEnter(); });
}

void UiSystem::Frame(const UiInput& in) {
    screen_ = in.screen;  // the same as ScreenSize() for the app's own input
    // Must come before the input is handled, or typed text would still reach a field that is no
    // longer shown.
    if (InputField* f = focus_.Get(); f && !IsShown(f->Object())) SetFocus(nullptr);
    if (!focus_ && capturing_) TextInputChanged(false);  // the focused field was destroyed
    if (!(laidOut_ == Stamp())) Layout();
    // A destroyed or moved widget changes the tree or the layout, so a standing pointer hits the same.
    if (hitLayouts_ != layouts_ || !(hitPointer_ == in.pointer)) {
        hit_ = HitTest(in.pointer);
        hitLayouts_ = layouts_;
        hitPointer_ = in.pointer;
    }
    SceneObject* hit = hit_.Get();
    UpdateHover(hit);

    Vec2 moved{in.pointer.x - lastPointer_.x, in.pointer.y - lastPointer_.y};
    lastPointer_ = in.pointer;
    auto takesClicks = [](Widget& w) { return w.TakesClicks(); };

    // Filled for all three buttons before the first callback, and true whenever the pointer is
    // over a hit target, even if no widget there takes clicks.
    for (int i = 0; i < 3; ++i) pressTaken_[i] = in.pressed[i] && hit;
    for (int i = 0; i < 3; ++i) {
        if (!in.pressed[i]) continue;
        auto button = static_cast<PointerButton>(i);
        if (button == PointerButton::Left) {
            Widget* field = FindUp(hit, [](Widget& w) { return dynamic_cast<InputField*>(&w) != nullptr; });
            auto* f = static_cast<InputField*>(field);
            // A left press anywhere else, or on a field that isn't interactable, clears the focus.
            SetFocus(f && f->IsInteractable() ? f : nullptr);
            drag_ = FindUp(hit, [](Widget& w) { return w.TakesDrag(); });
            dragStart_ = in.pointer;
            // A widget that needs no threshold is dragging from the press itself and gets a first
            // OnDrag with zero movement below.
            dragging_ = drag_ && !drag_->DragNeedsThreshold();
        }
        pressed_[i] = FindUp(hit, takesClicks);
        if (Widget* p = pressed_[i].Get()) {
            Vec2 at = ToUnits(p->Object(), in.pointer);
            for (Widget* w : Siblings(p, &Widget::TakesClicks))
                Guarded("pointer press on " + w->Describe(), [&] { w->OnPointerDown(button, at); });
        }
        if (i == 0 && dragging_)
            if (Widget* d = drag_.Get()) {
                Vec2 at = ToUnits(d->Object(), in.pointer);
                Guarded("drag on " + d->Describe(), [&] { d->OnDrag(at, {0, 0}); });
            }
    }

    // The frame of the press is left out, because the block above has already sent its drag call.
    if (drag_ && in.held[0] && !in.pressed[0]) {
        float dx = in.pointer.x - dragStart_.x, dy = in.pointer.y - dragStart_.y;
        // Measured in screen pixels from the press, whatever the canvas scale: a move of 3 across
        // and 4 down is exactly 5 and starts the drag.
        if (!dragging_ && std::hypot(dx, dy) >= DragThresholdPx) {
            dragging_ = true;
            // The press became a drag: it must not end as a click.
            if (Widget* p = pressed_[0].Get()) {
                // Emptying the handle is what prevents the click, as the release code below then
                // finds nothing. The widgets still get OnPointerUp now, to match their
                // OnPointerDown.
                pressed_[0].Reset();
                Vec2 at = ToUnits(p->Object(), in.pointer);
                for (Widget* w : Siblings(p, &Widget::TakesClicks))
                    Guarded("pointer release on " + w->Describe(), [&] { w->OnPointerUp(PointerButton::Left, at); });
            }
        }
        // Only this frame's movement is sent, so the distance covered before the threshold is not
        // part of the delta.
        if (dragging_ && (moved.x != 0 || moved.y != 0))
            if (Widget* d = drag_.Get()) {
                Vec2 at = ToUnits(d->Object(), in.pointer);
                Vec2 unitsMoved = ToUnits(d->Object(), moved);
                Guarded("drag on " + d->Describe(), [&] { d->OnDrag(at, unitsMoved); });
            }
    }

    for (int i = 0; i < 3; ++i) {
        if (!in.released[i]) continue;
        auto button = static_cast<PointerButton>(i);
        if (Widget* p = pressed_[i].Get()) {
            pressed_[i].Reset();
            Widget* over = FindUp(hit, takesClicks);
            // Objects are compared, not widgets, so a click counts when press and release land on
            // different click takers of one object. Released elsewhere, the widgets get
            // OnPointerUp without OnClick.
            bool sameObject = over && &over->Object() == &p->Object();
            Vec2 at = ToUnits(p->Object(), in.pointer);
            std::vector<Handle<Widget>> receivers;
            for (Widget* w : Siblings(p, &Widget::TakesClicks)) receivers.emplace_back(w);
            for (auto& h : receivers)
                if (Widget* w = h.Get())
                    Guarded("pointer release on " + w->Describe(), [&] { w->OnPointerUp(button, at); });
            if (sameObject)
                for (auto& h : receivers)
                    // A receiver destroyed by an earlier one (a window closed by its own button) is skipped.
                    if (Widget* w = h.Get(); w && !w->Object().Destroyed())
                        Guarded(std::string(ButtonName(button)) + " click on " + w->Describe(),
                                [&] { w->OnClick(button); });
        }
        if (i == 0 && drag_) {
            Widget* d = drag_.Get();
            // Cleared before OnDragEnd runs, so the callback finds no drag target set. A press
            // that never passed the threshold ends without the call.
            drag_.Reset();
            if (dragging_ && d) Guarded("drag end on " + d->Describe(), [&] { d->OnDragEnd(); });
            dragging_ = false;
        }
    }

    if (in.wheel != 0)
        if (Widget* w = FindUp(hit, [](Widget& w) { return w.TakesScroll(); }))
            Guarded("wheel on " + w->Describe(), [&] { w->OnScroll(in.wheel); });

    if (InputField* f = focus_.Get()) {
        Handle<InputField> keep(f);
        if (!in.text.empty()) Guarded("typing into " + f->Describe(), [&] { f->TypeText(in.text); });
        for (EditKey k : in.keys) {
            // Typing or an earlier key may have destroyed the field or moved the focus. The
            // remaining keys are then dropped, not sent to the newly focused field.
            if (keep.Get() != f || focus_.Get() != f) break;
            Guarded("typing into " + f->Describe(), [&] { f->PressKey(k); });
        }
    }
}

void UiSystem::Draw() {
    // Widgets made during this frame's updates are placed before they are first drawn.
    Layout();
    Painter& p = *painter_;
    if (ScreenCover* cover = ActiveCover()) {
        DrawContext ctx;
        ctx.painter = &p;
        ctx.scale = CanvasOf(cover->Object())->Scale();
        // Clips are in pixels, so the starting clip is the full screen and needs no scaling.
        ctx.clip = {0, 0, ScreenSize().x, ScreenSize().y};
        DrawIn(cover->Object(), ctx);
        return;
    }
    for (Canvas* c : SortedCanvases(false)) {
        DrawContext ctx;
        ctx.painter = &p;
        ctx.scale = c->Scale();
        ctx.clip = {0, 0, ScreenSize().x, ScreenSize().y};
        DrawIn(c->Object(), ctx);
    }
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focus_.Get();
    if (field == old) return;
    // Changed before the callbacks, which may call SetFocus themselves. If the old field's
    // callback moves the focus elsewhere, the entering call is skipped, and text input follows
    // whichever field holds the focus in the end.
    focus_ = field;
    if (old) Guarded("focus leaving " + old->Describe(), [old] { old->OnFocusChanged(false); });
    if (field && focus_.Get() == field)
        Guarded("focus entering " + field->Describe(), [field] { field->OnFocusChanged(true); });
    TextInputChanged(focus_.Get() != nullptr);
}

void UiSystem::Forget(Widget* w) {
    // The widget's handle may already read as empty at this point. Text input still running with
    // no focused field is therefore taken as the sign that the focus has gone, and is stopped.
    if (focus_.Get() == w || (!focus_ && capturing_)) {
        focus_.Reset();
        TextInputChanged(false);
    }
}

void UiSystem::AddCanvas(Canvas* c) {
    // Adding a canvas twice has no effect, so it keeps its first place in the order that settles
    // ties.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

void UiSystem::AddCover(ScreenCover* c) {
    if (std::find(covers_.begin(), covers_.end(), c) == covers_.end()) covers_.push_back(c);
}

void UiSystem::RemoveCover(ScreenCover* c) { std::erase(covers_, c); }

// Drops the interaction state without calling any widget, so there are no exit, drag end or focus
// callbacks. Registered canvases and covers stay.
void UiSystem::Reset() {
    laidOut_ = {};
    // A count that layouts_ won't reach in practice, so the next Frame is sure to hit test again.
    hitLayouts_ = ~uint64_t(0);
    hit_.Reset();
    fixedScreen_ = false;
    hovered_.clear();
    hoveredObject_.Reset();
    for (auto& p : pressed_) p.Reset();
    for (bool& t : pressTaken_) t = false;
    drag_.Reset();
    dragging_ = false;
    focus_.Reset();
    if (capturing_) TextInputChanged(false);
}

void UiSystem::TextInputChanged(bool active) {
    // Input is told only about real changes, so moving the focus from one field to another doesn't
    // restart text input.
    if (active == capturing_) return;
    capturing_ = active;
    if (active)
        Input::StartTextInput();
    else
        Input::StopTextInput();
}

bool HasTextFocus() {
    InputField* f = UiSystem::Get().Focused();
    // A focused field that has just been hidden doesn't count, even before the next Frame takes
    // the focus from it.
    return f && IsShown(f->Object());
}

}  // namespace qe::ui
