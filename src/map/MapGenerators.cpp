/*
 * Fills a level from the standard level of the running map, adding one new layer for each standard
 * layer. Generate walks the fields and leaves each cell to the virtual CreateTile, which maps the
 * terrain through the current mapGeneration record. The underground variant first turns some empty
 * cells into deep wall and passes the rest to the base rule.
 */
#include "map/MapGenerators.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/maps/MapGeneration.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace Classes::MapGenerator {

using Libraries::Terrains::DataTerrain;
using Libraries::Terrains::TerrainLib;
using Maps::GameMapData;
using Maps::MapContext;

void BaseMapGenerator::Generate(GameMapDataLevel& level) {
    GameMapData* data = MapContext::Data();
    if (!data) throw Tools::InvalidDataError("No map to generate a level for");
    const int width = data->width, height = data->height;
    const DataTerrain& invisible = TerrainLib().Get("invisible");
    const GameMapDataLevel& standard = data->Level(data->standard);
    qe::Log::Info("Generate layer " + (mapGeneration ? mapGeneration->id : std::string()) + ":" +
                  std::to_string(width) + "/" + std::to_string(height));
    if (standard.LayerCount() == 0) return;
    for (int l = 0; l < standard.LayerCount(); ++l) {
        std::vector<std::vector<int>> rows(height);
        for (int y = 0; y < height; ++y) {
            // Rows are stored bottom up: with height 5, y = 1 fills rows[3]. Only the row of the
            // current y is sure to have its width here, so CreateTile must not write to rows of a
            // later y.
            rows[height - 1 - y].assign(width, -1);
            for (int x = 0; x < width; ++x) {
                try {
                    CreateTile(standard, x, y, l, rows, height, invisible);
                } catch (...) {
                    // Logs which field failed before passing the error on; layers finished earlier
                    // stay in the level.
                    qe::Log::Error(std::to_string(y) + "/" + std::to_string(height - 1 - y) + "/" +
                                   std::to_string(height) + "," + std::to_string(x) + "/" + std::to_string(width));
                    throw;
                }
            }
        }
        level.AddLayer(rows);
    }
}

void BaseMapGenerator::CreateTile(const GameMapDataLevel& standard, int x, int y, int layer,
                                  std::vector<std::vector<int>>& rows, int height, const DataTerrain& invisible) {
    int v = standard.At(x, y, layer, false);
    int& cell = rows[height - 1 - y][x];
    if (v == -1) {
        cell = -1;
        return;
    }
    auto& lib = TerrainLib();
    const DataTerrain* t = lib[v];
    if (!t) throw Tools::InvalidDataError("Field type " + std::to_string(v) + " does not exist");
    if (mapGeneration) {
        // The record maps terrain ids to terrain ids, so the tile number is first resolved to its
        // terrain and the target then gives its default tile.
        if (const std::string* to = mapGeneration->terrains.Find(t->id)) {
            cell = lib.Get(*to).defaultTile;
            return;
        }
    }
    // Terrain the record does not map, or any terrain without a record, becomes invisible on the
    // bottom layer and empty above it.
    cell = layer == 0 ? invisible.defaultTile : -1;
}

void UndergroundMapGenerator::CreateTile(const GameMapDataLevel& standard, int x, int y, int layer,
                                         std::vector<std::vector<int>>& rows, int height,
                                         const DataTerrain& invisible) {
    // The roll is made for empty cells only, so the number of random draws depends on the standard
    // map. A roll above 7 leaves the cell empty through the base rule.
    if (standard.At(x, y, layer, false) == -1 && qe::Random::Range(0, 10) <= 7) {
        rows[height - 1 - y][x] = TerrainLib().Get("deepWall").defaultTile;
        return;
    }
    BaseMapGenerator::CreateTile(standard, x, y, layer, rows, height, invisible);
}

}  // namespace Classes::MapGenerator
