/*
 * Keeps each key binding in step between its record, the stored preference and the button that
 * shows it. A binding is read from the preferences on first use and cached; replacing it goes
 * through SetNewKey, which updates the cache, the label and the preference together. The window
 * made by Open hooks a callback into the current InputAction, and that callback collects a key
 * name which the set button then hands to SetNewKey. The hook is shared state with one slot, so it
 * is released both on a new key and when the window's object is destroyed.
 */
#include "ui/map/InputKey.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/T.h"
#include "ui/buttons/GameButton.h"
#include "ui/map/InputAction.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowPanelBuilder.h"

namespace UI {

namespace {

// A name that is no key gives KeyCode::None instead of an error, so an unreadable preference still
// yields a usable value.
qe::KeyCode Parse(const std::string& name) { return qe::ParseKeyName(name).value_or(qe::KeyCode::None); }

bool DebugOn() { return Libraries::LSys::SystemFlag("debug"); }

// Leaves key-rebinding mode whichever way the window goes.
class EndCapture : public qe::Component {
  public:
    void OnDestroy() override {
        // A newer key window keeps its own capture.
        auto* input = InputAction::Current();
        // An empty window handle counts as this window's own. If window B opens while A is still
        // there, the handle points to B, and destroying A leaves B's callback in place.
        if (input && (!input->findKeyWindow || input->findKeyWindow.Get() == &Object())) input->findKey = nullptr;
    }
};

}  // namespace

qe::KeyCode InputKey::KeyCode() {
    if (_keyCode != qe::KeyCode::F15) return _keyCode;
    // The record's default is the fallback, so a key the player has not changed needs no stored
    // entry.
    usedKey = qe::Prefs::GetString("input." + id, key);
    _keyCode = Parse(usedKey);
    return _keyCode;
}

void InputKey::SetNewKey(const std::string& newKey) {
    usedKey = newKey;
    // Capture ends before the key is applied, so further presses no longer reach the window's
    // callback.
    if (auto* input = InputAction::Current()) input->findKey = nullptr;
    _keyCode = Parse(usedKey);
    // Name() shows usedKey, so the label can be redrawn only after usedKey has been replaced. The
    // handle is empty when no list button is alive, and then just the record and the preference
    // change.
    if (activeButton) UIHelper::UpdateButtonText(*activeButton, Name());
    qe::Prefs::SetString("input." + id, usedKey);
    qe::Prefs::Save();
}

std::string InputKey::BoundName() const {
    if (IsGameButton()) return GameButtonMgmt::Lib()[id].Name();
    // An action's name is the translation of its id.
    if (IsAction()) return Libraries::T(id);
    return BaseData::Name();
}

std::string InputKey::Name() const {
    // usedKey stays empty until KeyCode() or SetNewKey() has run; until then the preference is
    // read here without caching it.
    std::string shown = usedKey.empty() ? qe::Prefs::GetString("input." + id, key) : usedKey;
    return Libraries::T("debugName", BoundName(), shown);
}

std::string InputKey::KeyIcon() const {
    if (IsGameButton()) return GameButtonMgmt::Lib()[id].Sprite();
    // The action's own icon; the title scene may not have the game library yet.
    if (IsAction() && Libraries::L::b && Libraries::L::b->actions && Libraries::L::b->actions->ContainsKey(id))
        return (*Libraries::L::b->actions)[id].Sprite();
    return Sprite();
}

void InputKey::BuildPanel(PanelBuilder& panel) {
    // Called for its side effect: it fills usedKey and _keyCode, which the debug label prints.
    KeyCode();
    if (DebugOn()) panel.AddLabel(key + " " + usedKey + " " + std::string(qe::KeyName(_keyCode)));
    InputKey* self = this;
    qe::ui::Button* b = panel.AddImageTextButton(
        Name(), KeyIcon(), [self] { InputKeyChange::Open(*self); }, Sound);
    activeButton = b;
}

void InputMgmt::ParseElement(InputKey& ele, const std::string& header, const std::string& data) {
    if (header == "key")
        ele.key = data;
    else if (header == "type")
        ele.type = data;
    else
        ParseCommon(ele, header, data);
}

std::string InputMgmt::ActionName(const std::string& actionId, const std::string& plainName) {
    auto* sys = Libraries::LSys::tem.get();
    if (sys && sys->inputs && sys->inputs->ContainsKey(actionId)) return (*sys->inputs)[actionId].Name();
    return plainName;
}

std::string InputMgmt::GameButtonName(const std::string& buttonId, const std::string& plainName) {
    return ActionName(buttonId, plainName);
}

void InputKeyChange::Open(InputKey& key) {
    WindowPanelBuilder& w = WindowPanelBuilder::Create("Set new Key");
    w.Object().AddComponent<EndCapture>();
    qe::Handle<WindowPanelBuilder> window(&w);
    // Shared by the capture callback and the set button, because both outlive this call.
    auto newKey = std::make_shared<std::string>();
    InputKey* rec = &key;
    w.panel->AddLabel("Press a new key for " + key.Name());
    qe::ui::Button* set = w.panel->AddButton(
        "Press any new key",
        [rec, newKey, window] {
            rec->SetNewKey(*newKey);
            if (window) window->Close();
        },
        "click");
    // Disabled while newKey is still empty; the callback enables it once a name is stored.
    set->interactable = false;
    qe::Handle<qe::ui::Button> setButton(set);
    w.panel->AddButton(
        "Reset to " + key.key,
        [rec, window] {
            // The default is saved like a chosen key, not erased from the preferences.
            rec->SetNewKey(rec->key);
            if (window) window->Close();
        },
        "click");
    w.AddClose();
    w.Finish();
    if (auto* input = InputAction::Current()) {
        input->findKeyWindow = &w.Object();
        // Each press overwrites the last: A followed by B offers B, and nothing is saved until the
        // set button is clicked.
        input->findKey = [newKey, setButton](qe::KeyCode code) {
            std::string name(qe::KeyName(code));
            // Mouse buttons click the window itself.
            if (name.rfind("Mouse", 0) == 0 || !setButton) return;
            *newKey = name;
            setButton->interactable = true;
            UIHelper::UpdateButtonText(*setButton, "Set new key to " + name);
        };
    }
}

InputOptionSplitElement::InputOptionSplitElement() : SplitElement("Keys", "key") {}

void InputOptionSplitElement::ShowDetail(PanelBuilder& panel) {
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->inputs) return;
    const std::pair<const char*, const char*> groups[] = {
        {"General", "general"}, {"Actions", "unit"}, {"Camera", "camera"}};
    for (auto& [title, cat] : groups) {
        panel.AddHeaderLabel(title);
        for (InputKey* k : sys->inputs->GetAllByCategory(cat)) k->BuildPanel(panel);
    }
}

void InputOptionSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace UI
