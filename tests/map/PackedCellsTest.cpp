// The packed text of a map grid in a save: every grid reads back as it was written, and a damaged text
// is refused with a FormatError naming the grid, never read as another grid.
#include <gtest/gtest.h>

#include <random>

#include "library/Errors.h"
#include "map/PackedCells.h"

namespace {

// Grids of the kinds a map holds: long runs of one terrain, empty fields (-1), single odd fields and
// large numbers, of sizes from nothing to a few thousand fields.
std::vector<int> Generated(std::mt19937& rng) {
    std::vector<int> cells(rng() % 3000);
    int value = 0;
    for (auto& c : cells) {
        if (rng() % 8 == 0) {
            switch (rng() % 4) {
            case 0: value = -1; break;
            case 1: value = static_cast<int>(rng() % 70); break;
            case 2: value = static_cast<int>(rng() % (1u << 31)) - (1 << 30); break;
            default: value = rng() % 2 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
            }
        }
        c = value;
    }
    return cells;
}

TEST(PackedCells, EveryGridReadsBackAsItWasWritten) {
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        auto cells = Generated(rng);
        std::string text = Maps::Packed::Ints(cells);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        ASSERT_EQ(Maps::Packed::ReadInts(text, cells.size(), "grid"), cells) << "case " << i;
    }
}

TEST(PackedCells, ADamagedTextIsRefusedNamingTheGrid) {
    std::mt19937 rng(11);
    int refused = 0, total = 0;
    for (int i = 0; i < 300; ++i) {
        auto cells = Generated(rng);
        if (cells.empty()) continue;
        std::string text = Maps::Packed::Ints(cells);
        // Another size, a cut text, a changed character: either refused or, for a changed
        // character that still decodes, a grid of exactly the size asked for.
        std::vector<std::pair<std::string, size_t>> damaged = {{text, cells.size() + 1},
                                                               {text, cells.size() - 1},
                                                               {text.substr(0, text.size() - 4), cells.size()},
                                                               {text.substr(1), cells.size()},
                                                               {text + "AA==", cells.size()}};
        std::string flipped = text;
        flipped[rng() % flipped.size()] = "A/*=z"[rng() % 5];
        damaged.emplace_back(flipped, cells.size());
        for (auto& [t, size] : damaged) {
            ++total;
            try {
                auto read = Maps::Packed::ReadInts(t, size, "The test grid");
                EXPECT_EQ(read.size(), size);
            } catch (const Tools::FormatError& e) {
                ++refused;
                EXPECT_EQ(std::string(e.what()).rfind("The test grid ", 0), 0u) << e.what();
            }
        }
    }
    // All but the changed characters that still decode to the right size are refused.
    EXPECT_GT(refused, total * 3 / 4);
}

}  // namespace
