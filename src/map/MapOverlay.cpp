/*
 * Stores overlay values sparsely and keeps an index over several keepers in step with them. Each
 * OverlayLevel holds cells only for a box inside the map, which grows when a value other than 0
 * lands outside it. MapOverlay::Set reports each real change to its watcher, and OverlayIndex then
 * updates that field's chain of keepers. Values set directly on an OverlayLevel bypass this, so a
 * loaded overlay is indexed by calling OverlayIndex::Watch.
 */
#include "map/MapOverlay.h"

#include <algorithm>

#include "library/Errors.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace Maps {

void OverlayLevel::Check(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        throw Tools::IndexError("Field " + std::to_string(x) + "," + std::to_string(y) + " is outside the grid " +
                                std::to_string(w_) + "x" + std::to_string(h_));
}

int OverlayLevel::Get(int x, int y) const {
    Check(x, y);
    int i = x - x0_, j = y - y0_;
    // On the map but outside the box means never set to anything but 0.
    if (i < 0 || j < 0 || i >= bw_ || j >= bh_) return 0;
    return cells_[static_cast<size_t>(i) * bh_ + j];
}

void OverlayLevel::Set(int x, int y, int val) {
    Check(x, y);
    int i = x - x0_, j = y - y0_;
    if (i < 0 || j < 0 || i >= bw_ || j >= bh_) {
        // Get already answers 0 out here, so clearing such a field needs no storage.
        if (val == 0) return;
        Grow(x, y);
        i = x - x0_;
        j = y - y0_;
    }
    cells_[static_cast<size_t>(i) * bh_ + j] = val;
}

// Takes in the field with some room around it, so an area built up field by field is not copied
// at every step.
void OverlayLevel::Grow(int x, int y) {
    constexpr int room = 4;
    int nx0, ny0, nx1, ny1;  // the new box, ends excluded
    // A first value at (10, 10) on a 100x100 map gives a box from 6 to 14 both ways. A later one
    // at (15, 10) moves only the right end, to 19, since just the side that was passed gets extra
    // room.
    if (bw_ == 0) {
        nx0 = x - room, ny0 = y - room, nx1 = x + room + 1, ny1 = y + room + 1;
    } else {
        nx0 = std::min(x0_, x < x0_ ? x - room : x0_);
        ny0 = std::min(y0_, y < y0_ ? y - room : y0_);
        nx1 = std::max(x0_ + bw_, x >= x0_ + bw_ ? x + room + 1 : 0);
        ny1 = std::max(y0_ + bh_, y >= y0_ + bh_ ? y + room + 1 : 0);
    }
    // The room may reach past the map's edge and is cut off there; the field itself passed Check,
    // so it stays inside.
    nx0 = std::max(nx0, 0), ny0 = std::max(ny0, 0), nx1 = std::min(nx1, w_), ny1 = std::min(ny1, h_);
    int nw = nx1 - nx0, nh = ny1 - ny0;
    std::vector<int> cells(static_cast<size_t>(nw) * nh, 0);
    // A taller box changes the distance between columns, so each old column is copied separately
    // to its shifted place.
    for (int i = 0; i < bw_; ++i)
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(i) * bh_, bh_,
                    cells.begin() + static_cast<std::ptrdiff_t>(x0_ + i - nx0) * nh + (y0_ - ny0));
    cells_ = std::move(cells);
    x0_ = nx0, y0_ = ny0, bw_ = nw, bh_ = nh;
}

namespace {
template <class Levels> auto& LevelOf(Levels& levels, const Tools::KVector& pos) {
    if (pos.level < 0 || pos.level >= static_cast<int>(levels.size()))
        throw Tools::IndexError("Level " + std::to_string(pos.level) + " has no overlay grid");
    return levels[static_cast<size_t>(pos.level)];
}
}  // namespace

void MapOverlay::Set(const std::string& id, const Tools::KVector& pos, int val) {
    auto* levels = data.Find(id);
    if (!levels) {
        GameMapData* map = MapContext::Data();
        // The first Set of an id creates a grid for every level of the running map. Without a map
        // there are none, and LevelOf throws.
        size_t count = map ? map->levels.size() : 0;
        levels =
            &data.Add(id, std::vector<OverlayLevel>(count, OverlayLevel(MapContext::Width(), MapContext::Height())));
    }
    auto& level = LevelOf(*levels, pos);
    int old = level.Get(pos.x, pos.y);
    level.Set(pos.x, pos.y, val);
    // Called after the value is stored, so a watcher reading the overlay sees the new one. Writing
    // an equal value stays silent.
    if (watcher_ && old != val) watcher_->Changed(*this, key_, id, pos, val);
}

int MapOverlay::Get(const std::string& id, const Tools::KVector& pos) const {
    const auto* levels = data.Find(id);
    if (!levels) return 0;
    return LevelOf(*levels, pos).Get(pos.x, pos.y);
}

void MapOverlay::Add(const std::string& id, const Tools::KVector& pos, int val) {
    Set(id, pos, std::max(0, Get(id, pos) + val));
}

void MapOverlay::Add(const std::string& id, const std::vector<Tools::KVector>& positions, int val) {
    for (const auto& p : positions) Add(id, p, val);
}

void MapOverlay::Claim(const std::string& id, const Tools::KVector& pos) { Set(id, pos, std::max(1, Get(id, pos))); }

int MapOverlay::Highest(const std::vector<MapOverlay*>& keepers, const std::string& id, const Tools::KVector& pos) {
    int best = -1, bestVal = 0;
    for (size_t i = 0; i < keepers.size(); ++i) {
        int v = keepers[i] ? keepers[i]->Get(id, pos) : 0;
        // Starting from 0 with a strict comparison skips keepers without a value and lets the
        // earlier one win a tie. Null keepers count as 0.
        if (v > bestVal) {
            bestVal = v;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Registers first, then replays every stored value as if it had just changed, so old and new
// values enter the index the same way.
void OverlayIndex::Watch(MapOverlay& overlay, int order) {
    overlay.Watch(this, order);
    for (auto& [id, levels] : overlay.data)
        for (size_t l = 0; l < levels.size(); ++l)
            levels[l].ForEachSet([&, id = &id](int x, int y, int v) {
                Changed(overlay, order, *id, Tools::KVector(x, y, static_cast<int>(l)), v);
            });
}

void OverlayIndex::Changed(const MapOverlay& overlay, int key, const std::string& id, const Tools::KVector& pos,
                           int value) {
    FieldTable* heads = Heads(id);
    if (!heads) {
        // An id that was never indexed has no entry to remove.
        if (value <= 0) return;
        heads = &ids_.emplace_back(id, FieldTable()).second;
    }
    // Sized by the keeper's grids, not the running map: a loaded game indexes before its map runs.
    if (value > 0 && !heads->InGrid(pos))
        if (const auto* levels = overlay.data.Find(id); levels && !levels->empty())
            heads->Size(levels->front().Width(), levels->front().Height(), static_cast<int>(levels->size()));
    // The keeper's entry on the field, or where it goes, after prev.
    int32_t prev = FieldTable::None, e = heads->Get(pos);
    // Stops at the first entry whose order is not below key. In a chain of orders 1 and 4, key 3
    // stops at 4 with prev at 1, so a new entry goes between them.
    while (e != FieldTable::None && entries_[static_cast<size_t>(e)].order < key) {
        prev = e;
        e = entries_[static_cast<size_t>(e)].next;
    }
    const bool listed = e != FieldTable::None && entries_[static_cast<size_t>(e)].order == key;
    // Points whatever precedes the position at another entry: the field's head when the position
    // is first, else the entry before it.
    auto link = [&](int32_t to) {
        if (prev == FieldTable::None)
            heads->Set(pos, to);
        else
            entries_[static_cast<size_t>(prev)].next = to;
    };
    if (listed && value > 0) {
        entries_[static_cast<size_t>(e)].value = value;
    } else if (listed) {
        // Taken out of the chain before its slot is offered for reuse; otherwise the field would
        // run into another field's entry.
        link(entries_[static_cast<size_t>(e)].next);
        free_.push_back(e);
    } else if (value > 0) {
        int32_t n = TakeSlot(entries_, free_);
        // The new entry points on to e, the next higher order or None, and is linked in
        // afterwards, which keeps the chain sorted. Highest relies on that order to settle ties.
        entries_[static_cast<size_t>(n)] = Entry{key, value, e};
        link(n);
    }
}

void to_json(nlohmann::json& j, const MapOverlay& o) { Tools::Saved::Write(j, o); }
void from_json(const nlohmann::json& j, MapOverlay& o) { Tools::Saved::Read(j, o); }

// The plain form is the full grid, column by column.
void to_json(nlohmann::json& j, const OverlayLevel& l) {
    std::vector<int> cells(static_cast<size_t>(l.Width()) * l.Height(), 0);
    // Only values other than 0 are visited; the zeros filled in above stand for all the rest.
    l.ForEachSet([&](int x, int y, int v) { cells[static_cast<size_t>(x) * l.Height() + y] = v; });
    j = {{"w", l.Width()}, {"h", l.Height()}, {"cells", cells}};
}

// The full grid, or only the values set as [x, y, value].
void from_json(const nlohmann::json& g, OverlayLevel& out) {
    int w = g.at("w").get<int>(), h = g.at("h").get<int>();
    // Checked before the sizes are multiplied or used for a grid, as they come straight from the
    // saved data.
    if (w < 0 || h < 0 || w > 100000 || h > 100000)
        throw Tools::FormatError("An overlay has the size " + std::to_string(w) + "x" + std::to_string(h));
    OverlayLevel level(w, h);
    if (auto cells = g.find("cells"); cells != g.end()) {
        if (cells->size() != static_cast<size_t>(w) * h) throw Tools::FormatError("A map grid has the wrong size");
        // Going through Set for the values other than 0 lets the box grow only around what is
        // used, so a mostly empty full grid becomes small again on reading.
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (int v = (*cells)[static_cast<size_t>(x) * h + y].get<int>()) level.Set(x, y, v);
    }
    // Applied after any "cells", so a value listed here wins. Set checks the range, and a field
    // outside the size is an IndexError.
    if (auto set = g.find("set"); set != g.end())
        for (auto& c : *set) level.Set(c.at(0).get<int>(), c.at(1).get<int>(), c.at(2).get<int>());
    // Handed over only once everything is read, so a failed read leaves out as it was.
    out = std::move(level);
}

}  // namespace Maps
