#pragma once
// A tile map: integer cells each holding a shared tile (a sprite and a colour). One map per layer,
// sorted like any world renderer. Cell (x, y) covers the world square from the object's position
// plus (x, y) * cellSize; y grows upwards. Only the cells inside the camera view are drawn.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Render.h"

namespace qe {

struct Tile {
    SpritePtr sprite;
    Color color = Color::White();
};
using TilePtr = std::shared_ptr<const Tile>;

class TileMap : public WorldRenderer {
  public:
    Vec2 cellSize{1, 1};
    Color color = Color::White();  // multiplies every tile's colour

    void SetTile(Vec2i cell, TilePtr tile);  // nullptr clears
    void ClearTile(Vec2i cell) { SetTile(cell, nullptr); }
    TilePtr GetTile(Vec2i cell) const;
    bool HasTile(Vec2i cell) const { return GetTile(cell) != nullptr; }
    size_t TileCount() const { return count_; }
    // Bounds of the set cells (min corner, size), {0,0,0,0} when empty.
    RectI UsedBounds() const;

    Vec2i WorldToCell(Vec2 world) const;

    void DrawWorld(const WorldView& view) override;
    // Cells drawn in the last DrawWorld.
    int LastDrawnCells() const { return lastDrawn_; }

  private:
    static constexpr int ChunkBits = 4, ChunkSize = 1 << ChunkBits;
    struct Chunk {
        TilePtr cells[ChunkSize * ChunkSize];
        int used = 0;
    };
    static int64_t ChunkKey(int cx, int cy) { return (int64_t(cx) << 32) ^ uint32_t(cy); }
    std::unordered_map<int64_t, Chunk> chunks_;
    size_t count_ = 0;
    int lastDrawn_ = 0;
    mutable RectI bounds_;
    mutable bool boundsDirty_ = false;  // a clear may have shrunk the bounds
};

}  // namespace qe
