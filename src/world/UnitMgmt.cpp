/*
 * Creates, loads, moves, upgrades and removes the units of a running game and steps their picture
 * frames. The manager owns each unit object, and the unit holds its state in a shared record that
 * Create and Upgrade also put into the game's data. An index of slots, chained per field, answers
 * which unit stands where, so a change of position must be followed by Moved. A move changes the
 * record at once and leaves the walk to the view, whose callbacks find the unit again by uid.
 * Removed units stay allocated until CollectDead.
 */
#include "world/UnitMgmt.h"

#include <algorithm>

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "map/pathfinding/MapPathFinding.h"
#include "world/C.h"
#include "world/ElementUid.h"
#include "world/ElementWindows.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Lib.h"
#include "world/ModifierHook.h"
#include "world/S.h"
#include "world/Terrain.h"

namespace Units {

qe::Seam<void(UnitAnimator&)>& UnitAnimator::OnChange() {
    // One seam serves all animators; as a function-local static it is built on first use, whatever
    // the start-up order of other statics.
    static qe::Seam<void(UnitAnimator&)> seam("Units::UnitAnimator::OnChange");
    return seam;
}

// Sprites lie in threes per direction with b in the middle: dx = 1 gives b = 7 and the frames 6,
// 7, 6, 8. A sideways step wins over dy, and dx = dy = 0 falls through to 10.
void UnitAnimator::MoveAnimationCalc(const Libraries::Units::DataUnit& type, int dx, int dy) {
    int b = dx > 0 ? 7 : dx < 0 ? 4 : dy < 0 ? 1 : 10;
    anList = {type.Sprite(b - 1), type.Sprite(b), type.Sprite(b - 1), type.Sprite(b + 1)};
    act = 0;
    shown = anList[0];
    running = true;
    Changed();
}

// Swings around the gesture's number: No is 4, so the frames are 4, 3, 4, 5. A type without
// animation pictures keeps what it shows.
void UnitAnimator::IdleAnimation(const Libraries::Units::DataUnit& type, UnitAnimatorType gesture, int repeat) {
    if (type.animation.empty()) return;
    int g = static_cast<int>(gesture);
    anList = {type.Animation(g), type.Animation(g - 1), type.Animation(g), type.Animation(g + 1)};
    act = 0;
    // Counts picture changes, four to a round: repeat 3 gives 12 changes, up to 72 drawn frames.
    // With 0 Update never ends the gesture itself.
    maxRepeat = 4 * repeat;
    shown = anList[0];
    running = true;
    Changed();
}

void UnitAnimator::ResetRunning() {
    running = false;
    // After a walk, entry 1 is the middle sprite of its direction, so the unit keeps facing the
    // way it went.
    if (anList.size() > 1) shown = anList[1];
    Changed();
}

void UnitAnimator::ResetIdle(const Libraries::Units::DataUnit& type) {
    running = false;
    shown = type.Sprite(1);
    Changed();
}

void UnitAnimator::Update(const Libraries::Units::DataUnit& type) {
    if (!running || anList.empty()) return;
    if (++count < 6) return;
    count = 0;
    act = (act + 1) % static_cast<int>(anList.size());
    shown = anList[static_cast<size_t>(act)];
    if (maxRepeat > 0 && --maxRepeat == 0) ResetIdle(type);
}

// Looked up by the record's type on each call, so the answer follows an Upgrade.
Libraries::Units::DataUnit& UnitInfo::DataUnit() const { return Game::Lib::Units()[data->type]; }
Libraries::Buildings::BaseDataBuildingUnit& UnitInfo::BaseData() const { return DataUnit(); }

// Gives the unit a new record and shows it, but does not list it; that is left to the caller. An
// earlier record is replaced, so whatever should outlive it must be copied first.
void UnitInfo::Init(const std::string& type, int playerId, const Tools::KVector& pos, const MapElements::Cost& cost) {
    qe::Log::Info(std::to_string(playerId) + ": Create unit " + type + " at " + pos.ToString());
    auto& t = Game::Lib::Units()[type];
    auto calc = MapElements::CalculatedData::Calc(t, cost);
    data = std::make_shared<MapElements::BuildingUnitData>();
    data->pos = pos;
    data->UnitInit(*this, type, -1, playerId, calc);
    auto& player = Player();
    // A found town becomes the unit's home and construction starts, with a build time the modifier
    // hook may change. Without one no construction is started.
    if (auto* town = Game::S::Towns().NearestTown(player, pos, false)) {
        int bt = Game::ModifierHook::CalcModi(&player, Game::C::BuildRes, calc.buildTime, pos);
        data->townId = town->id;
        MapElements::Construction::Init(*data, cost, bt);
        player.fog.Clear(pos);
    } else {
        Clear(pos);
    }
    FinishInit();
}

void UnitInfo::FinishInit() {
    Game::GameView::Get().ElementPlaced(*this);
    SetSprite(DataUnit().Icon);
}

bool UnitInfo::NextRound() {
    data->UnitUpdate();
    // A unit without a town gets its action points back even when the base round returns false;
    // the others depend on that answer.
    if (data->townId == -1) data->ap = data->apMax;
    if (!MapElementInfo::NextRound()) return false;
    data->ap = data->apMax;
    return true;
}

// A second call does nothing. Remove parks the object in the dead list, so the view call and the
// log line can still use it.
void UnitInfo::Kill() {
    if (IsDead()) return;
    auto& game = Game::S::Game();
    Game::GameData::RemoveRecord(game.data->units, data.get());
    game.unit.Remove(*this);
    Game::GameView::Get().ElementRemoved(*this);
    qe::Log::Info("Kill unit " + Name() + " at " + Pos().ToString());
}

// Changes the type in place: the object, its uid and its slot stay, and only the record is
// exchanged.
void UnitInfo::Upgrade(const std::string& type, const MapElements::Cost& cost) {
    MapElements::Cost old = data->constructionOrg;
    auto items = data->items;
    auto spells = data->spells;
    int owner = data->playerId;
    Tools::KVector pos = Pos();
    auto& game = Game::S::Game();
    // Has to come before Init, while data still points at the record to take out.
    Game::GameData::RemoveRecord(game.data->units, data.get());
    Init(type, owner, pos, cost);
    // What the unit wears and knows stays with it.
    data->items = items;
    data->spells = spells;
    game.data->units.push_back(data);
    if (IsUnderConstruction()) MapElements::MapElementInfo::CalcUpgradeCost(*data, cost, old);
}

// Returns the first reason that applies, so the order decides which message is seen. An invalid
// position leaves first, because the lookups below need a real field.
std::optional<std::string> UnitInfo::Passable(const Tools::KVector& pos) const {
    using Game::S;
    if (!pos.Valid()) return S::T("unitMoveErrorPassable", "");
    std::string terrain = Game::TerrainName(pos);
    int cost = Game::S::Game().PathFinding(pos.level).Cost(data->playerId, DataUnit().movement, Pos(), pos);
    // A cost of 0 stands for a field that cannot be entered, not for a free step.
    if (cost == 0 || pos.level != Pos().level) return S::T("unitMoveErrorPassable", terrain);
    if (!Player().fog.Visible(pos)) return S::T("unitMoveErrorExplored", terrain);
    if (auto* u = S::Unit(pos)) return S::T("unitMoveErrorUnit", terrain, u->data->name);
    // The message names the points still missing: cost 5 with 3 left gives 2.
    if (data->ap < cost) return S::T("unitMoveErrorAp", terrain, cost - data->ap);
    return std::nullopt;
}

// Every refusal comes before the first change, so a false return leaves points and position as
// they were.
bool UnitInfo::MoveBy(int dx, int dy) {
    using Game::S;
    auto& view = Game::GameView::Get();
    auto refuse = [&](const std::string& text) {
        view.ShowPanelMessageError(text, true);
        animator.IdleAnimation(DataUnit(), UnitAnimatorType::No, 3);
        return false;
    };
    if (S::ActPlayerID() != data->playerId) return refuse(S::T("unitMoveErrorBelong", data->name, Player().name));
    if (IsUnderConstruction()) return refuse(S::T("unitMoveErrorConstruction", data->name));
    Tools::KVector dest = Pos().Diff(dx, dy, 0);
    if (auto reason = Passable(dest)) return refuse(*reason);

    auto& finder = S::Game().PathFinding(dest.level);
    Tools::KVector start = Pos();
    int cost = finder.Cost(data->playerId, DataUnit().movement, start, dest);
    std::vector<Tools::KVector> points;
    for (auto& p : finder.Path(data->playerId, DataUnit().movement, start, dest))
        points.emplace_back(p.x, p.y, dest.level);
    // The state changes at once; the walk only shows it.
    data->ap -= cost;
    data->pos = dest;
    // Must follow the change of pos, because the index reads the unit's current field.
    S::Unit().Moved(*this, start);
    if (!points.empty()) animator.MoveAnimationCalc(DataUnit(), points[0].x - start.x, points[0].y - start.y);
    // The unit may be gone when a callback runs, so the callbacks hold its uid and not a pointer.
    int64_t uid = Uid();
    view.ElementWalk(
        *this, points,
        [uid, points, start](size_t i) {
            auto* self = S::Unit().ByUid(uid);
            if (!self) return;  // destroyed while walking
            self->Clear(points[i]);
            // The first leg's direction was set before the walk; later legs turn by the difference
            // to the previous point.
            if (i > 0) {
                auto& prev = points[i - 1];
                self->animator.MoveAnimationCalc(self->DataUnit(), points[i].x - prev.x, points[i].y - prev.y);
            }
        },
        [uid, dest] {
            auto* self = S::Unit().ByUid(uid);
            if (!self) return;
            self->animator.ResetRunning();
            Game::GameView::Get().UpdatePanel(dest);
            Game::GameView::Get().ElementPlaced(*self);
        });
    view.MoveCamera(dest);
    view.PlaySound("moveUnit");
    return true;
}

// With moveCamera on the same level this is an ordinary MoveBy, which may refuse and whose answer
// is dropped. Otherwise the unit is put down directly, without a path, a passability test or a
// charge of action points.
void UnitInfo::MoveTo(const Tools::KVector& pos, bool moveCamera) {
    if (moveCamera) {
        if (pos.level == Pos().level) {
            MoveBy(pos.x - Pos().x, pos.y - Pos().y);
            return;
        }
        Game::GameView::Get().MoveCamera(pos);
    }
    Tools::KVector from = Pos();
    data->pos = pos;
    Game::S::Unit().Moved(*this, from);
    Game::GameView::Get().ElementPlaced(*this);
    Clear(pos);
}

// The checks throw before a uid is taken or anything is stored, so a failed check leaves no trace.
// A null cost means the type's own.
UnitInfo& UnitMgmt::Create(int playerId, const std::string& type, const Tools::KVector& pos,
                           const MapElements::Cost* cost) {
    if (!Game::Lib::Units().ContainsKey(type)) throw Tools::MissingMemberError("Unit " + type + " not exist");
    if (!pos.Valid()) throw Tools::InvalidDataError("not a valid position");
    if (!Free(pos)) throw Tools::InvalidDataError("field " + pos.ToString() + " is blocked");
    auto u = std::make_unique<UnitInfo>(MapElements::NextUid());
    MapElements::Cost c = cost ? *cost : Game::Lib::Units()[type].cost;
    u->Init(type, playerId, pos, c);
    u->NextRound();
    // Stays valid after the move below: only the owning pointer changes place, not the unit.
    UnitInfo& ref = *u;
    units.push_back(std::move(u));
    List(ref);
    Game::S::Game().data->units.push_back(ref.data);
    return ref;
}

// Binds the given record without adding it to the game's data. An unknown type is logged and
// yields null.
UnitInfo* UnitMgmt::Load(std::shared_ptr<MapElements::BuildingUnitData> record) {
    if (!Game::Lib::Units().ContainsKey(record->type)) {
        std::string text = "Unit " + record->type + " (" + record->pos.ToString() + ") not exist";
        qe::Log::Error(text);
        auto& players = Game::S::Players();
        // The owner is told only if the record names an existing player, since the id is used as
        // an index.
        if (record->playerId >= 0 && record->playerId < static_cast<int>(players.players.size()))
            players.Get(record->playerId).info.AddOnce(Game::MakeInfo(text, "no"));
        return nullptr;
    }
    auto u = std::make_unique<UnitInfo>(MapElements::NextUid());
    u->MapElementInfo::Load(std::move(record));
    u->FinishInit();
    MapElements::Construction::ShowProgress(*u);
    units.push_back(std::move(u));
    List(*units.back());
    return units.back().get();
}

UnitInfo* UnitMgmt::At(const Tools::KVector& pos) const {
    int32_t s = at_.Get(pos);
    return s == Maps::FieldTable::None ? nullptr : slots_[static_cast<size_t>(s)].unit;
}

void UnitMgmt::List(UnitInfo& u) {
    int32_t s = Maps::TakeSlot(slots_, freeSlots_);
    slots_[static_cast<size_t>(s)].unit = &u;
    byUid[u.Uid()] = s;
    Place(s);
}

// Keeps each chain sorted by rising uid. With 3 and 8 on the field, placing 5 stops at 3, since 8
// is greater, and links 3 to 5 to 8; placing 2 makes it the head, which At returns.
void UnitMgmt::Place(int32_t s) {
    Slot& slot = slots_[static_cast<size_t>(s)];
    // Unplace relies on this copy, since the unit's own position has often changed by then.
    slot.pos = slot.unit->Pos();
    at_.SizeToMap();
    const int64_t uid = slot.unit->Uid();
    int32_t head = at_.Get(slot.pos);
    if (head == Maps::FieldTable::None || slots_[static_cast<size_t>(head)].unit->Uid() > uid) {
        slot.next = head;
        at_.Set(slot.pos, s);
        return;
    }
    int32_t prev = head;
    while (true) {
        int32_t n = slots_[static_cast<size_t>(prev)].next;
        if (n == Maps::FieldTable::None || slots_[static_cast<size_t>(n)].unit->Uid() > uid) break;
        prev = n;
    }
    slot.next = slots_[static_cast<size_t>(prev)].next;
    slots_[static_cast<size_t>(prev)].next = s;
}

void UnitMgmt::Unplace(int32_t s) {
    Slot& slot = slots_[static_cast<size_t>(s)];
    int32_t head = at_.Get(slot.pos);
    if (head == s) {
        at_.Set(slot.pos, slot.next);
    } else {
        // The chain links one way only, so the predecessor is searched from the head.
        for (int32_t p = head; p != Maps::FieldTable::None; p = slots_[static_cast<size_t>(p)].next)
            if (slots_[static_cast<size_t>(p)].next == s) {
                slots_[static_cast<size_t>(p)].next = slot.next;
                break;
            }
    }
    slot.next = Maps::FieldTable::None;
}

void UnitMgmt::Moved(UnitInfo& u, const Tools::KVector&) {
    auto it = byUid.find(u.Uid());
    if (it == byUid.end()) return;  // not listed yet (being made) or already removed
    // The slot remembers the field it was put on, whatever the caller names.
    Unplace(it->second);
    // Place overwrites the remembered field and the link, so it may run only after Unplace has
    // used them.
    Place(it->second);
}

std::vector<UnitInfo*> UnitMgmt::GetAll() const {
    std::vector<UnitInfo*> out;
    out.reserve(units.size());
    for (auto& u : units) out.push_back(u.get());
    return out;
}

std::vector<UnitInfo*> UnitMgmt::GetByPlayer(int playerId) const {
    std::vector<UnitInfo*> out;
    for (auto& u : units)
        if (u->data->playerId == playerId) out.push_back(u.get());
    return out;
}

std::vector<UnitInfo*> UnitMgmt::GetByPlayerType(int playerId, const std::string& type) const {
    std::vector<UnitInfo*> out;
    for (auto* u : GetByPlayer(playerId))
        if (u->data->type == type) out.push_back(u);
    return out;
}

// Removed units are no longer in the map, so a late callback gets null instead of a dead unit.
UnitInfo* UnitMgmt::ByUid(int64_t uid) const {
    auto it = byUid.find(uid);
    return it == byUid.end() ? nullptr : slots_[static_cast<size_t>(it->second)].unit;
}

UnitInfo* UnitMgmt::ShowNextAvailableUnitForPlayer() {
    auto list = GetByPlayer(Game::S::ActPlayerID());
    if (list.empty()) return nullptr;
    auto* shown = Game::GameView::Get().ShownUnit();
    int a = 0;
    if (shown) {
        auto it = std::find(list.begin(), list.end(), shown);
        a = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        // Starts behind the shown unit and wraps, testing that one last: with three units and
        // index 2 shown the order is 0, 1, 2. A shown unit outside the list gives -1 and starts at
        // 0.
        auto* u = list[static_cast<size_t>(((a + i + 1) % n + n) % n)];
        if (!u->IsUnderConstruction() && u->data->ap > 0 && !u->data->waiting) {
            u->SetActive();
            return u;
        }
    }
    Game::GameView::Get().ShowMapMessageError("No available unit found.");
    return nullptr;
}

void UnitMgmt::Remove(UnitInfo& u) {
    auto it = std::find_if(units.begin(), units.end(), [&](auto& p) { return p.get() == &u; });
    if (it == units.end()) return;
    u.MarkDeadPublic();
    if (auto s = byUid.find(u.Uid()); s != byUid.end()) {
        Unplace(s->second);
        // ForEachAt skips a slot without a unit, so the freed slot can wait for reuse.
        slots_[static_cast<size_t>(s->second)].unit = nullptr;
        freeSlots_.push_back(s->second);
        byUid.erase(s);
    }
    // Kept rather than destroyed, because the caller may be a method of this very unit, as in
    // Kill.
    dead.push_back(std::move(*it));
    units.erase(it);
}

// Destroys the removed units, so no pointer to one may be used afterwards.
void UnitMgmt::CollectDead() { dead.clear(); }

UI::WindowBuilderSplit& UnitInfo::ShowInfoWindow() {
    return Game::ElementWindows::Get().CompleteUnitWindow(*this, MapElementInfo::ShowInfoWindow());
}

}  // namespace Units
