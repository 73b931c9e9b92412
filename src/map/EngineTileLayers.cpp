/*
 * Puts the map's layers and field animations on screen as engine objects. The factory makes one
 * scene object per level and hangs tile maps on it; a layer translates map tiles into engine
 * tiles, sharing one engine tile among the cells set to the same map tile. Animations arrive
 * through the OnChange seam, and Draw keeps a sprite renderer for each until it dies. Both ways of
 * drawing take their pictures from LoadSprite's cache.
 */
#include "map/EngineTileLayers.h"

#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "map/AnimationObject.h"

namespace Maps {

namespace {
qe::Color ToEngine(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

qe::SpritePtr EngineTileLayer::LoadSprite(const std::string& key) {
    static std::unordered_map<std::string, qe::SpritePtr> cache;
    static unsigned generation = qe::Sprites::Generation();
    // A new backend (a new app in the same process) made the old textures void.
    if (generation != qe::Sprites::Generation()) {
        cache.clear();
        generation = qe::Sprites::Generation();
    }
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string path = !key.empty() && key[0] == '!' ? key.substr(1) : key;
    qe::SpritePtr sprite;
    // The part before the first colon names the sheet and the rest the sprite in it; a key without
    // a colon is a picture of its own.
    if (size_t colon = path.find(':'); colon != std::string::npos) {
        if (auto sheet = qe::Sprites::LoadSheet(path.substr(0, colon))) sprite = sheet->Get(path.substr(colon + 1));
    } else if (!path.empty()) {
        sprite = qe::Sprites::Load(path);
    }
    if (!sprite && !path.empty()) qe::Log::Warning("icon " + key + " is missing");
    // A missing picture is cached as none too, so its warning comes once and not at each lookup.
    cache.emplace(key, sprite);
    return sprite;
}

EngineTileLayer::EngineTileLayer(qe::SceneObject& object, qe::TileMap& map, bool halfSize)
    : object_(&object), map_(&map) {
    map_->cellSize = halfSize ? qe::Vec2{0.5f, 0.5f} : qe::Vec2{1, 1};
}

void EngineTileLayer::SetCell(int x, int y, const Tile* tile) {
    if (!tile) {
        map_->ClearTile({x, y});
        return;
    }
    auto it = shared_.find(tile);
    if (it == shared_.end()) {
        auto t = std::make_shared<qe::Tile>();
        t->sprite = LoadSprite(tile->sprite);
        t->color = ToEngine(tile->color);
        // The engine tile's address can serve as a key because shared_ keeps that tile alive as
        // long as the layer.
        mapTileOf_.emplace(t.get(), tile);
        it = shared_.emplace(tile, std::move(t)).first;
    }
    map_->SetTile({x, y}, it->second);
}

const Tile* EngineTileLayer::GetCell(int x, int y) const {
    qe::TilePtr engine = map_->GetTile({x, y});
    if (!engine) return nullptr;
    auto it = mapTileOf_.find(engine.get());
    return it == mapTileOf_.end() ? nullptr : it->second;
}

// The map tile is freed when this returns, so its address must not enter shared_ or mapTileOf_;
// GetCell therefore gives null for such a cell.
void EngineTileLayer::SetOwnedCell(int x, int y, std::unique_ptr<Tile> tile) {
    auto t = std::make_shared<qe::Tile>();
    t->sprite = tile->sprite.empty() ? nullptr : LoadSprite(tile->sprite);
    t->color = ToEngine(tile->color);
    map_->SetTile({x, y}, t);
}

qe::SceneObject& EngineTileLayerFactory::LevelObject(int level) {
    // Lower levels are made on the way, so a level's number is also its index: asking for 2 first
    // makes 0, 1 and 2.
    while (static_cast<int>(levels_.size()) <= level) {
        qe::SceneObject& obj = mapObject_->AddChild("level " + std::to_string(levels_.size()));
        obj.AddChild("Buildings");
        obj.AddChild("Units");
        levels_.push_back(&obj);
    }
    return *levels_[level];
}

std::unique_ptr<ITileLayer> EngineTileLayerFactory::Make(int level, const std::string& name, bool halfSize) {
    qe::SceneObject& obj = LevelObject(level).AddChild(name);
    auto& map = obj.AddComponent<qe::TileMap>();
    return std::make_unique<EngineTileLayer>(obj, map, halfSize);
}

void EngineTileLayerFactory::SetLevelActive(int level, bool active) { LevelObject(level).SetActive(active); }

namespace {
// Advances the field animations once per frame while the map is on screen.
class AnimationTicker : public qe::Component {
  public:
    void Update() override { AnimationObject::Tick(); }
};
}  // namespace

void EngineTileLayerFactory::ShowAnimations() {
    // HideAnimations leaves the ticker in place, so a second showing must not add another, which
    // would advance the animations twice a frame.
    if (!mapObject_->GetComponent<AnimationTicker>()) mapObject_->AddComponent<AnimationTicker>();
    // Each animation reports when it is made, changes its picture and dies, so its picture follows
    // it without a look at the others.
    if (!animationsShown_)
        animationsShown_.emplace(AnimationObject::OnChange(), [this](AnimationObject& a) { Draw(a); });
}

void EngineTileLayerFactory::HideAnimations() { animationsShown_.reset(); }

void EngineTileLayerFactory::Draw(AnimationObject& a) {
    auto it = animations_.find(&a);
    if (it == animations_.end()) {
        if (a.destroyed) return;
        qe::SceneObject& obj = LevelObject(a.pos.level).FindPath("Units")->AddChild("Animation");
        obj.transform.position = {a.pos.x + 0.5f, a.pos.y + 0.5f};
        auto& r = obj.AddComponent<qe::SpriteRenderer>();
        r.sortingLayer = "Overlay";
        r.sortingOrder = 25;  // over the building and unit of its field, under the fog
        it = animations_.emplace(&a, qe::Handle<qe::SpriteRenderer>(&r)).first;
    }
    qe::SpriteRenderer* r = it->second.Get();
    if (a.destroyed) {
        if (r) r->Object().Destroy();
        // The entry has to go now: its key is an address, which a later animation may be given
        // again.
        animations_.erase(it);
        return;
    }
    if (!r) return;
    qe::SpritePtr sprite = a.shown.empty() ? nullptr : EngineTileLayer::LoadSprite(a.shown);
    if (r->sprite != sprite) {
        r->sprite = sprite;
        qe::RequestRedraw();
    }
}

}  // namespace Maps
