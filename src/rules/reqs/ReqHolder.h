#pragma once
// The ordered requirement pairs {key, setting} that a record, an action use, a quest or a spell carries.
// Keys are looked up only when checked, so a holder is plain data and is saved as it is.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "library/GameTypes.h"

namespace UI {
class PanelBuilder;
}

namespace reqs {

class ReqHolder {
public:
    std::vector<std::array<std::string, 2>> reqs;

    void Add(const std::string& key, const std::string& setting);
    // One pair per non-empty line "key=setting"; a line with two '=' raises "Not valid formed: <line>".
    void Add(const std::vector<std::string>& lines);
    void Add(const ReqHolder& other);

    // With final, only an unmet pair whose kind is final makes the answer false.
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const Tools::KVector* pos, bool final) const;
    bool Check(Players::Player* player, bool final) const;
    // Map form for the acting player, final off.
    bool Check(MapElements::MapElementInfo* onMap, const Tools::KVector* pos) const;

    // The description of the first unmet pair; none when all are met.
    std::optional<std::string> Desc(Players::Player* player, MapElements::MapElementInfo* onMap,
                                    const Tools::KVector* pos) const;
    std::optional<std::string> Desc(Players::Player* player) const;
    std::optional<std::string> Desc(MapElements::MapElementInfo* onMap, const Tools::KVector* pos) const;

    // The requirement panel; an error while it is built goes to the error window and is raised again.
    void BuildPanel(UI::PanelBuilder& panel, Players::Player* player) const;
    void BuildPanel(UI::PanelBuilder& panel, const std::string& title, Players::Player* player) const;
    void BuildPanel(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) const;
    void BuildPanel(UI::PanelBuilder& panel, const std::string& title, MapElements::MapElementInfo* onMap,
                    const Tools::KVector* pos) const;

    size_t Count() const { return reqs.size(); }
    bool operator==(const ReqHolder&) const = default;

private:
    std::string StandardTitle() const;
};

inline void to_json(nlohmann::json& j, const ReqHolder& h) { j = h.reqs; }
inline void from_json(const nlohmann::json& j, ReqHolder& h) { j.get_to(h.reqs); }

}  // namespace reqs
