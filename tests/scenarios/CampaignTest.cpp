// Campaign and scenario records: reading, which scenarios a campaign lists and offers, and the start
// configuration a scenario start writes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "library/LSys.h"
#include "library/LibTestSupport.h"
#include "scenarios/Campaign.h"
#include "world/GameMgmt.h"

namespace {

using Libraries::LSys;
using Scenarios::Scenario;

// Reads two small tables through the real CSV path into a freshly registered library. The rows
// cover the cases the tests need: a progress value that is no boolean, a campaign id contained in
// another one, a hidden scenario, a disabled one and categories holding two ids.
class CampaignRecords : public ::testing::Test {
  protected:
    testlib::TempHome home;

    void SetUp() override {
        LSys::tem = std::make_unique<LSys>();
        LSys::tem->Register();
        // Clearing the log before the reads lets a test count exactly the errors these two tables
        // cause.
        qe::Log::ClearEntries();
        Read(*LSys::tem->campaigns, "campaign.csv",
             "id,progress,hidden\ntut,True,\ntutorial,maybe,\nsecret,false,true\n");
        Read(*LSys::tem->scenarios, "scenario.csv",
             "id,category,hidden,map,req\n"
             "first,tut,,island,\n"
             "second,tutorial,,valley,\n"
             "hiddenOne,tut,true,island,\n"
             "locked,tut;other,,island,disabled\n"
             "both,other;tut,,continent,\n");
    }
    // The start configuration and the library are both global, so they are dropped here or the
    // next test would start with them.
    void TearDown() override {
        Game::GameMgmt::startConfig.reset();
        LSys::tem.reset();
    }
    // ParseCsv takes a path, so the text goes through a file in the temporary home. The unnamed
    // stream closes at the end of its statement, which puts the text on disk before the parse.
    void Read(Libraries::IRead& mgmt, const std::string& name, const std::string& text) {
        auto path = home.root / name;
        std::ofstream(path) << text;
        testlib::Run(mgmt.ParseCsv(path.string()));
    }
    static std::vector<std::string> Ids(const std::vector<Scenario*>& list) {
        std::vector<std::string> out;
        for (auto* s : list) out.push_back(s->id);
        return out;
    }
};

}  // namespace

TEST_F(CampaignRecords, ProgressIsABooleanAndAnythingElseIsLoggedAsFalse) {
    auto& campaigns = *LSys::tem->campaigns;
    EXPECT_TRUE(campaigns["tut"].progress);
    EXPECT_FALSE(campaigns["tutorial"].progress);
    auto errors = testlib::Errors();
    // Exactly one error: "True" and "false" are read without complaint, only "maybe" is logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can not parse bool maybe for campaign"), std::string::npos) << errors[0];
    EXPECT_EQ((*LSys::tem->scenarios)["second"].map, "valley");
}

TEST_F(CampaignRecords, MembershipIsASubstringOfTheCategoryAndOnlyPlayableOnesAreOffered) {
    auto& campaigns = *LSys::tem->campaigns;
    // "tutorial" contains "tut", so its scenario is listed under both; hidden ones under none.
    EXPECT_EQ(Ids(campaigns["tut"].Scenarios()), (std::vector<std::string>{"first", "second", "locked", "both"}));
    EXPECT_EQ(Ids(campaigns["tutorial"].Scenarios()), (std::vector<std::string>{"second"}));
    // "locked" is listed above but missing here, because its requirement is "disabled".
    EXPECT_EQ(Ids(campaigns["tut"].Playable()), (std::vector<std::string>{"first", "second", "both"}));
    EXPECT_TRUE(campaigns["secret"].Scenarios().empty());
}

TEST_F(CampaignRecords, StartingWritesAFreshConfigurationAndEntersTheGameScene) {
    std::vector<int> loaded;
    qe::ScopedSeam loader(Game::GameMgmt::SceneLoader(), [&](int i) { loaded.push_back(i); });
    // These keys are left over from another kind of game. Merging into them would give five keys
    // (type, map, 0name, scenario, name), so the size of three below proves a replacement.
    Game::StartConfig old;
    old.Set("type", "endless");
    old.Set("map", "valley");
    old.Set("0name", "Ada");
    Game::GameMgmt::startConfig = old;

    auto& s = (*LSys::tem->scenarios)["first"];
    s.Start();
    ASSERT_TRUE(Game::GameMgmt::startConfig);
    // A copy, because the second start replaces the global configuration and is then compared with
    // this one.
    auto first = *Game::GameMgmt::startConfig;
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(*first.Find("type"), "scenario");
    EXPECT_EQ(*first.Find("scenario"), "first");
    EXPECT_EQ(*first.Find("name"), s.Name() + " scenario");
    EXPECT_FALSE(first.Contains("map"));
    s.Start();
    EXPECT_EQ(*Game::GameMgmt::startConfig, first);
    // One load of scene 2 for each of the two starts.
    EXPECT_EQ(loaded, (std::vector<int>{2, 2}));

    EXPECT_EQ(Game::GameMgmt::ScenarioMap()("both"), "continent");
    EXPECT_THROW(Game::GameMgmt::ScenarioMap()("nothing"), Tools::MissingMemberError);
}
