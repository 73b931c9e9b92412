#pragma once
// The ordered requirement pairs {key, setting} that a record, an action use, a quest or a spell carries.
// Keys are looked up only when checked, so a holder is plain data and is saved as it is. The checking
// is the rules' (IReqRules); the free functions below are how every layer asks for it.
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Seam.h"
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

    size_t Count() const { return reqs.size(); }
    bool operator==(const ReqHolder&) const = default;
};

inline void to_json(nlohmann::json& j, const ReqHolder& h) { j = h.reqs; }
inline void from_json(const nlohmann::json& j, ReqHolder& h) { j.get_to(h.reqs); }

// What the requirement kinds answer for a holder. The rules implement it; qm::Compose installs it.
class IReqRules {
  public:
    virtual ~IReqRules() = default;
    virtual bool Check(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap,
                       const Tools::KVector* pos, bool final) = 0;
    virtual bool Check(const ReqHolder& h, Players::Player* player, bool final) = 0;
    virtual std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player,
                                            MapElements::MapElementInfo* onMap, const Tools::KVector* pos) = 0;
    virtual std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player) = 0;
    // A header, then one line per pair; called for a holder with pairs only.
    virtual void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                            Players::Player* player) = 0;
    virtual void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                            MapElements::MapElementInfo* onMap, const Tools::KVector* pos) = 0;
};

// Installed by the composition root.
qe::Seam<IReqRules>& RulesSeam();
IReqRules& Rules();

// With final, only an unmet pair whose kind is final makes the answer false.
bool Check(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap, const Tools::KVector* pos,
           bool final);
bool Check(const ReqHolder& h, Players::Player* player, bool final);
// Map form for the acting player, final off.
bool Check(const ReqHolder& h, MapElements::MapElementInfo* onMap, const Tools::KVector* pos);

// The description of the first unmet pair; none when all are met.
std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap,
                                const Tools::KVector* pos);
std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player);
std::optional<std::string> Desc(const ReqHolder& h, MapElements::MapElementInfo* onMap, const Tools::KVector* pos);

// The requirement panel, nothing for an empty holder; an error while it is built goes to the error
// window and is raised again.
void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, Players::Player* player);
void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title, Players::Player* player);
void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                const Tools::KVector* pos);
void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                MapElements::MapElementInfo* onMap, const Tools::KVector* pos);

}  // namespace reqs
