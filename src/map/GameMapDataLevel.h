#pragma once
// One level of a game's map: summer terrain layers with their winter twins, the deposits of its
// fields and its improvements. Rules always read the summer layers; the winter ones are for drawing.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/OrderedMap.h"
#include "library/SavedFields.h"
#include "library/improvements/ImprovementField.h"
#include "map/Grid.h"
#include "map/IDataLevel.h"

namespace Libraries::Terrains {
class DataTerrain;
}

namespace Maps {

// Resource id -> amount, in the order the deposits were rolled.
using Deposits = Tools::OrderedMap<std::string, int>;

class GameMapDataLevel : public IDataLevel {
  public:
    static constexpr int DefaultTerrain = 6;

    std::string name;
    std::string generate;  // map-generation id of a generated level
    int level = 0;
    bool isWinter = false;
    Grid<std::optional<Deposits>> resGenerate;
    std::vector<Grid<int>> terrains;
    std::vector<Grid<int>> winterTerrains;
    Grid<Libraries::Improvements::ImprovementId> improvement;  // 0: none

    // Every member: a save reuses the text it wrote of a level equal to this one.
    bool operator==(const GameMapDataLevel&) const = default;

    void Init(int index, const std::string& sectionName);
    // rows[0] is the top row of the map; cells beyond the first row's length are ignored.
    void AddLayer(const std::vector<std::vector<int>>& rows);
    int At(CellPos pos, bool winter) const override;
    int At(int x, int y, int layer, bool winter) const { return At(CellPos{x, y, layer}, winter); }
    void Set(int x, int y, int layer, int value, bool winter);
    int LayerCount() const { return static_cast<int>(terrains.size()); }
    // The sorting order of the fog: above the terrain layers, the improvements and the overlay. The
    // fog of every level takes the first level's.
    int FogOrder() const { return LayerCount() + 2; }
    int Width() const { return terrains.empty() ? 0 : terrains[0].Width(); }
    int Height() const { return terrains.empty() ? 0 : terrains[0].Height(); }

    // The terrain of the topmost non-empty layer; number 6 when all are empty.
    const Libraries::Terrains::DataTerrain& Terrain(int x, int y, bool winter) const;
    // The tile number Terrain reads at every field of column x, out[y] for y < Height(): for passes
    // over the whole level.
    void TopTiles(bool winter, int x, int* out) const;
    // The terrain of a tile number as Terrain finds it, with the same errors.
    static const Libraries::Terrains::DataTerrain& TerrainOfTile(int tile);
    bool TerrainNear(int x, int y, const std::string& terrainId, int r) const;

    // Generates a level without layers, then rolls the deposits of every field.
    void FinishBuild();
    void RollDeposits();

    int ResGen(int x, int y, const std::string& res) const;
    bool ResGenContains(int x, int y, const std::string& res) const;
    std::optional<std::vector<std::string>> ResGenKey(int x, int y) const;
    // Exhausting the last deposit of a field takes away its top tile through the map on screen.
    void ResGenAdd(int x, int y, const std::string& res, int amount);
    // The tile a field's layer takes when its tile there goes: none, or the default terrain when no
    // other layer holds a tile, so the field is still drawn as the terrain it counts as.
    int TileLeftAfter(int x, int y, int layer) const;

    // Takes a field's top tile away (x, y, layer): the map in play (GameMap) installs its own, which
    // also takes it off the screen; ClearTile, installed by qm::Compose, where there is none.
    static qe::Seam<void(GameMapDataLevel&, int x, int y, int layer)>& RemoveTile();
    static void ClearTile(GameMapDataLevel& level, int x, int y, int layer);
};

// The encodings of a level's grids in a save: the deposits as the kinds of fields beside the amounts,
// the terrain layers as packed texts, the improvements as a packed text of the places of their ids.
struct SavedDeposits {
    static nlohmann::json Write(const Grid<std::optional<Deposits>>& g);
    static void Read(const nlohmann::json& j, Grid<std::optional<Deposits>>& g);
};
struct SavedLayers {
    static nlohmann::json Write(const std::vector<Grid<int>>& layers);
    static void Read(const nlohmann::json& j, std::vector<Grid<int>>& layers);
};
struct SavedWinterLayers : SavedLayers {
    static void Read(const nlohmann::json& j, std::vector<Grid<int>>& layers);
};
struct SavedImprovements {
    static nlohmann::json Write(const Grid<Libraries::Improvements::ImprovementId>& g);
    static void Read(const nlohmann::json& j, Grid<Libraries::Improvements::ImprovementId>& g);
};

void to_json(nlohmann::json& j, const GameMapDataLevel& l);
void from_json(const nlohmann::json& j, GameMapDataLevel& l);

}  // namespace Maps

template <> struct Tools::Saved::Fields<Maps::GameMapDataLevel> {
    using L = Maps::GameMapDataLevel;
    // Saves before format 5 hold the deposits under other keys instead.
    static constexpr auto all = std::tuple{F("name", &L::name),
                                           F("generate", &L::generate),
                                           F("level", &L::level),
                                           F("isWinter", &L::isWinter),
                                           F<Maps::SavedDeposits>("deposits", &L::resGenerate, Later),
                                           F<Maps::SavedLayers>("terrains", &L::terrains),
                                           F<Maps::SavedWinterLayers>("winterTerrains", &L::winterTerrains),
                                           F<Maps::SavedImprovements>("improvement", &L::improvement)};
};
