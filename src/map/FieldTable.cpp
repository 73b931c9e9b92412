/*
 * Stores a number per field in a dense grid or, outside it, in a hash map, and counts the fields
 * holding a value. Size looks at that count: a new width or height would move existing cells, so
 * it is taken only at zero.
 */
#include "map/FieldTable.h"

#include <algorithm>

#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace Maps {

void FieldTable::Size(int width, int height, int levels) {
    levels = std::max(levels, 0);
    if (used_ == 0 && (width != w_ || height != h_)) {
        w_ = std::max(width, 0), h_ = std::max(height, 0);
        levels_.clear();
        outside_.clear();
    }
    if (levels > static_cast<int>(levels_.size())) levels_.resize(static_cast<size_t>(levels));
}

void FieldTable::SizeToMap() {
    GameMapData* map = MapContext::Data();
    Size(MapContext::Width(), MapContext::Height(), map ? static_cast<int>(map->levels.size()) : 0);
}

void FieldTable::Set(const Tools::KVector& p, int32_t v) {
    if (InGrid(p)) {
        auto& cells = levels_[static_cast<size_t>(p.level)];
        if (cells.empty()) {
            if (v == None) return;
            cells.assign(Cells(), None);
        }
        int32_t& cell = cells[Index(p)];
        // Replacing 5 by 7 leaves the count alone; only a change from or to None moves it.
        if (cell == None && v != None) ++used_;
        if (cell != None && v == None) --used_;
        cell = v;
        return;
    }
    if (v == None) {
        used_ -= outside_.erase(p);
        return;
    }
    used_ += outside_.insert_or_assign(p, v).second;
}

void FieldTable::Clear() {
    levels_.clear();
    outside_.clear();
    w_ = h_ = 0;
    used_ = 0;
}

}  // namespace Maps
