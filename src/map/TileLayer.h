#pragma once
// A tile map as the map code draws on it: cells holding shared tiles, a name, a sorting order and
// layer, an active flag. The engine's tile maps stand behind it on screen; the recording form
// keeps the cells as data for headless runs and tests.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "map/Tiles.h"

namespace Maps {

class ITileLayer {
  public:
    virtual ~ITileLayer() = default;
    // nullptr empties the cell. The tile must outlive the layer (tile cache) unless owned.
    virtual void SetCell(int x, int y, const Tile* tile) = 0;
    virtual const Tile* GetCell(int x, int y) const = 0;
    // Takes a tile that belongs to this cell alone (the improvement tiles are not shared).
    virtual void SetOwnedCell(int x, int y, std::unique_ptr<Tile> tile) = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool Active() const = 0;
    virtual void SetSortingOrder(int order) = 0;
    virtual int SortingOrder() const = 0;
    virtual void SetSortingLayer(const std::string& layer) = 0;
    virtual void SetDepth(float z) = 0;
    virtual const std::string& Name() const = 0;
};

class RecordingTileLayer : public ITileLayer {
  public:
    explicit RecordingTileLayer(std::string name, bool halfSize) : name_(std::move(name)), halfSize_(halfSize) {}
    void SetCell(int x, int y, const Tile* tile) override;
    const Tile* GetCell(int x, int y) const override;
    void SetOwnedCell(int x, int y, std::unique_ptr<Tile> tile) override;
    void SetActive(bool active) override { active_ = active; }
    bool Active() const override { return active_; }
    void SetSortingOrder(int order) override { order_ = order; }
    int SortingOrder() const override { return order_; }
    void SetSortingLayer(const std::string& layer) override { sortingLayer_ = layer; }
    void SetDepth(float z) override { depth_ = z; }
    const std::string& Name() const override { return name_; }

    const std::string& SortingLayer() const { return sortingLayer_; }
    size_t Count() const { return count_; }

  private:
    std::string name_;
    bool halfSize_;
    bool active_ = true;
    int order_ = 0;
    float depth_ = 0;
    std::string sortingLayer_ = "Default";
    // Cells in square blocks: a filled layer of a large map costs a pointer per cell, not a tree node.
    static constexpr int kBlockShift = 6;
    using Block = std::array<const Tile*, 1 << (2 * kBlockShift)>;
    const Tile** Slot(int x, int y, bool make);
    std::unordered_map<uint64_t, std::unique_ptr<Block>> blocks_;
    size_t count_ = 0;
    std::map<std::pair<int, int>, std::unique_ptr<Tile>> owned_;
};

// Makes the tile maps of a level: halfSize for the quarter-cell maps, else whole fields.
class ITileLayerFactory {
  public:
    virtual ~ITileLayerFactory() = default;
    virtual std::unique_ptr<ITileLayer> Make(int level, const std::string& name, bool halfSize) = 0;
    // The level's object is shown or hidden (everything on it with it).
    virtual void SetLevelActive(int level, bool active) {}
};

class RecordingTileLayerFactory : public ITileLayerFactory {
  public:
    std::unique_ptr<ITileLayer> Make(int level, const std::string& name, bool halfSize) override {
        return std::make_unique<RecordingTileLayer>(name, halfSize);
    }
};

}  // namespace Maps
