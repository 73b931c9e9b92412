// The choice windows through the real screens, headless: the town hall trains from its tab window, and
// an upgrade's own mix of materials is assigned with its buttons until it can be chosen.
#include "TownScreens.h"
#include "library/BuildingUnitRecords.h"
#include "library/NationRecords.h"
#include "library/T.h"
#include "library/TextHelper.h"
#include "ui/EndlessFixture.h"
#include "world/GameRoundMgmt.h"
#include "world/Info.h"
#include "world/Lib.h"

namespace {

using Game::S;

class ChooseScreens : public e2etest::TownScreens {
  protected:
    Players::Player& P() { return *S::ActPlayer(); }
};

}  // namespace

TEST_F(ChooseScreens, TheHallTrainsAUnitChosenInItsTabWindow) {
    auto* hall = S::Building().At(town->pos);
    ASSERT_NE(hall, nullptr);
    hall->FinishConstruct();
    hall->data->ap = 10;
    // Out of the hall's field, onto a neighbour that is on the map wherever the town was founded.
    if (auto* u = S::Unit(town->pos)) {
        Tools::KVector to = town->pos.Diff(0, 1, 0);
        if (!to.Valid()) to = town->pos.Diff(0, -1, 0);
        u->MoveTo(to, false);
    }
    ASSERT_EQ(S::Unit(town->pos), nullptr);
    PressOnPanel(*hall, "train");
    // Entries show their title with a capital.
    std::string worker = Game::Lib::Units()["worker"].Name();
    worker[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(worker[0])));
    ASSERT_TRUE(Shows(worker)) << ::testing::PrintToString(driver->Texts());
    ASSERT_TRUE(driver->Click(worker));
    app->Frames(1);
    ASSERT_TRUE(driver->Click("Train " + worker)) << ::testing::PrintToString(driver->Texts());
    app->Frames(2);
    auto* u = S::Unit(town->pos);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->data->type, "worker");
    EXPECT_FALSE(Shows("Train " + worker));
    EXPECT_EQ(P().GetFeature("lasttrain"), "worker");
}

TEST_F(ChooseScreens, AWorkerOrderedWithoutWoodIsAnnouncedEachTurnAndComesOncePaid) {
    auto* hall = S::Building().At(town->pos);
    ASSERT_NE(hall, nullptr);
    hall->FinishConstruct();
    // Out of the hall's field, onto a neighbour that is on the map wherever the town was founded.
    if (auto* u = S::Unit(town->pos)) {
        Tools::KVector to = town->pos.Diff(0, 1, 0);
        if (!to.Valid()) to = town->pos.Diff(0, -1, 0);
        u->MoveTo(to, false);
    }
    town->res.Set("wood", 0);
    int owner = S::ActPlayerID();
    PressOnPanel(*hall, "train");
    std::string worker = Tools::TextHelper::Cap(Game::Lib::Units()["worker"].Name());
    ASSERT_TRUE(driver->Click(worker));
    app->Frames(1);
    ASSERT_TRUE(driver->Click("Train " + worker));
    app->Frames(2);
    auto* u = S::Unit(town->pos);
    ASSERT_NE(u, nullptr);
    const std::string need = "Need 1 more wood for construction of " + worker + ".";
    // A notice of this round for the player, as the notification bar lists them.
    auto told = [&](const std::string& text) {
        for (auto& i : P().info.infos)
            if (i->round == S::Round().Round() && i->title == text) return true;
        return false;
    };
    // Round after round in hot seat: back at the owner's turn, it is still waiting and says why.
    auto toOwnersTurn = [&] {
        do {
            app->PressKey(qe::KeyCode::Space);
            ASSERT_TRUE(uitest::HandOver(*app, *driver));
            ASSERT_TRUE(app->RunUntil([] { return !S::Game().Busy(); }, 2000));
        } while (S::ActPlayerID() != owner);
    };
    for (int round = 0; round < 2; ++round) {
        toOwnersTurn();
        ASSERT_EQ(S::Unit(town->pos), u);
        EXPECT_TRUE(u->IsUnderConstruction());
        EXPECT_TRUE(told(need)) << round;
    }
    town->AddRes("wood", 1, Towns::ResType::Gift);
    toOwnersTurn();
    EXPECT_FALSE(u->IsUnderConstruction());
    EXPECT_EQ(town->GetRes("wood"), 0);
    EXPECT_TRUE(told("Finish construction of " + worker + "."));
}

TEST_F(ChooseScreens, TheOwnMixIsChosenOnceEveryMaterialIsAssigned) {
    auto* hall = S::Building().At(town->pos);
    ASSERT_NE(hall, nullptr);
    hall->FinishConstruct();
    hall->data->ap = 10;
    town->res.Set("wood", 20);
    town->AddRes("stone", 2, Towns::ResType::Gift);
    town->AddRes("iron", 1, Towns::ResType::Gift);
    PressOnPanel(*hall, "upgrade");
    std::string village = Game::Lib::Buildings()["hallVillage"].Name();
    ASSERT_TRUE(driver->Click("Upgrade " + village)) << ::testing::PrintToString(driver->Texts());
    app->Frames(2);
    std::string own = Libraries::T("constructionOwn");
    ASSERT_TRUE(driver->Click(own)) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    std::string left = Libraries::T("constructionOwnReplace", Game::Lib::Res()["material"].Text(6));
    EXPECT_TRUE(Shows(left));
    // Two of the six from the first member, then the rest from it at once.
    std::string one = Libraries::T("constructionOwnUseRes", Game::Lib::Res()["wood"].Text(1));
    ASSERT_TRUE(driver->Click(one)) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    ASSERT_TRUE(driver->Click(one));
    app->Frames(1);
    std::string rest = Libraries::T("constructionOwnUseRes", Game::Lib::Res()["wood"].Text(4));
    ASSERT_TRUE(driver->Click(rest)) << ::testing::PrintToString(driver->Texts());
    app->Frames(1);
    EXPECT_TRUE(Shows(Libraries::T("constructionOwnReplaceNothing", village)));
    std::string use = Libraries::T("constructionMaterialUse") + " " + own;
    ASSERT_TRUE(driver->Click(use)) << ::testing::PrintToString(driver->Texts());
    app->Frames(2);
    EXPECT_EQ(hall->data->type, "hallVillage");
    ASSERT_TRUE(hall->data->construction.has_value());
    EXPECT_EQ(hall->data->constructionOrg.Find("material"), nullptr);
    ASSERT_NE(hall->data->constructionOrg.Find("wood"), nullptr);
    EXPECT_EQ(*hall->data->constructionOrg.Find("wood"), 6);
}
