/*
 * Builds the standard widgets and windows and fills them in. The constructor stores one maker per
 * template; the windows and the split view are laid out from the constants below and start
 * inactive, so that they can be filled before they are shown. The static Create functions take the
 * scene's templates, or DefaultElements when there are none, make the widget under the parent and
 * then set its icon, text and listeners. They find these parts by child index or name, so a maker
 * must keep the order of its children.
 */
#include "ui/windows/UIElements.h"

#include <stdexcept>

#include "engine/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "library/TextHelper.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"

namespace UI {

using namespace qe::ui;
using qe::SceneObject;

namespace {

// The fixed sizes of the window templates. The entry columns are exactly ColumnHeight high so that
// one entry (32) is a fixed share of them: the column spans one button and grows by its size adjustment.
constexpr float SplitWidth = 640, SplitHeight = 448;
constexpr float TabWidth = 680, TabHeight = 520;
constexpr float ColumnWidth = 220, ColumnHeight = 384;
constexpr float TitleBar = 40;

// Offsets count from the parent's top-left corner, with y growing downwards.
RectSpec Box(float x, float y, float w, float h) { return RectSpec::At({0, 0}, {0, 0}, {x, y}, {w, h}); }

// A window's root: a backdrop over the whole canvas that takes the clicks under the window, and the marker.
SceneObject& WindowRoot(SceneObject& parent, const std::string& name, float backdropAlpha) {
    SceneObject& root = MakeObject(parent, name, RectSpec::Fill());
    auto& backdrop = root.AddComponent<Image>();
    backdrop.SetSkin("", Flat::Solid);
    // At alpha 0, as in the panel window, the backdrop darkens nothing but still covers the
    // canvas.
    backdrop.color = {0, 0, 0, backdropAlpha};
    root.AddComponent<WindowMarker>();
    root.SetActive(false);
    return root;
}

Text& TitleText(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    Text& t = MakeTitle(parent, name, spec);
    t.SetValue("");
    t.hitTarget = false;
    return t;
}

// A column of entry buttons in a scroll area: the column spans one entry of the area's fixed height.
SceneObject& EntryColumn(SceneObject& parent, float x, float y) {
    ScrollArea& scroll = MakeScrollView(parent, "Entries", Box(x, y, ColumnWidth, ColumnHeight));
    // Content that the scroll view brought along makes way for the column; otherwise it would
    // remain as a stray child.
    if (SceneObject* old = scroll.Content()) old->Destroy();
    RectSpec col;
    col.anchorMin = {0, 0};
    // The height is the anchored share plus size.y: 384 * 32 / 384 = 32, less 32, is 0 for a
    // column without entries, while a size.y of 64 gives 96. The share comes to 32 only because
    // the area is ColumnHeight high.
    col.anchorMax = {1, 32 / ColumnHeight};
    col.pivot = {0.5f, 0};
    col.size = {0, -32};
    SceneObject& column = MakeObject(scroll.Object(), "Column", col);
    column.AddComponent<VerticalStack>();
    scroll.SetContent(&column);
    return column;
}

// A scroll area whose content stack follows its children: the detail of an entry.
SceneObject& DetailArea(SceneObject& parent, const RectSpec& spec) {
    ScrollArea& scroll = MakeScrollView(parent, "Detail", spec);
    // The content is returned, not the scroll area, so clearing the children of the info panel
    // leaves the scroll area in place.
    return *scroll.Content();
}

SceneObject& MakePanelBuilder(SceneObject& parent) {
    // Inside a scroll area without content yet, the panel is what scrolls.
    SceneObject& o = MakeObject(parent, "PanelBuilder", RectSpec::TopStretch(0));
    o.AddComponent<VerticalStack>();
    auto& pb = o.AddComponent<WidgetPanelBuilder>();
    pb.panel = &o;
    // This applies to the panel window, whose Content object carries an empty ScrollArea. A second
    // panel there finds the content set and stays an ordinary child.
    if (auto* scroll = parent.GetComponent<ScrollArea>())
        if (!scroll->Content()) scroll->SetContent(&o);
    return o;
}

// The gold rule under a window's title.
void TitleLine(SceneObject& frame) {
    RectSpec line = RectSpec::TopStretch(1);
    line.position.y = 36;
    line.size.x = -24;
    auto& l = MakeObject(frame, "Line", line).AddComponent<Image>();
    l.SetSkin("", Flat::Solid);
    l.color = style::GoldDark;
    l.hitTarget = false;
}

SceneObject& MakePanelWindow(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "Window", 0);
    root.AddComponent<WindowPanelBuilder>();
    // The order of making counts: Title, Line and Content become children 0, 1 and 2 of the frame,
    // and the content is expected as child 2.
    Image& frame = MakePanel(root, "Frame", RectSpec::Centered(300, 48));
    TitleText(frame.Object(), "Title", Box(0, 8, 300, 24)).Bounds().spec = [] {
        RectSpec s = RectSpec::TopStretch(24);
        s.position.y = 8;
        return s;
    }();
    TitleLine(frame.Object());
    // The content leaves 40 above and 8 below it: a frame 248 high gives it 200, and the initial
    // 48 gives it 0. Its width is the frame's less 32, so 268 of 300.
    RectSpec content = RectSpec::Fill();
    content.pivot = {0.5f, 0};
    content.position = {0, 40};
    content.size = {-32, -48};
    SceneObject& area = MakeObject(frame.Object(), "Content", content);
    area.AddComponent<ScrollArea>();
    return root;
}

SceneObject& MakeSplitWindow(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "SplitWindow", 0.33f);
    auto& w = root.AddComponent<WindowBuilderSplit>();
    Image& frame = MakePanel(root, "Frame", RectSpec::Centered(SplitWidth, SplitHeight));
    // The rule is made before the title, the reverse of the panel window, because the split
    // window's title is expected as child 1 of the frame.
    TitleLine(frame.Object());
    RectSpec title = RectSpec::TopStretch(24);
    title.position.y = 8;
    TitleText(frame.Object(), "Title", title);
    w.splitElementButtonPanel = &EntryColumn(frame.Object(), 12, 48);
    // detailX is 12 + 220 + 12 = 244 and detailW is 640 - 244 - 12 = 384. The detail runs from 48
    // to 392 and the button row from 400 to 432, where the entry column ends too.
    float detailX = 12 + ColumnWidth + 12, detailW = SplitWidth - detailX - 12;
    w.infoPanel = &DetailArea(frame.Object(), Box(detailX, 48, detailW, ColumnHeight - 40));
    // One row: the buttons share its width, so a second one stays inside the frame.
    w.buttonPanel = &MakeObject(frame.Object(), "SelectArea", Box(detailX, 48 + ColumnHeight - 32, detailW, 32));
    w.buttonPanel->AddComponent<HorizontalStack>();
    return root;
}

SceneObject& MakeTabWindow(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "TabWindow", 0.33f);
    auto& w = root.AddComponent<WindowTabBuilder>();
    Image& frame = MakePanel(root, "Frame", RectSpec::Centered(TabWidth, TabHeight));
    RectSpec title = RectSpec::TopStretch(24);
    title.position.y = 8;
    w.header = &TitleText(frame.Object(), "Header", title);
    SceneObject& tabs = MakeObject(frame.Object(), "Tabs", Box(12, TitleBar, TabWidth - 24, 40));
    tabs.AddComponent<HorizontalStack>();
    w.tabList = &tabs;
    // The page starts at 40 + 48 = 88 and ends at 472 of the frame's 520. It is ColumnHeight high
    // because the split view fills it and its column is just as high.
    w.content = &MakeObject(frame.Object(), "Page", Box(12, TitleBar + 48, TabWidth - 24, ColumnHeight));
    return root;
}

SceneObject& MakePanelSplit(SceneObject& parent) {
    SceneObject& root = MakeObject(parent, "SplitView", RectSpec::Fill());
    auto& p = root.AddComponent<PanelBuilderSplit>();
    p.splitElementButtonPanel = &EntryColumn(root, 0, 0);
    // The page is 680 - 24 = 656 wide, so after the 232 of detailX the detail gets 424.
    float detailX = ColumnWidth + 12, detailW = TabWidth - 24 - detailX;
    p.infoPanel = &DetailArea(root, Box(detailX, 0, detailW, ColumnHeight - 40));
    p.buttonPanel = &MakeStack(root, "SelectArea", Box(detailX, ColumnHeight - 32, detailW, 32), false);
    root.SetActive(false);
    return root;
}

SceneObject& MakeInputRandom(SceneObject& parent) {
    InputField& f = MakeInput(parent, "");
    // The button is made as a child of the field, after the field's own children, which is how it
    // comes to be child 2. It is 26 square and sits 3 inside the right edge.
    Button& b = MakeIconButton(f.Object(), SpriteHelper::Load("!Icons/fugue:random"),
                               RectSpec::At({1, 0.5f}, {1, 0.5f}, {-3, 0}, {26, 26}));
    b.Object().SetName("Random");
    return f.Object();
}

SceneObject& MakePanelLabel(SceneObject& parent) {
    Text& t = MakeLabel(parent, "Label", RectSpec::TopStretch(16));
    t.wrap = true;
    t.valign = VAlign::Top;
    return t.Object();
}

SceneObject& MakePanelImage(SceneObject& parent) {
    Image& img = MakeImage(parent, "Image", nullptr, RectSpec::TopStretch(0));
    img.preserveAspect = true;
    img.hitTarget = false;
    return img.Object();
}

}  // namespace

// Each template gets a maker, since calling an empty std::function throws. Icons and captions stay
// blank here and are set once a widget is made.
UIElements::UIElements() {
    button = [](SceneObject& p) -> SceneObject& { return MakeTextButton(p, "Button").Object(); };
    imageTextButton = [](SceneObject& p) -> SceneObject& { return MakeIconTextButton(p, "Button", nullptr).Object(); };
    panelLabel = MakePanelLabel;
    input = [](SceneObject& p) -> SceneObject& { return MakeInput(p, "").Object(); };
    inputRandom = MakeInputRandom;
    splitWindow = MakeSplitWindow;
    imageButton = [](SceneObject& p) -> SceneObject& {
        return MakeIconButton(p, nullptr, RectSpec::At({0, 0}, {0, 0}, {0, 0}, {36, 36})).Object();
    };
    panelBuilder = MakePanelBuilder;
    imageLabel = [](SceneObject& p) -> SceneObject& { return MakeImageLabel(p, "ImageLabel", nullptr); };
    headerLabel = [](SceneObject& p) -> SceneObject& { return MakeHeaderLabel(p, "Header"); };
    panelWindow = MakePanelWindow;
    tabWindow = MakeTabWindow;
    checkBox = [](SceneObject& p) -> SceneObject& { return MakeCheckbox(p, "CheckBox").Object(); };
    panelSplit = MakePanelSplit;
    dropdown = [](SceneObject& p) -> SceneObject& { return MakeDropdown(p).Object(); };
    slider = [](SceneObject& p) -> SceneObject& { return MakeSlider(p, 0, 100).Object(); };
    panelImage = MakePanelImage;
    imageCounter = [](SceneObject& p) -> SceneObject& {
        return MakeImageCounter(p, nullptr, 0, RectSpec::At({0, 0}, {0, 0}, {0, 0}, {32, 32})).Object();
    };
    animationHelper = [](SceneObject& p) -> SceneObject& { return p.AddChild("AnimationHelper"); };
}

UIElements& DefaultElements() {
    // Built on the first call and shared from then on, so swapping a template in it affects every
    // later user of the fallback.
    static UIElements elements;
    return elements;
}

UIElements* UIElements::Find() {
    // Looked up anew on each call, so the result follows a change of scene. An object "UI" without
    // the component counts as none.
    qe::SceneObject* ui = qe::App::Get().Find("UI");
    return ui ? ui->GetComponent<UIElements>() : nullptr;
}

UIElements& UIElements::Get() {
    if (UIElements* ui = Find()) return *ui;
    throw std::runtime_error("The scene has no UI object with the widget templates");
}

Button& UIElements::CreateImageButton(const qe::SpritePtr& icon, SceneObject& parent, std::function<void()> action,
                                      const std::string& sound) {
    UIElements* ui = Find();
    SceneObject& o = (ui ? *ui : DefaultElements()).imageButton(parent);
    auto* b = o.GetComponent<Button>();
    // The icon child is optional and found by name; the Button on the object itself is required.
    if (SceneObject* img = o.Find("Image"))
        if (auto* i = img->GetComponent<Image>()) i->SetSprite(SpriteRef(icon));
    AddButtonSound(*b, sound);
    if (action) b->onClick.Add([action = std::move(action)] { UIHelper::Guard(action); });
    return *b;
}

void UIElements::AddButtonSound(Button& button, const std::string& sound) {
    if (sound.empty()) return;
    button.onClick.Add([sound] { KAudio::Play(sound); });
}

SceneObject& UIElements::CreateImageLabel(SceneObject& parent, const std::string& title, const qe::SpritePtr& icon) {
    UIElements* ui = Find();
    SceneObject& o = (ui ? *ui : DefaultElements()).imageLabel(parent);
    o.SetName(title);
    auto children = o.Children();
    // Index and component are checked for each part, so a template with fewer children still
    // yields a label, just without that part.
    if (children.size() > 0)
        if (auto* img = children[0]->GetComponent<Image>()) img->SetSprite(SpriteRef(icon));
    if (children.size() > 1)
        if (auto* t = children[1]->GetComponent<Text>()) t->SetValue(title);
    return o;
}

SceneObject& UIElements::CreateImageLabel(SceneObject& parent, const std::string& title, const std::string& icon) {
    return CreateImageLabel(parent, title, SpriteHelper::Load(icon));
}

SceneObject& UIElements::CreateHeaderLabel(SceneObject& parent, const std::string& title) {
    UIElements* ui = Find();
    SceneObject& o = (ui ? *ui : DefaultElements()).headerLabel(parent);
    o.SetName(title);
    auto children = o.Children();
    // Only the text, child 1, is set; child 0 stays as the template made it.
    if (children.size() > 1)
        if (auto* t = children[1]->GetComponent<Text>()) t->SetValue(title);
    return o;
}

Toggle& UIElements::CreateCheckBox(SceneObject& parent, const std::string& title, std::function<void(bool)> action) {
    UIElements* ui = Find();
    SceneObject& o = (ui ? *ui : DefaultElements()).checkBox(parent);
    o.SetName(title);
    auto children = o.Children();
    // Captioned like a button: a capital first letter; the object keeps the title as given.
    if (children.size() > 1)
        if (auto* t = children[1]->GetComponent<Text>()) t->SetValue(Tools::TextHelper::Cap(title));
    auto* toggle = o.GetComponent<Toggle>();
    if (action) toggle->onValueChanged.Add(std::move(action));
    return *toggle;
}

SceneObject& UIElements::CreateImageCounter(SceneObject& parent, int count, const std::string& icon) {
    UIElements* ui = Find();
    SceneObject& o = (ui ? *ui : DefaultElements()).imageCounter(parent);
    // For "gold" and 12 the object is named gold12 and shows 12. The image sits on the object
    // itself, which is why the number is child 0.
    o.SetName(icon + std::to_string(count));
    if (auto* img = o.GetComponent<Image>()) img->SetSprite(SpriteRef(SpriteHelper::Load(icon)));
    auto children = o.Children();
    if (!children.empty())
        if (auto* t = children[0]->GetComponent<Text>()) t->SetValue(std::to_string(count));
    return o;
}

}  // namespace UI
