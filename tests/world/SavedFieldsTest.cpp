// Every saved type reads back what it writes, from samples that set each saved field.
#include <gtest/gtest.h>

#include "library/ActionHolder.h"
#include "library/OrderedMap.h"
#include "library/ReqHolder.h"
#include "support/SavedRoundTrip.h"
#include "world/MapElementSpells.h"
#include "world/Quest.h"

using qmtest::ExpectFieldsRoundTrip;
using qmtest::ExpectJsonRoundTrip;

namespace {

reqs::ReqHolder SampleReqs() {
    reqs::ReqHolder r;
    r.Add("round", ">2");
    r.Add("res", "wood:3");
    return r;
}

Actions::ActionHolder SampleAction() {
    Actions::ActionHolder h;
    h.trigger = Actions::ActionEvent::NextRound;
    h.triggerWait = true;
    h.triggerCount = 3;
    h.cost = 2;
    h.id = "cameraMove";
    h.req = SampleReqs();
    h.data.Set("x", "4");
    h.data.Set("y", "7");
    return h;
}

}  // namespace

TEST(SavedFieldsTest, ActionHolder) {
    ExpectFieldsRoundTrip(SampleAction());
    Actions::ActionHolders list;
    list.Add(SampleAction());
    list.Add(Actions::ActionHolder{});
    ExpectJsonRoundTrip(list);
}

TEST(SavedFieldsTest, ReqHolderAndOrderedMap) {
    ExpectJsonRoundTrip(SampleReqs());
    Tools::OrderedMap<std::string, double> m;
    // Kept in the order the keys came, not sorted.
    m.Set("wood", 2.5);
    m.Set("axe", 1);
    ExpectJsonRoundTrip(m);
    EXPECT_EQ(nlohmann::json(m).dump(), R"([["wood",2.5],["axe",1.0]])");
    // Saves of the first format held a dictionary as an object.
    EXPECT_EQ(nlohmann::json::parse(R"({"axe": 1, "wood": 2.5})").get<decltype(m)>().Keys(),
              (std::vector<std::string>{"axe", "wood"}));
}

TEST(SavedFieldsTest, Quest) {
    Players::Quest q;
    q.id = "first";
    q.icon = "flag";
    q.desc = "Found a town.";
    q.name = "The first steps";
    q.reqs = SampleReqs();
    q.actions.Add(SampleAction());
    q.main = true;
    q.status = 1;
    ExpectFieldsRoundTrip(q);
}

TEST(SavedFieldsTest, MapElementSpells) {
    MapElements::MapElementSpells s;
    s.Learn("vision");
    s.Learn("addAP");
    s.count.Set("vision", 2);
    s.total = 5;
    ExpectFieldsRoundTrip(s);
}
