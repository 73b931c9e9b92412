// Workers ordered round after round in an endless game, in and around towns on both levels: every
// order comes, or its owner is told each round why it does not.
#include <map>

#include "WorldFixture.h"
#include "rules/actions/ChooseActions.h"
#include "world/BuildingMgmt.h"
#include "world/BuildingUnitData.h"
#include "world/GameRoundMgmt.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/PlayerResearch.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;

namespace {

class TrainingTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Start(Endless(2, "island"));
        for (int pid : {1, 2})
            if (!P(pid).elements.Contains("light")) P(pid).elements.Develop("light");
    }
    // A notice of this round in the list, any or the one with the text.
    static bool ToldThisRound(const Game::BaseInfoMgmt& list, const std::string& text = "") {
        for (auto& i : list.infos)
            if (i->round == S::Round().Round() && (text.empty() || i->title == text)) return true;
        return false;
    }
    void NextRound() {
        int round = S::Round().Round();
        while (S::Round().Round() == round) EndTurn();
    }
};

}  // namespace

TEST_F(TrainingTest, EveryOrderedWorkerComesOrItsOwnerIsToldWhyEachRound) {
    struct Site {
        int player;
        Tools::KVector pos;
    };
    std::vector<Site> sites;
    std::vector<int> townIds;
    auto found = [&](int player, Tools::KVector pos) {
        townIds.push_back(S::Towns().Create("T", player, pos, true));
        sites.push_back({player, pos});                // the hall
        sites.push_back({player, pos.Diff(1, 0, 0)});  // inside its area
        sites.push_back({player, pos.Diff(6, 0, 0)});  // at or past its frontier
    };
    found(1, {4, 4, 0});
    found(1, {8, 5, 1});
    found(2, {20, 16, 0});
    found(2, {22, 16, 0});              // areas overlapping the first
    sites.push_back({1, {28, 20, 1}});  // far from every town
    sites.push_back({2, {2, 20, 0}});

    // Site index -> the round its worker was ordered.
    std::map<size_t, int> open;
    MapElements::Cost cost;
    cost.Set("wood", 1);
    int arrived = 0;
    for (int round = 0; round < 16; ++round) {
        if (round == 8) {
            // Orders stay open through a save and a load.
            LoadSave::LoadSaveMgmt::UpdateSave("9", "orders");
            ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("9"));
            Restart();
        }
        if (round == 5) found(2, {12, 8, 1});  // a town founded in the middle of the game
        // Wood comes and goes, so some orders wait for it.
        for (size_t i = 0; i < townIds.size(); ++i)
            S::Town(townIds[i]).res.Set("wood", (round + static_cast<int>(i)) % 3 == 0 ? 0 : 2);
        for (int turn = 0; turn < 2; ++turn) {
            int pid = S::ActPlayerID();
            for (size_t i = 0; i < sites.size(); ++i) {
                auto& s = sites[i];
                if (s.player != pid || S::Unit(s.pos) || (S::Building().At(s.pos) == nullptr && round % 2)) continue;
                Classes::Actions::ActionTrain::Train(S::Player(pid), "worker", s.pos, cost, true);
                if (S::Unit(s.pos)) open[i] = S::Round().Round();
            }
            EndTurn();
        }
        for (auto it = open.begin(); it != open.end();) {
            auto* u = S::Unit(sites[it->first].pos);
            ASSERT_NE(u, nullptr) << "ordered in round " << it->second;
            if (!u->IsUnderConstruction()) {
                ++arrived;
                u->Kill();
                it = open.erase(it);
                continue;
            }
            EXPECT_TRUE(ToldThisRound(u->data->info))
                << u->Pos().ToString() << " ordered in round " << it->second << ", town " << u->data->townId;
            ++it;
        }
    }
    EXPECT_GT(arrived, 20);
}

TEST_F(TrainingTest, AWorkerLeftWithoutATownTellsItsOwnerWhatIsMissingAndComesOnceATownPays) {
    ASSERT_TRUE(S::Towns().GetByPlayer(2).empty());
    auto& u = S::Unit().Create(2, "worker", {12, 12, 0});
    // Under construction as a save can hold it, while its owner has no town to pay from.
    MapElements::Cost cost;
    cost.Set("wood", 1);
    MapElements::Construction::Init(*u.data, cost, 1);
    const std::string need = "Need 1 more wood for construction of " + u.data->name + ".";
    NextRound();
    EXPECT_TRUE(u.IsUnderConstruction());
    EXPECT_TRUE(ToldThisRound(P(2).info, need));

    auto& t = S::Town(S::Towns().Create("T", 2, {14, 12, 0}, true));
    t.res.Set("wood", 1);
    NextRound();
    NextRound();
    EXPECT_FALSE(u.IsUnderConstruction());
    EXPECT_EQ(t.GetRes("wood"), 0);
}
