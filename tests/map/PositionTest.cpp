/*
 * Pins down how a map position reads, hashes and checks its bounds, and how the fields around it
 * are listed and stored. The fixture sets a map of 40 by 30 fields, and the bounds checks and
 * rings rely on that size. The ring cases compare whole lists, so order counts as much as
 * membership. The field table gets its size by its own call, with a fresh table for each size.
 */
#include <set>

#include "MapFixture.h"
#include "library/Errors.h"
#include "map/CircleGenerator.h"
#include "map/FieldTable.h"

namespace MapTest {
namespace {

using Tools::KVector;
using UI::CircleGenerator;

class PositionTest : public MapFixture {
  protected:
    // The base set-up runs first and the size is written after it, so valid x runs to 39 and valid
    // y to 29 in the tests below.
    void SetUp() override {
        MapFixture::SetUp();
        data.width = 40;
        data.height = 30;
    }
};

TEST_F(PositionTest, TextFormPutsTheLevelFirstAndReadsBack) {
    KVector v(4, 7, 1);
    EXPECT_EQ(v.ToString(), "1;4;7");
    EXPECT_EQ(KVector("1;4;7"), v);
    EXPECT_THROW(KVector("1;4"), Tools::FormatError);
    // A part that is no number counts as 0 after the reader's log line.
    EXPECT_EQ(KVector("1;x;7"), KVector(0, 7, 1));
    EXPECT_EQ(LogCount("Can not parse number"), 1);
    // Settings from data: a broken text is no field at all.
    EXPECT_EQ(KVector::TryParse("1;4;7"), v);
    for (const char* bad : {"1;x;7", "1;4", "", "1;4;7;9", "1;;7"}) EXPECT_FALSE(KVector::TryParse(bad)) << bad;
}

TEST_F(PositionTest, EqualPositionsShareTheWrappingHash) {
    KVector a(4, 7, 1), b(4, 7, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The hash folds in x, then y, then the level: 4 * 397 is 1588, xor 7 gives 1587, times 397
    // gives 630039, and xor 1 gives 630038.
    EXPECT_EQ(a.GetHashCode(), ((4 * 397) ^ 7) * 397 ^ 1);
    EXPECT_NE(a, KVector(4, 7, 2));
    // 32-bit wrapping, no overflow trap.
    EXPECT_EQ(KVector(6000000, 1, 0).GetHashCode(), static_cast<int32_t>(((6000000u * 397u) ^ 1u) * 397u));
    EXPECT_EQ(a.Diff(1, -1, 1), KVector(5, 6, 2));
    EXPECT_EQ(a, KVector(4, 7, 1)) << "offsets never change the original";
}

TEST_F(PositionTest, ValidIgnoresTheLevel) {
    struct Case {
        KVector pos;
        bool valid;
    } cases[] = {{{39, 29, 0}, true}, {{39, 29, 9}, true}, {{40, 0, 0}, false},
                 {{-1, 0, 0}, false}, {{0, 30, 0}, false}, {{0, 0, -3}, true}};
    for (auto& c : cases) EXPECT_EQ(c.pos.Valid(), c.valid) << c.pos.ToString();
}

TEST_F(PositionTest, RingsFollowTheTableOrderAndStayOnTheMap) {
    // Of the nine fields up to step 2 only the four with no negative coordinate remain, still in
    // table order.
    EXPECT_EQ(CircleGenerator::Gen({0, 0, 0}, 2), (std::vector<KVector>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(CircleGenerator::Gen({5, 5, 2}, 0), (std::vector<KVector>{{5, 5, 2}}));
    EXPECT_TRUE(CircleGenerator::Gen({-1, 5, 0}, 0).empty());
    EXPECT_EQ(CircleGenerator::Gen({10, 10, 0}, 1),
              (std::vector<KVector>{{10, 10, 0}, {9, 10, 0}, {11, 10, 0}, {10, 9, 0}, {10, 11, 0}}));
    EXPECT_EQ(CircleGenerator::Gen({10, 10, 0}, 2).size(), 9u);
    EXPECT_EQ(CircleGenerator::Gen({10, 10, 0}, 4).size(), 21u);
    // Step 5 (radial 3) comes before step 6 (corner 2), though the corner is nearer.
    auto r6 = CircleGenerator::Gen({10, 10, 0}, 6);
    EXPECT_EQ(r6[21], KVector(7, 10, 0));
    // Step 5 fills entries 21 to 24 after the 21 fields of steps 0 to 4, so step 6 opens at 25.
    EXPECT_EQ(r6[25], KVector(8, 8, 0));
    auto r19 = CircleGenerator::Gen({20, 15, 0}, 19);
    EXPECT_EQ(r19.size(), 113u);
    // The table ends at step 19, so a larger radius adds nothing.
    EXPECT_EQ(CircleGenerator::Gen({20, 15, 0}, 20), r19);
    std::set<std::pair<int, int>> distinct;
    for (auto& p : r19) distinct.insert({p.x, p.y});
    EXPECT_EQ(distinct.size(), 113u) << "each field at most once";
    for (auto& p : r19) EXPECT_EQ(p.level, 0);
}

// The table keeps one value per field on maps of any size, whole blocks of cells or not, and fields
// off the grid on the side.
TEST_F(PositionTest, AFieldTableKeepsEveryFieldApartOnMapsOfAnySize) {
    for (auto [w, h] : {std::pair{1, 1}, {16, 16}, {17, 5}, {5, 33}, {40, 30}, {64, 17}}) {
        Maps::FieldTable t;
        t.Size(w, h, 2);
        int32_t n = 0;
        // Each field gets a number of its own, so two fields that shared a cell would show as a
        // wrong value when read back.
        for (int l = 0; l < 2; ++l)
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) t.Set(KVector(x, y, l), n++);
        // These writes come before the read-back, so one that landed in a grid cell would be
        // noticed.
        for (auto off : {KVector(-1, 0, 0), KVector(w, 0, 0), KVector(0, h, 1), KVector(0, 0, 2)}) t.Set(off, -7);
        n = 0;
        for (int l = 0; l < 2; ++l)
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y)
                    ASSERT_EQ(t.Get(KVector(x, y, l)), n++) << w << "x" << h << " " << x << ";" << y;
        EXPECT_EQ(t.Get(KVector(w, 0, 0)), -7);
        EXPECT_EQ(t.Get(KVector(w + 1, 0, 0)), Maps::FieldTable::None);
        t.Set(KVector(w - 1, h - 1, 1), Maps::FieldTable::None);
        EXPECT_EQ(t.Get(KVector(w - 1, h - 1, 1)), Maps::FieldTable::None);
    }
}

}  // namespace
}  // namespace MapTest
