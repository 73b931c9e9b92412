#pragma once
// The units on the map: creating one for a player on a field, binding saved records, the round update,
// moving by a step or along a path, why a field cannot be entered, removal, upgrades and the lookups.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Seam.h"
#include "map/FieldTable.h"
#include "world/MapElementInfo.h"

namespace Libraries::Units {
class DataUnit;
}

namespace Units {

enum class UnitAnimatorType { Yes = 1, No = 4, Lough = 7, Cast = 10 };

// The walking and gesture pictures of a unit: four frames, six drawn frames each.
class UnitAnimator {
  public:
    bool running = false;
    int count = 0;
    int act = 0;
    int maxRepeat = 0;
    std::vector<std::string> anList;
    std::string shown;

    void MoveAnimationCalc(const Libraries::Units::DataUnit& type, int dx, int dy);
    void IdleAnimation(const Libraries::Units::DataUnit& type, UnitAnimatorType gesture, int repeat);
    void ResetRunning();
    void ResetIdle(const Libraries::Units::DataUnit& type);
    // One drawn frame.
    void Update(const Libraries::Units::DataUnit& type);

    // Told when an animator starts or stops, so a view ticks only the animators that run; the game
    // scene installs it, and without a scene nothing is told.
    static qe::Seam<void(UnitAnimator&)>& OnChange();

  private:
    void Changed() {
        if (OnChange().Installed()) OnChange()(*this);
    }
};

class UnitInfo : public MapElements::MapElementInfo {
  public:
    UnitAnimator animator;

    using MapElementInfo::MapElementInfo;

    Libraries::Units::DataUnit& DataUnit() const;
    Libraries::Buildings::BaseDataBuildingUnit& BaseData() const override;
    bool IsBuilding() const override { return false; }

    void Init(const std::string& type, int playerId, const Tools::KVector& pos, const MapElements::Cost& cost);
    void FinishInit();
    bool NextRound() override;
    void Kill() override;
    void Upgrade(const std::string& type, const MapElements::Cost& cost) override;
    UI::WindowBuilderSplit& ShowInfoWindow() override;

    // Refusals show in the unit panel; true when the unit walked.
    bool MoveBy(int dx, int dy);
    void MoveTo(const Tools::KVector& pos, bool moveCamera);
    // Why the field cannot be entered, or none.
    std::optional<std::string> Passable(const Tools::KVector& pos) const;
};

// The unit an element is; none for a building or none.
inline UnitInfo* AsUnit(MapElements::MapElementInfo* info) {
    if (!info || info->IsBuilding()) return nullptr;
    return static_cast<UnitInfo*>(info);
}

class UnitMgmt {
  public:
    // Raises "Unit <id> not exist", "not a valid position" or "field {0} is blocked".
    UnitInfo& Create(int playerId, const std::string& type, const Tools::KVector& pos,
                     const MapElements::Cost* cost = nullptr);
    UnitInfo* Load(std::shared_ptr<MapElements::BuildingUnitData> record);
    UnitInfo* At(const Tools::KVector& pos) const;
    bool Free(const Tools::KVector& pos) const { return At(pos) == nullptr; }
    std::vector<UnitInfo*> GetAll() const;
    // Every occupied field with the unit At answers there, in no order.
    template <class F> void ForEachAt(F&& f) const {
        for (size_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].unit && at_.Get(slots_[s].pos) == static_cast<int32_t>(s)) f(slots_[s].pos, slots_[s].unit);
    }
    std::vector<UnitInfo*> GetByPlayer(int playerId) const;
    std::vector<UnitInfo*> GetByPlayerType(int playerId, const std::string& type) const;
    UnitInfo* ByUid(int64_t uid) const;
    // The next unit of the acting player that can act, after the one shown; none found is told.
    UnitInfo* ShowNextAvailableUnitForPlayer();

    void Remove(UnitInfo& u);
    void CollectDead();
    size_t Count() const { return units.size(); }
    // A listed unit left the field from for its current one.
    void Moved(UnitInfo& u, const Tools::KVector& from);

  private:
    // A listed unit's place in the field index: where it was put and the next unit on that field.
    struct Slot {
        UnitInfo* unit = nullptr;
        Tools::KVector pos;
        int32_t next = Maps::FieldTable::None;
    };
    // Gives a newly listed unit a slot and puts it on its field.
    void List(UnitInfo& u);
    void Place(int32_t slot);
    void Unplace(int32_t slot);

    std::vector<std::unique_ptr<UnitInfo>> units;
    std::unordered_map<int64_t, int32_t> byUid;  // the slot; the shown units look themselves up every frame
    // The first unit of each field, the others chained by rising uid (list order), so At is neither a
    // walk over every unit nor a hash node per field.
    Maps::FieldTable at_;
    std::vector<Slot> slots_;
    std::vector<int32_t> freeSlots_;
    std::vector<std::unique_ptr<UnitInfo>> dead;
};

}  // namespace Units
