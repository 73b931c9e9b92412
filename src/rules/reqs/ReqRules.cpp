/*
 * Evaluates a holder's requirements by fetching the kind for each key from the registry and
 * handing it the setting. The pairs are joined by "and" and visited in the holder's order: Check
 * stops at the first one that fails, and Desc returns the text of the first unmet one. The panels
 * instead list every pair. Each operation exists with an acting element and field, and for a
 * player alone.
 */
#include "rules/reqs/ReqRules.h"

#include "library/ExceptionHelper.h"
#include "library/GameContext.h"
#include "library/PanelBuilder.h"
#include "rules/reqs/OLib.h"

namespace reqs {

bool ReqRules::Check(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap,
                     const Tools::KVector* pos, bool final) {
    for (auto& [key, sett] : h.reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (req.Check(player, onMap, sett, pos)) continue;
        // Asked before the flag is looked at, so an error raised by Final surfaces even when final
        // is false.
        bool blocks = req.Final(player, onMap, sett, pos);  // asked for every unmet pair
        // With final set, an unmet pair that may still come true is skipped: an unmet season
        // passes, an unmet nation returns false.
        if (final && !blocks) continue;
        return false;
    }
    // A holder without pairs ends up here too and counts as met.
    return true;
}

bool ReqRules::Check(const ReqHolder& h, Players::Player* player, bool final) {
    for (auto& [key, sett] : h.reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (req.Check(player, sett)) continue;
        bool blocks = req.Final(player, sett);  // asked for every unmet pair
        if (final && !blocks) continue;
        return false;
    }
    return true;
}

std::optional<std::string> ReqRules::Desc(const ReqHolder& h, Players::Player* player,
                                          MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    for (auto& [key, sett] : h.reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (!req.Check(player, onMap, sett, pos)) return req.Desc(player, onMap, sett, pos);
    }
    // No value means that everything is met, which callers can tell apart from an empty text.
    return std::nullopt;
}

std::optional<std::string> ReqRules::Desc(const ReqHolder& h, Players::Player* player) {
    for (auto& [key, sett] : h.reqs) {
        BaseReq& req = OLib::Get().GetReq(key);
        if (!req.Check(player, sett)) return req.Desc(player, sett);
    }
    return std::nullopt;
}

void ReqRules::BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                          Players::Player* player) {
    // An error in any pair is shown to the user instead of leaving the method; rows added before
    // it stay in the panel.
    try {
        panel.AddHeaderLabel(title);
        for (auto& [key, sett] : h.reqs) {
            BaseReq& req = OLib::Get().GetReq(key);
            // Without a player nothing can be checked, so the row carries only the text and no met
            // or unmet mark.
            if (player)
                panel.AddImageLabel(req.Desc(player, sett), req.Check(player, sett));
            else
                panel.AddLabel(req.Desc(nullptr, sett));
        }
    } catch (...) {
        Tools::ExceptionHelper::ShowException(std::current_exception());
    }
}

void ReqRules::BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                          MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    try {
        // This form takes the active player from the game context; fetching it inside the try
        // means a failure there is shown as well.
        Players::Player* player = Libraries::GameContext::Get().ActPlayer();
        panel.AddHeaderLabel(title);
        for (auto& [key, sett] : h.reqs) {
            BaseReq& req = OLib::Get().GetReq(key);
            panel.AddImageLabel(req.Desc(player, onMap, sett, pos), req.Check(player, onMap, sett, pos));
        }
    } catch (...) {
        Tools::ExceptionHelper::ShowException(std::current_exception());
    }
}

}  // namespace reqs
