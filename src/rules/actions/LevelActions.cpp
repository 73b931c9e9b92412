/*
 * Moves units between map levels and builds the pairs of stairs that carry them. A unit goes
 * through MoveUnit, a building through MoveBuilding, and both rely on TryMoveUnit, the one place
 * that checks the destination, takes the price and moves. The two ends of a staircase know each
 * other through the "level" entry in their data, an offset that Build writes and MoveBuilding
 * reads on later performances. Where two directions are open, a window asks and its buttons do the
 * work.
 */
#include "rules/actions/LevelActions.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "map/GameMapData.h"
#include "rules/actions/ActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;

namespace {

int Levels() { return static_cast<int>(S::Map().levels.size()); }

// An index outside the list comes back as its number, which avoids reading past the end.
std::string LevelName(int level) {
    auto& levels = S::Map().levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) return std::to_string(level);
    return levels[static_cast<size_t>(level)].name;
}

void UnitError(const std::string& text) { ::Actions::ActionUI::Get().ShowPanelMessageError(text, false); }

// Window buttons find their element again by uid, since it may be gone when one is pressed.
// Without a running game the answer is null as well.
Units::UnitInfo* UnitByUid(int64_t uid) { return S::IsRunning() ? S::Unit().ByUid(uid) : nullptr; }
MapElements::MapElementInfo* BuildingByUid(int64_t uid) { return S::IsRunning() ? S::Building().ByUid(uid) : nullptr; }

}  // namespace

ActionHolder ActionMoveLevel::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.req.Add("notEmpty", "unit");
    // Without a setting the entry stays absent. That matters to Build alone, which throws if it
    // has no picture; moving a unit never reads it.
    if (!setting.empty()) h.data.Set("stair", setting);
    return h;
}

void ActionMoveLevel::Perform(ActionEvent evt, Players::Player*, MapElements::MapElementInfo* info,
                              const Tools::KVector& pos, ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action moveLevel needs a building or unit");
    // Whatever is not a building is cast to UnitInfo without a check at run time. A unit moves
    // itself, while a building acts on the unit standing on pos.
    bool done =
        info->IsBuilding() ? MoveBuilding(*info, pos, holder) : MoveUnit(static_cast<Units::UnitInfo&>(*info), pos);
    // A refused change costs nothing: the points the performance took come back.
    if (!done && evt == ActionEvent::Direct) info->data->ap += PerformCost(holder, evt);
}

bool ActionMoveLevel::MoveUnit(Units::UnitInfo& unit, const Tools::KVector& pos) {
    int n = Levels();
    int level = pos.level;
    if (n <= 1) {
        UnitError(unit.Name() + " can not move between the levels, there is no second level");
        return false;
    }
    // With two levels the other one is the sole choice: 0 leads to 1 and 1 to 0.
    if (n == 2) {
        return TryMoveUnit(unit, {pos.x, pos.y, (level + 1) % 2});
    }
    if (level <= 0) {
        return TryMoveUnit(unit, {pos.x, pos.y, 1});
    }
    // The ends of the stack have one way out, so no question is needed: with 4 levels, level 3
    // leads to 2 and level 0 to 1.
    if (level >= n - 1) {
        return TryMoveUnit(unit, {pos.x, pos.y, n - 2});
    }
    auto window = ::Actions::ActionUI::Get().CreateWindow("Where do you want to go?");
    // The callback sits in the window's own panel, so a shared pointer in it could keep the window
    // alive through itself.
    std::weak_ptr<::Actions::IActionWindow> weak = window;
    int64_t uid = unit.Uid();
    for (int target : {level + 1, level - 1}) {
        std::string text = (target > level ? "Go up to " : "Go down to ") + LevelName(target);
        Tools::KVector to{pos.x, pos.y, target};
        window->Panel().AddButton(text, [weak, uid, to] {
            if (auto* u = UnitByUid(uid)) TryMoveUnit(*u, to);
            if (auto w = weak.lock()) w->Close();
        });
    }
    window->AddClose();
    window->Finish();
    // Showing the question counts as done, so Perform returns no points, whatever is chosen later.
    return true;
}

// Both checks come before any change, so a refusal leaves position and points as they were. With
// apMax 6 the price is 6 instead of 10, and a unit with 4 points left is refused; an apMax of 0
// leaves the price at 10.
bool ActionMoveLevel::TryMoveUnit(Units::UnitInfo& unit, const Tools::KVector& target) {
    if (S::Unit(target)) {
        UnitError(unit.Name() + " can not move between the levels, the destination is blocked.");
        return false;
    }
    // The path from the target to itself has no steps, so the price is the flat one; a unit that never
    // holds that many points climbs with all it has, or the stairs would be closed to it for good.
    int price = Price;
    if (unit.data->apMax > 0) price = std::min(price, unit.data->apMax);
    if (unit.data->ap < price) {
        UnitError(Game::Fmt("{0} can not move between the levels. {1} need {2} AP, but only have {3} AP.",
                            {unit.Name(), unit.Name(), std::to_string(price), std::to_string(unit.data->ap)}));
        return false;
    }
    unit.data->ap -= price;
    unit.MoveTo(target, true);
    ::Actions::ActionUI::Get().UpdatePanel(target);
    return true;
}

bool ActionMoveLevel::MoveBuilding(MapElements::MapElementInfo& building, const Tools::KVector& pos,
                                   const ActionHolder& holder) {
    // offset counts from pos: on level 2, -1 leads to level 1. The captures are references, so
    // this helper must not outlive the call, and the window buttons below do without it.
    auto moveOn = [&](int offset) {
        auto* unit = S::Unit(pos);
        if (!unit) {
            UnitError(building.Name() + " has no unit to carry.");
            return false;
        }
        return TryMoveUnit(*unit, {pos.x, pos.y, pos.level + offset});
    };
    // A link means that the other end was built before, so all that is left is to carry the unit.
    if (auto* link = building.data->data.Find("level")) {
        int offset = 0;
        try {
            // stoi throws on text that starts with no number and on one too large for int; both
            // count as a refusal.
            offset = std::stoi(*link);
        } catch (const std::exception&) {
            qe::Log::Error("Building " + building.Name() + " at " + pos.ToString() + " has a broken stair link " +
                           *link);
            return false;
        }
        return moveOn(offset);
    }
    int n = Levels();
    // A direction is open if the level exists and its field is free, so the lowest level never
    // offers down and the highest never offers up.
    bool up = pos.level + 1 < n && S::Building().Free({pos.x, pos.y, pos.level + 1});
    bool down = pos.level >= 1 && S::Building().Free({pos.x, pos.y, pos.level - 1});
    if (!up && !down) {
        UnitError(building.Name() + " can not work between the levels, there is no second level or it is blocked.");
        return false;
    }
    if (up && down) {
        auto window = ::Actions::ActionUI::Get().CreateWindow("Where do you want to build your stairs?");
        std::weak_ptr<::Actions::IActionWindow> weak = window;
        int64_t uid = building.Uid();
        // The button may be pressed when the caller's holder is gone, so it works on its own copy.
        ActionHolder copy = holder;
        for (bool dir : {true, false}) {
            int target = dir ? pos.level + 1 : pos.level - 1;
            std::string text = (dir ? "Build stairs up to " : "Build stairs down to ") + LevelName(target);
            window->Panel().AddButton(text, [weak, uid, dir, pos, copy] {
                // The choice builds the stairs and carries nobody; the next performance finds the
                // link and takes the unit along.
                if (auto* b = BuildingByUid(uid)) Build(dir, *b, pos, copy);
                if (auto w = weak.lock()) w->Close();
            });
        }
        window->AddClose();
        window->Finish();
        return true;
    }
    // Exactly one direction is open at this point, so up alone tells which.
    Build(up, building, pos, holder);
    moveOn(up ? 1 : -1);
    // The stairs stand now, whether or not a unit was there to climb them.
    return true;
}

// Creates the other end one level away and links both. A building on level 1 that builds upwards
// gets "1" and its new end on level 2 gets "-1", so each offset leads to the other end.
void ActionMoveLevel::Build(bool up, MapElements::MapElementInfo& building, const Tools::KVector& pos,
                            const ActionHolder& holder) {
    auto* sprite = holder.data.Find("stair");
    // Checked before anything is created, so a missing picture leaves no unlinked end behind.
    if (!sprite) throw Tools::MissingMemberError("The stair of " + building.Name() + " has no picture (\"stair\")");
    MapElements::Cost none;
    int townId = building.data->townId;
    Tools::KVector other{pos.x, pos.y, pos.level + (up ? 1 : -1)};
    qe::Log::Info("New " + other.ToString());
    // A new upper end has the type Stair. A new lower end repeats the building's own type, because
    // the building itself then serves as the upper end.
    auto& made = S::Building().Create(townId, up ? std::string(Stair) : building.data->type, other, &none);
    if (made.IsUnderConstruction()) made.FinishConstruct();
    if (up) {
        made.SetSprite(*sprite);
        made.data->data.Set("level", "-1");
        building.data->data.Set("level", "1");
    } else {
        // The picture of the stairs always shows on the upper end.
        building.SetSprite(*sprite);
        made.data->data.Set("level", "1");
        building.data->data.Set("level", "-1");
    }
}

}  // namespace Classes::Actions
