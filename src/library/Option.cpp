/*
 * Reads, writes and displays settings whose values are kept as text and interpreted by a type
 * string. The typed readers and AddOption go through the virtual Value and SetValue, so a game or
 * player option reuses them with its own store. Only the preference-backed reader checks the
 * stored text against the type, and only its writer saves and then runs a hook. RunStartOptions
 * runs the same hooks without setting a value first.
 */
#include "library/Option.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "library/T.h"

namespace Libraries {

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// Tests only whether the text parses, not its range: 99 passes for "scale=0;10" and is held back
// later by Ranged. Text and dropdown options accept anything.
bool Option::Valid(const std::string& text) const {
    if (type == "bool") return Tools::ConvertHelper::ParseBool(text).has_value();
    if (StartsWith(type, "scale")) return Tools::ConvertHelper::ParseInt(text).has_value();
    return true;
}

// A text that fails the check stays in the preferences; only the reading is replaced, so the
// warning comes back on later readings until a new value is set.
std::string Option::Checked(const std::string& stored) const {
    if (Valid(stored)) return stored;
    qe::Log::Warning("Option " + id + " holds the value " + stored + ", which is no " + type + "; using " + standard);
    return standard;
}

bool Option::Exist() const { return qe::Prefs::HasKey(id); }

std::string Option::Value() const {
    if (!qe::Prefs::HasKey(id)) return standard;
    return Checked(qe::Prefs::GetString(id, standard));
}

// The hook runs last, so one that reads the option back finds the new value. The text is stored
// unchecked, as Checked deals with it on reading.
void Option::SetValue(const std::string& value) {
    qe::Prefs::SetString(id, value);
    qe::Prefs::Save();
    if (LClass::s)
        if (IRun* run = LClass::s->OptionRun(id)) run->Run();
}

bool Option::Bool() const {
    std::string v = Value();
    if (Tools::Trim(v).empty()) return false;
    if (auto b = Tools::ConvertHelper::ParseBool(v)) return *b;
    throw Tools::FormatError("The option " + id + " holds " + v + ", which is no flag");
}

int Option::Int() const { return Tools::ConvertHelper::Int(Value()); }

int Option::Ranged() const {
    int v = Int();
    if (!StartsWith(type, "scale")) return v;
    // For "scale=0;10" a value of 25 gives 10 and -3 gives 0. std::clamp is undefined when the
    // lower bound exceeds the upper, so a reversed or incomplete range returns the value
    // unchanged.
    auto range = Tools::SplitHelper::SeparatorInt(Tools::SplitHelper::Delimiter(type).second);
    if (range.size() != 2 || range[0] > range[1]) return v;
    return std::clamp(v, range[0], range[1]);
}

// val has to be given in lower case: Same("True") is false whatever is stored.
bool Option::Same(const std::string& val) const { return Tools::Lower(Value()) == val; }

void Option::AddOption(UI::PanelBuilder& panel) {
    if (type == "bool") {
        panel.AddCheckbox(
            Bool(), Name(), [this](bool on) { SetValue(on ? "True" : "False"); }, "checkBoxClick");
    } else if (StartsWith(type, "scale")) {
        panel.AddHeaderLabel(Name());
        auto range = Tools::SplitHelper::SeparatorInt(Tools::SplitHelper::Delimiter(type).second);
        if (range.size() != 2)
            throw Tools::FormatError("The option " + id + " has the type " + type + " without min and max");
        auto v = Tools::ConvertHelper::ParseInt(Value());
        if (!v) throw Tools::FormatError("Can not parse number " + Value() + ".");
        panel.AddSlider(range[0], range[1], *v, [this](int n) { SetValue(std::to_string(n)); });
    } else if (type == "text") {
        panel.AddInput(Name(), Value(), [this](const std::string& text) { SetValue(text); });
    } else if (StartsWith(type, "dropdown")) {
        auto values = Tools::SplitHelper::Separator(Tools::SplitHelper::Delimiter(type).second);
        std::vector<std::string> titles;
        for (auto& v : values) titles.push_back(T(v));
        panel.AddHeaderLabel(Name());
        panel.AddDropdown(values, Value(), titles, [this](const std::string& v) { SetValue(v); });
    }
}

bool GameOption::Exist() const {
    auto& ctx = GameContext::Get();
    if (ctx.IsGameRunning()) return ctx.GameFeature(id).has_value();
    return L::b && L::b->gameOptions && L::b->gameOptions->startConfig.Contains(id);
}

std::string GameOption::Value() const {
    auto& ctx = GameContext::Get();
    // While a game runs the start configuration is not consulted, even when the game lacks the
    // feature: the default is returned instead.
    if (ctx.IsGameRunning()) {
        if (auto v = ctx.GameFeature(id)) return *v;
        return standard;
    }
    if (L::b && L::b->gameOptions)
        if (auto* v = L::b->gameOptions->startConfig.Find(id)) return *v;
    return standard;
}

void GameOption::SetValue(const std::string& value) {
    auto& ctx = GameContext::Get();
    if (ctx.IsGameRunning())
        ctx.SetGameFeature(id, value);
    else if (L::b && L::b->gameOptions)
        L::b->gameOptions->startConfig.Set(id, value);
}

bool PlayerOption::Exist() const { throw Tools::NotImplementedError("PlayerOption.Exist is not supported"); }

std::string PlayerOption::Value() const {
    if (auto v = GameContext::Get().PlayerFeature(id)) return *v;
    return standard;
}

void PlayerOption::SetValue(const std::string& value) { GameContext::Get().SetPlayerFeature(id, value); }

void OptionHelper::RunStartOptions() {
    // No hook runs unless both the system options and the hook library exist.
    if (!LSys::tem || !LSys::tem->options || !LClass::s) return;
    for (Option* o : LSys::tem->options->GetAllByCategory("start"))
        if (IRun* run = LClass::s->OptionRun(o->id)) run->Run();
}

}  // namespace Libraries
