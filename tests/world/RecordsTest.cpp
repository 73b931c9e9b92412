/*
 * Feeds short CSV texts to the library's record managers and checks the records that come out:
 * defaults for empty cells, repeated columns that grow a list, values derived from a cell, and the
 * error logged for a bad row. A manager keeps its records between ApplyCsv calls, so a later file
 * adds to an earlier one. Errors go to a shared log instead of being thrown, so a test clears the
 * log before the input whose message it looks for.
 */
#include <gtest/gtest.h>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/LClass.h"
#include "library/LibTestSupport.h"
#include "library/NationRecords.h"
#include "library/RoundSpellRecords.h"

using namespace Libraries;

TEST(BuildingUnitRecords, DefaultsActionCellsAndTheirDataAndRequirements) {
    testlib::TempHome home;
    // Without a class registry holders are made in the standard way and keep their setting.
    Libraries::LClass::s.reset();
    Buildings::DataBuildingMgmt m;
    m.ApplyCsv("id,action,action,actiondata,actionreq,worker\n"
               "plain,,,,,\n"
               "mill,produce=wood:2,sleep,goal=3,res=>1:wood,-3\n"
               "house,,,more=1,,6\n",
               "building.csv");
    auto& plain = m["plain"];
    // The row plain has nothing but empty cells, so these are the defaults of the record, not
    // values from the file.
    EXPECT_EQ(plain.hp, 5);
    EXPECT_EQ(plain.ap, 5);
    EXPECT_EQ(plain.visibilityRange, 1);
    auto& mill = m["mill"];
    ASSERT_EQ(mill.action.actions.size(), 2u);
    // The cell is cut at its equals sign: produce becomes the id and wood:2 is kept under the key
    // sett.
    EXPECT_EQ(mill.action.actions[0].id, "produce");
    EXPECT_EQ(*mill.action.actions[0].data.Find("sett"), "wood:2");
    // The data and the requirement go to the holder made last, also from a later row.
    EXPECT_EQ(*mill.action.actions[1].data.Find("goal"), "3");
    // This comes from the row house, which has no action of its own, so it lands on the sleep
    // holder of mill.
    EXPECT_EQ(*mill.action.actions[1].data.Find("more"), "1");
    ASSERT_EQ(mill.action.actions[1].req.Count(), 1u);
    EXPECT_EQ(mill.worker, -3);
    EXPECT_EQ(m["house"].worker, 6);

    qe::Log::ClearEntries();
    Buildings::DataBuildingMgmt fresh;
    // Cells are applied from left to right, so goal=1 arrives before any holder exists in this new
    // manager. The action cell a=b=c, with its two equals signs, then yields no holder either.
    fresh.ApplyCsv("id,actiondata,action\nx,goal=1,a=b=c\n", "b.csv");
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "has no action before it"));
    EXPECT_TRUE(fresh["x"].action.actions.empty());

    // An action cell that fails takes its row's data and requirements with it: they never land on the
    // holder of an earlier row, here another building's.
    qe::Log::ClearEntries();
    Buildings::DataBuildingMgmt broken;
    broken.ApplyCsv("id,action,actiondata,actionreq\nmill,sleep,,\nhut,a=b=c,goal=1,res=>1:wood\n", "b.csv");
    ASSERT_EQ(broken["mill"].action.actions.size(), 1u);
    // Without the drop, goal=1 would sit on mill's sleep holder, just as more=1 did above.
    EXPECT_EQ(broken["mill"].action.actions[0].data.Find("goal"), nullptr);
    EXPECT_EQ(broken["mill"].action.actions[0].req.Count(), 0u);
    EXPECT_TRUE(broken["hut"].action.actions.empty());
    EXPECT_TRUE(
        testlib::Contains(testlib::Errors(), "actiondata goal=1 of hut in building is dropped: its action a=b=c"));
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "actionreq res=>1:wood of hut in building is dropped"));
}

TEST(BuildingUnitRecords, UnitFramesReplaceEveryOne) {
    Units::DataUnit u;
    u.Icon = "!Units/l1ght:walk_1";
    u.animation = "!Units/light:gesture_1";
    // The digit in l1ght changes along with the one after walk_, so a 1 in a picture name belongs
    // only where the frame number should go.
    EXPECT_EQ(u.Sprite(3), "!Units/l3ght:walk_3");
    EXPECT_EQ(u.Animation(10), "!Units/light:gesture_10");
}

TEST(NationRecords, ListsGrowWithEveryFileAndDefaults) {
    testlib::TempHome home;
    Nations::NationMgmt n;
    n.ApplyCsv("id,element,element,element,maxelement\nnorth,light,earth,fire,3\nsouth,,,,\n", "nation.csv");
    n.ApplyCsv("id,element\nnorth,water\n", "mod.csv");
    // Three element columns of one row and one cell of a second file end up in a single list, in
    // reading order; the second file does not replace the first.
    EXPECT_EQ(n["north"].elements, (std::vector<std::string>{"light", "earth", "fire", "water"}));
    EXPECT_EQ(n["south"].maxElement, 0);
    Usages::UsageMgmt u;
    u.ApplyCsv("id,rate\nfood,-0.5\n", "usage.csv");
    EXPECT_EQ(u["food"].factor, 1);
    EXPECT_FLOAT_EQ(u["food"].rate, -0.5f);
}

TEST(CoatRecords, AutoNamesAndColours) {
    testlib::TempHome home;
    Coats::CoatMgmt none;
    EXPECT_EQ(none.Auto(6), "6");
    Coats::CoatMgmt c;
    c.ApplyCsv("id,category,color\n0,kingdom,#ff0000\n1,kingdom,blue\n2,kingdom,#0f08\n3,kingdom,nonsense\nred,town,\n",
               "coat.csv");
    // There are four kingdom coats, and 6 % 4 = 2. The town coat red is not counted; with five the
    // answer would be 1. With no coats at all the number comes back unchanged.
    EXPECT_EQ(c.Auto(6), "2");
    EXPECT_EQ(c["0"].color, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(c["1"].color, (std::array<float, 4>{0, 0, 1, 1}));
    // In the short form each digit is doubled, so the last digit 8 becomes hex 88, which is 136 of
    // 255.
    EXPECT_FLOAT_EQ(c["2"].color[3], 136 / 255.0f);
    EXPECT_EQ(c["3"].color, (std::array<float, 4>{1, 1, 1, 1}));  // no colour: ignored
    // Kingdom coats must be "0" .. "n-1".
    qe::Log::ClearEntries();
    Coats::CoatMgmt gap;
    // The second kingdom coat has the id 2 where 1 is due. Auto answers with a number below the
    // count of kingdom coats, so a gap could make it name a coat that does not exist.
    gap.ApplyCsv("id,category\n0,kingdom\n2,kingdom\n", "coat.csv");
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "must have the id 1"));
}

TEST(CraftRecords, ConsumedAmountsAddARequirementAndOrdersMoveDown) {
    testlib::TempHome home;
    Crafts::CraftMgmt m;
    m.ApplyCsv("id,craft,craft\nplank,wood:-5,tool:1\n", "craft.csv");
    auto& p = m["plank"];
    EXPECT_EQ(*p.res.Find("wood"), -5);
    EXPECT_EQ(*p.res.Find("tool"), 1);
    // wood:-5 is used up, so at least that much must be in stock and a requirement is added;
    // tool:1 adds none, which leaves exactly one.
    ASSERT_EQ(p.req.reqs.size(), 1u);
    EXPECT_EQ(p.req.reqs[0], (std::array<std::string, 2>{"res", ">5:wood"}));

    struct Case {
        int remove;
        std::vector<std::string> keys, values;
    };
    // Taking out craft1 moves "c" down from craft2 to craft1, so the keys stay without a gap.
    // Taking out the last entry moves nothing, and a number past the end changes nothing.
    for (auto& c : std::vector<Case>{{1, {"craft0", "craft1"}, {"a", "c"}},
                                     {2, {"craft0", "craft1"}, {"a", "b"}},
                                     {5, {"craft0", "craft1", "craft2"}, {"a", "b", "c"}}}) {
        Tools::OrderedMap<std::string, std::string> d;
        d.Set("craft0", "a");
        d.Set("craft1", "b");
        d.Set("craft2", "c");
        Crafts::CraftMgmt::RebuildAfter(c.remove, d);
        EXPECT_EQ(d.Keys(), c.keys) << c.remove;
        for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(*d.Find(c.keys[i]), c.values[i]);
    }
}

TEST(RoundRecords, TheCalendarMustCountFromZero) {
    testlib::TempHome home;
    struct Case {
        const char* csv;
        const char* error;
    };
    // An empty calendar and one that jumps from 0 to 2 are reported; a null error marks the row
    // that must leave the log empty.
    for (auto& c : std::vector<Case>{{"id,season\n", "has no round record"},
                                     {"id,season\n0,spring\n2,winter\n", "should have the id 1"},
                                     {"id,season\n0,spring\n1,winter\n", nullptr}}) {
        qe::Log::ClearEntries();
        Rounds::RoundMgmt m;
        m.ApplyCsv(c.csv, "round.csv");
        if (c.error) {
            EXPECT_TRUE(testlib::Contains(testlib::Errors(), c.error)) << c.csv;
        } else
            EXPECT_TRUE(testlib::Errors().empty()) << c.csv;
    }
}
