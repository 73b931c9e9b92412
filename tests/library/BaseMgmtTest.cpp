/*
 * Checks how records are read from CSV and INI text, changed by later files, looked up and saved.
 * Thing is a small record and ThingMgmt its manager: reading finds or makes the record by its id
 * and hands each filled cell with its header to ParseElement. A bad cell is logged and reading
 * goes on, while a file broken as a whole throws. Records keep the order in which their ids first
 * came.
 */
#include <gtest/gtest.h>

#include <set>

#include "LibTestSupport.h"
#include "engine/Random.h"
#include "library/BaseMgmt.h"
#include "library/Errors.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/TextHelper.h"

using namespace Libraries;
using testlib::Contains;
using testlib::Errors;
using testlib::Warnings;

namespace {

// A record with a cost dictionary and a list, as building records have.
class Thing : public BaseData {
  public:
    Tools::OrderedMap<std::string, int> cost;
    std::vector<std::string> tags;
    float speed = 0;
    // The base class comes first, then the record's own fields; a new field belongs here too if it
    // is to survive Save and Load.
    QM_SAVED_FIELDS(BaseData, cost, tags, speed)
};

class ThingMgmt : public BaseMgmt<Thing> {
  public:
    ThingMgmt() : BaseMgmt<Thing>("thing") {}

  protected:
    // Works cell by cell, so a repeated tag column or a later file appends to tags, while a later
    // speed replaces the earlier one. Other headers must go on to the base class, which reads
    // icon, category, hidden and req and warns about those it does not know.
    void ParseElement(Thing& ele, const std::string& header, const std::string& data) override {
        if (header == "cost")
            Res(ele.cost, data);
        else if (header == "tag")
            ele.tags.push_back(data);
        else if (header == "speed")
            ele.speed = Float(data);
        else
            BaseMgmt<Thing>::ParseElement(ele, header, data);
    }
};

class Mgmt_ : public ::testing::Test {
  protected:
    // Libraries left in this global by an earlier test, such as a translation table, could change
    // the texts these tests expect.
    void SetUp() override { LSys::tem.reset(); }
    testlib::TempHome home;
    ThingMgmt m;
};

}  // namespace

TEST_F(Mgmt_, ALaterFileChangesRecordsById) {
    m.ApplyCsv("id,icon,req,req\na,!Icons/base:gold,res=>3,unit=<2\n", "first.csv");
    m.ApplyCsv("id,icon,req\na,!Icons/base:wood,round=>1\nb,,\n", "second.csv");
    ASSERT_EQ(m.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m["a"].Icon, "!Icons/base:wood");
    // The two req columns of the first file give two entries and the second file adds a third,
    // whereas its icon replaces the old one.
    EXPECT_EQ(m["a"].req.reqs.size(), 3u);
    // Split at the first '=', so round=>1 gives the key round and the value >1.
    EXPECT_EQ(m["a"].req.reqs[2], (std::array<std::string, 2>{"round", ">1"}));
    EXPECT_EQ(m["b"].Icon, "logo");  // empty cell: unchanged
    EXPECT_EQ(m["b"].desc, "bDesc");
    EXPECT_EQ(m["b"].Sound, "click");
}

TEST_F(Mgmt_, CommentsEmptyCellsAndUnknownColumns) {
    // The // column, the // row, the empty cell and the row without an id are skipped in silence;
    // only the unknown column warns.
    m.ApplyCsv("id,//note,category,colour\n//skip,x,y,z\na,ignored,,blue\n,no id,x,y\n", "f.csv");
    EXPECT_EQ(m.Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(m["a"].category, "");
    EXPECT_EQ(Warnings(), std::vector<std::string>{"thing a missing colour for data blue"});
}

TEST_F(Mgmt_, FlagsAndNumbers) {
    // Case and surrounding spaces of a flag do not matter. A word other than true or false is
    // logged and leaves the flag off, as x leaves the speed at 0.
    m.ApplyCsv("id,hidden,speed\na,True,0.5\nb, TRUE ,x\nc,false,\nd,yes,2\n", "f.csv");
    EXPECT_TRUE(m["a"].Hidden);
    EXPECT_TRUE(m["b"].Hidden);
    EXPECT_FALSE(m["c"].Hidden);
    EXPECT_FALSE(m["d"].Hidden);
    EXPECT_EQ(m["a"].speed, 0.5f);
    EXPECT_EQ(m["b"].speed, 0.0f);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Can not parse float x for thing", "Can not parse bool yes for thing"}));
}

TEST_F(Mgmt_, NumbersBeyondWhatARecordCountsAreReadAsTheBoundAndLogged) {
    // The bound is 1000000 either way. Three of the six numbers lie beyond it, 2000000, 2147483647
    // and -3000000000, which makes the three errors below.
    m.ApplyCsv("id,speed,cost\na,2000000,gold:2147483647\nb,-3000000000,wood:1000000\nc,0.5,iron:-1000000\n", "f.csv");
    EXPECT_EQ(m["a"].speed, 1000000.0f);
    EXPECT_EQ(m["a"].cost.At("gold"), 1000000);
    EXPECT_EQ(m["b"].speed, -1000000.0f);
    EXPECT_EQ(m["b"].cost.At("wood"), 1000000);  // the bound itself is a number like any other
    EXPECT_EQ(m["c"].cost.At("iron"), -1000000);
    ASSERT_EQ(Errors().size(), 3u);
    EXPECT_TRUE(Contains(Errors(), "2147483647"));
}

TEST_F(Mgmt_, ADuplicateCostIsLoggedPerCellAndKeepsTheOldAmount) {
    m.ApplyCsv("id,cost,cost,tag\na,gold:5,wood:2,x\n", "base.csv");
    // Cost keys are only added, so gold stays 5 and stone comes last. The error costs one cell and
    // not the row: stone and the tag are still read.
    m.ApplyCsv("id,cost,cost,tag\na,gold:9,stone:1,y\n", "mod.csv");
    EXPECT_EQ(m["a"].cost.Keys(), (std::vector<std::string>{"gold", "wood", "stone"}));
    EXPECT_EQ(m["a"].cost.At("gold"), 5);
    EXPECT_EQ(m["a"].tags, (std::vector<std::string>{"x", "y"}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("gold"), std::string::npos);
    EXPECT_TRUE(Contains(Errors(), "gold"));
}

TEST_F(Mgmt_, ARowLongerThanItsHeaderWarnsAndStopsAtTheHeader) {
    m.ApplyCsv("id,tag\na,x,y,z\n", "f.csv");
    EXPECT_EQ(m["a"].tags, std::vector<std::string>{"x"});
    EXPECT_EQ(Warnings(), std::vector<std::string>{"thing: a has 4 data and only 2 header"});
}

TEST_F(Mgmt_, QuotedCellsShiftFollowingColumns) {
    // The dialect puts an empty cell after a quoted one; the data files are written so it lands
    // under a "//" column.
    m.ApplyCsv("id,tag,//gap,category\na,\"x,y\",town\n", "f.csv");
    // The row becomes four cells, a, the quoted text with its comma, an empty one and town, which
    // match the four headers.
    EXPECT_EQ(m["a"].tags, std::vector<std::string>{"x,y"});
    EXPECT_EQ(m["a"].category, "town");
}

TEST_F(Mgmt_, LookupsAndCategories) {
    m.ApplyCsv("id,category,hidden\nt1,town;start,\nt2,Town,\nt3,town,true\nt4,,\n", "f.csv");
    auto ids = [](const std::vector<Thing*>& list) {
        std::vector<std::string> out;
        for (auto* t : list) out.push_back(t->id);
        return out;
    };
    // Only t1 is left: the case of Town differs and t3 is hidden. Its cell names two categories,
    // separated by a semicolon.
    EXPECT_EQ(ids(m.GetAllByCategory("town")), std::vector<std::string>{"t1"});
    // An empty name asks for the visible records that have some category, so t4 is left out as
    // well.
    EXPECT_EQ(ids(m.GetAllByCategory("")), (std::vector<std::string>{"t1", "t2"}));
    try {
        m["nope"];
        FAIL();
    } catch (const Tools::MissingMemberError& e) {
        EXPECT_STREQ(e.what(), "Can not find nope in thing");
    }
    EXPECT_THROW(m.NameList({"t1", "nope"}), Tools::MissingMemberError);
    EXPECT_THROW(m["t1"].Id("other"), Tools::InvalidDataError);
    EXPECT_FALSE(m["t1"].Desc().has_value());  // no translation table holds "t1Desc"

    // A fixed seed makes the draws repeatable; 200 of them are plenty to meet each of the four
    // records.
    qe::Random::Seed(3);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(m.Random().id);
    EXPECT_EQ(seen.size(), 4u);  // hidden records too
    EXPECT_EQ(m.Random("town").id, "t1");
}

TEST_F(Mgmt_, IniSectionsChangeRecordsAndABadValueDoesNotStopTheFile) {
    m.ApplyCsv("id,cost\na,gold:5\n", "base.csv");
    // The section name is the id, and values follow the rules of CSV cells: gold clashes and gives
    // the one error, and the // key and the empty value are skipped. A semicolon starts a comment
    // at the start of a line but not inside a value.
    m.ApplyIni("; a comment\n[a]\nicon = !Icons/base:iron\ncost = gold:1\ntag = one;two\n//x = y\nhidden =\n"
               "[b]\ncategory = unit\n",
               "mod.ini");
    EXPECT_EQ(m["a"].Icon, "!Icons/base:iron");
    EXPECT_EQ(m["a"].cost.At("gold"), 5);
    EXPECT_EQ(m["a"].tags, std::vector<std::string>{"one;two"});
    EXPECT_EQ(m["b"].category, "unit");
    EXPECT_EQ(Errors().size(), 1u);
    // A key repeated within one section throws instead of being logged.
    EXPECT_THROW(m.ApplyIni("[a]\nicon=x\nicon=y\n", "bad.ini"), std::runtime_error);
}

TEST_F(Mgmt_, ReadingPostsProgressAndEndsWithAfterLoad) {
    std::string csv = "id,tag\n";
    for (int i = 0; i < 25; ++i) csv += "r" + std::to_string(i) + ",x\n";
    testlib::WriteFile(home.root / "things.csv", csv);
    UI::LoadingScreen& screen = LSys::LoadScreen();
    // The loading screen is shared, so posts are counted from where they stood.
    int before = screen.Posts();
    qe::Task task = m.ParseCsv((home.root / "things.csv").string());
    task.Step();
    EXPECT_EQ(screen.MainLine(), "Loading Thing");
    qe::Task::RunToEnd(task);
    EXPECT_EQ(m.Length(), 25);
    // The 26 is the header line plus 25 rows.
    EXPECT_EQ(screen.Posts() - before, 5);  // main line, 0/26, 10/26, 20/26, tidy up
    EXPECT_EQ(screen.SubLine(), "Tidy up Thing");
    EXPECT_EQ(m.lastRead, (home.root / "things.csv").string());
    EXPECT_THROW(testlib::Run(m.ParseCsv((home.root / "missing.csv").string())), Tools::FileError);
}

TEST_F(Mgmt_, RecordsSurviveASaveInOrder) {
    m.ApplyCsv("id,cost,cost,tag,speed,req,hidden\nz,wood:2,gold:1,x,1.5,res=>3,true\na,,,,,,\n", "f.csv");
    // Goes through JSON text and back, so a value that cannot be written as text would show.
    nlohmann::json saved = nlohmann::json::parse(m.Save().dump());
    ThingMgmt back;
    back.Load(saved);
    // Neither z before a nor wood before gold is alphabetical, so a container that sorts its keys
    // would fail here.
    ASSERT_EQ(back.Keys(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(back["z"].cost.Keys(), (std::vector<std::string>{"wood", "gold"}));
    EXPECT_EQ(back["z"].speed, 1.5f);
    EXPECT_TRUE(back["z"].Hidden);
    EXPECT_EQ(back["z"].req, m["z"].req);
    EXPECT_EQ(back["z"].desc, "zDesc");
    EXPECT_EQ(back.Save(), m.Save());
}

TEST_F(Mgmt_, AFileThatIsNotUtf8TextIsRefusedWhole) {
    // Records of broken bytes could be neither drawn nor saved: the file is not read at all.
    EXPECT_THROW(m.ApplyCsv("id,tag\nok\xd1,x\xff\xfey\n", "broken.csv"), Tools::FileError);
    // The length is given because a plain literal would end at the zero byte. These bytes are
    // valid UTF-8, yet control bytes like them get a file refused too.
    EXPECT_THROW(m.ApplyCsv(std::string("id,tag\nok,\0\x01", 12), "binary.csv"), Tools::FileError);
    EXPECT_THROW(m.ApplyIni("[ok]\ntag = \xff\n", "broken.ini"), Tools::FileError);
    // The ids before the broken bytes left no record behind either.
    EXPECT_EQ(m.Length(), 0);
    EXPECT_NO_THROW(m.Save().dump());
    std::string fine = "Grüße \xe2\x82\xac \xf0\x9f\x98\x80";
    std::string copy = fine;
    EXPECT_TRUE(Tools::TextHelper::MakeValidUtf8(copy));
    EXPECT_EQ(copy, fine);
    // The character '/' written in two bytes instead of one, which UTF-8 forbids.
    std::string overlong = "\xc0\xaf";
    EXPECT_FALSE(Tools::TextHelper::MakeValidUtf8(overlong));
}
