#include "MapFixture.h"
#include "engine/Task.h"
#include "library/Errors.h"
#include "library/animations/KAnimation.h"
#include "library/improvements/Improvement.h"
#include "library/overlays/Overlay.h"
#include "map/AnimationObject.h"
#include "map/GameMap.h"
#include "map/MapOverlay.h"
#include "map/ResourceOverlayIcons.h"
#include "map/SpriteKeys.h"

namespace MapTest {
namespace {

using Libraries::Improvements::ImprovementHelper;
using Maps::RecordingTileLayer;
using Tools::KVector;

class FieldExtras : public MapFixture {
protected:
    Libraries::Improvements::ImprovementMgmt improvements;
    Libraries::Overlays::OverlayMgmt overlays;
    std::unique_ptr<Maps::GameMap> map;

    void SetUp() override {
        MapFixture::SetUp();
        improvements.ApplyCsv("id,icon,combine,modi\nway,!I/way:way_14,true,moveCost=-50%\n"
                              "trail,!I/trail:trail_14,true,\nfarm,!I/farm:farm_14,false,\nodd,!I/odd,maybe,\n",
                              "improvement.csv");
        overlays.ApplyCsv("id\nowner\nboundary\nfrontier\nres\n", "overlay.csv");
        std::vector<std::vector<int>> rows(6, std::vector<int>(6, Grass));
        OneLevel(rows);
        data.levels[0].FinishBuild();
        map = std::make_unique<Maps::GameMap>();
        qe::Task t = map->CreateLayers();
        qe::Task::RunToEnd(t);
    }
    void TearDown() override {
        map.reset();
        Maps::ResourceOverlayList() = nullptr;
        Maps::SpriteKeys::Lookup() = nullptr;
        Maps::AnimationObject::Running().clear();
        MapFixture::TearDown();
    }
    std::string Picture(int x, int y) {
        auto* t = static_cast<RecordingTileLayer&>(map->Level(0).improvement->Layer()).GetCell(x, y);
        return t ? t->sprite : "none";
    }
    RecordingTileLayer& OverlayLayer() { return static_cast<RecordingTileLayer&>(map->Level(0).overlay->Layer()); }
};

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
    improvements.Set("way", {0, 3, 0});
    EXPECT_EQ(Picture(0, 3), "!I/way:way_3") << "the western edge counts as joined";
    improvements.Set("way", {3, 2, 0});
    EXPECT_EQ(Picture(2, 2), "!I/way:way_6");
    EXPECT_EQ(Picture(3, 2), "!I/way:way_3");
    // A line from north to south and a crossing.
    improvements.Set("way", {2, 1, 0});
    improvements.Set("way", {2, 3, 0});
    improvements.Set("way", {1, 2, 0});
    EXPECT_EQ(Picture(2, 2), "!I/way:way_10");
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
    map->Level(0).PathFinding().Get(0, "walk");
    improvements.Set("way", {1, 1, 0});
    EXPECT_EQ(map->Level(0).PathFinding().GridCount(), 0u);
}

TEST_F(FieldExtras, OverlayValuesAndOwners) {
    Maps::MapOverlay a, b;
    EXPECT_EQ(a.Get("frontier", {1, 1, 0}), 0);
    EXPECT_TRUE(a.data.empty()) << "reading makes no grid";
    a.Set("frontier", {1, 1, 0}, 2);
    EXPECT_EQ(a.data.At("frontier").size(), data.levels.size());
    a.Add("frontier", std::vector<KVector>{{1, 1, 0}, {1, 1, 0}}, -5);
    EXPECT_EQ(a.Get("frontier", {1, 1, 0}), 0) << "never below 0";
    a.Set("frontier", {2, 2, 0}, 3);
    a.Claim("frontier", {2, 2, 0});
    EXPECT_EQ(a.Get("frontier", {2, 2, 0}), 3) << "a claim never lowers";
    a.Claim("frontier", {3, 3, 0});
    EXPECT_EQ(a.Get("frontier", {3, 3, 0}), 1);
    EXPECT_THROW(a.Set("frontier", {9, 9, 0}, 1), Tools::IndexError);
    b.Set("frontier", {2, 2, 0}, 3);
    EXPECT_EQ(Maps::MapOverlay::Highest({&a, &b}, "frontier", {2, 2, 0}), 0) << "a tie goes to the first";
    b.Add("frontier", {2, 2, 0}, 1);
    EXPECT_EQ(Maps::MapOverlay::Highest({&a, &b}, "frontier", {2, 2, 0}), 1);
    EXPECT_EQ(Maps::MapOverlay::Highest({&a, &b}, "frontier", {1, 1, 0}), -1) << "0 everywhere: no owner";
}

TEST_F(FieldExtras, FrontierOutlinesEachOwnerAndSkipsHiddenFields) {
    Maps::MapOverlay p0, p1;
    world.players = {&p0, &p1};
    world.active = 0;
    for (int x = 0; x < 3; ++x) p0.Set("frontier", {x, 0, 0}, 1);
    p1.Set("frontier", {3, 0, 0}, 1);
    world.visible = [](int, const KVector& pos) { return pos.x != 1; };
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
    p0.ViewOverlay("");
    EXPECT_EQ(l.Count(), 0u);
}

TEST_F(FieldExtras, DepositIconsTakeUpToFourQuarters) {
    Maps::MapOverlay p0;
    world.players = {&p0};
    world.active = 0;
    Maps::ResourceOverlayList() = [](const std::string& res) -> std::vector<std::string> {
        if (res == "none") return {};
        return {"!D/" + res + "_1=1", "!D/" + res + "_2=20", "!D/" + res + "_3=60"};
    };
    auto& d = data.levels[0].resGenerate.At(1, 1);
    d = Maps::Deposits();
    for (auto [res, amount] : std::vector<std::pair<std::string, int>>{
             {"gold", 20}, {"iron", 0}, {"none", 5}, {"stone", 61}, {"clay", 1}, {"salt", 30}, {"gems", 9}})
        d->Set(res, amount);
    EXPECT_EQ(Maps::ResourceOverlayIcon("gold", 19), "!D/gold_1");
    EXPECT_EQ(Maps::ResourceOverlayIcon("gold", 0), "");
    map->view.View(0);
    p0.ViewOverlay("res");
    EXPECT_EQ(OverlayLayer().Count(), 0u) << "not examined";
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
    world.flag = [](const KVector& pos) { return pos.x == 2 && pos.y == 3 ? std::string("!Coats/crownFlagSmall") : ""; };
    data.levels.emplace_back();
    data.levels[1].Init(1, "under");
    data.levels[1].AddLayer(std::vector<std::vector<int>>(6, std::vector<int>(6, Cave)));
    qe::Task t = map->CreateLayers();
    qe::Task::RunToEnd(t);
    Maps::MapOverlay p0;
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
    Maps::SpriteKeys::Lookup() = [](const std::string& key) {
        return key == "!A/spin:spin_0" || key == "!A/spin:spin_1" || key == "!A/spin:spin_2" || key == "!A/one";
    };
    animations.Create("spin", {1, 1, 0});
    ASSERT_EQ(Maps::AnimationObject::Running().size(), 1u);
    auto& a = *Maps::AnimationObject::Running()[0];
    std::vector<std::string> shown{a.shown};
    for (int frame = 0; frame < 13; ++frame) {
        Maps::AnimationObject::Tick();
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
    for (auto& obj : Maps::AnimationObject::Running())
        if (obj->pos == KVector(0, 0, 0) && obj.get() != Maps::AnimationObject::Running()[0].get()) {
            EXPECT_EQ(obj->sprites, nullptr);
        }
    animations.Create("nothing", {0, 0, 0});
    EXPECT_EQ(LogCount("!A/none_0 found animation 0"), 1);
    EXPECT_THROW(animations.Create("missing", {0, 0, 0}), Tools::MissingMemberError);
}

}  // namespace
}  // namespace MapTest
