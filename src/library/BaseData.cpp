/*
 * Gives a library record its texts, icon and panel entries, and moves its common fields to JSON
 * and back. The record holds translation keys, not translated text: names and descriptions go
 * through T whenever they are asked for. The label and lexicon methods build on the virtual Name,
 * Desc and Sprite, so a record class that overrides one of these changes its panels as well.
 */
#include "library/BaseData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/LSys.h"
#include "library/PanelBuilder.h"
#include "library/T.h"

namespace Libraries {

// The description key is derived once, here: "farm" gives "farmDesc". A desc cell or a save read
// later may replace it.
void BaseData::Id(const std::string& nid) {
    if (!id.empty()) throw Tools::InvalidDataError("can not set id again");
    id = nid;
    desc = nid + "Desc";
}

std::string BaseData::Name() const { return T(id); }

std::optional<std::string> BaseData::Desc() const {
    if (!LSys::tem || !LSys::tem->translations || !LSys::tem->translations->ContainsKey(desc)) return std::nullopt;
    return T(desc);
}

// Only a leading minus counts as a sign: "5" becomes "+5" and "-5" stays as it is.
std::string BaseData::DescValue(const std::string& value) const {
    return !value.empty() && value[0] == '-' ? value : "+" + value;
}

std::string BaseData::Sprite() const {
    if (Icon.empty()) {
        qe::Log::Warning("Icon for " + id + " missing");
        return "logo";
    }
    return Icon;
}

void BaseData::AddImageLabel(UI::PanelBuilder& panel) {
    std::string title = GameContext::Get().Debug() ? T("debugName", Name(), id) : Name();
    panel.AddImageLabel(title, Sprite());
}

void BaseData::AddImageLabel(UI::PanelBuilder& panel, int count) {
    panel.AddImageLabel(T("plural", T(id, count), count), Sprite());
}

std::string BaseData::Plural(int count, const std::string& header, const std::string& display) const {
    if (header.empty()) return display;
    return T("plural", T(header, count), display);
}

void BaseData::AddSubLabel(UI::PanelBuilder& panel, int count, const std::string& header, std::string display) {
    // count still chooses the form of the header when display carries a text of its own.
    if (display.empty()) display = std::to_string(count);
    panel.AddSubLabel(Name(), Plural(count, header, display), Sprite());
}

void BaseData::ShowLexicon(UI::PanelBuilder& panel) {
    AddImageLabel(panel);
    if (auto d = Desc()) panel.RichText(*d);
}

void BaseData::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    ShowLexicon(panel);
    reqs::BuildPanel(req, panel, onMap, pos);
}

void BaseData::ShowLexicon(UI::PanelBuilder& panel, Players::Player* player) {
    ShowLexicon(panel);
    reqs::BuildPanel(req, panel, player);
}

void BaseData::ToJson(nlohmann::json& j) const {
    j["id"] = id;
    j["desc"] = desc;
    j["Icon"] = Icon;
    j["Sound"] = Sound;
    j["Hidden"] = Hidden;
    j["category"] = category;
    j["req"] = req;
}

void BaseData::FromJson(const nlohmann::json& j) {
    auto get = [&](const char* key, auto& field) {
        // A key the save lacks leaves its field untouched. The id is written directly, past the
        // check in Id().
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    get("id", id);
    get("desc", desc);
    get("Icon", Icon);
    get("Sound", Sound);
    get("Hidden", Hidden);
    get("category", category);
    get("req", req);
}

std::string TypeName(const BaseData& data) {
    int status = 0;
    const char* raw = typeid(data).name();
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(raw);
}

}  // namespace Libraries
