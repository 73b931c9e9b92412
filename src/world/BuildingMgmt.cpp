/*
 * Runs the life of buildings, from placing or loading through rounds, construction and upgrade to
 * removal, and keeps the tables that find them. A BuildingInfo works on a shared record that also
 * stands in the game data, so both lists must change together. BuildingMgmt owns the objects and
 * finds them by field, uid and town; List enters a building in these tables and Remove takes it
 * out. Removed objects wait in dead until CollectDead, so pointers to them stay usable until then.
 */
#include "world/BuildingMgmt.h"

#include <algorithm>

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/TextHelper.h"
#include "library/improvements/Improvement.h"
#include "map/CircleGenerator.h"
#include "map/SpriteKeys.h"
#include "world/C.h"
#include "world/ElementUid.h"
#include "world/ElementWindows.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Lib.h"
#include "world/ModifierHook.h"
#include "world/S.h"

namespace Buildings {

namespace {

bool IconExists(const std::string& key) { return Maps::SpriteKeys::Exist(key); }

}  // namespace

// A replaceable function, so that CreateAnimation can look for frames in something other than the
// real sprite keys.
bool (*BuildingMgmt::SpriteExists)(const std::string& key) = IconExists;

Libraries::Buildings::DataBuilding& BuildingInfo::DataBuilding() const { return Game::Lib::Buildings()[data->type]; }
Libraries::Buildings::BaseDataBuildingUnit& BuildingInfo::BaseData() const { return DataBuilding(); }

void BuildingInfo::Init(int townId, const std::string& type, const Tools::KVector& pos, const MapElements::Cost& cost) {
    qe::Log::Info("Create building " + type + " at " + pos.ToString() + " for town " + std::to_string(townId));
    auto& t = Game::Lib::Buildings()[type];
    auto calc = MapElements::CalculatedData::Calc(t, cost);
    // A fresh record replaces any earlier one, which is why Upgrade saves what it needs before
    // calling Init. The record must be filled before the build time is worked out, since Player()
    // and Pos() are used from there on.
    data = std::make_shared<MapElements::BuildingUnitData>();
    data->pos = pos;
    data->BuildingInit(*this, type, townId, calc);
    int bt = Game::ModifierHook::CalcModi(&Player(), Game::C::BuildRes, calc.buildTime, pos);
    MapElements::Construction::Init(*data, cost, bt);
    Player().fog.Clear(pos);
    FinishInit();
}

void BuildingInfo::FinishInit() {
    Game::GameView::Get().ElementPlaced(*this);
    UpdateConnectedImage();
}

void BuildingInfo::UpdateConnectedImage() {
    auto& t = DataBuilding();
    if (t.connected.empty()) {
        SetSprite(isWinter && !t.winter.empty() ? t.winter : t.Icon);
        return;
    }
    // The neighbours get only SetConnectedImage, which does not pass the update on; calling
    // UpdateConnectedImage on them would send it back and forth without end.
    SetConnectedImage();
    auto& reg = Game::S::Building();
    const Tools::KVector around[] = {Pos().DiffY(1), Pos().DiffY(-1), Pos().DiffX(1), Pos().DiffX(-1)};
    for (auto& p : around)
        if (auto* b = reg.At(p); b && b != this) b->SetConnectedImage();
}

void BuildingInfo::SetConnectedImage() {
    auto& t = DataBuilding();
    // Only the "wall" group has joined pictures; for other groups the sprite is left as it is.
    if (t.connected != "wall") return;
    auto& reg = Game::S::Building();
    auto joined = [&](const Tools::KVector& p) {
        auto* b = reg.At(p);
        return b && b != this && b->DataBuilding().connected == t.connected;
    };
    // Walls join like roads.
    int id = Libraries::Improvements::ImprovementHelper::GetId(joined(Pos().DiffY(1)), joined(Pos().DiffX(1)),
                                                               joined(Pos().DiffY(-1)), joined(Pos().DiffX(-1)));
    // The type's icon carries the piece number 14, which is exchanged for the number of the joints
    // found: with id 6, an icon "wall14" becomes "wall6".
    SetSprite(Tools::TextHelper::ReplaceAll(t.Icon, "14", std::to_string(id)));
}

std::vector<std::string> BuildingInfo::CreateAnimation() const {
    auto& t = DataBuilding();
    std::string key = isWinter && !t.winter.empty() ? t.winter : t.Icon;
    std::vector<std::string> frames;
    // No frames means the building is not animated. A key with "Animation" must also hold "_0", or
    // there is no number to count up from.
    if (key.find("Animation") == std::string::npos) return frames;
    if (key.find("_0") == std::string::npos) {
        qe::Log::Error(key + " is wrong formed");
        return frames;
    }
    frames.push_back(key);
    // Counts up until the first missing sprite: if "_1" and "_2" exist and "_3" does not, there
    // are three frames with the key itself, and a later "_4" is not found.
    for (int i = 1;; ++i) {
        std::string next = Tools::TextHelper::ReplaceAll(key, "_0", "_" + std::to_string(i));
        if (!BuildingMgmt::SpriteExists(next)) break;
        frames.push_back(next);
    }
    return frames;
}

bool BuildingInfo::NextRound() {
    data->ap = data->apMax;
    data->BuildingUpdate();
    // When the base round returns false, the season check is skipped and isWinter stays old, so
    // the picture changes in a later round.
    if (!MapElementInfo::NextRound()) return false;
    bool winter = Game::S::Round().IsSeason("winter");
    if (winter != isWinter) {
        isWinter = winter;
        FinishInit();
    }
    return true;
}

void BuildingInfo::FinishConstruct() {
    MapElementInfo::FinishConstruct();
    UpdateConnectedImage();
    // Two fields tell what is counted in the overlays. With overlayAdded false nothing is; with a
    // negative overlayRange it is the circle of the present type; with a range of 0 or more it is
    // the circle of the type before an upgrade. The second case returns here, so a repeated call
    // does not count the circle twice.
    if (data->overlayAdded && data->overlayRange < 0) return;
    auto* town = Town();
    if (data->overlayAdded) {
        // An upgrade is finished: the old type's circle makes way for the new one.
        auto old = UI::CircleGenerator::Gen(Pos(), data->overlayRange);
        Player().overlay.Add("frontier", old, -1);
        if (town) town->overlay.Add("boundary", old, -1);
    }
    data->overlayAdded = true;
    // Back to the present type's own range. After an upgrade from range 2 to 3, the circle of 2
    // has been taken off and the circle of 3 is added below.
    data->overlayRange = -1;
    auto circle = UI::CircleGenerator::Gen(Pos(), DataBuilding().visibilityRange);
    Player().overlay.Add("frontier", circle, 1);
    if (town) {
        town->overlay.Add("boundary", circle, 1);
        int w = DataBuilding().worker;
        // A quarter of the workers, rounded up: 4 give 1 inhabitant, 5 give 2.
        if (w > 0) town->AddRes(Game::C::Inhabitant, (w + 3) / 4, Towns::ResType::Gift);
    }
}

void BuildingInfo::Kill() {
    if (IsDead()) return;
    if (data->overlayAdded) {
        // Must take off the very circle that was added. During an unfinished upgrade that is still
        // the old type's, kept in overlayRange, or fields would stay counted for good.
        int range = data->overlayRange >= 0 ? data->overlayRange : DataBuilding().visibilityRange;
        auto circle = UI::CircleGenerator::Gen(Pos(), range);
        Player().overlay.Add("frontier", circle, -1);
        if (auto* t = Town()) t->overlay.Add("boundary", circle, -1);
        data->overlayAdded = false;
    }
    auto& game = Game::S::Game();
    Game::GameData::RemoveRecord(game.data->buildings, data.get());
    // The object moves to the dead list and is not freed here, so the lines below may still use
    // it.
    game.building.Remove(*this);
    Game::GameView::Get().ElementRemoved(*this);
    qe::Log::Info("Kill building " + Name() + " at " + Pos().ToString());
    if (!DataBuilding().modi.empty()) Game::MoveCostChanged();
    // Walls next to it lose the joint.
    auto& reg = Game::S::Building();
    // Done after Remove, so that At no longer finds this building and the neighbours draw
    // themselves without it.
    const Tools::KVector around[] = {Pos().DiffY(1), Pos().DiffY(-1), Pos().DiffX(1), Pos().DiffX(-1)};
    for (auto& p : around)
        if (auto* b = reg.At(p)) b->SetConnectedImage();
}

void BuildingInfo::Upgrade(const std::string& type, const MapElements::Cost& cost) {
    MapElements::Cost old = data->constructionOrg;
    auto items = data->items;
    auto spells = data->spells;
    auto& game = Game::S::Game();
    int townId = data->townId;
    Tools::KVector pos = Pos();
    bool counted = data->overlayAdded;
    // Read before Init, because DataBuilding() then gives the new type. If an upgrade is still
    // unfinished, overlayRange already holds the circle really counted, and that one is carried
    // on.
    int oldRange = data->overlayRange >= 0 ? data->overlayRange : DataBuilding().visibilityRange;
    // Only the record is exchanged: the old one leaves the game data and the new one is added
    // below. The BuildingInfo itself, with its uid and slot, stays listed.
    Game::GameData::RemoveRecord(game.data->buildings, data.get());
    Init(townId, type, pos, cost);
    // What the building wears and knows stays with it.
    data->items = items;
    data->spells = spells;
    // The old circle stays counted until the new type is finished.
    data->overlayAdded = counted;
    data->overlayRange = counted ? oldRange : -1;
    game.data->buildings.push_back(data);
    MapElements::MapElementInfo::CalcUpgradeCost(*data, cost, old);
}

BuildingInfo& BuildingMgmt::Create(int townId, const std::string& type, const Tools::KVector& pos,
                                   const MapElements::Cost* cost) {
    // The checks come before anything is made, so a refused type, field or town leaves no
    // half-entered building behind.
    if (!Game::Lib::Buildings().ContainsKey(type)) throw Tools::MissingMemberError("Building " + type + " not exist");
    if (!pos.Valid()) throw Tools::InvalidDataError("not a valid position");
    if (!Free(pos)) throw Tools::InvalidDataError("field " + pos.ToString() + " is blocked");
    Game::S::Town(townId);  // the town must exist
    auto b = std::make_unique<BuildingInfo>(MapElements::NextUid());
    MapElements::Cost c = cost ? *cost : Game::Lib::Buildings()[type].cost;
    b->Init(townId, type, pos, c);
    // Fills the action points to their maximum and lets the picture follow the season, so a new
    // building need not wait for the next round.
    b->NextRound();
    BuildingInfo& ref = *b;
    Game::S::Game().data->buildings.push_back(b->data);
    List(ref);
    buildings.push_back(std::move(b));
    // Now that it can be found on its field, joined neighbours take it into their pieces.
    if (!ref.DataBuilding().connected.empty()) ref.UpdateConnectedImage();
    return ref;
}

namespace {

// A game saved in winter shows its winter pictures again at once; a building whose round reported
// something kept its summer one into that round (its picture follows at its next quiet round), and
// keeps it after the load too. A building saved without a picture of its type follows the season.
bool ShownInWinter(const BuildingInfo& b) {
    const bool winter = Game::S::Round().IsSeason("winter");
    auto& t = b.DataBuilding();
    // Here the saved picture cannot tell the season: there is no winter picture, it equals the
    // summer one, or the type is drawn by its joints.
    if (t.winter.empty() || !t.connected.empty() || t.winter == t.Icon) return winter;
    if (b.data->sprite == t.winter) return true;
    if (b.data->sprite == t.Icon) return false;
    return winter;
}

}  // namespace

BuildingInfo* BuildingMgmt::Load(std::shared_ptr<MapElements::BuildingUnitData> record) {
    if (!Game::Lib::Buildings().ContainsKey(record->type)) {
        std::string text = "Building " + record->type + " (" + record->pos.ToString() + ") not exist";
        qe::Log::Error(text);
        if (auto* p = Game::S::Players().players.size() > static_cast<size_t>(std::max(record->playerId, 0))
                          ? &Game::S::Player(record->playerId)
                          : nullptr)
            p->info.AddOnce(Game::MakeInfo(text, "no"));
        // A record of an unknown type is reported and skipped, not thrown on, so callers must be
        // ready for null.
        return nullptr;
    }
    auto b = std::make_unique<BuildingInfo>(MapElements::NextUid());
    b->MapElementInfo::Load(std::move(record));
    b->isWinter = ShownInWinter(*b);
    b->FinishInit();
    MapElements::Construction::ShowProgress(*b);
    List(*b);
    buildings.push_back(std::move(b));
    return buildings.back().get();
}

BuildingInfo* BuildingMgmt::At(const Tools::KVector& pos) const {
    // The field table holds a slot number and the slot holds the building, so a lookup by field
    // does not search the list.
    int32_t s = at_.Get(pos);
    return s == Maps::FieldTable::None ? nullptr : slots_[static_cast<size_t>(s)].building;
}

int BuildingMgmt::TownIdAt(const Tools::KVector& pos) const {
    int32_t s = at_.Get(pos);
    return s == Maps::FieldTable::None ? -1 : slots_[static_cast<size_t>(s)].townId;
}

void BuildingMgmt::List(BuildingInfo& b) {
    // Takes a slot for the building; Remove hands slots back through freeSlots_, so a slot number
    // may later stand for another building.
    int32_t s = Maps::TakeSlot(slots_, freeSlots_);
    slots_[static_cast<size_t>(s)] = {&b, b.data->townId};
    // A second record on a field (a stray save) takes the field, as the last one read.
    at_.SizeToMap();
    at_.Set(b.Pos(), s);
    byUid[b.Uid()] = s;
    byTown[b.data->townId].push_back(&b);
}

std::vector<BuildingInfo*> BuildingMgmt::GetAll() const {
    std::vector<BuildingInfo*> out;
    out.reserve(buildings.size());
    for (auto& b : buildings) out.push_back(b.get());
    return out;
}

std::vector<BuildingInfo*> BuildingMgmt::GetByTown(int townId) const {
    auto it = byTown.find(townId);
    // Returns a copy, so a caller may kill buildings while going through it without upsetting the
    // loop.
    return it == byTown.end() ? std::vector<BuildingInfo*>{} : it->second;
}

std::vector<BuildingInfo*> BuildingMgmt::GetByTownType(int townId, const std::string& type, bool finishedOnly) const {
    std::vector<BuildingInfo*> out;
    for (auto* b : GetByTown(townId))
        if (b->data->type == type && !(finishedOnly && b->IsUnderConstruction())) out.push_back(b);
    return out;
}

std::vector<BuildingInfo*> BuildingMgmt::GetByPlayer(int playerId) const {
    std::vector<BuildingInfo*> out;
    for (auto& b : buildings)
        if (b->data->playerId == playerId) out.push_back(b.get());
    return out;
}

std::vector<BuildingInfo*> BuildingMgmt::GetByPlayerType(int playerId, const std::string& type,
                                                         bool finishedOnly) const {
    std::vector<BuildingInfo*> out;
    for (auto* b : GetByPlayer(playerId))
        if (b->data->type == type && !(finishedOnly && b->IsUnderConstruction())) out.push_back(b);
    return out;
}

BuildingInfo* BuildingMgmt::ByUid(int64_t uid) const {
    auto it = byUid.find(uid);
    return it == byUid.end() ? nullptr : slots_[static_cast<size_t>(it->second)].building;
}

void BuildingMgmt::Remove(BuildingInfo& b) {
    auto it = std::find_if(buildings.begin(), buildings.end(), [&](auto& p) { return p.get() == &b; });
    if (it == buildings.end()) return;
    // Marked dead before the tables change, and a second call ends above because the building is
    // no longer in the list.
    b.MarkDeadPublic();
    if (auto s = byUid.find(b.Uid()); s != byUid.end()) {
        // The field is cleared only if it still points to this building's slot. When a building in
        // slot 5 has taken the field from one in slot 3, removing the latter leaves the field with
        // slot 5.
        if (at_.Get(b.Pos()) == s->second) at_.Set(b.Pos(), Maps::FieldTable::None);
        slots_[static_cast<size_t>(s->second)] = {};
        freeSlots_.push_back(s->second);
        byUid.erase(s);
    }
    // Looks under the town id in the record, so that id must still be the one List used; otherwise
    // the pointer would stay in the old town's list.
    if (auto t = byTown.find(b.data->townId); t != byTown.end()) {
        t->second.erase(std::remove(t->second.begin(), t->second.end(), &b), t->second.end());
        if (t->second.empty()) byTown.erase(t);
    }
    dead.push_back(std::move(*it));
    buildings.erase(it);
}

// Frees the removed buildings for real; call it only when no code still holds a pointer or
// reference to one.
void BuildingMgmt::CollectDead() { dead.clear(); }

UI::WindowBuilderSplit& BuildingInfo::ShowInfoWindow() {
    // The base class makes the general window first, and ElementWindows then completes it for a
    // building.
    return Game::ElementWindows::Get().CompleteBuildingWindow(*this, MapElementInfo::ShowInfoWindow());
}

}  // namespace Buildings
