/*
 * Founds a town on the field of the acting player's first unit and then opens one named screen or
 * arranges one named view. The town is founded for each name, even for screens that do not use it,
 * so all of them start from the same state with some gold and wood. Names handled here come first,
 * and the others are looked up among the game buttons. Nothing happens unless a name is set, a
 * game is running and the player has a unit.
 */
#include "showcase/ScreenDemo.h"

#include "engine/Log.h"
#include "library/GameTypes.h"
#include "library/L.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ElementActions.h"
#include "ui/buttons/GameButton.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameView.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;

// Written once from the command line and read by Run; an empty name means that no screen is
// wanted.
std::string& ScreenDemo::Name() {
    static std::string name;
    return name;
}

void ScreenDemo::Run() {
    const std::string& name = Name();
    if (name.empty() || !S::IsRunning() || !S::ActPlayer()) return;
    // Closes whatever is open, newest first, until CloseNewest returns false, so that the
    // requested screen is not covered by an earlier window.
    while (WindowsMgmt::self && WindowsMgmt::self->CloseNewest()) {
    }
    Players::Player& p = *S::ActPlayer();
    auto units = S::Unit().GetByPlayer(p.id);
    if (units.empty()) return;
    MapElements::MapElementInfo* unit = units.front();
    Tools::KVector pos = unit->Pos();
    auto coats = Classes::Actions::ActionFoundTown::Coats();
    // The first coat is used if there is any; the check for an empty list keeps coats[0] from
    // reading past its end.
    int tid = Classes::Actions::ActionFoundTown::FoundTown(p, nullptr, pos, "Brightwater",
                                                           coats.empty() ? "" : coats[0], false);
    Towns::Town& town = S::Town(tid);
    town.AddRes("gold", 40, Towns::ResType::Gift);
    town.AddRes("wood", 12, Towns::ResType::Produce);
    Game::GameView::Get().MoveCamera(pos);
    Game::GameView::Get().UpdatePanel(pos);
    if (name == "town")
        town.ShowDetails();
    else if (name == "mill") {
        // A finished mill beside the town, turning.
        for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Tools::KVector f = pos.Diff(d.first, d.second, 0);
            // Fields off the map or already built on are skipped. The break below ends the search
            // after the first mill, and if none of the four neighbours fits, the picture simply
            // has no mill.
            if (!f.Valid() || !S::Building().Free(f)) continue;
            S::Building().Create(tid, "mill", f).FinishConstruct();
            break;
        }
        Game::GameView::Get().ClearPanels();
    } else if (name == "flag") {
        // A finished hall beside the town, with the owners' flags shown.
        for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Tools::KVector f = pos.Diff(d.first, d.second, 0);
            if (!f.Valid() || !S::Building().Free(f)) continue;
            S::Building().Create(tid, "hallTown", f).FinishConstruct();
            break;
        }
        p.overlay.ViewOverlay("owner");
        Game::GameView::Get().ClearPanels();
    } else if (name == "handover") {
        Game::GameView::Get().HandOver("Start turn for " + p.name);
    } else if (name == "win") {
        Game::GameView::Get().ShowWinLose(true);
    } else if (name == "develop") {
        // Past the nation's own elements the player chooses the next one.
        p.elements.points = 99;
        // Starts rounds until one of them opens a window, at most 12 times, so the loop also ends
        // when there is nothing left to choose. The points are raised beforehand so that they do
        // not hold the choice back.
        for (int i = 0; i < 12 && !(WindowsMgmt::self && WindowsMgmt::self->AnyOpenWindow()); ++i)
            p.elements.StartRound();
    } else if (name == "info")
        unit->ShowInfoWindow();
    else if (name == "building") {
        // pos is the field the town was founded on above, so this is the building standing there,
        // if there is one.
        if (auto* b = S::Building().At(pos)) b->ShowInfoWindow();
    } else if (Libraries::L::b->gameButtons->ContainsKey(name))
        GameButton::Call((*Libraries::L::b->gameButtons)[name], &p);
    else
        qe::Log::Warning("No screen " + name);
}

}  // namespace UI
