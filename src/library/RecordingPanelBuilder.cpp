/*
 * Stands in for a drawn panel by appending one Line to lines for each Draw call and returning
 * null, since there is no widget to hand back. The callbacks are stored in the line, so a caller
 * can draw something, look a line up by kind and text, and then run what a player would have
 * triggered. Lookups compare the stored text, which for buttons and checkboxes is the title after
 * TextHelper::Cap, not the raw one.
 */
#include "library/RecordingPanelBuilder.h"

#include "library/TextHelper.h"

namespace UI {

namespace {
RecordingPanelBuilder::Line L(const std::string& kind, const std::string& text, const std::string& icon = "") {
    RecordingPanelBuilder::Line l;
    l.kind = kind;
    l.text = text;
    l.icon = icon;
    return l;
}
}  // namespace

// A button "Build" with the icon "hammer" gives "button:Build@hammer"; with an empty icon the "@"
// is dropped too.
std::vector<std::string> RecordingPanelBuilder::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.kind + ":" + l.text + (l.icon.empty() ? "" : "@" + l.icon));
    return out;
}

// The pointer goes into the vector lines, so drawing another line may leave it dangling. Of two
// lines with the same kind and text, the second can't be reached here.
RecordingPanelBuilder::Line* RecordingPanelBuilder::Find(const std::string& kind, const std::string& text) {
    for (auto& l : lines)
        if (l.kind == kind && l.text == text) return &l;
    return nullptr;
}

bool RecordingPanelBuilder::Click(const std::string& text) {
    Line* l = Find("button", text);
    // A button recorded without an action gives false as well.
    if (!l || !l->action) return false;
    // If the action clears or redraws lines, the Line behind l is destroyed together with its
    // stored function; the copy outlives that, and l must not be used after the call.
    Action copy = l->action;  // the action may rebuild the panel
    copy();
    return true;
}

qe::SceneObject* RecordingPanelBuilder::DrawHeader(const std::string& shown) {
    lines.push_back(L("header", shown));
    return nullptr;
}
qe::ui::Text* RecordingPanelBuilder::DrawLabel(const std::string& shown, const std::string&) {
    lines.push_back(L("label", shown));
    return nullptr;
}
qe::SceneObject* RecordingPanelBuilder::DrawImageLabel(const std::string& text, const std::string& iconKey,
                                                       const qe::SpritePtr&) {
    lines.push_back(L("image", text, iconKey));
    return nullptr;
}
qe::ui::Button* RecordingPanelBuilder::DrawButton(const std::string& raw, const std::string& iconKey,
                                                  const qe::SpritePtr&, bool, Action action, const std::string& sound) {
    Line l = L("button", Tools::TextHelper::Cap(raw), iconKey);
    l.action = Guard(std::move(action));
    l.sound = sound;
    lines.push_back(std::move(l));
    return nullptr;
}
qe::ui::Toggle* RecordingPanelBuilder::DrawCheckbox(bool value, const std::string& title,
                                                    std::function<void(bool)> save, const std::string& sound) {
    Line l = L("checkbox", Tools::TextHelper::Cap(title));
    l.toggle = std::move(save);
    l.value = value ? 1 : 0;
    l.sound = sound;
    lines.push_back(std::move(l));
    return nullptr;
}
qe::ui::Slider* RecordingPanelBuilder::DrawSlider(int min, int max, int value, std::function<void(int)> save) {
    // The range becomes the text, so a slider from 0 to 10 is found as "0..10".
    Line l = L("slider", std::to_string(min) + ".." + std::to_string(max));
    l.slide = std::move(save);
    l.value = value;
    lines.push_back(std::move(l));
    return nullptr;
}
qe::SceneObject* RecordingPanelBuilder::DrawInput(const std::string& placeholder, const std::string& value,
                                                  std::function<void(const std::string&)> save,
                                                  std::function<std::string()>) {
    // The current value takes the icon's place: placeholder "Name" with value "Oak" reads
    // "input:Name@Oak" in Texts.
    Line l = L("input", placeholder, value);
    l.input = std::move(save);
    lines.push_back(std::move(l));
    return nullptr;
}
qe::ui::Dropdown* RecordingPanelBuilder::DrawDropdown(const std::vector<std::string>& titles, int selected,
                                                      std::function<void(int)> choose) {
    // The text stays empty, so Find("dropdown", "") gives the first dropdown whatever its choices
    // are.
    Line l = L("dropdown", "");
    l.titles = titles;
    l.value = selected;
    l.slide = std::move(choose);
    lines.push_back(std::move(l));
    return nullptr;
}
// Key "map" with a 64 by 32 sprite reads "picture:map@64x32" in Texts, and without a sprite just
// "picture:map".
qe::ui::Image* RecordingPanelBuilder::DrawImage(const std::string& iconKey, const qe::SpritePtr& icon) {
    // A picture handed over loaded (a file on disk) is kept as its size.
    lines.push_back(L("picture", iconKey,
                      icon ? std::to_string(icon->rect.w) + "x" + std::to_string(icon->rect.h) : std::string()));
    return nullptr;
}

}  // namespace UI
