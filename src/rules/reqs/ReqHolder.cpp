/*
 * Evaluates an ordered list of key and setting pairs as one condition in which every pair has to
 * hold. Each pass looks up the requirement object for a key in OLib and hands it the setting, so
 * an unknown key shows up on use and not when it is added. Checks, descriptions and panels each
 * come in a form with map element and field and a form with the player alone, and the two reach
 * different overloads of the requirement. An empty list counts as met, has no description and
 * draws no panel.
 */
#include "rules/reqs/ReqHolder.h"

#include "library/ExceptionHelper.h"
#include "library/GameContext.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "rules/reqs/OLib.h"
#include "library/PanelBuilder.h"

namespace reqs {

// Duplicates are kept: the same key added twice gives two pairs, and both must be met.
void ReqHolder::Add(const std::string& key, const std::string& setting) { reqs.push_back({key, setting}); }

void ReqHolder::Add(const std::vector<std::string>& lines) {
    for (auto& line : lines) {
        if (line.empty()) continue;
        auto [key, setting] = Tools::SplitHelper::Delimiter(line);
        Add(key, setting);
    }
}

void ReqHolder::Add(const ReqHolder& other) {
    // Appending while looping over the same vector could reallocate it and leave the loop's
    // iterators dangling. With the copy, adding a holder of two pairs to itself ends cleanly at
    // four.
    auto copy = other.reqs;  // other may be this holder
    for (auto& pair : copy) reqs.push_back(pair);
}

// Take an unmet pair A that is not final, followed by an unmet pair B that is. With final set, A
// is skipped and B makes the answer false; without it, A already ends the loop. If A stood alone,
// final would give true.
bool ReqHolder::Check(Players::Player* player, MapElements::MapElementInfo* onMap, const Tools::KVector* pos,
                      bool final) const {
    for (auto& [key, sett] : reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (req.Check(player, onMap, sett, pos)) continue;
        bool blocks = req.Final(player, onMap, sett, pos);  // asked for every unmet pair
        if (final && !blocks) continue;
        return false;
    }
    return true;
}

// Same rules as the map form, but it calls the overloads without element and field, so a kind may
// answer differently here.
bool ReqHolder::Check(Players::Player* player, bool final) const {
    for (auto& [key, sett] : reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (req.Check(player, sett)) continue;
        bool blocks = req.Final(player, sett);  // asked for every unmet pair
        if (final && !blocks) continue;
        return false;
    }
    return true;
}

bool ReqHolder::Check(MapElements::MapElementInfo* onMap, const Tools::KVector* pos) const {
    return Check(Libraries::GameContext::Get().ActPlayer(), onMap, pos, false);
}

// List order decides which text is shown, as only the first unmet pair is described. Whether that
// pair is final plays no part.
std::optional<std::string> ReqHolder::Desc(Players::Player* player, MapElements::MapElementInfo* onMap,
                                           const Tools::KVector* pos) const {
    for (auto& [key, sett] : reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (!req.Check(player, onMap, sett, pos)) return req.Desc(player, onMap, sett, pos);
    }
    return std::nullopt;
}

std::optional<std::string> ReqHolder::Desc(Players::Player* player) const {
    for (auto& [key, sett] : reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (!req.Check(player, sett)) return req.Desc(player, sett);
    }
    return std::nullopt;
}

std::optional<std::string> ReqHolder::Desc(MapElements::MapElementInfo* onMap, const Tools::KVector* pos) const {
    return Desc(Libraries::GameContext::Get().ActPlayer(), onMap, pos);
}

std::string ReqHolder::StandardTitle() const {
    return Libraries::T("requirement", static_cast<int>(reqs.size()));
}

void ReqHolder::BuildPanel(UI::PanelBuilder& panel, Players::Player* player) const {
    if (reqs.empty()) return;
    BuildPanel(panel, StandardTitle(), player);
}

void ReqHolder::BuildPanel(UI::PanelBuilder& panel, const std::string& title, Players::Player* player) const {
    if (reqs.empty()) return;
    try {
        panel.AddHeaderLabel(title);
        for (auto& [key, sett] : reqs) {
            BaseReq& req = OLib::Get().GetReq(key);
            // C++ does not fix which argument is evaluated first, so Desc must not rely on Check
            // having run. Without a player there is no met or unmet mark, and Desc has to cope
            // with a null player.
            if (player) panel.AddImageLabel(req.Desc(player, sett), req.Check(player, sett));
            else panel.AddLabel(req.Desc(nullptr, sett));
        }
    } catch (...) {
        // The try block surrounds the whole loop, so one failing pair ends the panel and the pairs
        // after it get no row.
        Tools::ExceptionHelper::ShowException(std::current_exception());
    }
}

void ReqHolder::BuildPanel(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                           const Tools::KVector* pos) const {
    if (reqs.empty()) return;
    BuildPanel(panel, StandardTitle(), onMap, pos);
}

void ReqHolder::BuildPanel(UI::PanelBuilder& panel, const std::string& title, MapElements::MapElementInfo* onMap,
                           const Tools::KVector* pos) const {
    if (reqs.empty()) return;
    try {
        // Fetched inside the try block, so a failure here is reported like one in a row. The same
        // player then serves all rows.
        Players::Player* player = Libraries::GameContext::Get().ActPlayer();
        panel.AddHeaderLabel(title);
        for (auto& [key, sett] : reqs) {
            BaseReq& req = OLib::Get().GetReq(key);
            panel.AddImageLabel(req.Desc(player, onMap, sett, pos), req.Check(player, onMap, sett, pos));
        }
    } catch (...) {
        Tools::ExceptionHelper::ShowException(std::current_exception());
    }
}

}  // namespace reqs
