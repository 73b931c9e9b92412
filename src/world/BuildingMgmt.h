#pragma once
// The buildings on the map: creating one for a town on a field, binding saved records, the round
// update with the winter picture, completion, wall pieces, removal and upgrades, and the lookups.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "map/FieldTable.h"
#include "world/MapElementInfo.h"

namespace Libraries::Buildings {
class DataBuilding;
}

namespace Buildings {

class BuildingInfo : public MapElements::MapElementInfo {
  public:
    bool isWinter = false;  // not saved: a load takes it from the picture saved

    using MapElementInfo::MapElementInfo;

    Libraries::Buildings::DataBuilding& DataBuilding() const;
    Libraries::Buildings::BaseDataBuildingUnit& BaseData() const override;
    bool IsBuilding() const override { return true; }

    void Init(int townId, const std::string& type, const Tools::KVector& pos, const MapElements::Cost& cost);
    void FinishInit();
    void UpdateConnectedImage();
    void SetConnectedImage();
    // The frames of an animated picture: the key, then "_1", "_2", ... in place of "_0" while they exist.
    std::vector<std::string> CreateAnimation() const;

    bool NextRound() override;
    void FinishConstruct() override;
    void Kill() override;
    void Upgrade(const std::string& type, const MapElements::Cost& cost) override;
    UI::WindowBuilderSplit& ShowInfoWindow() override;
};

class BuildingMgmt {
  public:
    // Raises "Building <id> not exist", "not a valid position" or "field {0} is blocked".
    BuildingInfo& Create(int townId, const std::string& type, const Tools::KVector& pos,
                         const MapElements::Cost* cost = nullptr);
    // None for a type the library lacks (the owner is told).
    BuildingInfo* Load(std::shared_ptr<MapElements::BuildingUnitData> record);
    BuildingInfo* At(const Tools::KVector& pos) const;
    // The town of the building on the field, -1 for none.
    int TownIdAt(const Tools::KVector& pos) const;
    bool Free(const Tools::KVector& pos) const { return At(pos) == nullptr; }
    std::vector<BuildingInfo*> GetAll() const;
    // Every built-on field with its building, in no order.
    template <class F> void ForEachAt(F&& f) const {
        for (size_t s = 0; s < slots_.size(); ++s)
            if (BuildingInfo* b = slots_[s].building; b && at_.Get(b->Pos()) == static_cast<int32_t>(s)) f(b->Pos(), b);
    }
    std::vector<BuildingInfo*> GetByTown(int townId) const;
    std::vector<BuildingInfo*> GetByTownType(int townId, const std::string& type, bool finishedOnly) const;
    std::vector<BuildingInfo*> GetByPlayer(int playerId) const;
    std::vector<BuildingInfo*> GetByPlayerType(int playerId, const std::string& type, bool finishedOnly) const;
    BuildingInfo* ByUid(int64_t uid) const;

    // Takes a killed building out of the lookups; it is freed at the next CollectDead.
    void Remove(BuildingInfo& b);
    // The safe point: frees what was killed since the last one.
    void CollectDead();
    size_t Count() const { return buildings.size(); }
    // Whether an animated icon key exists (the icon loader, or a test's stand-in).
    static bool (*SpriteExists)(const std::string& key);

  private:
    std::vector<std::unique_ptr<BuildingInfo>> buildings;
    std::vector<std::unique_ptr<BuildingInfo>> dead;
    // Gives a newly listed building a slot and puts it on its field.
    void List(BuildingInfo& b);

    // Buildings never move, so the field finds its building's slot directly.
    Maps::FieldTable at_;
    struct Slot {
        BuildingInfo* building = nullptr;
        int townId = -1;  // a building keeps its town
    };
    std::vector<Slot> slots_;
    std::vector<int32_t> freeSlots_;
    std::unordered_map<int64_t, int32_t> byUid;  // the slot
    // Each town's buildings in list order (a building keeps its town): every town asks each round.
    std::unordered_map<int, std::vector<BuildingInfo*>> byTown;
};

}  // namespace Buildings
