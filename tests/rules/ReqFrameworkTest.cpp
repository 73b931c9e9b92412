/*
 * Registers small requirement kinds with fixed answers and runs holders of "key=setting" pairs
 * through checking, describing and panel building. A holder looks up the kind for each key in
 * OLib, so the kinds must be registered before use. The tests pin down how the results combine:
 * what counts as met, what blocks for good, which text is shown, and what happens with unknown
 * keys or a kind that throws. The registry and the counters of ReqCount are shared state, so the
 * fixture rebuilds the registry around each test and the numeric tests set the counters before
 * use.
 */
#include <gtest/gtest.h>

#include "../library/FakeGame.h"
#include "../library/LibTestSupport.h"
#include "library/Errors.h"
#include "library/ExceptionHelper.h"
#include "library/LSys.h"
#include "library/RecordingPanelBuilder.h"
#include "library/ReqHolder.h"
#include "rules/reqs/OLib.h"

using namespace reqs;
using testlib::Contains;
using testlib::Errors;
using testlib::Warnings;

namespace {

// A kind like the season: unmet now, but not for good.
class ReqLater : public BaseReqOnlyPlayer {
  public:
    using BaseReqOnlyPlayer::Check;
    using BaseReqOnlyPlayer::Desc;
    using BaseReqOnlyPlayer::Final;
    bool Check(Players::Player*, const std::string& sett) override { return sett == "now"; }
    // False means that an unmet setting can still be met later, so a check for final obstacles
    // lets it pass.
    bool Final(Players::Player*, const std::string&) override { return false; }
    std::string Desc(Players::Player*, const std::string& sett) override { return "Wait for " + sett; }
};

// A numeric kind whose values come from the test.
class ReqCount : public BaseReqMinMaxPlayer {
  public:
    // Static, so tests can set the numbers without reaching the registered object. They keep their
    // values until the next test sets them.
    static inline int act = 0, max = 0;
    using BaseReqMinMaxPlayer::ValueAct;
    using BaseReqMinMaxPlayer::ValueMax;
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override { return max; }
    int ValueAct(Players::Player*, const std::optional<std::string>&, const std::string&) override { return act; }
    // The element is the part after the colon: "farm" in ">3:farm". Without one the name falls
    // back to "things".
    std::string Name(const std::optional<std::string>& element, const std::string&) override {
        return element.value_or("things");
    }
};

// Overrides the overloads that take a map element and a position. The player-only Check and Final
// stay those of the base, which the using lines keep visible beside the overrides.
class ReqOnMap : public BaseReqOnlyMapElement {
  public:
    using BaseReqOnlyMapElement::Check;
    using BaseReqOnlyMapElement::Final;
    bool Check(Players::Player*, MapElements::MapElementInfo*, const std::string&, const Tools::KVector*) override {
        return true;
    }
    bool Final(Players::Player*, MapElements::MapElementInfo*, const std::string&, const Tools::KVector*) override {
        return true;
    }
    std::string Desc(Players::Player*, const std::string&) override { return "on the map"; }
    std::string Desc(Players::Player*, MapElements::MapElementInfo*, const std::string&,
                     const Tools::KVector*) override {
        return "on the map here";
    }
};

// Checks like ReqLater and fails only when asked for its text, so the error arises while a panel
// is being built.
class ReqBroken : public ReqLater {
  public:
    std::string Desc(Players::Player*, const std::string&) override { throw Tools::MissingMemberError("broken kind"); }
};

// The base handles a leading "!" and passes on the setting without it: for "!here" CheckIntern
// sees "here", and the base turns the answer round.
class ReqPlace : public BaseReqNeg {
  public:
    bool CheckIntern(const BaseReqArgument& a) override { return a.sett == "here"; }
    bool FinalIntern(const BaseReqArgument&) override { return true; }
    std::string DescIntern(const BaseReqArgument& a) override { return "Need the place " + a.sett; }
};

// Stands for some player where only null or not null matters. No object lies at this address, so
// it must never be dereferenced.
Players::Player* const somePlayer = reinterpret_cast<Players::Player*>(0x10);

// Adds the five test kinds to a newly built registry before each test and builds the registry anew
// afterwards.
class Reqs_ : public ::testing::Test {
  protected:
    void SetUp() override {
        OLib::Init();
        OLib::Get().AddReq("later", std::make_unique<ReqLater>());
        OLib::Get().AddReq("count", std::make_unique<ReqCount>());
        OLib::Get().AddReq("onMap", std::make_unique<ReqOnMap>());
        OLib::Get().AddReq("broken", std::make_unique<ReqBroken>());
        OLib::Get().AddReq("place", std::make_unique<ReqPlace>());
        Libraries::LSys::tem.reset();
    }
    void TearDown() override { OLib::Init(); }
    // Turns lines of the form "key" or "key=setting" into a holder, the way Add reads them.
    static ReqHolder Of(std::vector<std::string> lines) {
        ReqHolder h;
        h.Add(lines);
        return h;
    }
    testlib::TempHome home;
};

}  // namespace

// No pairs means nothing unmet, even without a player. There is no description either, and the
// panel does not get so much as a header.
TEST_F(Reqs_, AnEmptyHolderIsAlwaysMet) {
    ReqHolder h;
    EXPECT_TRUE(reqs::Check(h, somePlayer, false));
    EXPECT_TRUE(reqs::Check(h, somePlayer, true));
    EXPECT_TRUE(reqs::Check(h, nullptr, nullptr, nullptr, true));
    EXPECT_FALSE(reqs::Desc(h, somePlayer).has_value());
    UI::RecordingPanelBuilder panel;
    reqs::BuildPanel(h, panel, somePlayer);
    EXPECT_TRUE(panel.lines.empty());
}

// The last argument asks for final obstacles only. An unmet "later=winter" then passes because its
// Final is false, while "disabled" fails both ways.
TEST_F(Reqs_, FinalOnlyFailsOnWhatBlocksForGood) {
    EXPECT_FALSE(reqs::Check(Of({"disabled"}), somePlayer, false));
    EXPECT_FALSE(reqs::Check(Of({"disabled"}), somePlayer, true));
    EXPECT_FALSE(reqs::Check(Of({"later=winter"}), somePlayer, false));
    EXPECT_TRUE(reqs::Check(Of({"later=winter"}), somePlayer, true));
    ReqHolder both = Of({"later=winter", "disabled="});
    EXPECT_FALSE(reqs::Check(both, somePlayer, true));
    // The description comes from the first unmet pair. In the next check "later=now" is met, so
    // the text of "disabled" is given instead.
    EXPECT_EQ(reqs::Desc(both, somePlayer), "Wait for winter");
    EXPECT_EQ(reqs::Desc(Of({"later=now", "disabled"}), somePlayer), "This element is disabled");
    EXPECT_TRUE(reqs::Check(Of({"later=now"}), somePlayer, false));
}

// A missing kind does not block: the check passes and an error is logged. Two checks give two
// entries, so the message is not limited to once for each key.
TEST_F(Reqs_, AKeyWithoutKindIsTheDummyAndLogsEachTime) {
    ReqHolder h = Of({"nosuch=3"});
    EXPECT_TRUE(reqs::Check(h, somePlayer, false));
    EXPECT_TRUE(reqs::Check(h, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Req nosuch is missing", "Req nosuch is missing"}));
    UI::RecordingPanelBuilder panel;
    reqs::BuildPanel(h, panel, nullptr);
    EXPECT_EQ(panel.Texts(),
              (std::vector<std::string>{"header:Requirement", "label:Dummy element, because 3 is missing"}));
    EXPECT_FALSE(OLib::Get().Has("Dummy"));  // exact, case-sensitive
}

// The first "=" parts key and setting, so "unit=>2:knight" becomes "unit" and ">2:knight". An
// empty line is skipped, and a second "=" throws.
TEST_F(Reqs_, LinesBecomePairs) {
    ReqHolder h = Of({"res", "", "unit=>2:knight"});
    EXPECT_EQ(h.reqs, (std::vector<std::array<std::string, 2>>{{"res", ""}, {"unit", ">2:knight"}}));
    EXPECT_THROW(Of({"a=b=c"}), Tools::MissingMemberError);
    // Adding a holder to itself has to double the two pairs to four, without reading from the list
    // while it grows.
    h.Add(h);
    EXPECT_EQ(h.Count(), 4u);
    nlohmann::json j = h;
    EXPECT_EQ(j.get<ReqHolder>(), h);
}

// Both signs include the limit: ">3" means at least 3, "<3" at most 3. With "%" the share of the
// maximum counts, so 1 of 2 meets ">50%" but not ">51%". With a maximum of 0 there are two cases:
// 0 of 0 meets no percentage, and 1 of 0 counts as above 100 %.
TEST_F(Reqs_, NumericSettings) {
    struct Case {
        const char* sett;
        int act, max;
        bool met;
    };
    for (const Case& c :
         {Case{">3", 3, 0, true}, Case{">3", 4, 0, true}, Case{">3", 2, 0, false}, Case{"<3", 2, 0, true},
          Case{"<3", 3, 0, true}, Case{"<3", 4, 0, false}, Case{"=3", 3, 0, true}, Case{"=3", 4, 0, false},
          Case{">50%", 1, 2, true}, Case{">51%", 1, 2, false}, Case{"<50%", 1, 2, true}, Case{">0%", 0, 0, false},
          Case{"<100%", 0, 0, false}, Case{">100%", 1, 0, true}, Case{"<100%", 1, 0, false},
          Case{">2:farm", 2, 0, true}, Case{">50%:farm", 3, 4, true}, Case{"<0", 0, 0, true},
          Case{"<0", 1, 0, false}}) {
        ReqCount::act = c.act;
        ReqCount::max = c.max;
        EXPECT_EQ(OLib::Get().GetReq("count").Check(somePlayer, c.sett), c.met)
            << c.sett << " " << c.act << "/" << c.max;
    }
    BaseReq& count = OLib::Get().GetReq("count");
    ReqCount::act = 1;
    // Without a player only the demand is described. The overload that is given a player adds the
    // current count, here 1.
    EXPECT_EQ(count.Desc(nullptr, ">3:farm"), "Need at least 3x farm.");
    EXPECT_EQ(count.Desc(nullptr, "<50%"), "Need maximal 50x things.");
    EXPECT_EQ(count.Desc(somePlayer, nullptr, ">3:farm", nullptr), "Need at least 3x farm. You have 1x farm.");
    EXPECT_FALSE(count.Final(somePlayer, ">3"));
    EXPECT_EQ(BaseReqMinMax::Amount(""), 0);  // an empty setting does not crash
}

TEST_F(Reqs_, MapKindsAndNegation) {
    ReqHolder h = Of({"onMap"});
    // This overload has no map element, so the base answers for the kind with false and logs a
    // warning for Check and for Final. The longer overload below reaches the kind itself, even
    // with null for element and position.
    EXPECT_FALSE(reqs::Check(h, somePlayer, false));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Req onMap: Check only player not implemented",
                                                    "Req onMap: Final only player not implemented"}));
    EXPECT_TRUE(reqs::Check(h, somePlayer, nullptr, nullptr, false));
    BaseReq& place = OLib::Get().GetReq("place");
    EXPECT_TRUE(place.Check(somePlayer, "here"));
    EXPECT_FALSE(place.Check(somePlayer, "!here"));
    EXPECT_TRUE(place.Check(somePlayer, "!there"));
    // Only Check is turned round by "!". Final still gives the kind's own answer.
    EXPECT_TRUE(place.Final(somePlayer, "!here"));
    EXPECT_EQ(place.Desc(somePlayer, "!here"), "Not Need the place here");
    EXPECT_THROW(BaseReqArgument{}.NeedMapException(), Tools::NotImplementedError);
}

// Each pair becomes one line with its text and a yes or no icon. An error in a kind goes to the
// error window and is then thrown on, wrapped in a second exception.
TEST_F(Reqs_, PanelsShowEachPairAndHandErrorsToTheErrorWindow) {
    UI::RecordingPanelBuilder panel;
    reqs::BuildPanel(Of({"later=now", "disabled"}), panel, somePlayer);
    EXPECT_EQ(panel.Texts(), (std::vector<std::string>{"header:Requirement", "image:Wait for now@yes",
                                                       "image:This element is disabled@no"}));
    UI::RecordingPanelBuilder map;
    // Stays alive until the end of the test, which is why the error report further down asks for a
    // round reset.
    testlib::FakeGame game;
    reqs::BuildPanel(Of({"onMap"}), map, "Needs", nullptr, nullptr);
    EXPECT_EQ(map.Texts(), (std::vector<std::string>{"header:Needs", "image:on the map here@yes"}));

    std::vector<Tools::ErrorReport> shown;
    UI::RecordingPanelBuilder broken;
    try {
        // Replaces the error window by a recorder. The replacement ends with the try block, while
        // the list of reports was declared outside and is still there for the checks.
        qe::ScopedSeam window(Tools::ExceptionHelper::Window(),
                              [&](const Tools::ErrorReport& r) { shown.push_back(r); });
        reqs::BuildPanel(Of({"broken"}), broken, nullptr);
        FAIL();
    } catch (const Tools::ExceptionHandlerError& e) {
        EXPECT_STREQ(e.what(), "Exception Handler");
        try {
            // Brings out the original error held inside the wrapper. If nothing were nested, the
            // call would simply return and FAIL would be reached.
            std::rethrow_if_nested(e);
            FAIL();
        } catch (const Tools::MissingMemberError& inner) {
            EXPECT_STREQ(inner.what(), "broken kind");
        }
    }
    // The error is reported exactly once. The check must stop the test on failure, since the first
    // entry is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "broken kind");
    EXPECT_TRUE(shown[0].resetRound);  // a game is running
}
