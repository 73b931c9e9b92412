#pragma once
// The map on screen: one GameMapLevel per map level with its tile maps (summer and winter terrain
// layers, improvements, overlay, border; the world adds fog) and its summer and winter path caches.
// Tile maps come from a factory: the engine's on screen, recording ones headless.
#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "library/KVector.h"
#include "map/TileMapConfig.h"
#include "map/Tiles.h"
#include "map/pathfinding/MapPathFinding.h"

namespace Libraries::Terrains {
class DataTerrain;
}

namespace Maps {

class GameMap;
class GameMapData;
class GameMapDataLevel;

class GameMapLevel {
  public:
    int level = 0;
    std::vector<std::unique_ptr<TileMapConfig16>> layers;
    std::unique_ptr<TileMapConfig16> border;
    std::unique_ptr<TileMapConfig16> overlay;
    std::vector<std::unique_ptr<TileMapConfig16>> layersWinter;
    GameMapDataLevel* dataLevel = nullptr;
    GameMapData* mapData = nullptr;
    std::unique_ptr<TileMapConfig32> improvement;
    std::string name;
    bool active = true;  // only the shown level is active

    explicit GameMapLevel(GameMap& map) : _map(&map) {}
    void Init(int level);
    std::unique_ptr<TileMapConfig16> CreateNewLayer(const std::string& name, int order);
    std::unique_ptr<TileMapConfig32> CreateNewLayer32(const std::string& name, int order);
    qe::Task AddLayers();
    qe::Task AddLayer(int layer);
    qe::Task AddBorder();

    // Changes one layer of one field (pos.z = layer); none empties it. Redraws the 3x3 block.
    void SetTile(CellPos pos, const Libraries::Terrains::DataTerrain* terrain);
    void UpdateTile(CellPos pos);
    void ResetPathFinding();
    MapPathFinding& PathFinding();
    // The winter switch of the round update.
    void NextRound();
    // Shows the winter or the summer tile maps and sets the level's season flag.
    void ShowWinter(bool winter);
    // Draws the improvement picture of a field (empty: a tile without picture).
    void DrawImprovement(int x, int y, const std::string& sprite);

  private:
    GameMap* _map;
    std::unique_ptr<MapPathFinding> _pathFinding;
    std::unique_ptr<MapPathFinding> _winterPathFinding;
};

class GameMapView {
  public:
    explicit GameMapView(GameMap& map) : _map(&map) {}
    void Init();
    bool Check(int level);
    void View(int level);
    int ActiveLevel() const { return _activeLevel; }

  private:
    GameMap* _map;
    int _activeLevel = 0;
};

class GameMap {
  public:
    Tile prototypeBorder{"!Map/border", Color::White()};
    Tile prototypeFog{"!Map/fog", Color::White()};
    std::vector<Tile> prototypeSelected{
        {"!Map/selected_0", {}}, {"!Map/selected_1", {}}, {"!Map/selected_2", {}}, {"!Map/selected_3", {}}};
    GameMapView view{*this};
    GameMapTools tools;
    std::vector<std::unique_ptr<GameMapLevel>> levels;

    // factory: where tile maps come from (kept by the caller); none gives recording tile maps.
    explicit GameMap(ITileLayerFactory* factory = nullptr);
    ~GameMap();
    GameMap(const GameMap&) = delete;
    GameMap& operator=(const GameMap&) = delete;

    // Builds the map data of a new game from its map record (GameMapData.id), then the levels.
    qe::Task CreateMap();
    // Builds the levels of a loaded game from its stored map data.
    qe::Task LoadMap();
    qe::Task CreateLayers();
    GameMapLevel& CreateNewLevel(const std::string& name, int level);

    GameMapLevel& Level(int level);
    GameMapLevel& operator[](int level) { return Level(level); }
    const Libraries::Terrains::DataTerrain& Terrain(const Tools::KVector& pos) const;
    MapPathFinding& PathFinding(int level);
    void NextRound();
    // Every path cache of every level: anything that feeds "moveCost" changed.
    void ResetAllPathFinding();

    // The overlay shown on the map and for whom, so a change of level can draw it again.
    std::string shownOverlay;
    ITileLayerFactory& Factory() { return *_factory; }

  private:
    ITileLayerFactory* _factory;
    std::unique_ptr<ITileLayerFactory> _ownFactory;
};

}  // namespace Maps
