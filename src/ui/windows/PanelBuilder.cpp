/*
 * Turns the drawing calls of the panel builder into widgets: each method instantiates a template
 * under the panel, fills in the start value and then connects the callbacks. Templates come from
 * the UIElements found at that moment, or from DefaultElements when there is none. For sliders,
 * inputs and dropdowns the start value is set without notification, so drawing a panel doesn't
 * save anything through them. Callbacks that reach back to a widget hold a handle and test it,
 * since they may outlive the widget.
 */
#include "ui/windows/PanelBuilder.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tree.h"
#include "library/Errors.h"
#include "library/LSys.h"
#include "library/Option.h"
#include "library/TextHelper.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/UIHelper.h"

namespace UI {

using Tools::TextHelper;

namespace {

// The first n code points of text.
std::string FirstChars(const std::string& text, size_t n) {
    size_t i = 0, count = 0;
    while (i < text.size() && count < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of a UTF-8 sequence: 110xxxxx means 2 bytes, 1110xxxx 3
        // and 11110xxx 4. Any other byte counts as one, so the loop moves on even in malformed
        // text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        i += len;
        ++count;
    }
    // A sequence cut off at the end of the text can push i past the size, hence the limit.
    return text.substr(0, std::min(i, text.size()));
}

bool AdvancedOn() { return Libraries::LSys::SystemFlag("advanced"); }

// Returns the object's RectTransform and adds one if it has none, so callers can set a size
// without a test.
qe::ui::RectTransform& RectOf(qe::SceneObject& o) {
    if (auto* rt = o.GetComponent<qe::ui::RectTransform>()) return *rt;
    return o.AddComponent<qe::ui::RectTransform>();
}

}  // namespace

PanelBuilder& WidgetPanelBuilder::Create(qe::SceneObject& parent) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& made = (ui ? *ui : DefaultElements()).panelBuilder(parent);
    auto* builder = made.GetComponent<PanelBuilder>();
    // A template without the component can't be used at all, so this throws, whereas a missing
    // widget component further down just gives null or an unconnected object.
    if (!builder) throw Tools::InvalidDataError("The template panelBuilder carries no PanelBuilder");
    return *builder;
}

// --- widgets ---

qe::SceneObject* WidgetPanelBuilder::DrawHeader(const std::string& shown) {
    return &UIElements::CreateHeaderLabel(Panel(), shown);
}

qe::ui::Text* WidgetPanelBuilder::DrawLabel(const std::string& shown, const std::string& raw) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).panelLabel(Panel());
    // Name and height are derived from raw, not from the text shown, so anything that shown adds
    // to it doesn't count towards the height. The length is in code points, as FirstChars needs
    // it.
    size_t n = TextHelper::Length(raw);
    o.SetName(FirstChars(raw, std::min<size_t>(20, n)));
    auto* text = o.GetComponent<qe::ui::Text>();
    if (text) text->SetValue(shown);
    RectOf(o).spec.size.y = static_cast<float>(LabelHeight(n));
    return text;
}

qe::SceneObject* WidgetPanelBuilder::DrawImageLabel(const std::string& text, const std::string& iconKey,
                                                    const qe::SpritePtr& icon) {
    // A sprite handed in wins; the key is loaded only when there is no sprite and the key isn't
    // empty.
    qe::SceneObject& o =
        UIElements::CreateImageLabel(Panel(), text, icon || iconKey.empty() ? icon : SpriteHelper::Load(iconKey));
    // Long lines (requirements, costs) wrap beside the icon instead of running out of the window.
    size_t lines = TextHelper::Length(text) / 40 + 1;
    // Forty characters count as one line: 39 give 1 line, 40 give 2, and 85 give 3 and thus a
    // height of 3 * 16 + 8 = 56. The text is expected as the second child; without it the label
    // keeps its template height.
    auto children = o.Children();
    if (lines > 1 && children.size() > 1)
        if (auto* t = children[1]->GetComponent<qe::ui::Text>()) {
            t->wrap = true;
            RectOf(o).spec.size.y = static_cast<float>(lines * 16 + 8);
        }
    return &o;
}

qe::ui::Button* WidgetPanelBuilder::DrawButton(const std::string& raw, const std::string& iconKey,
                                               const qe::SpritePtr& icon, bool withIcon, Action action,
                                               const std::string& sound) {
    // The flag alone picks the kind of button, so one whose sprite is missing still gets the
    // layout with an image.
    if (withIcon) {
        qe::SpritePtr sprite = icon || iconKey.empty() ? icon : SpriteHelper::Load(iconKey);
        return &UIHelper::CreateImageTextButton(raw, sprite, Panel(), std::move(action), sound);
    }
    return &UIHelper::CreateButton(raw, Panel(), std::move(action), sound);
}

qe::ui::Toggle* WidgetPanelBuilder::DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                                 const std::string& sound) {
    qe::ui::Toggle& t = UIElements::CreateCheckBox(Panel(), title, std::move(save));
    t.SetIsOn(value);
    // This listener is added after the start value is set, so drawing the box doesn't play the
    // sound.
    std::string s = sound;
    t.onValueChanged.Add([s](bool) { KAudio::Play(s); });
    return &t;
}

qe::ui::Slider* WidgetPanelBuilder::DrawSlider(int min, int max, int value, std::function<void(int)> save) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).slider(Panel());
    auto* s = o.GetComponent<qe::ui::Slider>();
    if (!s) return nullptr;
    // The value is written only in advanced mode, asked at set-up and again at each move; the
    // slider itself writes none, or a number from set-up would stand still while it moves.
    s->showValue = false;
    // The range is set first, so that the value meets its final limits.
    s->SetRange(min, max);
    s->SetValueWithoutNotify(value);
    qe::Handle<qe::SceneObject> handle(&o);
    auto valueText = [handle]() -> qe::ui::Text* {
        return handle ? handle->GetComponentInChildren<qe::ui::Text>(true) : nullptr;
    };
    // Outside advanced mode an empty string replaces whatever text the template carries.
    if (auto* t = valueText()) t->SetValue(AdvancedOn() ? std::to_string(value) : std::string());
    s->onValueChanged.Add([save = std::move(save), valueText](int v) {
        if (save) save(v);
        if (AdvancedOn())
            if (auto* t = valueText()) t->SetValue(std::to_string(v));
    });
    return s;
}

qe::SceneObject* WidgetPanelBuilder::DrawInput(const std::string& placeholder, const std::string& value,
                                               std::function<void(const std::string&)> save,
                                               std::function<std::string()> random) {
    UIElements* ui = UIElements::Find();
    UIElements& el = ui ? *ui : DefaultElements();
    // A random function selects the template with the extra button, which is connected below.
    qe::SceneObject& o = random ? el.inputRandom(Panel()) : el.input(Panel());
    auto* field = o.GetComponent<qe::ui::InputField>();
    if (!field) return &o;
    if (auto* p = field->Placeholder()) p->SetValue(placeholder);
    field->SetValueWithoutNotify(value);
    if (save) field->onValueChanged.Add([save](const std::string& s) { save(s); });
    if (random) {
        auto children = qe::ui::ChildrenOf(o);
        // The button is expected as the third child; a template without it still gives a working
        // input, only without random values.
        if (children.size() > 2)
            if (auto* b = children[2]->GetComponent<qe::ui::Button>()) {
                qe::Handle<qe::ui::InputField> f(field);
                b->onClick.Add([f, random] {
                    KAudio::Play("random");
                    // Uses SetValue, not the silent call from set-up, so that a random value
                    // reaches save just as typed text does.
                    if (f) f->SetValue(random());
                });
            }
    }
    return &o;
}

qe::ui::Dropdown* WidgetPanelBuilder::DrawDropdown(const std::vector<std::string>& titles, int selected,
                                                   std::function<void(int)> choose) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).dropdown(Panel());
    auto* d = o.GetComponent<qe::ui::Dropdown>();
    if (!d) return nullptr;
    d->SetOptions(titles);
    // The options must be in place before one is selected; an empty list gets -1, meaning no
    // selection.
    d->SetValueWithoutNotify(titles.empty() ? -1 : selected);
    d->onValueChanged.Add([choose = std::move(choose)](int i) {
        if (choose) choose(i);
    });
    return d;
}

qe::ui::Image* WidgetPanelBuilder::DrawImage(const std::string& iconKey, const qe::SpritePtr& given) {
    qe::SpritePtr icon = given || iconKey.empty() ? given : SpriteHelper::Load(iconKey);
    // A missing or empty picture adds nothing rather than a zero-high or broken image.
    if (!icon || icon->rect.w <= 0) return nullptr;
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).panelImage(Panel());
    auto* img = o.GetComponent<qe::ui::Image>();
    if (img) img->SetSprite(qe::ui::SpriteRef(icon));
    // Scales the height to a width of 300 and keeps the proportions: a 600 x 400 picture becomes
    // 200 high. The test above rules out a division by zero. The height is then cut to a whole
    // number.
    double h = 300.0 / icon->rect.w * icon->rect.h;
    RectOf(o).spec.size = {0, static_cast<float>(static_cast<int>(h))};
    return img;
}

}  // namespace UI
