#include "map/TileLayer.h"

namespace Maps {

void RecordingTileLayer::SetCell(int x, int y, const Tile* tile) {
    owned_.erase({x, y});
    if (tile) cells_[{x, y}] = tile;
    else cells_.erase({x, y});
}

const Tile* RecordingTileLayer::GetCell(int x, int y) const {
    auto it = cells_.find({x, y});
    return it == cells_.end() ? nullptr : it->second;
}

void RecordingTileLayer::SetOwnedCell(int x, int y, std::unique_ptr<Tile> tile) {
    const Tile* raw = tile.get();
    cells_[{x, y}] = raw;
    owned_[{x, y}] = std::move(tile);
}

}  // namespace Maps
