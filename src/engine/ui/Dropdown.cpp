/*
 * Turns a click into a pop-up list and a click on an entry into a new value. Open builds the list
 * under the canvas object rather than under the dropdown: a full-size blocker, a panel with a
 * scroll area on it, and a button per title. An entry's button calls Choose, which closes the list
 * and then goes through SetValue to the caption and onValueChanged. Options, value and caption
 * have to move together, so each change of options_ or value_ ends in ShowCaption. While there are
 * options, value_ is a valid index; otherwise it is -1.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"

namespace qe::ui {
namespace {

// Searches depth first: a child's own text wins over texts deeper in that child, and both win over
// later siblings. The object itself is not looked at.
Text* FirstText(SceneObject& obj) {
    for (SceneObject* c : ChildrenOf(obj)) {
        if (auto* t = c->GetComponent<Text>()) return t;
        if (Text* t = FirstText(*c)) return t;
    }
    return nullptr;
}

// Returns the nearest object with a Canvas, starting at obj itself, or the topmost ancestor when
// there is none, so the result is never null.
SceneObject* CanvasObject(SceneObject& obj) {
    SceneObject* top = &obj;
    for (SceneObject* o = &obj; o; o = ParentOf(*o)) {
        if (o->GetComponent<Canvas>()) return o;
        top = o;
    }
    return top;
}

// Covers the whole canvas under the open list: a click on it closes the list and goes no further.
class ListBlocker : public Widget {
  public:
    // A plain pointer is enough because the dropdown closes its list in OnDestroy.
    Dropdown* owner = nullptr;
    bool IsHitTarget() const override { return true; }
    bool TakesClicks() const override { return true; }
    void OnClick(PointerButton) override {
        if (owner) owner->Close();
    }
};

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> titles) {
    Close();  // an open list would show the old titles
    options_ = std::move(titles);
    // Keeps the chosen index where it still fits: 5 with three new titles becomes 2, and -1
    // becomes 0 once there is a title. onValueChanged does not fire here.
    value_ = options_.empty() ? -1 : std::clamp(value_, 0, int(options_.size()) - 1);
    ShowCaption();
}

void Dropdown::AddOption(std::string title) {
    options_.push_back(std::move(title));
    if (value_ < 0) value_ = 0;
    ShowCaption();
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping, so an index out of range that lands on the current value fires
    // nothing.
    if (value_ != before) Guarded("change of " + Describe(), [this] { onValueChanged.Invoke(value_); });
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = options_.empty() ? -1 : std::clamp(index, 0, int(options_.size()) - 1);
    ShowCaption();
}

void Dropdown::ShowCaption() {
    if (Text* t = FirstText(Object())) t->SetValue(value_ >= 0 ? options_[value_] : "");
}

// Goes by whether the pop-up still exists, so a list destroyed along with its canvas counts as
// closed.
bool Dropdown::IsOpen() const { return popup_.Get() != nullptr; }

void Dropdown::OnClick(PointerButton b) {
    if (b != PointerButton::Left || !IsInteractable()) return;
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::Open() {
    if (IsOpen() || options_.empty()) return;
    SceneObject& root = *CanvasObject(Object());
    // Without a canvas the height is taken as practically endless, so the list opens downwards.
    Vec2 canvas = root.GetComponent<Canvas>() ? root.GetComponent<Canvas>()->Size() : Vec2{1e6f, 1e6f};
    const Rect& me = Bounds().rect;

    SceneObject& popup = NewChild(root, "DropdownList", RectSpec::Fill());
    // The blocker sits on the parent of the list, so the entries get the pointer before it does.
    popup.AddComponent<ListBlocker>().owner = this;
    popup_ = &popup;

    float itemH = style::DropdownItemHeight;
    int shown = std::min<int>(int(options_.size()), std::max(1, visibleEntries));
    // The extra 4 units leave 2 above the entries and 2 below; the content starts at y = 2 to
    // match.
    float listH = shown * itemH + 4;
    float top = me.Bottom();
    // For example, with a canvas 600 high, a dropdown from 560 to 590 and a list of 100, 690 is
    // too low and 460 fits, so top becomes 460.
    if (top + listH > canvas.y && me.y - listH >= 0) top = me.y - listH;  // no room below: open upwards
    // When neither side has room the list is pushed back into the canvas and may overlap the
    // dropdown; one taller than the canvas starts at 0.
    top = std::clamp(top, 0.f, std::max(0.f, canvas.y - listH));
    SceneObject& list = NewChild(popup, "List", RectSpec::At({0, 0}, {0, 0}, {me.x, top}, {me.w, listH}));
    list.AddComponent<Image>().SetSkin(style::SkinPanel, Flat::Panel);
    auto& scroll = list.AddComponent<ScrollArea>();
    scroll.wheelStep = itemH;

    RectSpec contentSpec = RectSpec::TopStretch(0);
    contentSpec.position = {0, 2};
    contentSpec.size.x = -4;
    SceneObject& content = NewChild(list, "Content", contentSpec);
    content.AddComponent<VerticalStack>();
    content.AddComponent<ContentFitter>();
    scroll.SetContent(&content);
    // Start with the chosen entry in view.
    scroll.SetOffset(std::max(0, value_ - shown + 1) * itemH);

    for (int i = 0; i < int(options_.size()); ++i) {
        SceneObject& item = NewChild(content, options_[i], RectSpec::TopStretch(itemH));
        auto& img = item.AddComponent<Image>();
        img.SetSkin("", Flat::None);  // list entries only light up under the pointer
        auto& button = item.AddComponent<Button>();
        button.onClick.Add([this, i] { Choose(i); });
        RectSpec textSpec = RectSpec::Fill();
        textSpec.size.x = -12;
        SceneObject& label = NewChild(item, "Text", textSpec);
        auto& t = label.AddComponent<Text>();
        t.SetValue(options_[i]);
        t.wrap = false;
        t.color = i == value_ ? style::Gold : style::TextColor;
    }
}

void Dropdown::Close() {
    if (SceneObject* p = popup_.Get()) p->Destroy();
    // Cleared at once, so IsOpen is false for whatever runs next, whenever the destruction itself
    // takes effect.
    popup_.Reset();
}

void Dropdown::Choose(int index) {
    // Closed first, so a listener of onValueChanged finds the list shut and may open it again or
    // replace the options.
    Close();
    SetValue(index);
}

void Dropdown::OnDestroy() {
    // The list hangs under the canvas, so it would not go away with the dropdown's own children.
    Close();
    Selectable::OnDestroy();
}

void Dropdown::AdjustLook(Image& image, std::string& skin, Flat& flat, Color& tint) const {
    Selectable::AdjustLook(image, skin, flat, tint);
    skin = style::SkinDropdown;
    if (State() == LookState::Disabled) tint = tint * style::Disabled;
}

void Dropdown::Draw(DrawContext& ctx) {
    // The arrow on the right, unless the skin picture brings its own.
    if (ctx.painter->Skin(style::SkinDropdown)) return;
    const Rect& r = Bounds().rect;
    float s = ctx.scale;
    float cx = (r.Right() - 14) * s, cy = (r.y + r.h / 2) * s;
    Color c = WithAlpha((IsInteractable() ? style::Gold : style::Disabled), ctx.alpha);
    // Five rows, each narrower than the one above, make a triangle pointing down: at scale 1 they
    // are 10, 8, 6, 4 and 2 pixels wide.
    for (int row = 0; row < 5; ++row) {
        float half = (5 - row) * s;
        ctx.painter->Fill({cx - half, cy - 2 * s + row * s, 2 * half, s}, c);
    }
}

}  // namespace qe::ui
