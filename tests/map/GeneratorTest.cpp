/*
 * Tests levels that are generated from the standard level through a table that maps one terrain to
 * another. A test sets up the standard level, adds a second one naming a generation record, and
 * calls FinishBuild on it, which fills its layers. The standard level's layers must be in place by
 * then, since the generated level takes its size and layer count from them.
 */
#include "MapFixture.h"
#include "library/Errors.h"

namespace MapTest {
namespace {

// The rows are given top first, so Mountain lies at (0, 0) and the upper layer's Forest at (2, 1).
// The returned reference points into data.levels and holds until that vector changes.
class GeneratorTest : public MapFixture {
  protected:
    // A standard level of two layers, then a level generated from it by the record id.
    Maps::GameMapDataLevel& Generate(const std::string& generation) {
        OneLevel({{Grass, Water, Forest}, {Mountain, Grass, Snow}});
        data.levels[0].AddLayer({{-1, -1, Forest}, {-1, -1, -1}});
        data.levels.emplace_back();
        data.levels[1].Init(1, "below");
        data.levels[1].generate = generation;
        data.levels[1].FinishBuild();
        return data.levels[1];
    }
};

TEST_F(GeneratorTest, TheBaseGeneratorMapsEachFieldInPlace) {
    auto& level = Generate("mountain");
    ASSERT_EQ(level.LayerCount(), 2);
    EXPECT_EQ(level.Width(), 3);
    EXPECT_EQ(level.Height(), 2);
    // Not mirrored: the generated (x, y) lies under the standard (x, y).
    EXPECT_EQ(level.At(0, 0, 0, false), Rock) << "mountain -> rock";
    EXPECT_EQ(level.At(0, 1, 0, false), Rock) << "grass -> rock";
    EXPECT_EQ(level.At(2, 0, 0, false), Invisible) << "snow is not in the table: invisible at the bottom";
    EXPECT_EQ(level.At(2, 1, 0, false), -1) << "forest -> cloud, which has no number";
    EXPECT_EQ(level.At(1, 1, 0, false), Invisible) << "water has an empty cell in the table: not mapped";
    EXPECT_EQ(level.At(0, 0, 1, false), -1);
    EXPECT_EQ(level.At(2, 1, 1, false), -1) << "forest -> cloud on the upper layer too";
    EXPECT_EQ(LogCount("Generate layer mountain:3/2"), 1);
}

TEST_F(GeneratorTest, TheUndergroundFillsEmptyCellsMostlyWithWall) {
    std::vector<std::vector<int>> ground(30, std::vector<int>(30, Grass));
    OneLevel(ground);
    data.levels[0].AddLayer(std::vector<std::vector<int>>(30, std::vector<int>(30, -1)));
    data.levels.emplace_back();
    data.levels[1].Init(1, "under");
    data.levels[1].generate = "underground";
    data.levels[1].FinishBuild();
    int wall = 0, empty = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y) {
            EXPECT_EQ(data.levels[1].At(x, y, 0, false), Cave) << "a filled cell is never turned to wall";
            int v = data.levels[1].At(x, y, 1, false);
            wall += v == DeepWall;
            empty += v == -1;
        }
    // Each upper cell is either wall or empty, with no third value.
    EXPECT_EQ(wall + empty, 900);
    // The filling is random, so the bounds are wide: of 900 cells, between 676 and 771 may be
    // wall, around an expected 720.
    EXPECT_GT(wall, 3 * empty) << "about four to one";
    EXPECT_LT(wall, 6 * empty);
}

TEST_F(GeneratorTest, ErrorsNameTheFieldAndEndTheBuild) {
    // Maps grass to a terrain that does not exist.
    generations.ApplyCsv("id,generator,grass\nbroken,mountain,nowhere\n", "g.csv");
    EXPECT_THROW(Generate("broken"), Tools::MissingMemberError);
    // The failing field is the grass at (1, 0). The grass at (0, 1) would fail as well, but the
    // build ends at the first error.
    EXPECT_EQ(LogCount("0/1/2,1/3"), 1) << "y, height-1-y, height, x, width";
    EXPECT_THROW(Generate("unknown"), Tools::MissingMemberError);
    // Without layers on the standard level the generated level stays empty.
    data.levels.clear();
    data.levels.emplace_back();
    data.levels[0].Init(0, "nothing");
    data.levels.emplace_back();
    data.levels[1].Init(1, "below");
    data.levels[1].generate = "underground";
    data.levels[1].FinishBuild();
    EXPECT_EQ(data.levels[1].LayerCount(), 0);
}

}  // namespace
}  // namespace MapTest
