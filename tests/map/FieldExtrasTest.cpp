/*
 * Tests what a map shows on top of its terrain: improvements that choose a picture from their
 * neighbours, overlay values kept per player, and animations that play and go away. The fixture
 * loads small record tables, builds a 6x6 grass level and then has the map create its layers, so a
 * test changes records or overlays and reads the resulting tiles back from recording layers.
 * Levels must exist before the layers are created; a test that wants an added level drawn creates
 * the layers again. Running animations live in a list outside the map, which the fixture empties
 * after each test.
 */
#include "MapFixture.h"
#include "engine/Resources.h"
#include "engine/Task.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/animations/KAnimation.h"
#include "library/improvements/Improvement.h"
#include "library/overlays/Overlay.h"
#include "map/AnimationObject.h"
#include "map/GameMap.h"
#include "map/MapOverlay.h"
#include "map/ResourceOverlayIcons.h"
#include "map/SpriteKeys.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

#include <unistd.h>

namespace MapTest {
namespace {

using Libraries::Improvements::ImprovementHelper;
using Maps::RecordingTileLayer;
using Tools::KVector;

// A data folder of the given files, the resources' root for its lifetime.
class TempDataRoot {
  public:
    // The old root is read in the initializer list, before the body replaces it. mkdtemp
    // overwrites the six X's in place, so it needs the string's own writable buffer. The paths
    // must be relative, because joining an absolute one would discard dir_. Each stream is a
    // temporary that closes at the end of its statement, so the contents are written before the
    // root is switched.
    explicit TempDataRoot(const std::vector<std::pair<std::string, std::string>>& files) : old_(qe::Resources::Root()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qm-data-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        for (auto& [path, text] : files) {
            std::filesystem::create_directories((dir_ / path).parent_path());
            std::ofstream(dir_ / path) << text;
        }
        qe::Resources::SetRoot(dir_);
    }
    ~TempDataRoot() {
        // The old root comes back before the folder is deleted, so the resources do not point at a
        // folder that is gone.
        qe::Resources::SetRoot(old_);
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path old_, dir_;
};

class FieldExtras : public MapFixture {
  protected:
    Libraries::Improvements::ImprovementMgmt improvements;
    Libraries::Overlays::OverlayMgmt overlays;
    std::unique_ptr<Maps::GameMap> map;

    void SetUp() override {
        MapFixture::SetUp();
        // Way and trail join, farm does not, and odd carries a flag that cannot be read, to test
        // the fallback to false.
        improvements.ApplyCsv("id,icon,combine,modi\nway,!I/way:way_14,true,moveCost=-50%\n"
                              "trail,!I/trail:trail_14,true,\nfarm,!I/farm:farm_14,false,\nodd,!I/odd,maybe,\n",
                              "improvement.csv");
        overlays.ApplyCsv("id\nowner\nboundary\nfrontier\nres\n", "overlay.csv");
        std::vector<std::vector<int>> rows(6, std::vector<int>(6, Grass));
        OneLevel(rows);
        data.levels[0].FinishBuild();
        map = std::make_unique<Maps::GameMap>();
        qe::Task t = map->CreateLayers();
        // Runs the task through, so the layers are complete before a test reads them.
        qe::Task::RunToEnd(t);
    }
    void TearDown() override {
        map.reset();
        // This list is not owned by the map, so resetting the map is not relied on to empty it. A
        // test that looks at index 0 needs it to start empty.
        Maps::AnimationObject::Running().clear();
        MapFixture::TearDown();
    }
    std::string Picture(int x, int y) {
        // This layer has one cell per field. The cast is unchecked and relies on the fixture's
        // layers being recording ones.
        auto* t = static_cast<RecordingTileLayer&>(map->Level(0).improvement->Layer()).GetCell(x, y);
        return t ? t->sprite : "none";
    }
    // Unlike the improvement layer, this one has two cells per field in each direction: field (2,
    // 3) covers the cells (4, 6) to (5, 7).
    RecordingTileLayer& OverlayLayer() { return static_cast<RecordingTileLayer&>(map->Level(0).overlay->Layer()); }
};

// The flags stand in the order north, east, south, west. The picture numbers are no sum of bits:
// west alone gives 3, but all four sides give 10, so each combination has to be looked up.
TEST_F(FieldExtras, JoinTable) {
    struct Case {
        bool n, e, s, w;
        int picture;
    } cases[] = {{0, 0, 0, 0, 14}, {0, 0, 0, 1, 3}, {0, 1, 1, 0, 0},  {0, 1, 0, 1, 11},
                 {1, 0, 1, 0, 15}, {1, 1, 0, 0, 4}, {1, 1, 1, 1, 10}, {1, 0, 1, 1, 9}};
    for (auto& c : cases) EXPECT_EQ(ImprovementHelper::GetId(c.n, c.e, c.s, c.w), c.picture);
}

TEST_F(FieldExtras, ImprovementsJoinTheirOwnKind) {
    EXPECT_EQ(improvements["odd"].combine, false) << "not a flag: logged, false";
    improvements.Set("way", {2, 2, 0});
    EXPECT_EQ(Picture(2, 2), "!I/way:way_14") << "alone in the middle";
    // Field 0 has no western neighbour, so the edge stands in for one and gives the picture for
    // west alone, 3 in the join table.
    improvements.Set("way", {0, 3, 0});
    EXPECT_EQ(Picture(0, 3), "!I/way:way_3") << "the western edge counts as joined";
    // One Set has to redraw two fields: (2, 2) goes from 14, alone, to 6, joined east, and the new
    // piece joins west with 3.
    improvements.Set("way", {3, 2, 0});
    EXPECT_EQ(Picture(2, 2), "!I/way:way_6");
    EXPECT_EQ(Picture(3, 2), "!I/way:way_3");
    // A line from north to south and a crossing.
    improvements.Set("way", {2, 1, 0});
    improvements.Set("way", {2, 3, 0});
    improvements.Set("way", {1, 2, 0});
    EXPECT_EQ(Picture(2, 2), "!I/way:way_10");
    // Trail may combine too, so only the differing id keeps the pieces apart. The way at (2, 3)
    // stays at 2, joined to (2, 2) in the south, with the trail lying north of it.
    improvements.Set("trail", {2, 4, 0});
    EXPECT_EQ(Picture(2, 3), "!I/way:way_2") << "another improvement does not join";
    improvements.Set("farm", {4, 4, 0});
    EXPECT_EQ(Picture(4, 4), "!I/farm:farm_14");
    EXPECT_THROW(improvements.Set("nope", {2, 2, 0}), Tools::MissingMemberError);
    EXPECT_EQ(improvements.At({2, 2, 0})->id, "way") << "a failed set keeps the old one";
    EXPECT_FALSE(improvements.Has({5, 5, 0}));
    EXPECT_EQ(improvements.At({5, 5, 0}), nullptr);
    // Replacing a joined piece by one that does not join redraws its neighbours too.
    improvements.Set("farm", {2, 3, 0});
    EXPECT_EQ(Picture(2, 2), "!I/way:way_8") << "joined east, south and west only";
}

TEST_F(FieldExtras, SettingAnImprovementResetsThePaths) {
    // Asks for a walking grid first, so that a count of 0 afterwards means the improvement dropped
    // it.
    map->Level(0).PathFinding().Get(0, "walk");
    improvements.Set("way", {1, 1, 0});
    EXPECT_EQ(map->Level(0).PathFinding().GridCount(), 0u);
}

TEST_F(FieldExtras, OverlayValuesAndOwners) {
    Maps::MapOverlay a, b;
    EXPECT_EQ(a.Get("frontier", {1, 1, 0}), 0);
    EXPECT_TRUE(a.data.empty()) << "reading makes no grid";
    // The first Set of an id makes its grids, one for each level the map has at that moment.
    a.Set("frontier", {1, 1, 0}, 2);
    EXPECT_EQ(a.data.At("frontier").size(), data.levels.size());
    // The same field may be listed twice: 2 - 5 is held at 0, and the repeat leaves it there.
    a.Add("frontier", std::vector<KVector>{{1, 1, 0}, {1, 1, 0}}, -5);
    EXPECT_EQ(a.Get("frontier", {1, 1, 0}), 0) << "never below 0";
    a.Set("frontier", {2, 2, 0}, 3);
    a.Claim("frontier", {2, 2, 0});
    EXPECT_EQ(a.Get("frontier", {2, 2, 0}), 3) << "a claim never lowers";
    // An untouched field rises from 0 to 1 by a claim, while the 3 above was kept.
    a.Claim("frontier", {3, 3, 0});
    EXPECT_EQ(a.Get("frontier", {3, 3, 0}), 1);
    EXPECT_THROW(a.Set("frontier", {9, 9, 0}, 1), Tools::IndexError);
    b.Set("frontier", {2, 2, 0}, 3);
    EXPECT_EQ(Maps::MapOverlay::Highest({&a, &b}, "frontier", {2, 2, 0}), 0) << "a tie goes to the first";
    b.Add("frontier", {2, 2, 0}, 1);
    EXPECT_EQ(Maps::MapOverlay::Highest({&a, &b}, "frontier", {2, 2, 0}), 1);
    // The first overlay was brought down to 0 here and the second never wrote the field. A value
    // must be above 0 to make an owner.
    EXPECT_EQ(Maps::MapOverlay::Highest({&a, &b}, "frontier", {1, 1, 0}), -1) << "0 everywhere: no owner";
}

// The values kept over a box answer like full grids of the map under any mix of writes, and the
// field index finds the same highest keeper as the walk over every keeper.
TEST_F(FieldExtras, OverlaysAnswerLikeFullGrids) {
    std::vector<std::vector<int>> rows(40, std::vector<int>(50, Grass));
    OneLevel(rows);
    data.levels.emplace_back();
    data.levels[1].Init(1, "cave");
    data.levels[1].AddLayer(rows);
    // The seed is fixed and the standard defines this generator's sequence, so a failure comes
    // back with the same writes.
    std::mt19937 rng(5);
    constexpr int keepers = 6;
    // Hides the fixture's overlay records of the same name. The vector has its full size from the
    // start, so the keepers' addresses stay put for the index and for the pointer list below.
    std::vector<Maps::MapOverlay> overlays(keepers);
    // keeper, level, x, y -> value, the plain model.
    std::map<std::tuple<int, int, int, int>, int> plain;
    Maps::OverlayIndex index;
    // Watching starts before the first write. The number given here is the one the index later
    // answers with.
    for (int k = 0; k < keepers; ++k) index.Watch(overlays[k], k);
    for (int step = 0; step < 4000; ++step) {
        int k = static_cast<int>(rng() % keepers), l = static_cast<int>(rng() % 2);
        // Each keeper writes around its own centre, now and then far off.
        int cx = 5 + 8 * k, cy = 20;
        // Seven draws in eight land within 4 fields of the centre: keeper 0 covers x 1 to 9 and
        // keeper 1 covers 9 to 17, so neighbours contest a column. The rest fall anywhere on the
        // map and force a keeper's box to grow.
        int x = rng() % 8 ? cx + static_cast<int>(rng() % 9) - 4 : static_cast<int>(rng() % 50);
        int y = rng() % 8 ? cy + static_cast<int>(rng() % 9) - 4 : static_cast<int>(rng() % 40);
        // Runs from -2 to 4. Set stores a negative value as it is, while Add stops at 0: after a
        // Set of -2, adding 1 gives max(0, -1) = 0.
        int v = static_cast<int>(rng() % 7) - 2;
        KVector pos(x, y, l);
        // A missing entry is created as 0, the same answer an overlay gives for a field never
        // written.
        int& model = plain[{k, l, x, y}];
        if (rng() % 2) {
            overlays[k].Set("boundary", pos, v);
            model = v;
        } else {
            overlays[k].Add("boundary", pos, v);
            model = std::max(0, model + v);
        }
    }
    std::vector<Maps::MapOverlay*> all;
    for (auto& o : overlays) all.push_back(&o);
    for (int l = 0; l < 2; ++l)
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 40; ++y) {
                KVector pos(x, y, l);
                int best = -1, bestVal = 0, bestOdd = -1, bestOddVal = 0;
                for (int k = 0; k < keepers; ++k) {
                    auto it = plain.find({k, l, x, y});
                    int v = it == plain.end() ? 0 : it->second;
                    ASSERT_EQ(overlays[k].Get("boundary", pos), v) << k << " at " << pos.ToString();
                    // The strict comparison gives a tie to the lowest keeper and leaves -1 where
                    // no value is above 0.
                    if (v > bestVal) bestVal = v, best = k;
                    if (k % 2 == 1 && v > bestOddVal) bestOddVal = v, bestOdd = k;
                }
                ASSERT_EQ(Maps::MapOverlay::Highest(all, "boundary", pos), best) << pos.ToString();
                ASSERT_EQ(index.Highest("boundary", pos), best) << pos.ToString();
                // The filter narrows the candidates before the highest is chosen, so an odd keeper
                // is found even where an even one holds more.
                ASSERT_EQ(index.Highest("boundary", pos, [](int k) { return k % 2 == 1; }), bestOdd);
            }
    // A level added after the first Set has no grid, as before.
    data.levels.emplace_back();
    data.levels[2].Init(2, "deep");
    EXPECT_THROW(overlays[0].Set("boundary", {1, 1, 2}, 1), Tools::IndexError);
    EXPECT_THROW(overlays[0].Get("boundary", {1, 1, 2}), Tools::IndexError);
    EXPECT_THROW(overlays[0].Get("boundary", {50, 1, 0}), Tools::IndexError) << "outside the map";
    // The unknown id is answered before the level is looked at: the same position throws for
    // "boundary".
    EXPECT_EQ(overlays[0].Get("res", {1, 1, 2}), 0) << "an id never set has no grid at all";
}

TEST_F(FieldExtras, AnOverlayCostsItsAreaNotTheMap) {
    // Gives the bytes stored for a 7x7 patch of values on a square map of the given size, using a
    // fresh overlay for each call.
    auto bytes = [&](int size) {
        std::vector<std::vector<int>> rows(size, std::vector<int>(size, Grass));
        OneLevel(rows);
        Maps::MapOverlay o;
        for (int x = 10; x < 17; ++x)
            for (int y = 20; y < 27; ++y) o.Add("boundary", {x, y, 0}, 1);
        size_t sum = 0;
        for (auto& l : o.data.At("boundary")) sum += l.Bytes();
        return sum;
    };
    // The larger map has 64 times as many fields, so equal sizes mean that storage follows the
    // written box. A full grid of 262144 fields could not stay under the limit below.
    EXPECT_EQ(bytes(64), bytes(512));
    EXPECT_LT(bytes(512), 1024u);
}

// Saves keep only the set cells; a level stored as its full grid still loads.
TEST_F(FieldExtras, OverlayLevelsLoadFromBothForms) {
    std::vector<std::vector<int>> rows(3, std::vector<int>(4, Grass));
    OneLevel(rows);
    Maps::MapOverlay o;
    o.Set("res", {3, 2, 0}, 1);
    o.Set("res", {0, 1, 0}, 4);
    nlohmann::json plain = o;
    // The data is a list of pairs of id and levels. Cells run column by column, at index x *
    // height + y: (0, 1) lands at 1 and (3, 2) at 3 * 3 + 2 = 11.
    EXPECT_EQ(plain["data"][0][1][0]["cells"], nlohmann::json({0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    Maps::MapOverlay full = plain.get<Maps::MapOverlay>();
    // Each entry of "set" is x, y and value, so [0, 1, 4] is the 4 at (0, 1).
    nlohmann::json sparse =
        nlohmann::json::parse(R"({"data": [["res", [{"w": 4, "h": 3, "set": [[0, 1, 4], [3, 2, 1]]}]]]})");
    Maps::MapOverlay fromSet = sparse.get<Maps::MapOverlay>();
    for (auto* loaded : {&full, &fromSet})
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y) EXPECT_EQ(loaded->Get("res", {x, y, 0}), o.Get("res", {x, y, 0}));
    // Leaves 11 cells where width times height asks for 12.
    plain["data"][0][1][0]["cells"].erase(0);
    EXPECT_THROW(plain.get<Maps::MapOverlay>(), Tools::FormatError) << "a grid of the wrong size";
}

TEST_F(FieldExtras, FrontierOutlinesEachOwnerAndSkipsHiddenFields) {
    Maps::MapOverlay p0, p1;
    world.players = {&p0, &p1};
    world.active = 0;
    // Along the bottom row player 0 holds fields 0 to 2 and player 1 field 3. With field 1 hidden,
    // the row offers a hidden field, a border between owners and unowned land.
    for (int x = 0; x < 3; ++x) p0.Set("frontier", {x, 0, 0}, 1);
    p1.Set("frontier", {3, 0, 0}, 1);
    world.visible = [](int, const KVector& pos) { return pos.x != 1; };
    // Called on player 0's overlay, yet it draws the claims of every player in the world, as the
    // colour of cell (6, 0) shows.
    p0.ViewOverlay("frontier");
    auto& l = OverlayLayer();
    EXPECT_EQ(l.GetCell(2, 0), nullptr) << "hidden by fog";
    ASSERT_NE(l.GetCell(0, 0), nullptr);
    // Field (0, 0) joins east toward the hidden field of the same owner.
    EXPECT_EQ(l.GetCell(1, 0)->sprite, "!Terrain/frontier:frontier_13");
    EXPECT_EQ(l.GetCell(0, 0)->color, world.PlayerColor(0));
    EXPECT_EQ(l.GetCell(6, 0)->color, world.PlayerColor(1));
    EXPECT_EQ(l.GetCell(5, 0)->sprite, "!Terrain/frontier:frontier_15") << "field 2 does not join player 1's field 3";
    EXPECT_EQ(l.GetCell(8, 0), nullptr) << "no owner, nothing drawn";
    EXPECT_EQ(map->shownOverlay, "frontier");
    // An empty id switches the overlay off and clears its tiles.
    p0.ViewOverlay("");
    EXPECT_EQ(l.Count(), 0u);
}

TEST_F(FieldExtras, DepositIconsTakeUpToFourQuarters) {
    Maps::MapOverlay p0;
    world.players = {&p0};
    world.active = 0;
    // The thresholds come from the game library's resource records.
    Libraries::L::b = std::make_unique<Libraries::L>();
    Libraries::Res::ResourceMgmt resources;
    // Each overlay column holds a picture and the amount it starts at. The highest threshold
    // reached wins: 19 gives the first picture, 20 the second and 61 the third.
    std::string csv = "id,overlay,overlay,overlay\n";
    for (const char* r : {"gold", "iron", "stone", "clay", "salt", "gems"})
        csv += std::string(r) + ",!D/" + r + "_1=1,!D/" + r + "_2=20,!D/" + r + "_3=60\n";
    resources.ApplyCsv(csv, "resource.csv");
    Libraries::L::b->res = &resources;
    // Declared after the resource records, so it is destroyed before them and the library goes
    // while its pointer to them is still valid, even when an exception ends the test.
    struct DropLibrary {
        ~DropLibrary() { Libraries::L::b.reset(); }
    } drop;
    auto& d = data.levels[0].resGenerate.At(1, 1);
    d = Maps::Deposits();
    // Gold, stone, clay and salt fill the quarters in this order. Iron has amount 0 and "none" has
    // no record, so neither uses up a place, and gems come fifth and find no room.
    for (auto [res, amount] : std::vector<std::pair<std::string, int>>{
             {"gold", 20}, {"iron", 0}, {"none", 5}, {"stone", 61}, {"clay", 1}, {"salt", 30}, {"gems", 9}})
        d->Set(res, amount);
    EXPECT_EQ(Maps::ResourceOverlayIcon("gold", 19), "!D/gold_1");
    EXPECT_EQ(Maps::ResourceOverlayIcon("gold", 0), "");
    map->view.View(0);
    p0.ViewOverlay("res");
    EXPECT_EQ(OverlayLayer().Count(), 0u) << "not examined";
    // The player's own value on the field decides whether its deposits are drawn.
    p0.Set("res", {1, 1, 0}, 1);
    p0.ViewOverlay("res");
    auto& l = OverlayLayer();
    EXPECT_EQ(l.Count(), 4u);
    EXPECT_EQ(l.GetCell(2, 2)->sprite, "!D/gold_2") << "an amount equal to a threshold";
    EXPECT_EQ(l.GetCell(3, 2)->sprite, "!D/stone_3");
    EXPECT_EQ(l.GetCell(2, 3)->sprite, "!D/clay_1");
    EXPECT_EQ(l.GetCell(3, 3)->sprite, "!D/salt_2");
}

TEST_F(FieldExtras, OwnerFlagsAndLevelChanges) {
    // The level of the position is ignored, so the field has a flag on both levels; the last check
    // depends on that.
    world.flag = [](const KVector& pos) {
        return pos.x == 2 && pos.y == 3 ? std::string("!Coats/crownFlagSmall") : "";
    };
    data.levels.emplace_back();
    data.levels[1].Init(1, "under");
    data.levels[1].AddLayer(std::vector<std::vector<int>>(6, std::vector<int>(6, Cave)));
    // SetUp made layers for one level, so they are created again to give the added level its own.
    qe::Task t = map->CreateLayers();
    qe::Task::RunToEnd(t);
    Maps::MapOverlay p0;
    // This overlay holds no values at all: the flags come from the world's answer for each field.
    p0.ViewOverlay("owner");
    auto& l = OverlayLayer();
    EXPECT_EQ(l.Count(), 1u);
    EXPECT_EQ(l.GetCell(5, 6)->sprite, "!Coats/crownFlagSmall") << "the bottom-right quarter";
    // The chosen overlay is drawn again on the level now shown.
    map->view.View(1);
    EXPECT_EQ(static_cast<RecordingTileLayer&>(map->Level(1).overlay->Layer()).Count(), 1u);
}

TEST_F(FieldExtras, AnimationsPlayTheirPicturesAndGoAway) {
    Libraries::Animations::AnimationMgmt animations;
    animations.ApplyCsv("id,icon,speed,repeat,sound\nspin,!A/spin:spin_0,2,2,whoosh\nfast,!A/spin:spin_0,0,,\n"
                        "bad,!A/one,1,1,\nnothing,!A/none_0,1,1,\n",
                        "animation.csv");
    // The pictures the records name, as files of a data folder: a sheet of three and a picture alone.
    TempDataRoot root({{"A/spin.txt", "spin_0 0 0 32 32\nspin_1 32 0 32 32\nspin_2 64 0 32 32\n"}, {"A/one.png", ""}});
    animations.Create("spin", {1, 1, 0});
    ASSERT_EQ(Maps::AnimationObject::Running().size(), 1u);
    auto& a = *Maps::AnimationObject::Running()[0];
    // The picture is recorded once before any tick, so twelve entries need eleven ticks and the
    // twelfth tick removes the object.
    std::vector<std::string> shown{a.shown};
    // The bound lies just above the twelve ticks needed, so an animation that does not stop gives
    // a wrong list instead of an endless loop.
    for (int frame = 0; frame < 13; ++frame) {
        Maps::AnimationObject::Tick();
        // Checked before reading the picture again, because the reference must not be used once
        // the object has left the list.
        if (Maps::AnimationObject::Running().empty()) {
            shown.push_back("gone");
            break;
        }
        shown.push_back(a.shown);
    }
    std::string p0 = "!A/spin:spin_0", p1 = "!A/spin:spin_1", p2 = "!A/spin:spin_2";
    // Six pictures (three, twice) of two frames each; gone two frames after the last appeared.
    EXPECT_EQ(shown, (std::vector<std::string>{p0, p0, p1, p1, p2, p2, p0, p0, p1, p1, p2, p2, "gone"}));
    EXPECT_EQ(world.sounds, (std::vector<std::string>{"whoosh"})) << "once per start";

    // The list already contains the repeats, three pictures twice, and is shared by pointer
    // between starts.
    const auto* list = animations["spin"].Sprites();
    animations.Create("spin", {2, 2, 0});
    EXPECT_EQ(Maps::AnimationObject::Running().back()->sprites, list) << "one list for every start";
    EXPECT_EQ(list->size(), 6u);

    Maps::AnimationObject::Running().clear();
    animations.Create("fast", {0, 0, 0});
    Maps::AnimationObject::Tick();
    EXPECT_EQ(Maps::AnimationObject::Running()[0]->act, 1) << "speed 0 advances every frame";

    // Without the first-frame marker every start is refused the same way.
    qe::Log::ClearEntries();
    animations.Create("bad", {0, 0, 0});
    animations.Create("bad", {0, 0, 0});
    EXPECT_EQ(LogCount("!A/one is wrong formed"), 4);
    // The "fast" animation runs on the same field at index 0 and has pictures, so it is left out
    // by identity. The loop also passes when a refused start is not in the list.
    for (auto& obj : Maps::AnimationObject::Running())
        if (obj->pos == KVector(0, 0, 0) && obj.get() != Maps::AnimationObject::Running()[0].get()) {
            EXPECT_EQ(obj->sprites, nullptr);
        }
    // This icon has the first-frame marker, but the data folder holds no picture for it.
    animations.Create("nothing", {0, 0, 0});
    EXPECT_EQ(LogCount("!A/none_0 found animation 0"), 1);
    EXPECT_THROW(animations.Create("missing", {0, 0, 0}), Tools::MissingMemberError);
}

}  // namespace
}  // namespace MapTest
