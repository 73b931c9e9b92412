/*
 * Lets a unit repeat an action over many turns, looking for a goal field, walking there and doing
 * the work on arrival. Repeat drives one turn: FindPos makes sure a goal is stored, then MoveToPos
 * walks towards it and calls PerformRepeat once it is reached. The progress lives in the holder's
 * data, "pos" for the goal and "posTried" for a turn that got nowhere, so it carries over from
 * turn to turn. The derived actions decide through AddGoal which fields are worth a visit.
 */
#include "rules/actions/RepeatActions.h"

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/CircleGenerator.h"
#include "map/GameMapData.h"
#include "map/pathfinding/MapPathFinding.h"
#include "rules/actions/ActionUI.h"
#include "world/GameMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;
using Units::AsUnit;

namespace {

// Used in messages to the player, so an action whose data cannot be found falls back to its id
// instead of breaking the turn.
std::string ActionName(const ActionHolder& holder) {
    try {
        return ::Actions::DataAction(holder).Name();
    } catch (const std::exception&) {
        return holder.id;
    }
}

}  // namespace

void BaseRepeatAction::SetRepeat(MapElements::MapElementInfo* info, const Tools::KVector& pos, ActionHolder& holder) {
    if (!info) return;
    // The field given here is handed on as the centre around which later goals are searched, not
    // as the first goal.
    MapElements::ActionWaiting w(holder, info->data->action, pos);
    info->SetRepeatAction(w);
    ::Actions::ActionUI::Get().UpdatePanel(info->Pos());
}

void BaseRepeatAction::Repeat(Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                              ActionHolder& holder) {
    auto* unit = AsUnit(info);
    if (!unit) return;
    // Without a goal there is nothing to walk to, and FindPos has already told the player.
    if (!FindPos(player, *unit, pos, holder)) return;
    // Dereferenced without a check because a true FindPos means "pos" is set. An override of
    // AddGoal must therefore end in the base version, which stores it.
    qe::Log::Info("Move to " + *holder.data.Find("pos"));
    MoveToPos(player, *unit, holder);
}

bool BaseRepeatAction::AddGoal(Units::UnitInfo& unit, ActionHolder& holder, const Tools::KVector& pos) {
    Tools::KVector start = unit.Pos();
    // The goal is put on the unit's own level, since the path search works within one level.
    Tools::KVector goal(pos.x, pos.y, start.level);
    int cost = S::Game().PathFinding(start.level).Cost(unit.data->playerId, unit.DataUnit().movement, start, goal);
    // A cost of 0 or less counts as no way there, so the field is refused and the search goes on.
    if (cost <= 0) return false;
    qe::Log::Info("Set Goal " + std::to_string(cost) + " " + start.ToString() + " " + goal.ToString());
    holder.data.Set("pos", goal.ToString());
    return true;
}

bool BaseRepeatAction::FindPos(Players::Player*, Units::UnitInfo& unit, const Tools::KVector& pos,
                               ActionHolder& holder) {
    // A goal is kept until MoveToPos reaches it, so the unit does not change its mind halfway.
    if (holder.data.Contains("pos")) return true;
    // Integer division comes first: 14 action points give 14 / 5 = 2, times 2 = a radius of 4, and
    // fewer than 5 points give 0.
    int radius = unit.data->apMax / 5 * 2;
    // The first field AddGoal accepts wins, in the order of the generator.
    for (auto& field : UI::CircleGenerator::Gen(pos, radius))
        if (AddGoal(unit, holder, field)) return true;
    auto& level = S::Map().Level(pos.level);
    // The fallback scans column by column from (0, 0) and also takes the first match, so the goal
    // may lie far from the unit. It can ask for a path cost for every field of the level, which
    // makes it the expensive part.
    for (int x = 0; x < level.Width(); ++x)
        for (int y = 0; y < level.Height(); ++y)
            if (AddGoal(unit, holder, Tools::KVector(x, y, pos.level))) return true;
    unit.AddNoti(Libraries::T("actionRepeatErrorDestination", ActionName(holder)));
    unit.SetWaitingAction(std::nullopt);
    return false;
}

void BaseRepeatAction::MoveToPos(Players::Player* player, Units::UnitInfo& unit, ActionHolder& holder) {
    auto* goalText = holder.data.Find("pos");
    if (!goalText) return;
    Tools::KVector goal(*goalText);
    Tools::KVector start = unit.Pos();
    auto path = S::Game().PathFinding(start.level).Path(unit.data->playerId, unit.DataUnit().movement, start, goal);
    qe::Log::Info("Go to Goal " + start.ToString() + " " + goal.ToString());

    // Ends up as the last field before the first blocked one. If the path runs A, B, C and C is
    // blocked, the unit walks to B and the reason for C is kept for the message.
    std::optional<Tools::KVector> step;
    std::optional<std::string> blocked;
    for (auto& point : path) {
        Tools::KVector field(point.x, point.y, start.level);
        auto reason = unit.Passable(field);
        qe::Log::Info(field.ToString() + " " + (reason ? *reason : std::string("free")));
        if (reason) {
            blocked = reason;
            break;
        }
        step = field;
    }
    qe::Log::Info("Go to Goal " + (step ? step->ToString() : std::string("none")));

    if (step) {
        // Read before the walk, because the unit may no longer exist afterwards.
        int64_t uid = unit.Uid();
        // The lookup by uid has to be the first test below: it compares pointers only, and the
        // later tests read the unit itself.
        unit.MoveTo(*step, true);
        // The walk can be refused (not the owner's turn) or end the unit.
        if (S::Unit().ByUid(uid) != &unit || unit.IsDead() || unit.Pos() != *step) return;
        // Any progress clears the mark, so only failures without a successful walk between them
        // end the repetition.
        holder.data.Erase("posTried");
        if (*step == goal) {
            // Erased before the work is done, so the next turn looks for a new goal.
            holder.data.Erase("pos");
            PerformRepeat(player, unit, goal, holder);
        }
        return;
    }
    std::string name = ActionName(holder);
    // A marked failure came before this one, so the repetition is given up.
    if (holder.data.Contains("posTried")) {
        unit.AddNoti(Libraries::T("actionRepeatErrorMove", name));
        unit.SetRepeatAction(std::nullopt);
        return;
    }
    // Named, so the player sees what stands in the way (a unit on the wanted field, the fog).
    unit.AddNoti(Libraries::T("actionRepeatErrorPath", name) + (blocked ? " " + *blocked : std::string()));
    // Only a turn begun with full action points counts as a real try. A unit that has already
    // spent some may be stuck just for lack of points and gets another turn.
    if (unit.data->ap == unit.data->apMax) holder.data.Set("posTried", "yes");
}

// --- explore

void ActionExplore::Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                            const Tools::KVector& pos, ActionHolder& holder) {
    // The button only registers the repetition; the walking happens on the other events.
    if (evt == ActionEvent::Direct)
        SetRepeat(info, pos, holder);
    else
        Repeat(player, info, pos, holder);
}

bool ActionExplore::AddGoal(Units::UnitInfo& unit, ActionHolder& holder, const Tools::KVector& pos) {
    // Tested before the base version, which spares a path search for each field already in view.
    if (unit.Player().fog.Visible(pos)) return false;
    return BaseRepeatAction::AddGoal(unit, holder, pos);
}

// --- examine

void ActionExamine::Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                            const Tools::KVector& pos, ActionHolder& holder) {
    qe::Log::Info("examine " + ::Actions::EventName(evt) + " " + (info ? info->Name() : std::string()));
    if (evt == ActionEvent::NextRound) {
        Repeat(player, info, pos, holder);
        return;
    }
    auto* unit = AsUnit(info);
    // The value 1 under "res" marks the field as examined, and AddGoal below reads the same mark
    // to pass over it.
    if (player) player->overlay.Set("res", pos, 1);

    auto window = ::Actions::ActionUI::Get().CreateWindow(Libraries::T("examine"));
    auto& panel = window->Panel();
    auto& level = S::Map().Level(pos.level);
    auto keys = level.ResGenKey(pos.x, pos.y);
    if (!keys || keys->empty()) panel.AddLabel(Libraries::T("examineNothing"));
    auto& terrain = level.Terrain(pos.x, pos.y, false);
    // Without a player the id -1 is passed on.
    Libraries::Terrains::TerrainLib().Get(terrain.id).ShowRes(panel, player ? player->id : -1, &pos);
    if (unit) {
        // The button may be pressed long after this call, so it remembers the uid, the index and
        // the id of the action instead of pointers to the unit or holder.
        int64_t uid = unit->Uid();
        int index = unit->data->action.IndexOf(&holder);
        std::string hid = holder.id;
        // Held weakly, since a button that owned its own window could keep it alive.
        std::weak_ptr<::Actions::IActionWindow> weak = window;
        panel.AddButton(
            Libraries::T("examineRepeat"),
            [uid, index, hid, pos, weak] {
                if (auto w = weak.lock()) w->Close();
                if (!S::IsRunning()) return;
                auto* u = S::Unit().ByUid(uid);
                if (!u || u->IsDead()) return;
                auto& list = u->data->action;
                // The remembered slot is used only if it still holds an action with the same id;
                // otherwise the list is searched by id. This matters when a unit has several
                // actions of one kind or the list has changed.
                ActionHolder* h =
                    index >= 0 && index < static_cast<int>(list.actions.size()) && list.actions[index].id == hid
                        ? &list.actions[index]
                        : list.Get(hid);
                if (!h) return;
                if (auto* repeat = dynamic_cast<BaseRepeatAction*>(&::Actions::PerformAction(*h)))
                    repeat->SetRepeat(u, pos, *h);
            },
            "click");
    }
    window->AddClose();
    window->Finish();
}

void ActionExamine::PerformRepeat(Players::Player* player, Units::UnitInfo& unit, const Tools::KVector& pos,
                                  ActionHolder&) {
    // Without a player the mark goes to the unit's owner.
    Players::Player& p = player ? *player : unit.Player();
    p.overlay.Set("res", pos, 1);
}

bool ActionExamine::AddGoal(Units::UnitInfo& unit, ActionHolder& holder, const Tools::KVector& pos) {
    // Both cheap tests, already examined and no deposit, come before the path search of the base
    // version.
    if (unit.Player().overlay.Get("res", pos) == 1) return false;
    auto keys = S::Map().Level(pos.level).ResGenKey(pos.x, pos.y);
    if (!keys || keys->empty()) return false;
    return BaseRepeatAction::AddGoal(unit, holder, pos);
}

}  // namespace Classes::Actions
