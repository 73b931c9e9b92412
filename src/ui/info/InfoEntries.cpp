/*
 * Shows a notification list as one page, with a header whenever the round changes. The list comes
 * from a callback at each display, and the page stays empty if there is no list or no running
 * game.
 */
#include "ui/info/InfoEntries.h"

#include "engine/Log.h"
#include "library/T.h"
#include "ui/windows/PanelBuilder.h"
#include "world/GameRoundMgmt.h"
#include "world/Info.h"
#include "world/S.h"

namespace UI {

InfosSplitElement::InfosSplitElement(std::function<Game::BaseInfoMgmt*()> infoMgmt)
    : SplitElement(Libraries::T("notifications"), "info"), _infoMgmt(std::move(infoMgmt)) {}

void InfosSplitElement::ShowDetail(PanelBuilder& panel) {
    Game::BaseInfoMgmt* list = _infoMgmt ? _infoMgmt() : nullptr;
    if (!list || !Game::S::IsRunning()) return;
    // A copy: a notification's action may add to the list while the page is built.
    auto infos = list->infos;
    bool first = true;
    int round = 0;
    for (auto& info : infos) {
        if (!info) continue;
        // Rounds 5, 5, 4 give headers before the first and third entry. The first flag is needed
        // because round 0 would equal the start value.
        if (first || info->round != round) panel.AddHeaderLabel(Game::S::Round().GetRoundString(info->round));
        first = false;
        round = info->round;
        Game::Info::AddToPanel(info, panel);
    }
}

void InfosSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace UI
