/*
 * Fills requirement holders and passes the questions about them on to the installed IReqRules, so
 * nothing here knows what a key means. The Check and Desc forms without a player take the one
 * acting at the time of the call and go on through the forms that name a player. The BuildPanel
 * forms stop at an empty holder and supply a standard title where none is given.
 */
#include "library/ReqHolder.h"

#include <stdexcept>

#include "library/GameContext.h"
#include "library/SplitHelper.h"
#include "library/T.h"

namespace reqs {

// Pairs keep the order of the calls, and a key added twice stays in twice.
void ReqHolder::Add(const std::string& key, const std::string& setting) { reqs.push_back({key, setting}); }

void ReqHolder::Add(const std::vector<std::string>& lines) {
    for (auto& line : lines) {
        if (line.empty()) continue;
        auto [key, setting] = Tools::SplitHelper::Delimiter(line);
        Add(key, setting);
    }
}

void ReqHolder::Add(const ReqHolder& other) {
    // Appending can move the storage of reqs, which would break a loop running over that same
    // vector. With the copy, a holder of two pairs added to itself ends with four.
    auto copy = other.reqs;  // other may be this holder
    for (auto& pair : copy) reqs.push_back(pair);
}

namespace {

Players::Player* Acting() { return Libraries::GameContext::Get().ActPlayer(); }

std::string StandardTitle(const ReqHolder& h) { return Libraries::T("requirement", static_cast<int>(h.Count())); }

}  // namespace

qe::Seam<IReqRules>& RulesSeam() {
    // Built on the first call, so static initialisers elsewhere can use the seam whatever order
    // they run in.
    static qe::Seam<IReqRules> seam("reqs::Rules");
    return seam;
}

IReqRules& Rules() { return RulesSeam().Get(); }

bool Check(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap, const Tools::KVector* pos,
           bool final) {
    return Rules().Check(h, player, onMap, pos, final);
}

bool Check(const ReqHolder& h, Players::Player* player, bool final) { return Rules().Check(h, player, final); }

bool Check(const ReqHolder& h, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    return Check(h, Acting(), onMap, pos, false);
}

std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap,
                                const Tools::KVector* pos) {
    return Rules().Desc(h, player, onMap, pos);
}

std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player) { return Rules().Desc(h, player); }

std::optional<std::string> Desc(const ReqHolder& h, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    return Desc(h, Acting(), onMap, pos);
}

void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, Players::Player* player) {
    if (h.reqs.empty()) return;
    BuildPanel(h, panel, StandardTitle(h), player);
}

void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title, Players::Player* player) {
    // Tested again because callers with their own title come in here directly, and the rules'
    // BuildPanel expects a holder with pairs.
    if (h.reqs.empty()) return;
    Rules().BuildPanel(h, panel, title, player);
}

void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                const Tools::KVector* pos) {
    if (h.reqs.empty()) return;
    BuildPanel(h, panel, StandardTitle(h), onMap, pos);
}

void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    if (h.reqs.empty()) return;
    Rules().BuildPanel(h, panel, title, onMap, pos);
}

}  // namespace reqs
