// A whole endless game through the real screens, headless: title menu, set-up with two players,
// the map with each player's unit, a selected unit moved with two clicks, turns in hot seat, then the
// save window writes a slot and the load window brings the same game back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Tree.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/NationRecords.h"
#include "rules/actions/ActionPanel.h"
#include "support/GameScenes.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/EndlessFixture.h"
#include "ui/buttons/GameButton.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/start/StartGame.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/LoadSave.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

bool GameReady() {
    auto* g = UI::GameScene::Get();
    return g && g->Ready() && S::IsRunning();
}

struct Snapshot {
    int round, actPlayer;
    std::vector<std::string> units;
};

Snapshot Take() {
    Snapshot s{S::Round().Round(), S::ActPlayerID(), {}};
    for (auto* u : S::Unit().GetAll()) s.units.push_back(std::to_string(u->data->playerId) + "@" + u->Pos().ToString());
    return s;
}

TEST(EndlessScreens, SetUpPlayMoveEndTurnsSaveAndLoad) {
    qmtest::HeadlessApp app(qmtest::TitleMenuScenes());
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(app.RunUntil(
        [] {
            auto* s = qe::App::Get().FindComponent<UI::StartGame>();
            return s && s->Ready();
        },
        3000));
    app.Frames(2);
    qmtest::CloseAllWindows(app);  // "Good to know" greets the first start

    // Set-up: the first map, two players, Play.
    ASSERT_TRUE(driver.Click("Endless game"));
    app.Frames(2);
    ASSERT_TRUE(driver.Click("Choose Island"));
    app.Frames(2);
    ASSERT_TRUE(driver.Click("Add a new player"));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Add a new player"));
    app.Frames(1);
    // A player's nation choice offers the playable nations, never the nature.
    ASSERT_TRUE(driver.Click("Player"));
    app.Frames(1);
    bool nationChoice = false;
    for (auto* d : qe::App::Get().Root().GetComponentsInChildren<qe::ui::Dropdown>()) {
        auto& options = d->Options();
        if (std::find(options.begin(), options.end(), (*Libraries::L::b->nations)["north"].Name()) == options.end())
            continue;
        nationChoice = true;
        EXPECT_EQ(std::find(options.begin(), options.end(), (*Libraries::L::b->nations)["nature"].Name()),
                  options.end());
    }
    EXPECT_TRUE(nationChoice);
    ASSERT_TRUE(driver.Click("General"));
    app.Frames(1);
    // The select button is drawn again once a player exists.
    ASSERT_TRUE(driver.Click("Start the game (General)"));
    ASSERT_TRUE(app.RunUntil(GameReady, 5000));
    qmtest::CloseAllWindows(app);

    // Two human players; the acting one's unit stands on the map.
    std::vector<int> humans;
    for (auto& p : S::Players().players)
        if (p->IsHuman()) humans.push_back(p->id);
    ASSERT_EQ(humans.size(), 2u);
    int first = S::ActPlayerID();
    EXPECT_EQ(first, humans[0]);
    ASSERT_FALSE(S::Unit().GetByPlayer(first).empty());

    // Select the unit by a click on its field and move it with two clicks on a free neighbour.
    auto* unit = S::Unit().GetByPlayer(first).at(0);
    Tools::KVector start = unit->Pos();
    app.Frames(12);  // the camera glide ends
    driver.ClickAt(qmtest::FieldOnScreen(start));
    app.Frames(1);
    auto* ui = UI::OnMapUI::Get();
    ASSERT_TRUE(ui && ui->unitUI && ui->unitUI->Active() == unit);
    auto buttons = Actions::ActionPanel::Buttons(*unit, S::ActPlayer());
    int moveIndex = -1;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].id == "moveTo") moveIndex = static_cast<int>(i);
    if (moveIndex >= 0) {
        auto children = qe::ui::ChildrenOf(*ui->unitUI->actions);
        ASSERT_GT(children.size(), static_cast<size_t>(moveIndex));
        ASSERT_TRUE(driver.Click(*children[moveIndex]));
        app.Frames(1);
        Tools::KVector target = start;
        for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Tools::KVector f = start.Diff(d.first, d.second, 0);
            if (f.Valid() && !unit->Passable(f)) {
                target = f;
                break;
            }
        }
        ASSERT_FALSE(target == start);
        driver.ClickAt(qmtest::FieldOnScreen(target));
        app.Frames(1);
        driver.ClickAt(qmtest::FieldOnScreen(target));
        app.RunUntil([&] { return S::Unit().GetByPlayer(first).at(0)->Pos() == target; }, 200);
        EXPECT_EQ(S::Unit().GetByPlayer(first).at(0)->Pos().ToString(), target.ToString());
    } else {
        ADD_FAILURE() << "the unit panel offers no move";
    }

    // Space ends the turn; the second player acts; a few rounds pass.
    qmtest::CloseAllWindows(app);
    app.PressKey(qe::KeyCode::Space);
    // Hot seat: the second player takes the screen with a click.
    ASSERT_TRUE(uitest::HandOver(app, driver));
    ASSERT_TRUE(app.RunUntil([&] { return S::ActPlayerID() == humans[1] && !S::Game().Busy(); }, 2000));
    EXPECT_FALSE(S::Unit().GetByPlayer(humans[1]).empty());
    int round = S::Round().Round();
    for (int i = 0; i < 6; ++i) {
        qmtest::CloseAllWindows(app);
        app.PressKey(qe::KeyCode::Space);
        EXPECT_TRUE(uitest::HandOver(app, driver));
        app.RunUntil([] { return !S::Game().Busy(); }, 2000);
        app.Frames(2);
    }
    qmtest::CloseAllWindows(app);
    EXPECT_GT(S::Round().Round(), round);

    // Save into a new slot from the save window, then load it from the load window.
    Snapshot before = Take();
    Libraries::BaseData& save = (*Libraries::L::b->gameButtons)["save"];
    UI::GameButton::Call(save, S::ActPlayer());
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Create new save"));
    app.Frames(1);
    // Autosaves of the turn ends are listed too; the new one is the first numbered slot.
    LoadSave::LoadSaveInfo made;
    for (auto& info : LoadSave::LoadSaveMgmt::GetAllSaves())
        if (info.file == "0") made = info;
    ASSERT_EQ(made.name, "Endless game");
    qmtest::CloseAllWindows(app);
    UI::GameButton::Call((*Libraries::L::b->gameButtons)["load"], S::ActPlayer());
    app.Frames(1);
    // The first entry is selected already; another is chosen by its button first.
    if (!driver.Find("Load " + made.name)) {
        ASSERT_TRUE(driver.Click(made.name));
    }
    app.Frames(1);
    UI::GameScene* old = UI::GameScene::Get();
    ASSERT_TRUE(driver.Click("Load " + made.name));
    // The new scene may take the old one's address: it counts once the old game has gone.
    bool left = false;
    ASSERT_TRUE(app.RunUntil(
        [old, &left] {
            left |= UI::GameScene::Get() != old || !GameReady();
            return left && GameReady();
        },
        5000));
    EXPECT_EQ(Game::GameMgmt::startConfig->Find("type") ? *Game::GameMgmt::startConfig->Find("type") : "", "load");
    Snapshot after = Take();
    EXPECT_EQ(after.round, before.round);
    EXPECT_EQ(after.actPlayer, before.actPlayer);
    EXPECT_EQ(after.units, before.units);
}

}  // namespace
