#pragma once
// Integer grids per map level that a player or a town keeps under overlay ids
// ("frontier", "boundary", "res"). An unset value is 0; an id gets its grids at its first Set.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/KVector.h"
#include "library/OrderedMap.h"
#include "library/SavedFields.h"
#include "map/FieldTable.h"

namespace Maps {

class MapOverlay;

// Told when a value changes, with the new one.
class IOverlayWatcher {
  public:
    virtual ~IOverlayWatcher() = default;
    virtual void Changed(const MapOverlay& overlay, int key, const std::string& id, const Tools::KVector& pos,
                         int value) = 0;
};

// One level of an id: the map's size for the range check, and the values only over the box that
// holds every value set other than 0, so a keeper costs what its area holds, not the map.
class OverlayLevel {
  public:
    OverlayLevel() = default;
    OverlayLevel(int width, int height) : w_(width), h_(height) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Outside the map is an IndexError.
    int Get(int x, int y) const;
    void Set(int x, int y, int val);
    // Every value other than 0, x outer and y inner.
    template <class F> void ForEachSet(F&& f) const {
        for (int i = 0; i < bw_; ++i)
            for (int j = 0; j < bh_; ++j)
                if (int v = cells_[static_cast<size_t>(i) * bh_ + j]) f(x0_ + i, y0_ + j, v);
    }
    size_t Bytes() const { return cells_.capacity() * sizeof(int); }

  private:
    void Check(int x, int y) const;
    void Grow(int x, int y);
    int w_ = 0, h_ = 0;
    int x0_ = 0, y0_ = 0, bw_ = 0, bh_ = 0;
    std::vector<int> cells_;  // [(x - x0) * bh + (y - y0)]
};

class MapOverlay {
  public:
    MapOverlay() = default;
    // A copy is not watched.
    MapOverlay(const MapOverlay& o) : data(o.data) {}
    MapOverlay& operator=(const MapOverlay& o) {
        data = o.data;
        return *this;
    }

    Tools::OrderedMap<std::string, std::vector<OverlayLevel>> data;

    void Set(const std::string& id, const Tools::KVector& pos, int val);
    int Get(const std::string& id, const Tools::KVector& pos) const;
    // Counts never drop below 0, so an extra removal cannot leave a debt behind.
    void Add(const std::string& id, const Tools::KVector& pos, int val);
    void Add(const std::string& id, const std::vector<Tools::KVector>& positions, int val);
    // A claim makes the field at least 1 and never lowers a stronger count.
    void Claim(const std::string& id, const Tools::KVector& pos);

    // Shows the overlay picture with that id (empty: none) for the acting player on the shown level.
    void ViewOverlay(const std::string& id);
    // Draws the overlay with that id on the shown level without storing the choice.
    static void ShowOverlay(const std::string& id);

    // Index of the keeper with the highest value above 0 (the first on a tie), -1 for none.
    static int Highest(const std::vector<MapOverlay*>& keepers, const std::string& id, const Tools::KVector& pos);

    void Watch(IOverlayWatcher* watcher, int key) {
        watcher_ = watcher;
        key_ = key;
    }

  private:
    IOverlayWatcher* watcher_ = nullptr;
    int key_ = 0;
};

// The keepers of a list that hold a value above 0 on each field, with those values, kept as the
// values change, so the highest keeper of a field is found without asking every keeper.
class OverlayIndex : public IOverlayWatcher {
  public:
    // Follows the keeper at that place of the list from now on, with the values it holds already.
    void Watch(MapOverlay& overlay, int order);
    void Clear() {
        ids_.clear();
        entries_.clear();
        free_.clear();
    }
    void Changed(const MapOverlay& overlay, int key, const std::string& id, const Tools::KVector& pos,
                 int value) override;

    // The place of the keeper with the highest value above 0, the first in list order on a tie;
    // -1 for none. accept(order) limits the keepers looked at.
    template <class Accept> int Highest(const std::string& id, const Tools::KVector& pos, Accept&& accept) const {
        const FieldTable* heads = Heads(id);
        if (!heads) return -1;
        int best = -1, bestVal = 0;
        for (int32_t e = heads->Get(pos); e != FieldTable::None; e = entries_[static_cast<size_t>(e)].next) {
            const Entry& entry = entries_[static_cast<size_t>(e)];
            if (entry.value > bestVal && accept(entry.order)) {
                bestVal = entry.value;
                best = entry.order;
            }
        }
        return best;
    }
    int Highest(const std::string& id, const Tools::KVector& pos) const {
        return Highest(id, pos, [](int) { return true; });
    }

  private:
    // A keeper's value on a field; the keepers of a field are chained by rising order.
    struct Entry {
        int32_t order;
        int32_t value;
        int32_t next;
    };
    const FieldTable* Heads(const std::string& id) const {
        for (const auto& [name, heads] : ids_)
            if (name == id) return &heads;
        return nullptr;
    }
    FieldTable* Heads(const std::string& id) { return const_cast<FieldTable*>(std::as_const(*this).Heads(id)); }
    // Few ids ("boundary", ...): a short list beats hashing the id per question.
    std::vector<std::pair<std::string, FieldTable>> ids_;
    std::vector<Entry> entries_;
    std::vector<int32_t> free_;
};

void to_json(nlohmann::json& j, const OverlayLevel& l);
void from_json(const nlohmann::json& j, OverlayLevel& l);
void to_json(nlohmann::json& j, const MapOverlay& o);
void from_json(const nlohmann::json& j, MapOverlay& o);

}  // namespace Maps

// A level's grid keeps its own encoding (the full grid, or the set cells) in its to_json.
template <> struct Tools::Saved::Fields<Maps::MapOverlay> {
    static constexpr auto all = std::tuple{F("data", &Maps::MapOverlay::data)};
};
