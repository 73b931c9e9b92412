/*
 * Stores tiles in a hash map of 16 by 16 chunks, so memory follows the areas in use and negative
 * cells work like positive ones. Each chunk counts its tiles and is dropped when the last one
 * goes, while the map keeps a total count and a bounding rectangle. Setting tiles grows that
 * rectangle at once; clearing one only marks it dirty, and the next bounds query rescans the
 * chunks. Drawing turns the view into a cell range, cuts it to those bounds and walks it chunk by
 * chunk.
 */
#include "engine/TileMap.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Redraw.h"

namespace qe {

namespace {
int FloorDiv(int a, int bits) { return a >> bits; }  // arithmetic shift floors for negatives
// Works for negatives because size is a power of two: cell -1 lies in chunk -1 at index 15, and
// cell 17 in chunk 1 at index 1.
int Mod(int a, int size) { return a & (size - 1); }
}  // namespace

void TileMap::SetTile(Vec2i cell, TilePtr tile) {
    int cx = FloorDiv(cell.x, ChunkBits), cy = FloorDiv(cell.y, ChunkBits);
    int64_t key = ChunkKey(cx, cy);
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        if (!tile) return;
        it = chunks_.emplace(key, Chunk{}).first;
    }
    Chunk& chunk = it->second;
    TilePtr& slot = chunk.cells[Mod(cell.y, ChunkSize) * ChunkSize + Mod(cell.x, ChunkSize)];
    // The counts compare the old slot with the new tile, so they must be settled before the slot
    // is overwritten; replacing one tile by another changes neither.
    if (slot && !tile) {
        --chunk.used;
        --count_;
    } else if (!slot && tile) {
        ++chunk.used;
        ++count_;
    }
    if (tile && !boundsDirty_) {
        // The first tile of an empty map starts the rectangle afresh, as the stored one may not
        // describe any set cell.
        if (count_ == 1 && !slot) {
            bounds_ = {cell.x, cell.y, 1, 1};
        } else {
            int x0 = std::min(bounds_.x, cell.x), y0 = std::min(bounds_.y, cell.y);
            int x1 = std::max(bounds_.x + bounds_.w, cell.x + 1), y1 = std::max(bounds_.y + bounds_.h, cell.y + 1);
            bounds_ = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    if (slot && !tile) boundsDirty_ = true;
    if (slot != tile) RequestRedraw();
    slot = std::move(tile);
    // Must stay last: erasing the chunk destroys the cells that slot and chunk refer to.
    if (chunk.used == 0) chunks_.erase(it);
}

TilePtr TileMap::GetTile(Vec2i cell) const {
    auto it = chunks_.find(ChunkKey(FloorDiv(cell.x, ChunkBits), FloorDiv(cell.y, ChunkBits)));
    if (it == chunks_.end()) return nullptr;
    return it->second.cells[Mod(cell.y, ChunkSize) * ChunkSize + Mod(cell.x, ChunkSize)];
}

RectI TileMap::UsedBounds() const {
    if (count_ == 0) return {};
    if (!boundsDirty_) return bounds_;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (auto& [key, chunk] : chunks_) {
        // Undoes ChunkKey: the high half is cx, and the low half goes through int32_t so that
        // 0xFFFFFFFF becomes -1 again.
        int cx = int(key >> 32), cy = int(int32_t(uint32_t(key)));
        for (int i = 0; i < ChunkSize * ChunkSize; ++i) {
            if (!chunk.cells[i]) continue;
            int x = cx * ChunkSize + i % ChunkSize, y = cy * ChunkSize + i / ChunkSize;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    // x1 and y1 are the last used cells, hence the + 1: columns 2 to 5 give a width of 4.
    bounds_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    boundsDirty_ = false;
    return bounds_;
}

Vec2i TileMap::WorldToCell(Vec2 world) const {
    Vec2 origin = Object().WorldPosition(), scale = Object().WorldScale();
    float w = cellSize.x * scale.x, h = cellSize.y * scale.y;
    if (w == 0 || h == 0) return {0, 0};
    // Floor, not a plain cast, which would round towards zero: with cells 1 wide, -0.5 belongs to
    // cell -1, not 0.
    return {int(std::floor((world.x - origin.x) / w)), int(std::floor((world.y - origin.y) / h))};
}

void TileMap::DrawWorld(const WorldView& view) {
    lastDrawn_ = 0;
    if (count_ == 0) return;
    Vec2 scale = Object().WorldScale();
    Vec2 cell{cellSize.x * scale.x, cellSize.y * scale.y};
    if (cell.x <= 0 || cell.y <= 0) return;
    // The cells touching the view, one more on each side for sprites larger than their cell.
    Vec2i lo = WorldToCell({view.view.x, view.view.y});
    Vec2i hi = WorldToCell({view.view.x + view.view.w, view.view.y + view.view.h});
    lo = {lo.x - 1, lo.y - 1};
    hi = {hi.x + 1, hi.y + 1};
    RectI used = UsedBounds();
    // If the view misses the used area, lo ends up beyond hi and the loops below do nothing.
    lo = {std::max(lo.x, used.x), std::max(lo.y, used.y)};
    hi = {std::min(hi.x, used.x + used.w - 1), std::min(hi.y, used.y + used.h - 1)};
    Vec2 origin = Object().WorldPosition();
    float ppu = view.camera.PixelsPerUnit();
    for (int y = lo.y; y <= hi.y; ++y) {
        int cy = FloorDiv(y, ChunkBits), row = Mod(y, ChunkSize) * ChunkSize;
        // One chunk lookup per run of cells that share a chunk, not one per cell.
        for (int x = lo.x; x <= hi.x;) {
            int cx = FloorDiv(x, ChunkBits);
            // With x from 14 to 40 the runs are 14..15, 16..31 and 32..40, three lookups per row.
            int runEnd = std::min(hi.x, cx * ChunkSize + ChunkSize - 1);
            auto it = chunks_.find(ChunkKey(cx, cy));
            if (it == chunks_.end()) {
                x = runEnd + 1;
                continue;
            }
            const Chunk& chunk = it->second;
            for (; x <= runEnd; ++x) {
                const TilePtr& tile = chunk.cells[row + Mod(x, ChunkSize)];
                if (!tile || !tile->sprite || !tile->sprite->texture) continue;
                const Sprite& s = *tile->sprite;
                // The sprite keeps its own size, centred on the cell (a 32 pixel sprite fills one field).
                Vec2 size{s.rect.w / s.pixelsPerUnit * scale.x, s.rect.h / s.pixelsPerUnit * scale.y};
                Vec2 centre{origin.x + (x + 0.5f) * cell.x, origin.y + (y + 0.5f) * cell.y};
                Vec2 bottomLeft{centre.x - size.x / 2, centre.y - size.y / 2};
                if (!RectF{bottomLeft.x, bottomLeft.y, size.x, size.y}.Overlaps(view.view)) continue;
                // World y grows upwards, so the top edge is the bottom plus the height.
                Vec2 topLeft = view.camera.WorldToScreen({bottomLeft.x, bottomLeft.y + size.y});
                view.backend.DrawTexture(s.texture, s.rect, {topLeft.x, topLeft.y, size.x * ppu, size.y * ppu},
                                         tile->color * color);
                ++lastDrawn_;
            }
        }
    }
}

}  // namespace qe
