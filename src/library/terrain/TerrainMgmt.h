#pragma once
// The terrain library: records by id and a table of 70 slots that turns a layer's number into
// its terrain. A later terrain with the same number wins; slots are never cleared.
#include <array>
#include <string>

#include "library/BaseMgmt.h"
#include "library/terrain/DataTerrain.h"

namespace Libraries::Terrains {

class TerrainMgmt : public BaseMgmt<DataTerrain> {
  public:
    static constexpr int Slots = 70;
    std::array<DataTerrain*, Slots> ids{};

    TerrainMgmt();
    ~TerrainMgmt() override;

    using BaseMgmt<DataTerrain>::operator[];
    // The terrain of a tile number, none when no terrain claims it; outside 0..69 an IndexError.
    DataTerrain* operator[](int tile) const;
    DataTerrain& Get(const std::string& key) const { return BaseMgmt<DataTerrain>::operator[](key); }

    void AfterLoad() override;
    void Load(const nlohmann::json& records) override;
    // The amount word of a deposit ("none" ... "numerous"), with " (count)" in debug mode.
    static std::string GenDesc(int count);

  protected:
    void ParseElement(DataTerrain& ele, const std::string& header, const std::string& data) override;
};

// The terrain library of the running game library (the last one made).
TerrainMgmt& TerrainLib();

}  // namespace Libraries::Terrains
