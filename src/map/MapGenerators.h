#pragma once
// Generators derive a level without layer files from the standard level, field by field:
// each standard terrain becomes the terrain a map-generation record maps it to.
#include <string>
#include <vector>

namespace Libraries::MapGenerations {
class MapGeneration;
}
namespace Libraries::Terrains {
class DataTerrain;
}

namespace Maps {
class GameMapDataLevel;
}

namespace Classes::MapGenerator {

using Maps::GameMapDataLevel;

class BaseMapGenerator {
  public:
    virtual ~BaseMapGenerator() = default;
    // The record handed over just before a run; valid only during that run.
    const Libraries::MapGenerations::MapGeneration* mapGeneration = nullptr;

    void Generate(GameMapDataLevel& level);
    // Writes rows[height - 1 - y][x] for one cell of layer `layer`.
    virtual void CreateTile(const GameMapDataLevel& standard, int x, int y, int layer,
                            std::vector<std::vector<int>>& rows, int height,
                            const Libraries::Terrains::DataTerrain& invisible);
    virtual std::string ID() const { return "mountain"; }
};

class UndergroundMapGenerator : public BaseMapGenerator {
  public:
    void CreateTile(const GameMapDataLevel& standard, int x, int y, int layer, std::vector<std::vector<int>>& rows,
                    int height, const Libraries::Terrains::DataTerrain& invisible) override;
    std::string ID() const override { return "underground"; }
};

}  // namespace Classes::MapGenerator

namespace Maps {
// The map-generation record of the system library with that id (its missing-id error otherwise).
const Libraries::MapGenerations::MapGeneration& LSysMapGeneration(const std::string& id);
}  // namespace Maps
