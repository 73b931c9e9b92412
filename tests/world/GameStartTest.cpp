#include "WorldFixture.h"
#include "world/BuildingMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;

TEST_F(WorldTest, EndlessStartMakesNatureAndHumansAndGivesTheTurnToTheFirstHuman) {
    Start();
    ASSERT_EQ(S::Players().players.size(), 3u);
    EXPECT_EQ(P(0).type, "Nature");
    EXPECT_EQ(P(1).name, "Ada");
    EXPECT_EQ(P(2).name, "Bo");
    EXPECT_EQ(S::ActPlayerID(), 1);
    EXPECT_EQ(game->data->name, S::T("endless"));
    EXPECT_EQ(S::Round().Round(), 0);

    // The nature town stands at (0,0,0) and its id is kept by the nature player.
    auto& nature = S::Towns().Get(0);
    EXPECT_EQ(nature.playerId, 0);
    EXPECT_EQ(nature.pos, Tools::KVector(0, 0, 0));
    EXPECT_EQ(*P(0).data.Find("town"), "0");
    EXPECT_TRUE(P(0).fog.noFog);

    // Developing light at the first turn start gives the first human a free light unit.
    EXPECT_EQ(P(1).elements.elements, std::vector<std::string>{"light"});
    auto units = S::Unit().GetByPlayer(1);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->data->type, "light");
    EXPECT_FALSE(units[0]->IsUnderConstruction());
    EXPECT_TRUE(P(1).fog.Visible(units[0]->Pos()));
    EXPECT_TRUE(P(2).elements.elements.empty());
}

TEST_F(WorldTest, EveryNationTheSetUpOffersStartsWithItsFirstUnit) {
    // The built-in data alone, as the set-up offers it.
    Libraries::LBase::CommandLineMods().clear();
    Start(Endless(1, "island"));
    std::vector<std::string> offered;
    for (auto* n : Game::Lib::Nations().Values())
        if (!n->Hidden) offered.push_back(n->id);
    EXPECT_TRUE(Game::Lib::Nations()["nature"].Hidden);
    ASSERT_FALSE(offered.empty());
    for (auto& nation : offered) {
        SCOPED_TRACE(nation);
        game.reset();
        auto cfg = Endless(1, "island");
        cfg.Set("0nation", nation);
        Start(cfg);
        auto units = S::Unit().GetByPlayer(1);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0]->data->type, Game::Lib::Nations()[nation].elements.at(0));
    }
}
