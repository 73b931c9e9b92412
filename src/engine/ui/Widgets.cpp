/*
 * Builds finished widgets out of plain objects: each maker creates an object under the parent,
 * puts components on it, and adds children for its texts and pictures. Components on the same
 * object take no child position, but each child does, so the order of the AddText, MakeImage and
 * MakeObject calls inside a maker fixes the positions that callers rely on. Swapping two of them
 * breaks code that reaches parts by index, such as ButtonText. Most makers return the main
 * component, from which the object can be reached again.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Tree.h"

namespace qe::ui {
namespace {

// Fills the parent except for a margin on each side. The negative size shrinks the width by both
// margins, and the shift makes up for their difference about a centred pivot. Inset(36, 8) in a
// parent 200 wide gives size -44 and position 14: a width of 156 centred on 114, so it runs from
// 36 to 192.
RectSpec Inset(float left, float right) {
    RectSpec s = RectSpec::Fill();
    s.size.x = -(left + right);
    s.position.x = (left - right) / 2;
    return s;
}

Text& AddText(SceneObject& parent, const std::string& name, const std::string& value, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, name, spec);
    auto& t = o.AddComponent<Text>();
    t.SetValue(value);
    return t;
}

// Goes on the control's own object, not on a child, so it leaves the child positions alone.
Image& Background(SceneObject& o, const char* skin, Flat flat, float inset = 0) {
    auto& img = o.AddComponent<Image>();
    img.SetSkin(skin, flat);
    img.followsState = true;
    img.verticalInset = inset;
    return img;
}

}  // namespace

SceneObject& MakeObject(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    return NewChild(parent, name, spec);
}

Canvas& MakeCanvas(SceneObject& parent, const std::string& name, float scale, int sortOrder) {
    SceneObject& o = NewChild(parent, name, RectSpec::Fill());
    auto& c = o.AddComponent<Canvas>();
    c.SetScale(scale);
    c.sortOrder = sortOrder;
    return c;
}

Image& MakePanel(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    auto& img = MakeObject(parent, name, spec).AddComponent<Image>();
    img.SetSkin(style::SkinPanel, Flat::Panel);
    return img;
}

Image& MakeWindowFrame(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    auto& img = MakeObject(parent, name, spec).AddComponent<Image>();
    img.SetSkin(style::SkinWindow, Flat::Window);
    return img;
}

Image& MakeImage(SceneObject& parent, const std::string& name, SpriteRef sprite, const RectSpec& spec) {
    auto& img = MakeObject(parent, name, spec).AddComponent<Image>();
    img.SetSprite(std::move(sprite));
    // With no skin and no flat look, the sprite is the only picture set on this image.
    img.SetSkin("", Flat::None);
    return img;
}

// Unlike the icons and lines made here, hitTarget is left as it is, because the backdrop has to
// catch the pointer. Widgets meant to stay usable above it must be made after it or on a canvas
// above.
Image& MakeBackdrop(SceneObject& parent, float alpha) {
    auto& img = MakeObject(parent, "Backdrop", RectSpec::Fill()).AddComponent<Image>();
    img.SetSkin("", Flat::Solid);
    img.color = Color{0, 0, 0, alpha};
    return img;
}

// The text serves both as the object's name and as its shown value.
Text& MakeLabel(SceneObject& parent, const std::string& text, const RectSpec& spec) {
    return AddText(parent, text, text, spec);
}

Text& MakeTitle(SceneObject& parent, const std::string& text, const RectSpec& spec) {
    Text& t = AddText(parent, text, text, spec);
    t.face = style::Face::Title;
    t.fontSize = style::TitleSize;
    t.color = style::Gold;
    t.align = HAlign::Center;
    t.wrap = false;
    return t;
}

Button& MakeTextButton(SceneObject& parent, const std::string& title, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, title, spec);
    Background(o, style::SkinButton, Flat::Button, 2);
    auto& b = o.AddComponent<Button>();
    // This is child 0 although it is added last, since the background and the button are
    // components of the same object. ButtonText depends on it.
    Text& t = AddText(o, "Text", title, Inset(8, 8));
    t.align = HAlign::Center;
    t.wrap = false;
    return b;
}

Button& MakeIconTextButton(SceneObject& parent, const std::string& title, SpriteRef icon, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, title, spec);
    Background(o, style::SkinButton, Flat::Button, 2);
    auto& b = o.AddComponent<Button>();
    // Made before the icon so that the text stays child 0, as in a plain text button. The icon
    // starts at 6 and is 24 wide, so it ends at 30 and leaves a gap of 6 before the text at 36.
    Text& t = AddText(o, "Text", title, Inset(36, 8));
    t.wrap = false;
    Image& img = MakeImage(o, "Image", std::move(icon), RectSpec::At({0, 0.5f}, {0, 0.5f}, {6, 0}, {24, 24}));
    img.preserveAspect = true;
    // The button's own background takes the pointer, so the icon need not.
    img.hitTarget = false;
    return b;
}

Button& MakeIconButton(SceneObject& parent, SpriteRef icon, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, "IconButton", spec);
    Background(o, style::SkinButton, Flat::Button);
    auto& b = o.AddComponent<Button>();
    o.AddComponent<PointerEvents>();
    RectSpec in = RectSpec::Fill();
    // A negative size on a filling rectangle is a margin: 3 units on each side, so a button of 32
    // by 32 gets a picture area of 26 by 26.
    in.size = {-6, -6};
    Image& img = MakeImage(o, "Image", std::move(icon), in);
    img.preserveAspect = true;
    img.hitTarget = false;
    return b;
}

Toggle& MakeCheckbox(SceneObject& parent, const std::string& title, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, title, spec);
    auto& hit = o.AddComponent<Image>();  // takes the pointer over the whole row
    hit.SetSkin("", Flat::None);
    auto& t = o.AddComponent<Toggle>();
    SceneObject& box = MakeObject(o, "Box", RectSpec::At({0, 0.5f}, {0, 0.5f}, {2, 0}, {16, 16}));
    // The row's image above is the pointer target, so the box gives up its own. The box covers 2
    // to 18, and the label starts at 24.
    Background(box, style::SkinCheckbox, Flat::Box).hitTarget = false;
    Text& label = AddText(o, "Text", title, Inset(24, 0));
    label.wrap = false;
    return t;
}

InputField& MakeInput(SceneObject& parent, const std::string& placeholder, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, "Input", spec);
    auto& bg = o.AddComponent<Image>();
    bg.SetSkin(style::SkinInput, Flat::Field);
    bg.verticalInset = 2;
    auto& f = o.AddComponent<InputField>();
    Text& p = AddText(o, "Placeholder", placeholder, Inset(8, 8));
    p.color = style::Placeholder;
    p.wrap = false;
    // Same inset as the placeholder, so typed text takes the place where the hint stood.
    Text& t = AddText(o, "Text", "", Inset(8, 8));
    t.wrap = false;
    f.SetValueWithoutNotify("");
    return f;
}

Slider& MakeSlider(SceneObject& parent, int min, int max, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, "Slider", spec);
    auto& s = o.AddComponent<Slider>();
    RectSpec valueSpec = RectSpec::Fill();
    // Moving the left anchor to the right edge puts both anchors there, so size.x becomes a real
    // width instead of a margin. The pivot at 1 makes the column reach leftwards from that edge,
    // into the slider.
    valueSpec.anchorMin.x = 1;
    valueSpec.pivot.x = 1;
    valueSpec.size.x = s.valueTextWidth;
    Text& v = AddText(o, "Value", "", valueSpec);
    v.align = HAlign::Right;
    v.wrap = false;
    v.hitTarget = false;
    // The range comes first, so that min already lies inside it when the value is set.
    s.SetRange(min, max);
    s.SetValueWithoutNotify(min);
    return s;
}

Dropdown& MakeDropdown(SceneObject& parent, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, "Dropdown", spec);
    Background(o, style::SkinDropdown, Flat::Button, 2);
    auto& d = o.AddComponent<Dropdown>();
    // The wider right margin keeps a long caption out of the last 24 units of the box.
    Text& t = AddText(o, "Caption", "", Inset(8, 24));
    t.wrap = false;
    return d;
}

Image& MakeImageCounter(SceneObject& parent, SpriteRef icon, int count, const RectSpec& spec) {
    Image& img = MakeImage(parent, "Counter", std::move(icon), spec);
    img.preserveAspect = true;
    RectSpec numSpec = RectSpec::Fill();
    // Covers the whole icon and is aligned to its lower right corner. The number is written once
    // here; to change it later, set the text of child 0.
    Text& n = AddText(img.Object(), "Count", std::to_string(count), numSpec);
    n.align = HAlign::Right;
    n.valign = VAlign::Bottom;
    n.wrap = false;
    n.color = style::White;
    return img;
}

SceneObject& MakeImageLabel(SceneObject& parent, const std::string& title, SpriteRef icon, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, title, spec);
    // The icon is child 0 here and the text child 1, the reverse of MakeIconTextButton, so
    // ButtonText does not find this text. The icon ends at 24 and the text starts at 28.
    Image& img = MakeImage(o, "Image", std::move(icon), RectSpec::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {24, 24}));
    img.preserveAspect = true;
    Text& t = AddText(o, "Text", title, Inset(28, 0));
    t.wrap = false;
    t.minShrink = 0.7f;  // long requirement and cost lines still fit beside their icon
    return o;
}

SceneObject& MakeHeaderLabel(SceneObject& parent, const std::string& title, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, title, spec);
    RectSpec line = RectSpec::Fill();
    // Both vertical anchors now lie on the bottom edge, so size.y is a true height of 1, and the
    // pivot keeps the line inside the header.
    line.anchorMin.y = 1;
    line.pivot.y = 1;
    line.size.y = 1;
    auto& l = MakeObject(o, "Line", line).AddComponent<Image>();
    l.SetSkin("", Flat::Solid);
    l.color = style::GoldDark;
    l.hitTarget = false;
    Text& t = AddText(o, "Text", title, RectSpec::Fill());
    t.face = style::Face::Title;
    t.fontSize = style::HeaderSize;
    t.color = style::Gold;
    t.wrap = false;
    return o;
}

ScrollArea& MakeScrollView(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    SceneObject& o = MakeObject(parent, name, spec);
    auto& s = o.AddComponent<ScrollArea>();
    // The content starts with height 0 and gets its real height from the fitter that the last
    // argument asks for. It has to be handed to the scroll area, which is told here which child to
    // scroll.
    SceneObject& content = MakeStack(o, "Content", RectSpec::TopStretch(0), true);
    s.SetContent(&content);
    return s;
}

SceneObject& MakeStack(SceneObject& parent, const std::string& name, const RectSpec& spec, bool fit) {
    SceneObject& o = MakeObject(parent, name, spec);
    o.AddComponent<VerticalStack>();
    if (fit) o.AddComponent<ContentFitter>();
    return o;
}

// Also gives nullptr when child 0 carries no Text, as in an icon button, where it is the picture.
Text* ButtonText(SceneObject& button) {
    auto children = ChildrenOf(button);
    return children.empty() ? nullptr : children[0]->GetComponent<Text>();
}

}  // namespace qe::ui
