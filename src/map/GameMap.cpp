/*
 * Builds the map from its record and keeps the drawn tiles in step with the map data. CreateMap
 * reads the levels into GameMapData and finishes them, LoadMap starts from data already there, and
 * both end in CreateLayers, which makes one GameMapLevel per data level, fills its summer and
 * winter layers and lets the view show one level. Later changes go through GameMapLevel::SetTile,
 * which writes the data first, redraws from it and then resets the paths of both seasons. Tile
 * objects come from a cache in GameMapTools, so equal pictures can share one tile.
 */
#include "map/GameMap.h"

#include <algorithm>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/improvements/Improvement.h"
#include "library/maps/DataMap.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "map/MapOverlay.h"
#include "map/MapWorld.h"

namespace Maps {

using Libraries::Terrains::DataTerrain;
using Libraries::Terrains::TerrainLib;

namespace {
// The scene's loading screen once the system library knows it, so the map build's lines are seen.
UI::LoadingScreen& Load() { return Libraries::LSys::LoadScreen(); }
}  // namespace

// ---- GameMapLevel ----

void GameMapLevel::Init(int lvl) {
    level = lvl;
    mapData = MapContext::Data();
    dataLevel = &mapData->Level(lvl);
    // One path finder per season, since PathFinding() picks by the level's season; a change of
    // season then needs no reset.
    _pathFinding = std::make_unique<MapPathFinding>(lvl);
    _winterPathFinding = std::make_unique<MapPathFinding>(lvl);
}

std::unique_ptr<TileMapConfig16> GameMapLevel::CreateNewLayer(const std::string& layerName, int order) {
    auto layer = _map->Factory().Make(level, layerName, true);
    layer->SetSortingOrder(order);
    return std::make_unique<TileMapConfig16>(std::move(layer));
}

std::unique_ptr<TileMapConfig32> GameMapLevel::CreateNewLayer32(const std::string& layerName, int order) {
    auto layer = _map->Factory().Make(level, layerName, false);
    layer->SetSortingOrder(order);
    return std::make_unique<TileMapConfig32>(std::move(layer));
}

// The data layers take the orders 0 to n - 1 and the improvements n: with three layers that is 0,
// 1, 2 and 3, and the border comes at 8.
qe::Task GameMapLevel::AddLayers() {
    int n = dataLevel->LayerCount();
    for (int i = 0; i < n; ++i) co_await AddLayer(i);
    improvement = CreateNewLayer32("Improvement", n);
    // Drawn over the buildings (18) and units (20) of the game scene, so an owner's flag shows whole on a
    // town hall; under the fog (30).
    overlay = CreateNewLayer("overlay", 22);
    overlay->Layer().SetSortingLayer("Overlay");
    co_await AddBorder();
}

// Builds the summer and winter tile maps of one data layer side by side. They can share a sorting
// order because ShowWinter activates one set and hides the other. The pair joins the lists only
// when filled; until then UpdateTile passes over this layer number.
qe::Task GameMapLevel::AddLayer(int layer) {
    const std::string done = std::to_string(layers.size());
    auto summer = CreateNewLayer(std::to_string(layer) + " " + done, layer);
    auto winter = CreateNewLayer("W" + std::to_string(layer) + " " + done, layer);
    auto& lib = TerrainLib();
    const int width = mapData->width, height = mapData->height;
    // A step per column made a wide map wait a frame for every column of every layer; a block of
    // columns per step keeps about sixteen progress lines a layer whatever the width.
    const int block = std::max(1, width / 16);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            int v = dataLevel->At(x, y, layer, false);
            // -1 marks an empty field. A number in 0..69 that no terrain claims is skipped below,
            // while one outside that range throws and ends up in the catch.
            if (v == -1) continue;
            try {
                const DataTerrain* t = lib[v];
                if (!t) continue;
                summer->SetTile(*dataLevel, CellPos{x, y, layer}, t, false, Color::White());
                int w = dataLevel->At(x, y, layer, true);
                winter->SetTile(*dataLevel, CellPos{x, y, layer}, w == -1 ? nullptr : lib[w], true, Color::White());
            } catch (const std::exception& e) {
                // The break leaves the rest of this column undrawn and goes on with the next one.
                // The count tells how many terrains claim the number.
                int count = 0;
                for (DataTerrain* t : lib.Values()) count += t->defaultTile == v;
                qe::Log::Error(std::to_string(v) + " " + std::to_string(count));
                qe::Log::Error(std::to_string(x) + "/" + std::to_string(dataLevel->Width()) + "/" +
                               std::to_string(width) + "," + std::to_string(y) + "/" +
                               std::to_string(dataLevel->Height()) + "/" + std::to_string(height));
                qe::Log::Error("Field type " + std::to_string(v) + " does not exist: " + e.what());
                break;
            }
        }
        // At width 100 a block is 6 columns, so progress shows after 16 full blocks and once more
        // at x = 99; below 16 columns the minimum of 1 keeps this remainder from dividing by zero.
        if ((x + 1) % block == 0 || x == width - 1)
            co_await Load().ShowSubMessage("Loading " + std::to_string(layer) + " " + std::to_string(x) + "/" +
                                           std::to_string(width) + "/" + done);
    }
    winter->Layer().SetActive(false);
    layers.push_back(std::move(summer));
    layersWinter.push_back(std::move(winter));
}

qe::Task GameMapLevel::AddBorder() {
    co_await Load().ShowSubMessage("Add border");
    const int n = dataLevel->LayerCount();
    border = CreateNewLayer("Border", n + 5);
    border->Layer().SetDepth(-1);
    const Tile* tile = &_map->prototypeBorder;
    const int width = mapData->width, height = mapData->height;
    // The border runs one field outside the map, corners included: a map of 3 by 2 gets two rows
    // of 5 here and two columns of 2 in the second loop.
    for (int x = -1; x <= width; ++x) {
        border->SetTile(x, -1, tile);
        border->SetTile(x, height, tile);
    }
    co_await Load().ShowSubMessage("Add vertical border");
    for (int y = 0; y < height; ++y) {
        border->SetTile(-1, y, tile);
        border->SetTile(width, y, tile);
    }
}

void GameMapLevel::SetTile(CellPos pos, const DataTerrain* terrain) {
    if (terrain) {
        dataLevel->Set(pos.x, pos.y, pos.z, terrain->defaultTile, false);
        // A terrain without a winter form keeps its own number in winter.
        int w = terrain->winter.empty() ? terrain->defaultTile : TerrainLib().Get(terrain->winter).defaultTile;
        dataLevel->Set(pos.x, pos.y, pos.z, w, true);
    } else {
        dataLevel->Set(pos.x, pos.y, pos.z, -1, false);
        dataLevel->Set(pos.x, pos.y, pos.z, -1, true);
    }
    // The eight neighbours are drawn again with the field, on this layer alone. UpdateTile reads
    // the numbers back from the data, so they must be stored before this.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) UpdateTile(CellPos{pos.x + dx, pos.y + dy, pos.z});
    ResetPathFinding();
}

void GameMapLevel::UpdateTile(CellPos pos) {
    // SetTile asks for neighbours beyond the map too: a change at 0/0 asks for -1/-1, which ends
    // here.
    if (!MapContext::Valid(pos.x, pos.y)) return;
    if (pos.z < 0 || pos.z >= static_cast<int>(layers.size())) return;
    auto& lib = TerrainLib();
    int v = dataLevel->At(pos, false);
    layers[pos.z]->SetTile(*dataLevel, pos, v == -1 ? nullptr : lib[v], false, Color::White());
    int w = dataLevel->At(pos, true);
    layersWinter[pos.z]->SetTile(*dataLevel, pos, w == -1 ? nullptr : lib[w], true, Color::White());
}

void GameMapLevel::ResetPathFinding() {
    _pathFinding->ResetAll();
    _winterPathFinding->ResetAll();
}

MapPathFinding& GameMapLevel::PathFinding() { return dataLevel->isWinter ? *_winterPathFinding : *_pathFinding; }

void GameMapLevel::ShowWinter(bool winter) {
    for (auto& l : layersWinter) l->Layer().SetActive(winter);
    for (auto& l : layers) l->Layer().SetActive(!winter);
    dataLevel->isWinter = winter;
}

void GameMapLevel::NextRound() {
    bool w = MapContext::World().IsWinter();
    if (dataLevel->isWinter != w) ShowWinter(w);
}

void GameMapLevel::DrawImprovement(int x, int y, const std::string& sprite) {
    if (improvement) improvement->SetTile(x, y, sprite);
}

// ---- GameMapView ----

void GameMapView::Init() {
    GameMapData* data = MapContext::Data();
    _activeLevel = data ? data->standard : 0;
    for (size_t i = 0; i < _map->levels.size(); ++i) {
        bool on = static_cast<int>(i) == _activeLevel;
        _map->levels[i]->active = on;
        _map->Factory().SetLevelActive(static_cast<int>(i), on);
    }
}

bool GameMapView::Check(int level) {
    if (level >= 0 && level < static_cast<int>(_map->levels.size())) return true;
    MapContext::World().ShowPanelMessageError("This level does not exist.");
    return false;
}

void GameMapView::View(int level) {
    if (!Check(level) || level == _activeLevel) return;
    _map->levels[_activeLevel]->active = false;
    _map->Factory().SetLevelActive(_activeLevel, false);
    _activeLevel = level;
    _map->levels[level]->active = true;
    _map->Factory().SetLevelActive(level, true);
    // The chosen overlay follows the player to the level now shown.
    if (!_map->shownOverlay.empty()) MapOverlay::ShowOverlay(_map->shownOverlay);
}

// ---- GameMap ----

GameMap::GameMap(ITileLayerFactory* factory) : _factory(factory) {
    if (!_factory) {
        _ownFactory = std::make_unique<RecordingTileLayerFactory>();
        _factory = _ownFactory.get();
    }
    MapContext::SetMap(this);
    // The hook captures this map, so the destructor has to take it out again. It works out which
    // number stays on the field, with -1 for none, and redraws through SetTile; a data level
    // without a drawn level is left alone.
    GameMapDataLevel::RemoveTile().Exchange([this](GameMapDataLevel& data, int x, int y, int layer) {
        int lvl = data.level;
        if (lvl < 0 || lvl >= static_cast<int>(levels.size())) return;
        int left = data.TileLeftAfter(x, y, layer);
        Level(lvl).SetTile(CellPos{x, y, layer}, left == -1 ? nullptr : &GameMapDataLevel::TerrainOfTile(left));
    });
}

GameMap::~GameMap() {
    // If a newer map has registered itself, both the context and the hook belong to it by now and
    // must stay.
    if (MapContext::Map() == this) {
        MapContext::SetMap(nullptr);
        GameMapDataLevel::RemoveTile().Exchange(GameMapDataLevel::ClearTile);
    }
}

// Reads the sections first, then finishes the levels, then draws them. Errors raised here name the
// map and stop the build; a missing map id only shows a message and returns.
qe::Task GameMap::CreateMap() {
    GameMapData* data = MapContext::Data();
    if (!data || data->id.empty()) {
        co_await Load().ShowSubMessage("Map is missing for creation. Please restart Quellmark");
        co_return;
    }
    co_await Load().ShowSubMessage("Create Map data");
    const auto& record = Libraries::Maps::MapLib()[data->id];
    qe::IniFile ini = record.Config();
    // Keys before the first level belong to no level: a lost "[name]" line would merge two levels.
    if (!ini.global.pairs.empty())
        throw Tools::FormatError("Map " + record.id + ": the map file's line " +
                                 std::to_string(ini.global.lines.front()) + " (" + ini.global.pairs.front().first +
                                 ") stands before the first level");
    data->width = record.width;
    data->height = record.height;
    data->levels.clear();
    data->standard = 0;
    for (const qe::IniSection& section : ini.sections) {
        int index = static_cast<int>(data->levels.size());
        data->levels.emplace_back();
        data->levels.back().Init(index, section.name);
        const std::string levelName = data->levels.back().name;
        co_await Load().ShowSubMessage("Reading " + levelName + " map data");
        // A generated level reads no layer files, and the continue also passes over its standard
        // and layer keys.
        if (const std::string* gen = section.Find("generate")) {
            data->levels[index].generate = *gen;
            continue;
        }
        if (section.Has("standard")) data->standard = index;
        const std::string* layerText = section.Find("layer");
        // A missing key and a text that is no number both give no count and are refused, as is a
        // negative one. Zero is accepted here; the level must then have terrain after FinishBuild,
        // or the check there throws.
        auto count = layerText ? Tools::ConvertHelper::ParseInt(*layerText) : std::nullopt;
        if (!count || *count < 0)
            throw Tools::FormatError("Map " + record.id + ": the level " + section.name + " has the layer value '" +
                                     (layerText ? *layerText : std::string()) + "', which is no count");
        const std::string format = section.Get("format");
        for (int i = 0; i < *count; ++i) {
            co_await Load().ShowSubMessage("Reading " + levelName + " map data " + std::to_string(i) + "/" +
                                           std::to_string(*count));
            auto rows = record.Layer(format, i);
            try {
                data->levels[index].AddLayer(rows);
            } catch (const std::exception& e) {
                throw Tools::InvalidDataError("Map " + record.id + ", layer file " + record.LayerName(format, i) +
                                              ": " + e.what());
            }
        }
    }
    for (auto& level : data->levels) {
        co_await Load().ShowSubMessage("Finishing layer " + level.name);
        try {
            level.FinishBuild();
        } catch (const std::exception& e) {
            throw Tools::InvalidDataError("Map " + record.id + ": the level " + level.name + ": " + e.what());
        }
        // A level with no layer is made by its generator; one it leaves empty can not be played.
        if (level.terrains.empty())
            throw Tools::InvalidDataError(
                "Map " + record.id + ": the level " + level.name + " has no terrain: it names no layer, and " +
                (level.generate.empty() ? "no generator" : "its generator " + level.generate) + " made none");
    }
    qe::Log::Info("Load Map " + record.Name() + " (" + std::to_string(data->levels.size()) + ":" +
                  std::to_string(data->width) + "/" + std::to_string(data->height) + ")");
    co_await CreateLayers();
}

// Builds only the drawn side; the map data must be in place before the call.
qe::Task GameMap::LoadMap() {
    co_await Load().ShowSubMessage("Loading Map data");
    co_await CreateLayers();
}

qe::Task GameMap::CreateLayers() {
    levels.clear();
    GameMapData* data = MapContext::Data();
    for (size_t i = 0; i < data->levels.size(); ++i) {
        GameMapLevel& lvl = CreateNewLevel(data->levels[i].name, static_cast<int>(i));
        // This must finish first: ShowWinter switches the layers made here, and DrawImprovement
        // does nothing before the improvement layer exists.
        co_await lvl.AddLayers();
        // A stored game shows its season and its improvements at once.
        if (lvl.dataLevel->isWinter) lvl.ShowWinter(true);
        if (auto* improvements = Libraries::Improvements::ImprovementLibIfAny())
            for (int x = 0; x < data->width; ++x)
                for (int y = 0; y < data->height; ++y)
                    if (lvl.dataLevel->improvement.At(x, y) != 0)
                        improvements->UpdateSprite(Tools::KVector(x, y, static_cast<int>(i)));
    }
    view.Init();
}

// The new level goes to the end of the list, so levels must be made in rising order for Level(n)
// to find number n. Each sits in its own unique_ptr, so the returned reference stays good while
// the list grows.
GameMapLevel& GameMap::CreateNewLevel(const std::string& name, int level) {
    levels.push_back(std::make_unique<GameMapLevel>(*this));
    GameMapLevel& lvl = *levels.back();
    lvl.Init(level);
    lvl.name = name;
    return lvl;
}

GameMapLevel& GameMap::Level(int level) {
    if (level < 0 || level >= static_cast<int>(levels.size()))
        throw Tools::IndexError("Level " + std::to_string(level) + " is out of range");
    return *levels[level];
}

const DataTerrain& GameMap::Terrain(const Tools::KVector& pos) const {
    return MapContext::Data()->Level(pos.level).Terrain(pos.x, pos.y, false);
}

MapPathFinding& GameMap::PathFinding(int level) { return Level(level).PathFinding(); }

void GameMap::NextRound() {
    for (auto& l : levels) l->NextRound();
}

void GameMap::ResetAllPathFinding() {
    for (auto& l : levels) l->ResetPathFinding();
}

// ---- tiles ----

Tile* GameMapTools::GetTile(const std::string& path, const std::string& bid) {
    // Find looks up whatever _key holds, so the key is built in this shared buffer first; the path
    // alone becomes the sprite.
    _key.assign(path).append(bid);
    return Find(path);
}

Tile* GameMapTools::GetTile(const std::string& path, Color color) {
    _key.assign(path);
    color.AppendTo(_key);
    return Find(path);
}

// Hands out the address of the slot for one of 32 picture parts, which TerrainTile fills at first
// use; other part numbers get null and go through the keyed cache. The last owner is remembered,
// so a run of fields with the same terrain skips the lookup in _parts.
Tile** GameMapTools::WhitePart(const void* owner, const std::string& icon, int part) {
    if (part < 0 || part >= 32) return nullptr;
    if (owner != _lastOwner || !_lastParts) {
        _lastParts = &_parts[owner];
        _lastOwner = owner;
    }
    if (_lastParts->icon != icon) {
        _lastParts->icon = icon;
        _lastParts->tiles.fill(nullptr);
    }
    return &_lastParts->tiles[static_cast<size_t>(part)];
}

Tile* GameMapTools::Find(const std::string& path) {
    auto it = _tileCache.find(_key);
    if (it != _tileCache.end()) return it->second.get();
    auto tile = std::make_unique<Tile>();
    tile->sprite = path;
    // Taken before the move, which leaves tile empty. The cache owns the object on the heap, so
    // the pointer survives growth of the cache.
    Tile* raw = tile.get();
    _tileCache.emplace(_key, std::move(tile));
    return raw;
}

// Finds the tile for one part of a terrain. White takes the slot from WhitePart and, once that is
// filled, skips building the path and the key; other colours build both on each call.
const Tile* TerrainTile(const Libraries::Terrains::DataTerrain& terrain, int part, Color color) {
    auto& tools = GameMapTools::Current();
    Tile** kept = color == Color::White() ? tools.WhitePart(&terrain, terrain.Icon, part) : nullptr;
    if (kept && *kept) {
        (*kept)->color = color;
        return *kept;
    }
    static std::string path;  // one buffer for every call
    path.clear();
    terrain.AppendTilePath(part, path);
    Tile* tile = tools.GetTile(path, color);
    if (kept) *kept = tile;
    tile->color = color;
    return tile;
}

// Tiles belong to the current map's tools and go with them; without a map, one set for the whole
// process serves.
GameMapTools& GameMapTools::Current() {
    if (GameMap* map = MapContext::Map()) return map->tools;
    static GameMapTools own;
    return own;
}

MapPathFinding* PathCacheFor(int level) {
    GameMap* map = MapContext::Map();
    if (!map || level < 0 || level >= static_cast<int>(map->levels.size())) return nullptr;
    return &map->PathFinding(level);
}

}  // namespace Maps
