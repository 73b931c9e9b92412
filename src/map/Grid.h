#pragma once
// A width x height grid addressed [x, y]; reading outside is an IndexError, never undefined.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "library/Errors.h"

namespace Maps {

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T{}) : w_(width), h_(height), cells_(static_cast<size_t>(width) * height, fill) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    T& At(int x, int y) {
        Check(x, y);
        return cells_[static_cast<size_t>(x) * h_ + y];
    }
    const T& At(int x, int y) const {
        Check(x, y);
        return cells_[static_cast<size_t>(x) * h_ + y];
    }
    bool operator==(const Grid&) const = default;

    // Saved as {"w", "h", "cells"} with the cells column by column.
    friend void to_json(nlohmann::json& j, const Grid& g) { j = {{"w", g.w_}, {"h", g.h_}, {"cells", g.cells_}}; }
    friend void from_json(const nlohmann::json& j, Grid& g) {
        j.at("w").get_to(g.w_);
        j.at("h").get_to(g.h_);
        j.at("cells").get_to(g.cells_);
        if (g.cells_.size() != static_cast<size_t>(g.w_) * g.h_) throw Tools::FormatError("A map grid has the wrong size");
    }

private:
    void Check(int x, int y) const {
        if (!Inside(x, y))
            throw Tools::IndexError("Field " + std::to_string(x) + "," + std::to_string(y) + " is outside the grid " +
                                    std::to_string(w_) + "x" + std::to_string(h_));
    }
    int w_ = 0;
    int h_ = 0;
    std::vector<T> cells_;
};

}  // namespace Maps
