#include "ui/windows/PanelBuilder.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tree.h"
#include "library/BaseData.h"
#include "library/Errors.h"
#include "library/ExceptionHelper.h"
#include "library/GameContext.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/SplitHelper.h"
#include "library/T.h"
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
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        i += len;
        ++count;
    }
    return text.substr(0, std::min(i, text.size()));
}

bool Blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

bool AdvancedOn() {
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->options || !sys->options->ContainsKey("advanced")) return false;
    try {
        return (*sys->options)["advanced"].Bool();
    } catch (const std::exception&) {
        return false;
    }
}

qe::ui::RectTransform& RectOf(qe::SceneObject& o) {
    if (auto* rt = o.GetComponent<qe::ui::RectTransform>()) return *rt;
    return o.AddComponent<qe::ui::RectTransform>();
}

}  // namespace

PanelBuilder::Action PanelBuilder::Guard(Action action) {
    return [action = std::move(action)] { UIHelper::Guard(action); };
}

std::string PanelBuilder::GeneralNumber(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

PanelBuilder& PanelBuilder::Create(qe::SceneObject& parent) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& made = (ui ? *ui : DefaultElements()).panelBuilder(parent);
    auto* builder = made.GetComponent<PanelBuilder>();
    if (!builder) throw Tools::InvalidDataError("The template panelBuilder carries no PanelBuilder");
    return *builder;
}

qe::SceneObject& PanelBuilder::Panel() const {
    if (!panel) throw Tools::InvalidDataError("The panel of this builder is gone");
    return *panel;
}

void PanelBuilder::CalcSize() {
    if (!panel) return;
    int h = 0;
    for (qe::SceneObject* c : qe::ui::ChildrenOf(*panel)) {
        // Shown within the panel: the window around it may still be hidden until it is finished.
        if (!c->ActiveSelf()) continue;
        if (auto* rt = c->GetComponent<qe::ui::RectTransform>()) h += static_cast<int>(rt->spec.size.y);
    }
    RectOf(*panel).spec.size = {0, static_cast<float>(h)};
}

int PanelBuilder::Count() const { return panel ? static_cast<int>(qe::ui::ChildrenOf(*panel).size()) : 0; }

// --- text ---

qe::ui::Text* PanelBuilder::AddLabel(const std::string& title) {
    if (title.empty()) return nullptr;
    return DrawLabel(TextHelper::Cap(title), title);
}
void PanelBuilder::AddLabelT(const std::string& key) { AddLabel(Libraries::T(key)); }

qe::SceneObject* PanelBuilder::AddHeaderLabel(const std::string& title) { return DrawHeader(TextHelper::Cap(title)); }
void PanelBuilder::AddHeaderLabelT(const std::string& key) { AddHeaderLabel(Libraries::T(key)); }

void PanelBuilder::RichText(const std::string& desc) {
    if (Blank(desc)) return;
    std::string body = desc;
    if (body.rfind("@F@", 0) == 0) {
        std::string path = body.substr(3);
        auto text = qe::Resources::Text(path);
        if (!text) throw Tools::MissingMemberError("Can not find the text resource " + path);
        body = *text;
    }
    std::vector<std::string> pieces;
    std::string cur;
    for (size_t i = 0; i < body.size(); ++i) {
        bool lineBreak = body[i] == '\n' || body[i] == '\r';
        bool doubleSemi = body[i] == ';' && i + 1 < body.size() && body[i + 1] == ';';
        if (lineBreak || doubleSemi) {
            if (doubleSemi) ++i;
            if (!cur.empty()) pieces.push_back(cur);
            cur.clear();
        } else {
            cur += body[i];
        }
    }
    if (!cur.empty()) pieces.push_back(cur);
    for (auto& piece : pieces) {
        if (piece.rfind("# ", 0) == 0) {
            AddHeaderLabel(piece.substr(2));
        } else if (piece[0] != '@') {
            AddLabel(piece);
        } else if (piece.rfind("@IL@", 0) == 0) {
            auto parts = Tools::SplitHelper::SplitAll(piece, '@');
            AddImageLabel(parts.size() > 3 ? parts[3] : "", parts.size() > 2 ? parts[2] : "");
        } else {
            AddLabel("Error: " + piece);
        }
    }
}

// --- icon labels ---

qe::SceneObject* PanelBuilder::AddImageLabel(const std::string& title, const std::string& icon) {
    return DrawImageLabel(title, icon, nullptr);
}
qe::SceneObject* PanelBuilder::AddImageLabel(const std::string& title, const qe::SpritePtr& icon) {
    return DrawImageLabel(title, icon ? icon->name : "", icon);
}
qe::SceneObject* PanelBuilder::AddImageLabel(const std::string& title, bool met) {
    return AddImageLabel(title, std::string(met ? "yes" : "no"));
}

void PanelBuilder::AddSubLabel(const std::string& title, const std::string& data, const std::string& icon) {
    if (data.empty()) return;
    // The title reads as the start of a sentence, also beside an icon.
    if (icon.empty()) AddLabel(title + ": " + data);
    else AddImageLabel(TextHelper::Cap(title) + ": " + data, icon);
}
void PanelBuilder::AddSubLabel(const std::string& title, const std::string& data, const qe::SpritePtr& icon) {
    if (data.empty()) return;
    AddImageLabel(TextHelper::Cap(title) + ": " + data, icon);
}

void PanelBuilder::AddSubLabelT(const std::string& title, const std::string& data, const std::string& icon) {
    if (data.empty()) return;
    AddSubLabel(Libraries::T(title), data, icon);
}
void PanelBuilder::AddSubLabelT(const std::string& title, int data, const std::string& icon) {
    if (data == 0) return;
    AddSubLabel(Libraries::T(title), std::to_string(data), icon);
}
void PanelBuilder::AddSubLabelT(const std::string& title, double data, const std::string& icon) {
    if (std::fabs(data) < 0.01) return;
    AddSubLabel(Libraries::T(title), GeneralNumber(data), icon);
}

void PanelBuilder::AddResT(const std::string& title, const Tools::OrderedMap<std::string, int>& res) {
    if (res.empty()) return;
    AddHeaderLabelT(title);
    for (auto& [id, amount] : res) {
        if (!Libraries::L::b || !Libraries::L::b->res) throw Tools::MissingMemberError("Can not find " + id + " in res");
        (*Libraries::L::b->res)[id].AddImageLabel(*this, amount);
    }
}

void PanelBuilder::AddModi(const Tools::OrderedMap<std::string, std::string>& modi) {
    if (modi.empty()) return;
    AddHeaderLabel(Libraries::T("modifier", static_cast<int>(modi.size())));
    for (auto& [id, value] : modi) {
        if (!Libraries::L::b || !Libraries::L::b->modifiers)
            throw Tools::MissingMemberError("Can not find " + id + " in modifier");
        Libraries::BaseData& m = (*Libraries::L::b->modifiers)[id];
        // The base calculator: a value is shown with its sign.
        std::string shown = !value.empty() && value[0] == '-' ? value : "+" + value;
        AddImageLabel(m.Name() + ": " + shown, m.Sprite());
    }
}

// --- pictures ---

qe::ui::Image* PanelBuilder::AddImage(const std::string& icon) { return DrawImage(icon, nullptr); }
qe::ui::Image* PanelBuilder::AddImage(const qe::SpritePtr& icon) { return DrawImage(icon ? icon->name : "", icon); }

// --- buttons ---

qe::ui::Button* PanelBuilder::AddButton(const std::string& title, Action action, const std::string& sound) {
    return DrawButton(title, "", nullptr, false, std::move(action), sound);
}
qe::ui::Button* PanelBuilder::AddButtonT(const std::string& title, Action action, const std::string& sound) {
    return AddButton(Libraries::T(title), std::move(action), sound);
}
qe::ui::Button* PanelBuilder::AddImageTextButton(const std::string& title, const std::string& icon, Action action,
                                                 const std::string& sound) {
    return DrawButton(title, icon, nullptr, true, std::move(action), sound);
}
qe::ui::Button* PanelBuilder::AddImageTextButton(const std::string& title, const qe::SpritePtr& icon, Action action,
                                                 const std::string& sound) {
    return DrawButton(title, icon ? icon->name : "", icon, true, std::move(action), sound);
}

void PanelBuilder::SetEnabled(qe::ui::Button* button, bool enabled) {
    if (button) button->interactable = enabled;
}

// --- inputs ---

qe::ui::Toggle* PanelBuilder::AddCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                          const std::string& audio) {
    return DrawCheckbox(value, title, std::move(save), audio);
}

qe::SceneObject* PanelBuilder::AddInput(const std::string& title, const std::string& def,
                                        std::function<void(const std::string&)> save) {
    return DrawInput("Enter " + title + "...", def, std::move(save), {});
}

qe::SceneObject* PanelBuilder::AddInput(const std::string& title, int def, std::function<void(int)> save) {
    return DrawInput("Enter " + title + "...", std::to_string(def), [save = std::move(save), title](const std::string& s) {
        size_t used = 0;
        int number = 0;
        try {
            number = std::stoi(s, &used, 10);
        } catch (const std::exception&) {
            used = 0;
        }
        if (s.empty() || used != s.size()) {
            qe::Log::Error("Can not parse number " + s + ".");
            return;
        }
        if (save) save(number);
    }, {});
}

qe::ui::InputField* PanelBuilder::AddInputRandom(const std::string& title, const std::string& def,
                                                 std::function<void(const std::string&)> save,
                                                 std::function<std::string()> random) {
    qe::SceneObject* o = DrawInput("Enter " + title + "...", def, std::move(save),
                                   random ? std::move(random) : std::function<std::string()>([] { return std::string(); }));
    return o ? o->GetComponent<qe::ui::InputField>() : nullptr;
}

qe::ui::Slider* PanelBuilder::AddSlider(int min, int max, int def, std::function<void(int)> save) {
    return DrawSlider(min, max, def, std::move(save));
}

qe::ui::Dropdown* PanelBuilder::AddDropdown(const std::vector<std::string>& values, const std::string& def,
                                            const std::vector<std::string>& titles,
                                            std::function<void(const std::string&)> save) {
    int selected = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == def) {
            selected = static_cast<int>(i);
            break;
        }
    return DrawDropdown(titles, selected, [values, save = std::move(save)](int index) {
        if (save && index >= 0 && static_cast<size_t>(index) < values.size()) save(values[static_cast<size_t>(index)]);
    });
}

qe::ui::Dropdown* PanelBuilder::AddDropdown(const std::vector<Libraries::BaseData*>& items, const std::string& def,
                                            std::function<void(const std::string&)> save) {
    std::vector<std::string> values, titles;
    for (auto* item : items) {
        if (!item || item->Hidden) continue;
        values.push_back(item->id);
        titles.push_back(item->Name());
    }
    return AddDropdown(values, def, titles, std::move(save));
}

// --- widgets ---

qe::SceneObject* PanelBuilder::DrawHeader(const std::string& shown) {
    return &UIElements::CreateHeaderLabel(Panel(), shown);
}

qe::ui::Text* PanelBuilder::DrawLabel(const std::string& shown, const std::string& raw) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).panelLabel(Panel());
    size_t n = TextHelper::Length(raw);
    o.SetName(FirstChars(raw, std::min<size_t>(20, n)));
    auto* text = o.GetComponent<qe::ui::Text>();
    if (text) text->SetValue(shown);
    RectOf(o).spec.size.y = static_cast<float>(LabelHeight(n));
    return text;
}

qe::SceneObject* PanelBuilder::DrawImageLabel(const std::string& text, const std::string& iconKey,
                                              const qe::SpritePtr& icon) {
    qe::SceneObject& o =
        UIElements::CreateImageLabel(Panel(), text, icon || iconKey.empty() ? icon : SpriteHelper::Load(iconKey));
    // Long lines (requirements, costs) wrap beside the icon instead of running out of the window.
    size_t lines = TextHelper::Length(text) / 40 + 1;
    auto children = o.Children();
    if (lines > 1 && children.size() > 1)
        if (auto* t = children[1]->GetComponent<qe::ui::Text>()) {
            t->wrap = true;
            RectOf(o).spec.size.y = static_cast<float>(lines * 16 + 8);
        }
    return &o;
}

qe::ui::Button* PanelBuilder::DrawButton(const std::string& raw, const std::string& iconKey, const qe::SpritePtr& icon,
                                         bool withIcon, Action action, const std::string& sound) {
    if (withIcon) {
        qe::SpritePtr sprite = icon || iconKey.empty() ? icon : SpriteHelper::Load(iconKey);
        return &UIHelper::CreateImageTextButton(raw, sprite, Panel(), std::move(action), sound);
    }
    return &UIHelper::CreateButton(raw, Panel(), std::move(action), sound);
}

qe::ui::Toggle* PanelBuilder::DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                           const std::string& sound) {
    qe::ui::Toggle& t = UIElements::CreateCheckBox(Panel(), title, std::move(save));
    t.SetIsOn(value);
    std::string s = sound;
    t.onValueChanged.Add([s](bool) { KAudio::Play(s); });
    return &t;
}

qe::ui::Slider* PanelBuilder::DrawSlider(int min, int max, int value, std::function<void(int)> save) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).slider(Panel());
    auto* s = o.GetComponent<qe::ui::Slider>();
    if (!s) return nullptr;
    s->SetRange(min, max);
    s->SetValueWithoutNotify(value);
    qe::Handle<qe::SceneObject> handle(&o);
    auto valueText = [handle]() -> qe::ui::Text* {
        return handle ? handle->GetComponentInChildren<qe::ui::Text>(true) : nullptr;
    };
    // The value is written only in advanced mode, asked at set-up and again at each move.
    s->showValue = false;
    if (AdvancedOn())
        if (auto* t = valueText()) t->SetValue(std::to_string(value));
    s->onValueChanged.Add([save = std::move(save), valueText](int v) {
        if (save) save(v);
        if (AdvancedOn())
            if (auto* t = valueText()) t->SetValue(std::to_string(v));
    });
    return s;
}

qe::SceneObject* PanelBuilder::DrawInput(const std::string& placeholder, const std::string& value,
                                         std::function<void(const std::string&)> save,
                                         std::function<std::string()> random) {
    UIElements* ui = UIElements::Find();
    UIElements& el = ui ? *ui : DefaultElements();
    qe::SceneObject& o = random ? el.inputRandom(Panel()) : el.input(Panel());
    auto* field = o.GetComponent<qe::ui::InputField>();
    if (!field) return &o;
    if (auto* p = field->Placeholder()) p->SetValue(placeholder);
    field->SetValueWithoutNotify(value);
    if (save) field->onValueChanged.Add([save](const std::string& s) { save(s); });
    if (random) {
        auto children = qe::ui::ChildrenOf(o);
        if (children.size() > 2)
            if (auto* b = children[2]->GetComponent<qe::ui::Button>()) {
                qe::Handle<qe::ui::InputField> f(field);
                b->onClick.Add([f, random] {
                    KAudio::Play("random");
                    if (f) f->SetValue(random());
                });
            }
    }
    return &o;
}

qe::ui::Dropdown* PanelBuilder::DrawDropdown(const std::vector<std::string>& titles, int selected,
                                             std::function<void(int)> choose) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).dropdown(Panel());
    auto* d = o.GetComponent<qe::ui::Dropdown>();
    if (!d) return nullptr;
    d->SetOptions(titles);
    d->SetValueWithoutNotify(titles.empty() ? -1 : selected);
    d->onValueChanged.Add([choose = std::move(choose)](int i) {
        if (choose) choose(i);
    });
    return d;
}

qe::ui::Image* PanelBuilder::DrawImage(const std::string& iconKey, const qe::SpritePtr& given) {
    qe::SpritePtr icon = given || iconKey.empty() ? given : SpriteHelper::Load(iconKey);
    // A missing or empty picture adds nothing rather than a zero-high or broken image.
    if (!icon || icon->rect.w <= 0) return nullptr;
    UIElements* ui = UIElements::Find();
    qe::SceneObject& o = (ui ? *ui : DefaultElements()).panelImage(Panel());
    auto* img = o.GetComponent<qe::ui::Image>();
    if (img) img->SetSprite(qe::ui::SpriteRef(icon));
    double h = 300.0 / icon->rect.w * icon->rect.h;
    RectOf(o).spec.size = {0, static_cast<float>(static_cast<int>(h))};
    return img;
}

}  // namespace UI
