#include "engine/Render.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Guard.h"

namespace qe {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& backToFront) {
    LayerNames() = backToFront;
    if (LayerNames().empty()) LayerNames().push_back("Default");
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    names.push_back(name);
    return int(names.size() - 1);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

RectF WorldView::ToScreen(Vec2 bottomLeft, Vec2 size) const {
    Vec2 topLeft = camera.WorldToScreen({bottomLeft.x, bottomLeft.y + size.y});
    float ppu = camera.PixelsPerUnit();
    return {topLeft.x, topLeft.y, size.x * ppu, size.y * ppu};
}

void SpriteRenderer::DrawWorld(const WorldView& view) {
    if (!sprite || !sprite->texture) return;
    Vec2 scale = Object().WorldScale();
    Vec2 size = sprite->WorldSize().Scaled({std::abs(scale.x), std::abs(scale.y)});
    Vec2 pos = Object().WorldPosition();
    Vec2 bottomLeft{pos.x - sprite->pivot.x * size.x, pos.y - sprite->pivot.y * size.y};
    RectF world{bottomLeft.x, bottomLeft.y, size.x, size.y};
    if (!world.Overlaps(view.view)) return;
    view.backend.DrawTexture(sprite->texture, sprite->rect, view.ToScreen(bottomLeft, size), color,
                             flipX != (scale.x < 0), flipY != (scale.y < 0));
}

void DrawScene(Backend& backend, const std::vector<SceneObject*>& roots) {
    std::vector<WorldRenderer*> world;
    std::vector<ScreenDrawer*> screen;
    for (SceneObject* root : roots)
        root->Visit(false, [&](SceneObject& o) {
            for (Component* c : o.Components()) {
                if (!c->Enabled()) continue;
                if (auto* w = dynamic_cast<WorldRenderer*>(c)) world.push_back(w);
                if (auto* s = dynamic_cast<ScreenDrawer*>(c)) screen.push_back(s);
            }
            return true;
        });
    if (Camera* camera = App::Get().MainCamera()) {
        std::vector<std::pair<int, WorldRenderer*>> sorted;
        sorted.reserve(world.size());
        for (WorldRenderer* w : world) sorted.emplace_back(SortingLayers::IndexOf(w->sortingLayer), w);
        std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->sortingOrder < b.second->sortingOrder;
        });
        WorldView view{backend, *camera, camera->ViewRect()};
        for (auto& entry : sorted) {
            WorldRenderer* w = entry.second;  // clang 14 cannot capture structured bindings
            Guarded("Draw", [&] { w->DrawWorld(view); });
        }
    }
    std::stable_sort(screen.begin(), screen.end(), [](auto* a, auto* b) { return a->drawOrder < b->drawOrder; });
    for (ScreenDrawer* s : screen) Guarded("Draw", [&] { s->DrawScreen(backend); });
}

}  // namespace qe
