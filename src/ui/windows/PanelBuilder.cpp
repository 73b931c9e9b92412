#include "ui/windows/PanelBuilder.h"

#include <cmath>

#include "engine/Resources.h"
#include "library/BaseData.h"
#include "library/ExceptionHelper.h"
#include "library/L.h"
#include "library/T.h"
#include "library/SplitHelper.h"
#include "library/TextHelper.h"

namespace UI {

using Tools::TextHelper;

PanelBuilder::Action PanelBuilder::Guard(Action action) {
    return [action = std::move(action)] {
        try {
            if (action) action();
        } catch (...) {
            Tools::ExceptionHelper::ShowException(std::current_exception());
        }
    };
}

void PanelBuilder::AddHeaderLabel(const std::string& text) { DrawHeader(TextHelper::Cap(text)); }
void PanelBuilder::AddHeaderLabelT(const std::string& key) { AddHeaderLabel(Libraries::T(key)); }

void PanelBuilder::AddLabel(const std::string& text) {
    if (text.empty()) return;
    DrawLabel(TextHelper::Cap(text));
}
void PanelBuilder::AddLabelT(const std::string& key) { AddLabel(Libraries::T(key)); }

void PanelBuilder::AddImageLabel(const std::string& text, const std::string& icon) { DrawImageLabel(text, icon); }
void PanelBuilder::AddImageLabel(const std::string& text, bool met) { DrawImageLabel(text, met ? "yes" : "no"); }

void PanelBuilder::AddSubLabel(const std::string& title, const std::string& data, const std::string& icon) {
    if (data.empty()) return;
    std::string text = TextHelper::Cap(title) + ": " + data;
    if (icon.empty()) DrawLabel(text);
    else DrawImageLabel(text, icon);
}

void PanelBuilder::AddSubLabelT(const std::string& title, const std::string& data, const std::string& icon) {
    AddSubLabel(Libraries::T(title), data, icon);
}
void PanelBuilder::AddSubLabelT(const std::string& title, int data, const std::string& icon) {
    if (data == 0) return;
    AddSubLabel(Libraries::T(title), std::to_string(data), icon);
}
void PanelBuilder::AddSubLabelT(const std::string& title, double data, const std::string& icon) {
    if (std::fabs(data) < 0.01) return;
    AddSubLabel(Libraries::T(title), Tools::ConvertHelper::ToText(data), icon);
}

void PanelBuilder::RichText(const std::string& text) {
    if (text.empty()) return;
    std::string body = text;
    if (body.rfind("@F@", 0) == 0) body = qe::Resources::Text(body.substr(3)).value_or("");
    // Split at ";;" and at line breaks, empty pieces dropped.
    std::vector<std::string> pieces;
    std::string cur;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\n' || body[i] == '\r' || (body[i] == ';' && i + 1 < body.size() && body[i + 1] == ';')) {
            if (body[i] == ';') ++i;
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
        } else if (piece.rfind("@IL@", 0) == 0) {
            auto parts = Tools::SplitHelper::SplitAll(piece, '@');
            AddImageLabel(parts.size() > 3 ? parts[3] : "", parts.size() > 2 ? parts[2] : "");
        } else if (piece[0] == '@') {
            AddLabel("Error: " + piece);
        } else {
            AddLabel(piece);
        }
    }
}

void PanelBuilder::AddButton(const std::string& title, Action action, const std::string& sound) {
    DrawButton(TextHelper::Cap(title), "", Guard(std::move(action)), sound);
}
void PanelBuilder::AddButtonT(const std::string& key, Action action, const std::string& sound) {
    AddButton(Libraries::T(key), std::move(action), sound);
}
void PanelBuilder::AddImageTextButton(const std::string& text, const std::string& icon, Action action,
                                      const std::string& sound) {
    DrawButton(TextHelper::Cap(text), icon, Guard(std::move(action)), sound);
}

void PanelBuilder::AddCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                               const std::string& sound) {
    DrawCheckbox(value, TextHelper::Cap(title), std::move(save), sound);
}

void PanelBuilder::AddSlider(int min, int max, int value, std::function<void(int)> save) {
    DrawSlider(min, max, value, std::move(save));
}

void PanelBuilder::AddInput(const std::string& title, const std::string& value,
                            std::function<void(const std::string&)> save) {
    DrawInput("Enter " + title + "...", value, std::move(save), {});
}

void PanelBuilder::AddInputRandom(const std::string& title, const std::string& value,
                                  std::function<void(const std::string&)> save, std::function<std::string()> random) {
    DrawInput("Enter " + title + "...", value, std::move(save), std::move(random));
}

void PanelBuilder::AddDropdown(const std::vector<std::string>& values, const std::string& value,
                               const std::vector<std::string>& titles, std::function<void(const std::string&)> save) {
    int selected = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) selected = static_cast<int>(i);
    DrawDropdown(titles, selected, [values, save = std::move(save)](int index) {
        if (index >= 0 && static_cast<size_t>(index) < values.size()) save(values[static_cast<size_t>(index)]);
    });
}

void PanelBuilder::AddImage(const std::string& sprite) { DrawImage(sprite); }

void PanelBuilder::AddResT(const std::string& title, const Tools::OrderedMap<std::string, int>& res) {
    if (res.empty()) return;
    AddHeaderLabelT(title);
    for (auto& [id, amount] : res) {
        Libraries::BaseData* record = nullptr;
        if (Libraries::L::b && Libraries::L::b->res) record = Libraries::L::b->res->GetBase(id);
        if (record) record->AddImageLabel(*this, amount);
        else DrawImageLabel(std::to_string(amount) + "x " + id, "logo");
    }
}

}  // namespace UI
