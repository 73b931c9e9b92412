#pragma once
// World drawing: renderers sorted by sorting layer and order, seen through the main camera, then
// screen drawers (the UI canvases) in scene order. Includes the sprite, camera and tile map headers.
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace qe {

// The named sorting layers, back to front. "Default" is first unless defined otherwise; an unknown
// name is appended at its first use.
class SortingLayers {
  public:
    static void Define(const std::vector<std::string>& backToFront);
    static int IndexOf(const std::string& name);
    static const std::vector<std::string>& Names();
};

struct WorldView {
    Backend& backend;
    const Camera& camera;
    RectF view;  // world rectangle in view (bottom left, y up)
    // Screen rectangle of a world rectangle given by its bottom left corner and size.
    RectF ToScreen(Vec2 worldBottomLeft, Vec2 worldSize) const;
};

// A component drawn in the world; lower layer first, then lower order, then scene order.
class WorldRenderer : public Component {
  public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    virtual void DrawWorld(const WorldView& view) = 0;
};

// A component drawn on the screen after the world (UI canvases, overlays); lower drawOrder first,
// then scene order.
class ScreenDrawer : public Component {
  public:
    int drawOrder = 0;
    virtual void DrawScreen(Backend& backend) = 0;
};

class SpriteRenderer : public WorldRenderer {
  public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    void DrawWorld(const WorldView& view) override;
};

// Draws one frame of the whole scene: world through the main camera, then screen drawers.
// The app calls this between BeginFrame and EndFrame.
void DrawScene(Backend& backend, const std::vector<SceneObject*>& roots);

}  // namespace qe

#include "engine/TileMap.h"
