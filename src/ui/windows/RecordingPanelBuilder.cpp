/*
 * Records each drawing call as a Line instead of making a widget, keeping the callbacks so that
 * they can be run later without a screen. The lines stay in drawing order; Texts turns them into
 * strings, and Click finds a button through Find and runs its action.
 */
#include "ui/windows/RecordingPanelBuilder.h"

namespace UI {

std::vector<std::string> RecordingPanelBuilder::Texts() const {
    std::vector<std::string> out;
    // A button "Ok" with the icon "yes" gives "button:Ok@yes"; without an icon the part from the @
    // on is left out.
    for (auto& l : lines) out.push_back(l.kind + ":" + l.text + (l.icon.empty() ? "" : "@" + l.icon));
    return out;
}

// The pointer leads into lines and becomes invalid when a further line makes the vector grow. Of
// several equal lines only the first can be reached.
RecordingPanelBuilder::Line* RecordingPanelBuilder::Find(const std::string& kind, const std::string& text) {
    for (auto& l : lines)
        if (l.kind == kind && l.text == text) return &l;
    return nullptr;
}

bool RecordingPanelBuilder::Click(const std::string& text) {
    Line* l = Find("button", text);
    if (!l || !l->action) return false;
    Action copy = l->action;  // the action may rebuild the panel
    copy();
    return true;
}

void RecordingPanelBuilder::DrawHeader(const std::string& text) { lines.push_back({"header", text}); }
void RecordingPanelBuilder::DrawLabel(const std::string& text) { lines.push_back({"label", text}); }
void RecordingPanelBuilder::DrawImageLabel(const std::string& text, const std::string& icon) {
    lines.push_back({"image", text, icon});
}
void RecordingPanelBuilder::DrawButton(const std::string& text, const std::string& icon, Action action,
                                       const std::string&) {
    Line l{"button", text, icon};
    l.action = std::move(action);
    lines.push_back(std::move(l));
}
void RecordingPanelBuilder::DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                         const std::string&) {
    Line l{"checkbox", title};
    l.toggle = std::move(save);
    l.value = value ? 1 : 0;
    lines.push_back(std::move(l));
}
void RecordingPanelBuilder::DrawSlider(int min, int max, int value, std::function<void(int)> save) {
    // The range serves as the text, so a slider from 0 to 10 is found as "0..10".
    Line l{"slider", std::to_string(min) + ".." + std::to_string(max)};
    l.slide = std::move(save);
    l.value = value;
    lines.push_back(std::move(l));
}
void RecordingPanelBuilder::DrawInput(const std::string& placeholder, const std::string& value,
                                      std::function<void(const std::string&)> save, std::function<std::string()>) {
    // The value lands in the icon field, so Texts shows it behind the @. The random function isn't
    // kept.
    Line l{"input", placeholder, value};
    l.input = std::move(save);
    lines.push_back(std::move(l));
}
void RecordingPanelBuilder::DrawDropdown(const std::vector<std::string>& titles, int selected,
                                         std::function<void(int)> choose) {
    // The text is empty, so Find gives the first dropdown for an empty text.
    Line l{"dropdown", ""};
    l.titles = titles;
    l.value = selected;
    l.slide = std::move(choose);
    lines.push_back(std::move(l));
}
void RecordingPanelBuilder::DrawImage(const std::string& sprite) { lines.push_back({"picture", sprite}); }

}  // namespace UI
