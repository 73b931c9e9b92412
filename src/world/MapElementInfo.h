#pragma once
// A building or unit standing on the map: its saved record, its type (found by id in the library in
// use, never kept as a pointer), and what both kinds share: owner, town, notifications, hit points,
// visibility, status, round update, completion, and the waiting and repeated actions.
//
// Lifetime: an element is owned by its registry. Kill marks it dead and takes it out of the lists
// that lookups see; the object itself lives until the registry's next safe point (CollectDead), so a
// loop holding a pointer from a snapshot can still ask IsDead() and skip it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "library/KVector.h"
#include "world/BuildingUnitData.h"

namespace Players {
class Player;
}
namespace Towns {
class Town;
}
namespace UI {
class WindowBuilderSplit;
}

namespace MapElements {

class MapElementInfo {
  public:
    std::shared_ptr<BuildingUnitData> data;

    explicit MapElementInfo(int64_t uid) : uid_(uid) {}
    virtual ~MapElementInfo() = default;
    MapElementInfo(const MapElementInfo&) = delete;
    MapElementInfo& operator=(const MapElementInfo&) = delete;

    // A handle that stays unique for the whole game session; callbacks keep this, not the pointer.
    int64_t Uid() const { return uid_; }
    bool IsDead() const { return dead_; }
    // Called by the registry when it takes the element out of its lookups.
    void MarkDeadPublic() { dead_ = true; }

    virtual Libraries::Buildings::BaseDataBuildingUnit& BaseData() const = 0;
    virtual void Kill() = 0;
    virtual bool NextRound();
    virtual void FinishConstruct();
    virtual void Upgrade(const std::string& type, const Cost& cost) = 0;
    virtual bool IsBuilding() const = 0;
    // The information window: the entries every element has, unfinished; the building and unit forms
    // put their own entries around them and finish it.
    virtual UI::WindowBuilderSplit& ShowInfoWindow();

    const Tools::KVector& Pos() const { return data->pos; }
    Players::Player& Player() const;
    bool Owner(int playerId) const { return data->playerId == playerId; }
    Towns::Town* Town() const;
    bool IsUnderConstruction() const { return data->construction.has_value(); }
    // The translated name of the type, as the scene object is named.
    std::string Name() const;
    const std::string& Sprite() const { return data->sprite; }
    void SetSprite(const std::string& key);
    void SetActive();
    int CalcVisibleRange(const Tools::KVector& pos, int factor) const;
    void Clear(const Tools::KVector& pos);
    std::string Status(int playerId) const;

    void AddNoti(const std::string& text, const std::string& icon = "");
    void AddNoti(const Game::InfoPtr& info);
    void SetLastInfo(const std::string& text) { AddNoti(text); }

    void AddHp(int n);
    void SetWaitingAction(std::optional<ActionWaiting> waiting);
    void SetRepeatAction(std::optional<ActionWaiting> waiting);
    void StartPlayerRound();

    // Binds a saved record: its notifications point back here again.
    void Load(std::shared_ptr<BuildingUnitData> record);
    static void CalcUpgradeCost(BuildingUnitData& data, const Cost& newCost, const Cost& oldCost);

  protected:
    void MarkDead() { dead_ = true; }
    void RunRepeat(ActionWaiting& w);

  private:
    int64_t uid_;
    bool dead_ = false;
};

}  // namespace MapElements
