/*
 * Runs the actions whose target field is picked on the map with two clicks. Where fields are
 * offered beforehand, PreRun colours them; ClickFirst then shows a price or names the target, and
 * ClickSecond carries the choice out on the element and LastClickPos that the selection holds. The
 * second click of moveTo stores a goal in the holder and gives the unit a waiting action, whose
 * later performances return through Perform to MoveToPos. The other actions need no stored goal:
 * moveArea moves the unit, magicSelect performs the spell, and interact opens a window that
 * performs or queues the chosen action.
 */
#include "rules/actions/FieldActions.h"

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/RoundSpellRecords.h"
#include "library/T.h"
#include "library/terrain/DataTerrain.h"
#include "map/CircleGenerator.h"
#include "map/GameMapData.h"
#include "map/pathfinding/MapPathFinding.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/MapElementSpells.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Terrain.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;
using Units::AsUnit;

namespace {

const std::string& Movement(Units::UnitInfo& u) { return u.DataUnit().movement; }

// The holder of a selection in its element's list, found again by place or id.
ActionHolder* Current(MapElements::MapElementInfo* e, ActionHolder* h, const std::string& id) {
    // A pointer still in the list is taken as it is. Otherwise the id decides, and the caller has
    // to test the result, because the holder may be gone since the first click.
    if (!e) return nullptr;
    auto& list = e->data->action;
    if (list.IndexOf(h) >= 0) return h;
    return list.Get(id);
}

// Without a player there is no fog to ask, so the field counts as visible.
bool Visible(Players::Player* p, const Tools::KVector& pos) { return !p || p->fog.Visible(pos); }

}  // namespace

// --- moveTo

void ActionMoveTo::Perform(ActionEvent evt, Players::Player* p, MapElements::MapElementInfo* info,
                           const Tools::KVector& pos, ActionHolder& holder) {
    qe::Log::Info("moveTo " + ::Actions::EventName(evt));
    if (evt == ActionEvent::Direct) {
        BaseActiveAction::Perform(evt, p, info, pos, holder);
        return;
    }
    // When AsUnit finds no unit, the event passes without effect.
    if (auto* u = AsUnit(info)) MoveToPos(p, *u, holder);
}

bool ActionMoveTo::TakesFirstClick(const Tools::KVector& pos) const { return !S::Unit(pos); }

// With ap 5, apMax 10 and prices 3, 3, 8, 3 the running sums are 3, 6, 14, 17. The limit is 5 for
// turn 0, 15 for turn 1 and 25 for turn 2, so the result is 0, 1, 1, 2.
std::vector<int> ActionMoveTo::TurnTiles(const std::vector<int>& prices, int ap, int apMax) {
    std::vector<int> out;
    int sum = 0, c = 0;
    for (int price : prices) {
        sum += price;
        // The band of turn c ends when the points of this turn and c more full turns are spent.
        if (sum > ap + c * apMax) ++c;
        out.push_back(c);
    }
    return out;
}

void ActionMoveTo::ClickFirst() {
    auto* u = AsUnit(mapElementInfo);
    if (!u || !ElementAlive() || !LastClickPos) return;
    qe::Log::Info("Click first on " + LastClickPos->ToString());
    Tools::KVector start = u->Pos();
    // The click gives x and y, while the level comes from the unit, because the path finder is
    // fetched for a single level.
    Tools::KVector goal(LastClickPos->x, LastClickPos->y, start.level);
    auto& finder = S::Game().PathFinding(start.level);
    int owner = player ? player->id : u->data->playerId;
    auto path = finder.Path(owner, Movement(*u), start, goal);
    // This return comes before ClearMarks, so a failed click leaves the earlier marks as they
    // were.
    if (path.empty()) {
        MessageError("Can not move to this field. No path found.");
        return;
    }
    ClearMarks();
    Color(goal, 0);
    std::vector<int> prices;
    // One price for each path point, in path order: TurnTiles and the loop below rely on the same
    // index in both lists.
    for (auto& p : path) prices.push_back(finder.CostNode(owner, Movement(*u), {p.x, p.y, start.level}));
    auto tiles = TurnTiles(prices, u->data->ap, u->data->apMax);
    int sum = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        sum += prices[i];
        // Four mark colours take turns, so turn counter 4 is shown with colour 0 again.
        Color({path[i].x, path[i].y, start.level}, tiles[i] % 4);
    }
    Message(Libraries::T("You want to move to this field for {0} AP? Click again!", sum));
}

void ActionMoveTo::ClickSecond() {
    auto* u = AsUnit(mapElementInfo);
    if (!u || !ElementAlive() || !LastClickPos) return;
    auto* h = Current(u, action, id);
    if (!h) return;
    Tools::KVector goal(LastClickPos->x, LastClickPos->y, u->Pos().level);
    // The goal must be in the holder before the waiting action is built from it. MoveToPos reads
    // it from there and takes a missing "pos" as the end of the walk.
    h->data.Set("pos", goal.ToString());
    qe::Log::Info("Click second on " + goal.ToString());
    MapElements::ActionWaiting w(*h, u->data->action, u->Pos());
    // The walk runs at once and again at each of the owner's turn starts, until the goal is reached.
    u->SetRepeatAction(w);
}

// Walks field by field while the action points last and plans the path anew on each call, so
// changes on the map are taken in. A return inside the loop keeps goal and repeat action for a
// later turn; running out of path ends the walk. With 5 points and two fields of cost 3, the first
// step is taken and the second waits.
void ActionMoveTo::MoveToPos(Players::Player* p, Units::UnitInfo& unit, ActionHolder& holder) {
    auto* goalText = holder.data.Find("pos");
    if (!goalText) {
        unit.SetRepeatAction(std::nullopt);
        return;
    }
    Tools::KVector goal(*goalText);
    // Ids are copied before the first step, because a step can remove the unit or change its
    // action list. The end of the walk looks the holder up by this id instead of using the
    // reference.
    int64_t uid = unit.Uid();
    std::string id = holder.id;
    int owner = unit.data->playerId;
    auto& finder = S::Game().PathFinding(unit.Pos().level);
    auto path = finder.Path(owner, Movement(unit), unit.Pos(), goal);
    for (auto& pt : path) {
        Tools::KVector field(pt.x, pt.y, unit.Pos().level);
        // A unit in the way stops the walk for now. The goal stays, so the next performance looks
        // for a path again.
        if (S::Unit(field)) {
            unit.AddNoti(Libraries::T("Can not explore the world, path {0} is blocked.", field.ToString()));
            return;
        }
        int cost = finder.CostNode(owner, Movement(unit), field);
        if (unit.data->ap < cost) return;
        unit.Clear(unit.Pos());
        // A step the unit cannot take now (a field still in the fog) keeps the goal for the next
        // turn, and the player is told why the walk waits instead of it ending without a word.
        if (auto reason = unit.Passable(field)) {
            unit.AddNoti(Libraries::T("actionRepeatErrorPath", unit.Name()) + " " + *reason);
            return;
        }
        unit.MoveBy(field.x - unit.Pos().x, field.y - unit.Pos().y);
        // The order of these tests matters: the lookup by uid first shows that this very object is
        // still in the game, and just then are its members read. A unit that did not arrive on the
        // planned field also stops here.
        if (S::Unit().ByUid(uid) != &unit || unit.IsDead() || unit.Pos() != field) return;
    }
    // The goal is reached or no way leads there: the walk is over.
    if (auto* h = unit.data->action.Get(id)) h->data.Erase("pos");
    unit.SetRepeatAction(std::nullopt);
}

// --- moveArea

void ActionMoveArea::PreRun() {
    auto* u = AsUnit(mapElementInfo);
    if (!u) return;
    Color(initPos, 0);
    int ap = u->data->ap;
    // The square to search grows with the points, by whole-number division: 12 points give r = 2,
    // at most 5 by 5 fields, cut off at the map's edges.
    int r = ap / 5;
    auto& map = S::Map();
    auto& lvl = map.Level(initPos.level);
    int owner = player ? player->id : u->data->playerId;
    auto& finder = S::Game().PathFinding(initPos.level);
    for (int x = std::max(0, initPos.x - r); x <= std::min(lvl.Width() - 1, initPos.x + r); ++x)
        for (int y = std::max(0, initPos.y - r); y <= std::min(lvl.Height() - 1, initPos.y + r); ++y) {
            Tools::KVector p(x, y, initPos.level);
            // These cheap tests come before the path search, which would otherwise run for fields
            // that cannot be offered.
            if (p == initPos || !Visible(player, p) || S::Unit(p)) continue;
            int cost = finder.Cost(owner, Movement(*u), u->Pos(), p);
            // A cost of 0 or less is not offered, nor is one above the unit's points. With 12
            // points, a field of cost 12 is still coloured.
            if (cost > 0 && cost <= ap) Color(p, 0);
        }
}

void ActionMoveArea::ClickFirst() {
    auto* u = AsUnit(mapElementInfo);
    if (!u || !LastClickPos) return;
    int owner = player ? player->id : u->data->playerId;
    // Owner, movement and start are chosen as in PreRun, so the price shown is worked out the same
    // way as the one that coloured the field.
    int cost = S::Game().PathFinding(u->Pos().level).Cost(owner, Movement(*u), u->Pos(), *LastClickPos);
    Message(Libraries::T("You want to move to this field for {0} AP? Click again!", cost));
}

void ActionMoveArea::ClickSecond() {
    auto* u = AsUnit(mapElementInfo);
    if (!u || !ElementAlive() || !LastClickPos) return;
    u->MoveTo(*LastClickPos, true);
}

// --- interact

namespace {

// The pointers lead into the element's own list and hold just as long as that list is unchanged.
// Use them at once and do not keep them in a callback.
std::vector<ActionHolder*> NearHolders(MapElements::MapElementInfo& e) {
    std::vector<ActionHolder*> out;
    for (auto& h : e.data->action.actions)
        if (::Actions::DataAction(h).Near()) out.push_back(&h);
    return out;
}

}  // namespace

void ActionInteract::PreRun() {
    auto* e = mapElementInfo;
    if (!e) return;
    auto& lvl = S::Map().Level(initPos.level);
    // Nine fields are tested, the element's own (dx = dy = 0) included.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            Tools::KVector p = initPos.Diff(dx, dy, 0);
            // The bounds come first, since the terrain lookup below needs a field inside the
            // level.
            if (p.x < 0 || p.y < 0 || p.x >= lvl.Width() || p.y >= lvl.Height()) continue;
            if (!Visible(player, p) || lvl.Terrain(p.x, p.y, false).category == "unknown") continue;
            bool found = false;
            // One near action whose requirements fit is enough to offer the field; which ones fit
            // is worked out again in ClickSecond.
            for (auto* h : NearHolders(*e))
                if (reqs::Check(h->req, player, e, &p, true)) {
                    found = true;
                    break;
                }
            if (!found) continue;
            auto* u = S::Unit(p);
            // Colour 3 marks a field without a unit, 2 one of the player's own units and 1 another
            // unit. Without a player, a field with a unit gets 1.
            Color(p, !u ? 3 : (player && u->Owner(player->id) ? 2 : 1));
        }
    if (Points.empty()) {
        MessageError("No interaction found.");
        Cancel();
        ::Actions::ActionUI::Get().PlayCancel();
    }
}

void ActionInteract::ClickFirst() {
    if (!LastClickPos) return;
    auto* u = S::Unit(*LastClickPos);
    if (!u)
        Message("You want to interact with " + Game::TerrainName(*LastClickPos) + "? Click again!");
    else if (player && u->Owner(player->id))
        Message("You want to interact with " + u->Name() + "? Click again!");
    else
        Message("You want to fight with " + u->Name() + " from " + u->Player().name + "? Click again!");
}

void ActionInteract::ClickSecond() {
    auto* e = mapElementInfo;
    if (!e || !ElementAlive() || !LastClickPos) return;
    Tools::KVector pos = *LastClickPos;
    auto& ui = ::Actions::ActionUI::Get();
    auto window = ui.CreateSplitWindow("Interaction", std::string("Perform"));
    // The window stays open after this click, so its callbacks keep uid, kind, index and id and
    // look up element and holder again when they run.
    int64_t uid = e->Uid();
    bool building = e->IsBuilding();
    Players::Player* p = player;
    for (auto* h : NearHolders(*e)) {
        if (!reqs::Check(h->req, p, e, &pos, true)) continue;
        auto& def = ::Actions::DataAction(*h);
        ::Actions::ActionSplitEntry entry;
        entry.title = def.Name();
        entry.icon = def.Sprite();
        entry.disabled = reqs::Desc(h->req, p, e, &pos);
        entry.audioPerform = def.sound;
        int index = e->data->action.IndexOf(h);
        std::string hid = h->id;
        // The index is tried first, since it tells apart two holders with the same id. If the list
        // has changed and another id stands there, or the index is past the end, the id alone
        // decides.
        auto find = [uid, building, index, hid]() -> std::pair<MapElements::MapElementInfo*, ActionHolder*> {
            MapElements::MapElementInfo* el = nullptr;
            if (S::IsRunning())
                el = building ? static_cast<MapElements::MapElementInfo*>(S::Building().ByUid(uid))
                              : S::Unit().ByUid(uid);
            if (!el) return {nullptr, nullptr};
            auto& list = el->data->action;
            if (index >= 0 && index < static_cast<int>(list.actions.size()) && list.actions[index].id == hid)
                return {el, &list.actions[index]};
            return {el, list.Get(hid)};
        };
        entry.detail = [find, p, pos](UI::PanelBuilder& panel) {
            auto [el, hh] = find();
            if (!hh) return;
            ActionDisplaySettings sett(panel, p, el, pos, hh);
            ::Actions::PerformAction(*hh).BuildPanel(sett);
        };
        entry.perform = [find, p, pos]() {
            auto [el, hh] = find();
            // Ownership is tested at the press of the button, because the element may have changed
            // hands while the window was open.
            if (!hh || !p || !el->Owner(p->id)) return;
            auto& d = ::Actions::DataAction(*hh);
            // With too few points the action is put in the waiting list instead of failing, to run
            // later as a Direct event on the same field.
            if (el->data->ap < d.cost) {
                ::Actions::ActionHelper::WaitRound(el->data->action, *hh, *el, pos, -1, "", ActionEvent::Direct);
                return;
            }
            std::string mess = ::Actions::Perform(el->data->action, *hh, ActionEvent::Direct, p, el, &pos);
            if (!mess.empty()) ::Actions::ActionUI::Get().ShowOk(d.Name(), mess);
        };
        window->Add(std::move(entry));
    }
    // The window exists before the entries are known, so an empty one has to be closed here.
    if (window->Count() == 0) {
        MessageError("No interaction with neighbors found.");
        window->Close();
        return;
    }
    window->Finish();
}

// --- magicSelect

void ActionMagicSelect::Perform(ActionEvent evt, Players::Player* p, MapElements::MapElementInfo* info,
                                const Tools::KVector& pos, ActionHolder& holder) {
    // The spell is set before the base class takes over, since PreRun, PanelMessage and both
    // clicks read it. A holder without "waiting" also replaces the spell of an earlier selection.
    auto* w = holder.data.Find("waiting");
    spell_ = w ? *w : std::string();
    BaseActiveAction::Perform(evt, p, info, pos, holder);
}

void ActionMagicSelect::PreRun() {
    auto* e = mapElementInfo;
    if (!e || !Game::Lib::Spells().ContainsKey(spell_)) return;
    auto& spell = Game::Lib::Spells()[spell_];
    int radius = e->CalcVisibleRange(initPos, 1);
    for (auto& p : UI::CircleGenerator::Gen(initPos, radius)) {
        // The circle can reach past the map's edge, so Valid is asked before the fog is.
        if (!p.Valid() || !Visible(player, p)) continue;
        if (reqs::Check(spell.reqTarget, player, e, &p, false)) Color(p, 0);
    }
}

std::string ActionMagicSelect::PanelMessage() {
    // An id that the library does not know is shown as it is, in place of a name.
    std::string name = Game::Lib::Spells().ContainsKey(spell_) ? Game::Lib::Spells()[spell_].Name() : spell_;
    return Libraries::T("spellTarget", name);
}

void ActionMagicSelect::ClickFirst() {
    if (!LastClickPos) return;
    std::string name = Game::Lib::Spells().ContainsKey(spell_) ? Game::Lib::Spells()[spell_].Name() : spell_;
    auto* on = S::MapElement(*LastClickPos);
    Message(Libraries::T("spellField", name, on ? on->Name() : Game::TerrainName(*LastClickPos)));
}

void ActionMagicSelect::ClickSecond() {
    auto* e = mapElementInfo;
    // The library is asked for the spell before it is indexed below, so an unknown id ends the
    // click without effect.
    if (!e || !ElementAlive() || !LastClickPos || !Game::Lib::Spells().ContainsKey(spell_)) return;
    MapElements::PerformSpell(Game::Lib::Spells()[spell_], player, *e, *LastClickPos, true);
}

}  // namespace Classes::Actions
