/*
 * Sets up a small economy or fight scene around the acting player's first unit and opens the
 * screen named by the stored flag. A fight name places an enemy warrior beside the unit and
 * returns before any town is made. Otherwise a town is founded and given goods, then a market or a
 * smithy is built next to it and its action button is pressed. The scene is changed directly
 * through the world managers, while most screens are opened through the same button presses that a
 * player makes.
 */
#include "showcase/EconomyDemo.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "library/Errors.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "ui/map/OnMapUI.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/BuildingMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Crafts {

using Game::S;

namespace {

// A field next to pos where a building (or a unit) may stand.
std::optional<Tools::KVector> Free(const Tools::KVector& pos) {
    // The four straight neighbours are tried before the four diagonal ones, so a diagonal field is
    // used only when no straight one fits. The field must be free for both buildings and units,
    // since callers use it for either.
    for (auto off : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
        Tools::KVector f = pos.Diff(off.first, off.second, 0);
        if (f.Valid() && S::Building().Free(f) && S::Unit().Free(f)) return f;
    }
    return std::nullopt;
}

// Creates the building on a free field next to near and finishes its construction at once. Returns
// null when no neighbour is free or when a GameError is thrown, which is logged, so callers must
// check the result.
Buildings::BuildingInfo* Place(int town, const std::string& type, const Tools::KVector& near) {
    auto f = Free(near);
    if (!f) return nullptr;
    try {
        auto& b = S::Building().Create(town, type, *f);
        b.FinishConstruct();
        return &b;
    } catch (const Tools::GameError& e) {
        qe::Log::Error("Economy picture: " + type + ": " + e.what());
        return nullptr;
    }
}

// Looks the button up by its id and presses it by its index in the list. It stops after the first
// match; a missing button is logged and nothing is pressed.
void Press(MapElements::MapElementInfo& e, const std::string& action, Players::Player& p) {
    for (auto& b : Actions::ActionPanel::Buttons(e, &p))
        if (b.id == action) {
            Actions::ActionPanel::Press(e, b.index, &p);
            return;
        }
    qe::Log::Error("Economy picture: no button " + action);
}

}  // namespace

// The static lives inside the function, so it exists from the first call on, and the returned
// reference lets the command line code write the name that RunEconomyDemo reads later.
std::string& EconomyDemo() {
    static std::string which;
    return which;
}

void RunEconomyDemo() {
    const std::string& which = EconomyDemo();
    auto* p = S::ActPlayer();
    if (which.empty() || !p || S::Unit().GetByPlayer(p->id).empty()) return;
    auto* unit = S::Unit().GetByPlayer(p->id).at(0);
    Tools::KVector at = unit->Pos();
    auto* ui = UI::OnMapUI::Get();

    if (which == "fight" || which == "fightResult") {
        auto f = Free(at);
        int enemy = -1;
        // There is no break, so with several other human players the last one in the list becomes
        // the enemy. Without one, enemy stays -1 and the scene is dropped before anything is
        // created.
        for (auto& other : S::Players().players)
            if (other->id != p->id && other->IsHuman()) enemy = other->id;
        if (!f || enemy < 0) return;
        auto& foe = S::Unit().Create(enemy, "warrior", *f);
        p->fog.Clear(*f, 1);
        if (ui) ui->UpdatePanel(at);
        // This variant performs the attack directly instead of going through the button and the
        // clicks. A non-empty return string is a message for the player and is shown as an error.
        if (which == "fightResult") {
            auto* h = unit->data->action.Get("attackUnit");
            if (!h) return;
            Tools::KVector target = foe.Pos();
            std::string mess = Actions::Perform(unit->data->action, *h, Actions::ActionEvent::Direct, p, unit, &target);
            if (!mess.empty()) Actions::ActionUI::Get().ShowPanelMessageError(mess, false);
            return;
        }
        Press(*unit, "attackUnit", *p);
        Actions::ActionUI::Click(*f);
        Actions::ActionUI::Click(*f);
        return;
    }

    // The town goes on the unit's own field when a building may stand there, otherwise on the
    // first free neighbour. If no neighbour is free either, the unit's field is kept.
    Tools::KVector hall = at;
    if (!S::Building().Free(hall))
        if (auto f = Free(at)) hall = *f;
    int tid = S::Towns().Create("Marktheim", p->id, hall, true);
    auto& town = S::Town(tid);
    for (auto [res, n] : std::vector<std::pair<std::string, int>>{
             {"gold", 60}, {"wood", 40}, {"stone", 12}, {"iron", 9}, {"wheat", 25}})
        town.AddRes(res, n, Towns::ResType::Gift);
    if (which == "trade") {
        if (auto* market = Place(tid, "market", hall)) {
            if (ui) ui->UpdatePanel(market->Pos());
            Press(*market, "trade", *p);
        }
        return;
    }
    // Any name that is neither a fight nor "trade" gets here, so an unknown name opens the craft
    // screen too.
    auto* smithy = Place(tid, "smithy", hall);
    if (!smithy) return;
    if (auto* h = smithy->data->action.Get("craft")) {
        // Both entries must be stored before the craft button is pressed below, so that they are
        // already part of the action's data when its screen opens.
        h->data.Set("craft0", "toolsCraft:10");
        h->data.Set("craft1", "toolsCraft:-1");
    }
    if (ui) ui->UpdatePanel(smithy->Pos());
    Press(*smithy, "craft", *p);
    // "receipt" is the craft screen plus one step: a click on the second entry, index 1, provided
    // the window has at least two.
    if (which == "receipt")
        if (auto* w = qe::App::Get().FindComponent<UI::WindowBuilderSplit>())
            if (w->elements.size() > 1) w->Click(w->elements[1]);
}

}  // namespace Crafts
