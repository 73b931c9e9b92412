#pragma once
// A small number per field of the map, for lookups the game asks field by field (the unit or
// building standing there, the first keeper of an overlay). Dense per level in small square blocks
// (4 bytes a field), so nearby fields share cache lines instead of chasing hash nodes; a field
// outside the grid its owner sized (a stray record, a level added later) falls back to a hash map.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "library/KVector.h"

namespace Maps {

class FieldTable {
  public:
    static constexpr int32_t None = -1;

    int32_t Get(const Tools::KVector& p) const {
        if (InGrid(p)) {
            const auto& cells = levels_[static_cast<size_t>(p.level)];
            return cells.empty() ? None : cells[Index(p)];
        }
        if (outside_.empty()) return None;
        auto it = outside_.find(p);
        return it == outside_.end() ? None : it->second;
    }
    // None empties the field.
    void Set(const Tools::KVector& p, int32_t v);
    // The grid's size: taken while the table is empty; later only more levels are taken, so the
    // fields already set keep their cells.
    void Size(int width, int height, int levels);
    // The same from the running map.
    void SizeToMap();
    bool InGrid(const Tools::KVector& p) const {
        return p.level >= 0 && p.level < static_cast<int>(levels_.size()) && p.x >= 0 && p.y >= 0 && p.x < w_ &&
               p.y < h_;
    }
    void Clear();

  private:
    // Cells lie in blocks of 16x16 fields, and the blocks in tiles of 8x8 blocks in Z order, so the
    // fields around one field share a few cache lines, and nearby blocks a few pages, whichever way
    // the fields are walked; a larger map adds tiles, not longer rows of blocks.
    static constexpr int kBlockBits = 4;
    static constexpr int kTileBits = kBlockBits + 3;
    static size_t Tiles(int n) { return static_cast<size_t>((n + (1 << kTileBits) - 1) >> kTileBits); }
    size_t Cells() const { return (Tiles(w_) * Tiles(h_)) << (2 * kTileBits); }
    // Bits 0-2 of v to bits 0, 2 and 4.
    static size_t Spread(unsigned v) { return (v & 1) | (v & 2) << 1 | (v & 4) << 2; }
    size_t Index(const Tools::KVector& p) const {
        const auto x = static_cast<unsigned>(p.x), y = static_cast<unsigned>(p.y);
        const size_t tile = (x >> kTileBits) * Tiles(h_) + (y >> kTileBits);
        const size_t block = Spread((x >> kBlockBits) & 7) << 1 | Spread((y >> kBlockBits) & 7);
        return (tile << (2 * kTileBits)) | (block << (2 * kBlockBits)) | ((x & 15) << kBlockBits) | (y & 15);
    }

    int w_ = 0, h_ = 0;
    size_t used_ = 0;                           // fields holding a value, so an emptied table can take a new size
    std::vector<std::vector<int32_t>> levels_;  // a level's cells are made at its first value
    std::unordered_map<Tools::KVector, int32_t> outside_;
};

// The number of a new item of a list whose freed numbers are given out again, so the numbers a
// FieldTable holds stay small; the item is made empty at the end or left as it was freed.
template <class T> int32_t TakeSlot(std::vector<T>& items, std::vector<int32_t>& freed) {
    if (freed.empty()) {
        items.emplace_back();
        return static_cast<int32_t>(items.size()) - 1;
    }
    int32_t s = freed.back();
    freed.pop_back();
    return s;
}

}  // namespace Maps
