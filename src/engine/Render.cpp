/*
 * Draws a frame from sorted lists that are kept between frames. DrawScene asks Valid whether the
 * lists still hold, calls Gather if not, then draws the world entries through the main camera and
 * the screen entries after them. The lists hold raw component pointers, so Valid has to run before
 * any of them is used. Sorting layers are positions in one shared list of names.
 */
#include "engine/Render.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Guard.h"

namespace qe {

namespace {
uint64_t& LayersVersion();
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& backToFront) {
    // The kept lists were sorted by the old positions, so the new version makes the next frame
    // gather again.
    ++LayersVersion();
    LayerNames() = backToFront;
    if (LayerNames().empty()) LayerNames().push_back("Default");
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    // Appending leaves the existing positions alone, so the version needn't change. With layers
    // Ground and Units, an unknown Fx gets 2 and is drawn in front of both.
    names.push_back(name);
    return int(names.size() - 1);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

RectF WorldView::ToScreen(Vec2 bottomLeft, Vec2 size) const {
    // World y grows upwards, so the top edge is y plus the height: corner (2, 3) with size (4, 1)
    // passes (2, 4). At 32 pixels per unit the result is 128 by 32.
    Vec2 topLeft = camera.WorldToScreen({bottomLeft.x, bottomLeft.y + size.y});
    float ppu = camera.PixelsPerUnit();
    return {topLeft.x, topLeft.y, size.x * ppu, size.y * ppu};
}

void SpriteRenderer::DrawWorld(const WorldView& view) {
    if (!sprite || !sprite->texture) return;
    Vec2 scale = Object().WorldScale();
    // A negative scale mirrors the picture; the size must stay positive for the overlap test, and
    // the mirroring is passed on as a flip below.
    Vec2 size = sprite->WorldSize().Scaled({std::abs(scale.x), std::abs(scale.y)});
    Vec2 pos = Object().WorldPosition();
    // The pivot is a fraction of the size: position (10, 5), size (2, 3) and pivot (0.5, 0) give
    // the corner (9, 5).
    Vec2 bottomLeft{pos.x - sprite->pivot.x * size.x, pos.y - sprite->pivot.y * size.y};
    RectF world{bottomLeft.x, bottomLeft.y, size.x, size.y};
    if (!world.Overlaps(view.view)) return;
    // Two mirrorings cancel: flipX with a scale.x of -1 draws the picture unflipped.
    view.backend.DrawTexture(sprite->texture, sprite->rect, view.ToScreen(bottomLeft, size), color,
                             flipX != (scale.x < 0), flipY != (scale.y < 0));
}

namespace {
uint64_t& LayersVersion() {
    static uint64_t version = 0;
    return version;
}

// The renderers of the last frame in drawing order, kept while the tree, the layer names and every
// renderer's layer and order stay as they were.
struct DrawLists {
    struct World {
        WorldRenderer* renderer;
        std::string layer;
        int order;
    };
    struct Screen {
        ScreenDrawer* drawer;
        int order;
    };
    uint64_t treeVersion = ~uint64_t(0), layersVersion = 0;
    std::vector<SceneObject*> roots;
    std::vector<World> world;
    std::vector<Screen> screen;

    bool Valid(const std::vector<SceneObject*>& r) const {
        // Tested before the loops, since they follow the stored pointers and only an unchanged
        // tree vouches for those.
        if (treeVersion != SceneObject::TreeVersion() || layersVersion != LayersVersion() || roots != r) return false;
        for (const World& w : world)
            if (w.renderer->sortingOrder != w.order || w.renderer->sortingLayer != w.layer) return false;
        for (const Screen& d : screen)
            if (d.drawer->drawOrder != d.order) return false;
        return true;
    }

    void Gather(const std::vector<SceneObject*>& r) {
        world.clear();
        screen.clear();
        for (SceneObject* root : r)
            root->Visit(false, [&](SceneObject& o) {
                for (Component* c : o.Components()) {
                    if (!c->Enabled()) continue;
                    // Two separate tests, so a component that is both kinds goes into both lists.
                    if (auto* w = dynamic_cast<WorldRenderer*>(c))
                        world.push_back({w, w->sortingLayer, w->sortingOrder});
                    if (auto* d = dynamic_cast<ScreenDrawer*>(c)) screen.push_back({d, d->drawOrder});
                }
                return true;
            });
        std::vector<std::pair<int, size_t>> keys;
        keys.reserve(world.size());
        for (size_t i = 0; i < world.size(); ++i) keys.emplace_back(SortingLayers::IndexOf(world[i].layer), i);
        // Stable, so equal layer and order keep the scene order. Units/0 A, Default/5 B, Units/0 C
        // come out as B, A, C when Default lies behind Units.
        std::stable_sort(keys.begin(), keys.end(), [&](auto& a, auto& b) {
            return a.first != b.first ? a.first < b.first : world[a.second].order < world[b.second].order;
        });
        std::vector<World> sorted;
        sorted.reserve(world.size());
        for (auto& k : keys) sorted.push_back(std::move(world[k.second]));
        world = std::move(sorted);
        std::stable_sort(screen.begin(), screen.end(), [](auto& a, auto& b) { return a.order < b.order; });
        roots = r;
        treeVersion = SceneObject::TreeVersion();
        layersVersion = LayersVersion();
    }
};
}  // namespace

void DrawScene(Backend& backend, const std::vector<SceneObject*>& roots) {
    static DrawLists lists;
    if (!lists.Valid(roots)) lists.Gather(roots);
    // Without a main camera the world is skipped, but the screen drawers below still run.
    if (Camera* camera = App::Get().MainCamera()) {
        WorldView view{backend, *camera, camera->ViewRect()};
        for (auto& entry : lists.world) {
            WorldRenderer* w = entry.renderer;
            Guarded("Draw", [&] { w->DrawWorld(view); });
        }
    }
    for (auto& entry : lists.screen) {
        ScreenDrawer* s = entry.drawer;
        Guarded("Draw", [&] { s->DrawScreen(backend); });
    }
}

}  // namespace qe
