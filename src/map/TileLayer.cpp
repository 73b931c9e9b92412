/*
 * Stores a layer's cells in blocks of 64 by 64, made when a tile first lands in them. SetCell and
 * SetOwnedCell both write through Slot, while owned_ keeps alive the tiles that belong to a single
 * cell.
 */
#include "map/TileLayer.h"

namespace Maps {

namespace {
constexpr int kMask = (1 << 6) - 1;
uint64_t BlockKey(int x, int y, int shift) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x >> shift)) << 32 | static_cast<uint32_t>(y >> shift);
}
}  // namespace

const Tile** RecordingTileLayer::Slot(int x, int y, bool make) {
    static_assert(kMask == (1 << kBlockShift) - 1);
    auto it = blocks_.find(BlockKey(x, y, kBlockShift));
    if (it == blocks_.end()) {
        if (!make) return nullptr;
        auto block = std::make_unique<Block>();
        block->fill(nullptr);
        it = blocks_.emplace(BlockKey(x, y, kBlockShift), std::move(block)).first;
    }
    // Cell (70, 3) lies in block (1, 0) at index 6 * 64 + 3 = 387.
    return &(*it->second)[static_cast<size_t>((x & kMask) << kBlockShift | (y & kMask))];
}

void RecordingTileLayer::SetCell(int x, int y, const Tile* tile) {
    if (!owned_.empty()) owned_.erase({x, y});
    // Emptying a cell must not create a block, so Slot may return null here.
    const Tile** slot = Slot(x, y, tile != nullptr);
    if (!slot) return;
    count_ += (tile != nullptr) - (*slot != nullptr);
    *slot = tile;
}

const Tile* RecordingTileLayer::GetCell(int x, int y) const {
    auto it = blocks_.find(BlockKey(x, y, kBlockShift));
    return it == blocks_.end() ? nullptr : (*it->second)[static_cast<size_t>((x & kMask) << kBlockShift | (y & kMask))];
}

void RecordingTileLayer::SetOwnedCell(int x, int y, std::unique_ptr<Tile> tile) {
    const Tile* raw = tile.get();
    // Must come before the store below: SetCell erases the cell's owned entry and would free the
    // new tile.
    SetCell(x, y, raw);
    if (raw) owned_[{x, y}] = std::move(tile);
}

}  // namespace Maps
