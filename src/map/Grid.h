#pragma once
// A width x height grid addressed [x, y]; reading outside is an IndexError, never undefined.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "library/Errors.h"
#include "library/SavedFields.h"

namespace Maps {

template <class T> class Grid {
  public:
    Grid() = default;
    Grid(int width, int height, T fill = T{})
        : w_(width), h_(height), cells_(static_cast<size_t>(width) * height, fill) {}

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
    // Every cell column by column, in the order of At(x, 0), At(x, 1), ...
    const std::vector<T>& Cells() const { return cells_; }
    // Takes cells for the grid's size, read from a save.
    void SetCells(std::vector<T> cells) {
        if (cells.size() != cells_.size()) throw Tools::FormatError("A map grid has the wrong size");
        cells_ = std::move(cells);
    }

    // The cells column by column as runs of equal values, [value, count, value, count, ...]: a map is
    // mostly long runs of one terrain or of nothing, so this is a fraction of one value per cell.
    template <class ToJson> nlohmann::json Runs(ToJson&& toJson) const { return RunsOf(cells_, toJson); }
    // Fills the grid, of its size already, from Runs.
    template <class FromJson> void ReadRuns(const nlohmann::json& runs, FromJson&& fromJson) {
        ReadRunsOf(runs, cells_, cells_.size(), fromJson);
    }

    // Saved as {"w", "h", "runs"}; a grid of every cell ("cells") still reads.
    friend void to_json(nlohmann::json& j, const Grid& g) { Tools::Saved::Write(j, g); }
    friend void from_json(const nlohmann::json& j, Grid& g) {
        Tools::Saved::Read(j, g);
        if (j.contains("runs")) return;
        if (g.w_ < 0 || g.h_ < 0) throw Tools::FormatError("A map grid has the wrong size");
        j.at("cells").get_to(g.cells_);
        if (g.cells_.size() != static_cast<size_t>(g.w_) * g.h_)
            throw Tools::FormatError("A map grid has the wrong size");
    }

    // The cells as Runs of their own to_json, read for the grid's size.
    struct CellRuns {
        static nlohmann::json Write(const std::vector<T>& cells) {
            return RunsOf(cells, [](const T& v) { return nlohmann::json(v); });
        }
        static void Read(const nlohmann::json& j, std::vector<T>& cells, const Grid& g) {
            if (g.w_ < 0 || g.h_ < 0) throw Tools::FormatError("A map grid has the wrong size");
            ReadRunsOf(j, cells, static_cast<size_t>(g.w_) * g.h_, [](const nlohmann::json& v) { return v.get<T>(); });
        }
    };

  private:
    friend struct Tools::Saved::Fields<Grid>;

    template <class ToJson> static nlohmann::json RunsOf(const std::vector<T>& cells, ToJson&& toJson) {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < cells.size();) {
            size_t n = 1;
            while (i + n < cells.size() && cells[i + n] == cells[i]) ++n;
            out.push_back(toJson(cells[i]));
            out.push_back(n);
            i += n;
        }
        return out;
    }
    // Exactly size cells, or a FormatError.
    template <class FromJson>
    static void ReadRunsOf(const nlohmann::json& runs, std::vector<T>& cells, size_t size, FromJson&& fromJson) {
        auto wrong = [] { return Tools::FormatError("A map grid has the wrong size"); };
        if (!runs.is_array() || runs.size() % 2 != 0) throw wrong();
        cells.clear();
        for (size_t i = 0; i < runs.size(); i += 2) {
            const auto& count = runs[i + 1];
            if (!count.is_number_integer() || count.template get<int64_t>() <= 0 ||
                static_cast<uint64_t>(count.template get<int64_t>()) > size - cells.size())
                throw wrong();
            cells.insert(cells.end(), static_cast<size_t>(count.template get<int64_t>()), fromJson(runs[i]));
        }
        if (cells.size() != size) throw wrong();
    }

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

template <class T> struct Tools::Saved::Fields<Maps::Grid<T>> {
    using G = Maps::Grid<T>;
    // Saves before format 3 hold every cell as "cells" instead.
    static constexpr auto all =
        std::tuple{F("w", &G::w_), F("h", &G::h_), F<typename G::CellRuns>("runs", &G::cells_, Later)};
};
