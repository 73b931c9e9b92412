/*
 * Builds a scene for one field or unit action chosen by name, then shows the unit it concerns.
 * Each scene starts from the home field, the position of the acting player's first unit, and
 * creates a scout, a worker or a town on it or near it. Action points are filled in by hand before
 * an action button is pressed, so the action does not depend on the state of a fresh unit. Most
 * scenes end by updating the panel and moving the camera, in that order; the equipment scenes open
 * a window instead.
 */
#include "showcase/FieldDemo.h"

#include "engine/Log.h"
#include "library/L.h"
#include "map/GameMapData.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ElementActions.h"
#include "rules/actions/FieldChangeActions.h"
#include "ui/map/OnMapUI.h"
#include "world/BuildingMgmt.h"
#include "world/Equipment.h"
#include "world/GameView.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;

// Holds the flag's value between the command line and the scene start. Callers test it for empty,
// because Run treats an empty name like an unknown one and logs a warning.
std::string& FieldDemo::Name() {
    static std::string name;
    return name;
}

namespace {

// A free field a walker can stand on, near pos.
std::optional<Tools::KVector> FreeNear(const Tools::KVector& pos) {
    // Searches growing squares, from 3 by 3 fields at d = 1 to 11 by 11 at d = 5. Each square
    // repeats the smaller one, whose fields were already rejected, so the first hit is one of the
    // nearest counted in king's steps. The centre is tested too, and drops out as long as a unit
    // stands on it.
    for (int d = 1; d < 6; ++d)
        for (int dx = -d; dx <= d; ++dx)
            for (int dy = -d; dy <= d; ++dy) {
                Tools::KVector f = pos.Diff(dx, dy, 0);
                if (f.Valid() && S::Unit().Free(f) && !S::Building(f) && Game::MoveCost(f, "walk") > 0) return f;
            }
    return std::nullopt;
}

// Unlike a search that stops at the first match, this presses each button with the id, and does
// nothing, without a log entry, when there is none.
void Press(Units::UnitInfo& u, Players::Player& p, const std::string& id) {
    for (auto& b : Actions::ActionPanel::Buttons(u, &p))
        if (b.id == id) Actions::ActionPanel::Press(u, b.index, &p);
}

}  // namespace

void FieldDemo::Run(const std::string& name) {
    auto* p = S::ActPlayer();
    if (!p || S::Unit().GetByPlayer(p->id).empty()) return;
    Tools::KVector home = S::Unit().GetByPlayer(p->id).at(0)->Pos();
    // This is required for every name, also for those that work on home or on a forest field: with
    // no free field within five steps no scene is set up.
    auto at = FreeNear(home);
    if (!at) return;
    auto* ui = OnMapUI::Get();
    if (name == "explore") {
        auto& scout = S::Unit().Create(p->id, "scout", *at);
        scout.data->ap = scout.data->apMax;
        Press(scout, *p, "explore");
        // Exploring may go on over several rounds. While the scout is still waiting, up to two
        // further player rounds are started for it, each with full action points.
        for (int turn = 0; turn < 2 && scout.data->waiting; ++turn) {
            scout.data->ap = scout.data->apMax;
            scout.StartPlayerRound();
        }
        if (ui) ui->UpdatePanel(scout.Pos());
        Game::GameView::Get().MoveCamera(scout.Pos());
    } else if (name == "terraform") {
        // A worker on a forest field clears it with its button.
        std::optional<Tools::KVector> wood;
        // The same growing search as in FreeNear, but up to 11 steps out and for forest. The test
        // of wood in all three loop conditions ends them together at the first hit.
        for (int d = 1; d < 12 && !wood; ++d)
            for (int dx = -d; dx <= d && !wood; ++dx)
                for (int dy = -d; dy <= d && !wood; ++dy) {
                    Tools::KVector f = home.Diff(dx, dy, 0);
                    if (f.Valid() && S::Unit().Free(f) && !S::Building(f) && Game::TerrainName(f) == S::T("forest"))
                        wood = f;
                }
        if (!wood) return;
        // The fog is lifted around the forest first, as the field can lie far from what the player
        // has seen.
        p->fog.Clear(*wood, 3);
        auto& worker = S::Unit().Create(p->id, "worker", *wood);
        worker.data->ap = 10;
        Press(worker, *p, "terraform");
        if (ui) ui->UpdatePanel(worker.Pos());
        Game::GameView::Get().MoveCamera(worker.Pos());
    } else if (name == "worker") {
        // A worker selected beside the first unit: its panel with all of its actions.
        auto& worker = S::Unit().Create(p->id, "worker", *at);
        // Drops any construction state the new worker carries, so its panel is not that of a unit
        // still being built.
        worker.data->construction.reset();
        worker.data->ap = worker.data->apMax;
        if (ui) ui->UpdatePanel(worker.Pos());
        Game::GameView::Get().MoveCamera(worker.Pos());
    } else if (name == "workerHall") {
        // A worker on a town hall's field: the unit's panel and the building's side by side.
        int townId = Classes::Actions::ActionFoundTown::FoundTown(*p, nullptr, *at, "Ashford", "", false);
        // The hall is finished at once, so that the finished building's panel stands next to the
        // worker's.
        if (auto* hall = S::Building(S::Town(townId).pos)) hall->FinishConstruct();
        auto& worker = S::Unit().Create(p->id, "worker", *at);
        worker.data->construction.reset();
        worker.data->ap = worker.data->apMax;
        if (ui) ui->UpdatePanel(worker.Pos());
        Game::GameView::Get().MoveCamera(worker.Pos());
    } else if (name == "equip" || name == "equipChoice") {
        int townId = Classes::Actions::ActionFoundTown::FoundTown(*p, nullptr, home, "Ashford", "", false);
        auto& town = S::Town(townId);
        for (auto* item : {"spyglass", "armour", "boots"}) town.AddRes(item, 2, Towns::ResType::Gift);
        auto unit = S::Unit().GetByPlayer(p->id).at(0);
        // The unit is given the new town's id after the town has received the items and before the
        // spyglass is equipped.
        unit->data->townId = townId;
        Items::Equipment::Equip(*unit, "hand1", "spyglass", p);
        if (ui) ui->UpdatePanel(unit->Pos());
        Items::Equipment::ShowWindow(*unit);
        // "equipChoice" does all that "equip" does and then opens the choice for index 2, the
        // third slot of this unit.
        if (name == "equipChoice") Items::Equipment::ShowChoice(*unit, Items::Equipment::Slots(*unit)[2]);
    } else {
        qe::Log::Warning("--show-field: no field action " + name);
    }
}

}  // namespace UI
