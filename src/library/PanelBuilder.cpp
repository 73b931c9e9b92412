/*
 * Turns texts, records and callbacks into rows of a panel by applying shared rules and then
 * calling the virtual Draw hooks, which do the drawing. The convenience forms funnel into one
 * another: translated variants look up their title and call the plain ones, and rich text breaks
 * down into header, label and icon label calls. No running total is kept, because CalcSize and
 * Count read the panel's children afresh. CalcSize therefore has to run after the rows are added,
 * and again when their heights or visibility change.
 */
#include "library/PanelBuilder.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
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

namespace UI {

using Tools::TextHelper;

namespace {

// An empty string counts as blank. The cast is needed because std::isspace is undefined for
// negative values, which the bytes of non-ASCII text can be where char is signed.
bool Blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

qe::ui::RectTransform& RectOf(qe::SceneObject& o) {
    if (auto* rt = o.GetComponent<qe::ui::RectTransform>()) return *rt;
    return o.AddComponent<qe::ui::RectTransform>();
}

}  // namespace

// The returned closure owns the action, so the caller's copy may go away. An empty action is
// allowed and does nothing, and the catch-all covers exceptions of any type.
PanelBuilder::Action PanelBuilder::Guard(Action action) {
    return [action = std::move(action)] {
        try {
            if (action) action();
        } catch (...) {
            Tools::ExceptionHelper::ShowException(std::current_exception());
        }
    };
}

// 0.5 gives "0.5" and 1234567.89 gives "1234568", but 12345678 has more than seven integer digits
// and turns into "1.234568e+07".
std::string PanelBuilder::GeneralNumber(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

// For code that cannot go on without a panel; CalcSize and Count instead treat a missing one as
// nothing to do.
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
        // Each height loses its fraction before it is added: two children of 16.7 make 32, not 33.
        // A child without a RectTransform adds nothing.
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

// Unlike AddLabel this has no test for an empty title, so the header is drawn anyway.
qe::SceneObject* PanelBuilder::AddHeaderLabel(const std::string& title) { return DrawHeader(TextHelper::Cap(title)); }
void PanelBuilder::AddHeaderLabelT(const std::string& key) { AddHeaderLabel(Libraries::T(key)); }

void PanelBuilder::RichText(const std::string& desc) {
    if (Blank(desc)) return;
    std::string body = desc;
    // The marker counts only at the very start, and the loaded text replaces the whole body. It is
    // not expanded again: a "@F@" piece inside it ends up as an error line.
    if (body.rfind("@F@", 0) == 0) {
        std::string path = body.substr(3);
        auto text = qe::Resources::Text(path);
        if (!text) throw Tools::MissingMemberError("Can not find the text resource " + path);
        body = *text;
    }
    std::vector<std::string> pieces;
    std::string cur;
    for (size_t i = 0; i < body.size(); ++i) {
        // A single semicolon stays in the text, while a double one is skipped whole by the extra
        // ++i. "# Cost;;a;b\r\nc" becomes "# Cost", "a;b" and "c": the empty piece between \r and
        // \n is dropped.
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
            // Pieces are never empty here, which is what allows the next test to read piece[0].
            AddHeaderLabel(piece.substr(2));
        } else if (piece[0] != '@') {
            AddLabel(piece);
        } else if (piece.rfind("@IL@", 0) == 0) {
            // "@IL@gold@Ten" splits into "", "IL", "gold" and "Ten", so the icon is at index 2 and
            // the text at 3. Parts left out become empty strings.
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
    if (icon.empty())
        AddLabel(title + ": " + data);
    else
        AddImageLabel(TextHelper::Cap(title) + ": " + data, icon);
}
// Stays an icon label even when the sprite is null, whereas the form with an icon name falls back
// to a plain label.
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
    // The sign does not matter: -0.5 is shown, 0.009 is not.
    if (std::fabs(data) < 0.01) return;
    AddSubLabel(Libraries::T(title), GeneralNumber(data), icon);
}

void PanelBuilder::AddResT(const std::string& title, const Tools::OrderedMap<std::string, int>& res) {
    if (res.empty()) return;
    AddHeaderLabelT(title);
    // Each resource record draws its own line into this builder. The header is already in the
    // panel when a missing library raises the error.
    for (auto& [id, amount] : res) {
        if (!Libraries::L::b || !Libraries::L::b->res)
            throw Tools::MissingMemberError("Can not find " + id + " in res");
        (*Libraries::L::b->res)[id].AddImageLabel(*this, amount);
    }
}

void PanelBuilder::AddModi(const Tools::OrderedMap<std::string, std::string>& modi) {
    if (modi.empty()) return;
    AddHeaderLabel(Libraries::T("modifier", static_cast<int>(modi.size())));
    for (auto& [id, value] : modi) {
        Libraries::BaseData* record = nullptr;
        if (Libraries::L::b && Libraries::L::b->modifiers)
            if (auto* lib = Libraries::L::b->mgmts.Find("modifier")) record = (*lib)->GetBase(id);
        // One error covers both a missing library and a null record, since record stays null until
        // the lookup sets it.
        if (!record) throw Tools::MissingMemberError("Can not find " + id + " in modifier");
        Libraries::BaseData& m = *record;
        AddImageLabel(m.Name() + ": " + m.DescValue(value), m.Sprite());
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
    return DrawInput("Enter " + title + "...", std::to_string(def),
                     [save = std::move(save), title](const std::string& s) {
                         size_t used = 0;
                         int number = 0;
                         try {
                             number = std::stoi(s, &used, 10);
                         } catch (const std::exception&) {
                             used = 0;
                         }
                         // used is the number of characters std::stoi consumed, so "12abc" fails
                         // with 2 of 5. A number too large for int throws and resets used to 0.
                         // Empty text needs its own test, because there 0 equals the size.
                         if (s.empty() || used != s.size()) {
                             qe::Log::Error("Can not parse number " + s + ".");
                             return;
                         }
                         if (save) save(number);
                     },
                     {});
}

qe::ui::InputField* PanelBuilder::AddInputRandom(const std::string& title, const std::string& def,
                                                 std::function<void(const std::string&)> save,
                                                 std::function<std::string()> random) {
    // DrawInput takes an empty random as a plain input, so a missing generator is replaced by one
    // that returns an empty string.
    qe::SceneObject* o =
        DrawInput("Enter " + title + "...", def, std::move(save),
                  random ? std::move(random) : std::function<std::string()>([] { return std::string(); }));
    return o ? o->GetComponent<qe::ui::InputField>() : nullptr;
}

qe::ui::Slider* PanelBuilder::AddSlider(int min, int max, int def, std::function<void(int)> save) {
    return DrawSlider(min, max, def, std::move(save));
}

qe::ui::Dropdown* PanelBuilder::AddDropdown(const std::vector<std::string>& values, const std::string& def,
                                            const std::vector<std::string>& titles,
                                            std::function<void(const std::string&)> save) {
    // With values a, b and default b the index is 1; an unknown default leaves 0. titles must run
    // parallel to values, because the index chosen among the titles picks the value to save.
    int selected = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == def) {
            selected = static_cast<int>(i);
            break;
        }
    // The closure keeps its own copy of values, as the caller's vector may be gone when the user
    // chooses. An index outside the list is ignored.
    return DrawDropdown(titles, selected, [values, save = std::move(save)](int index) {
        if (save && index >= 0 && static_cast<size_t>(index) < values.size()) save(values[static_cast<size_t>(index)]);
    });
}

qe::ui::Dropdown* PanelBuilder::AddDropdown(const std::vector<Libraries::BaseData*>& items, const std::string& def,
                                            std::function<void(const std::string&)> save) {
    std::vector<std::string> values, titles;
    // Null and hidden records are skipped for both lists at once, which keeps ids and names at
    // matching positions.
    for (auto* item : items) {
        if (!item || item->Hidden) continue;
        values.push_back(item->id);
        titles.push_back(item->Name());
    }
    return AddDropdown(values, def, titles, std::move(save));
}

}  // namespace UI
