#pragma once
// The map's tile maps on screen: one engine tile map per layer, under one scene object per level
// (children "Buildings" and "Units" hold what stands on the level), all under the map's object.
// Showing a level shows everything on it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Seam.h"
#include "engine/TileMap.h"
#include "map/TileLayer.h"

namespace qe {
class SpriteRenderer;
}

namespace Maps {

class AnimationObject;

class EngineTileLayer : public ITileLayer {
  public:
    EngineTileLayer(qe::SceneObject& object, qe::TileMap& map, bool halfSize);
    void SetCell(int x, int y, const Tile* tile) override;
    const Tile* GetCell(int x, int y) const override;
    void SetOwnedCell(int x, int y, std::unique_ptr<Tile> tile) override;
    void SetActive(bool active) override { object_->SetActive(active); }
    bool Active() const override { return object_->ActiveSelf(); }
    void SetSortingOrder(int order) override { map_->sortingOrder = order; }
    int SortingOrder() const override { return map_->sortingOrder; }
    void SetSortingLayer(const std::string& layer) override { map_->sortingLayer = layer; }
    void SetDepth(float z) override {}
    const std::string& Name() const override { return object_->Name(); }
    qe::TileMap& Map() { return *map_; }

    // The engine picture of a picture key ("!Folder/name" or "!Folder/sheet:sprite"); none when missing.
    static qe::SpritePtr LoadSprite(const std::string& key);

  private:
    qe::SceneObject* object_;
    qe::TileMap* map_;
    std::unordered_map<const Tile*, qe::TilePtr> shared_;  // one engine tile per shared map tile
    // The way back from a cell's engine tile to its map tile; owned cells have none.
    std::unordered_map<const qe::Tile*, const Tile*> mapTileOf_;
};

class EngineTileLayerFactory : public ITileLayerFactory {
  public:
    explicit EngineTileLayerFactory(qe::SceneObject& mapObject) : mapObject_(&mapObject) {}
    std::unique_ptr<ITileLayer> Make(int level, const std::string& name, bool halfSize) override;
    void SetLevelActive(int level, bool active) override;
    // The level's object, made on first use.
    qe::SceneObject& LevelObject(int level);
    // Draws the field animations on their levels' "Units" objects and advances them every frame,
    // until HideAnimations (the scene going) puts back the drawing there was before.
    void ShowAnimations();
    void HideAnimations();

  private:
    void Draw(AnimationObject& a);
    qe::SceneObject* mapObject_;
    std::vector<qe::SceneObject*> levels_;
    std::unordered_map<const AnimationObject*, qe::Handle<qe::SpriteRenderer>> animations_;  // the running ones
    std::optional<qe::ScopedSeam<void(AnimationObject&)>> animationsShown_;
};

}  // namespace Maps
