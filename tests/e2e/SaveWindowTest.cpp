// The save and load windows of a running endless game, headless through the real scenes: overwrite
// and delete act on the listed slot only, a save of a newer version asks before it loads, a damaged
// one says what is wrong in words, and a loaded game keeps the chosen interface size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/SaveFiles.h"
#include "engine/Services.h"
#include "engine/TileMap.h"
#include "engine/ui/Canvas.h"
#include "library/LSys.h"
#include "library/Option.h"
#include "ui/EndlessFixture.h"
#include "ui/buttons/GameButton.h"
#include "world/GameData.h"
#include "world/LoadSave.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;
using LoadSave::LoadSaveMgmt;

// Drives the save and load windows by the texts a player reads, then checks what lies in the save
// folder and whether the running game is still the same. Most tests first put saves into numbered
// slots through LoadSaveMgmt, some spoil one through SaveFiles, and only then call Open, so that
// the window finds them on disk. Frames must run between clicks so that the next button is there
// to be found.
class SaveWindow : public ::testing::Test {
  protected:
    SaveWindow() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override { ASSERT_TRUE(uitest::RunToGame(app)); }
    void Open(const char* button) {
        UI::GameButton::Call((*Libraries::L::b->gameButtons)[button], S::ActPlayer());
        app.Frames(2);
    }
    // A file where the save folder should be: no write gets through, not even for root.
    static void BlockSaveFolder() {
        std::filesystem::path dir = qe::Paths::SaveDir();
        // Saves already there go too, so Slots starts from nothing. The stream below is a
        // temporary, so the file is written and closed when its line ends.
        std::filesystem::remove_all(dir);
        std::ofstream(dir) << "in the way";
    }
    // The name stored in each slot, by slot.
    std::map<std::string, std::string> Slots() {
        std::map<std::string, std::string> out;
        for (auto& info : LoadSaveMgmt::GetAllSaves()) out[info.file] = info.name;
        return out;
    }
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

TEST_F(SaveWindow, OverwriteAndDeleteTouchOnlyTheSlotOfTheChosenEntry) {
    LoadSaveMgmt::UpdateSave("0", "Alpha");
    LoadSaveMgmt::UpdateSave("1", "Beta");
    LoadSaveMgmt::UpdateSave("2", "Gamma");
    std::string running = S::Game().data->name;
    // The overwritten slot takes the running game's name; were that "Beta" as well, the comparison
    // of Slots would not show the overwrite.
    ASSERT_NE(running, "Beta");

    Open("save");
    ASSERT_TRUE(driver.Click("Beta"));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Overwrite Beta"));
    app.Frames(1);
    EXPECT_EQ(Slots(), (std::map<std::string, std::string>{{"0", "Alpha"}, {"1", running}, {"2", "Gamma"}}));

    Open("save");
    ASSERT_TRUE(driver.Click("Gamma"));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Delete Gamma"));
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Delete"));
    app.Frames(1);
    EXPECT_EQ(Slots(), (std::map<std::string, std::string>{{"0", "Alpha"}, {"1", running}}));
    // A slot is three files, such as 2info.qk, and Slots could miss one left behind, so each is
    // looked for.
    for (const char* part : {"info.qk", "lib.qk", "game.qk"})
        EXPECT_FALSE(qe::SaveFiles::Exists(std::string("2") + part));
    EXPECT_FALSE(UI::WindowsMgmt::self->AnyOpenWindow());
}

TEST_F(SaveWindow, ASaveOfANewerVersionWarnsNamingBothBeforeItLoads) {
    LoadSaveMgmt::UpdateSave("0", "Later");
    nlohmann::json info = qe::SaveFiles::Load("0info.qk", "info");
    // Only the version is changed, so the save is otherwise just as this game wrote it.
    info["content"]["version"] = "99.1";
    qe::SaveFiles::Store("0info.qk", "info", info);
    Open("load");
    ASSERT_TRUE(driver.Click("Load Later"));
    app.Frames(2);
    bool named = false;
    for (auto& t : driver.Texts())
        named = named || (t.find("99.1") != std::string::npos && t.find(qe::Services::Version()) != std::string::npos);
    EXPECT_TRUE(named) << ::testing::PrintToString(driver.Texts());
    // Nothing loads until the player agrees.
    app.Frames(10);
    // A null config or one without a type counts as no load; the order of the conditions keeps a
    // null pointer from being followed.
    EXPECT_FALSE(Game::GameMgmt::startConfig && Game::GameMgmt::startConfig->Find("type") &&
                 *Game::GameMgmt::startConfig->Find("type") == "load");
    ASSERT_TRUE(driver.Click("Load anyway"));
    app.Frames(2);
    ASSERT_TRUE(Game::GameMgmt::startConfig && Game::GameMgmt::startConfig->Find("type"));
    EXPECT_EQ(*Game::GameMgmt::startConfig->Find("type"), "load");
}

TEST_F(SaveWindow, ADamagedSaveTellsInWordsWhatAndWhereAndTheGameGoesOn) {
    LoadSaveMgmt::UpdateSave("0", "Damaged");
    nlohmann::json game = qe::SaveFiles::Load("0game.qk", "game");
    // With an empty list, index 0 below would append a new entry instead of reaching a town.
    ASSERT_FALSE(game["content"]["towns"]["towns"].empty());
    // The file stays well-formed JSON and fails only on the type of this one value.
    game["content"]["towns"]["towns"][0]["name"] = 7;
    qe::SaveFiles::Store("0game.qk", "game", game);
    auto* running = &S::Game();
    Open("load");
    ASSERT_TRUE(driver.Click("Load Damaged"));
    app.Frames(3);
    bool told = false;
    for (auto& t : driver.Texts()) {
        told = told || t.find("towns.name: a number where a text belongs") != std::string::npos;
        EXPECT_EQ(t.find("json"), std::string::npos) << t;
    }
    EXPECT_TRUE(told) << ::testing::PrintToString(driver.Texts());
    app.Frames(5);
    EXPECT_EQ(&S::Game(), running);
    EXPECT_TRUE(S::IsRunning());
}

TEST_F(SaveWindow, ALoadedGameIsDrawnAtTheChosenInterfaceSize) {
    // Looks the canvas up at every call, as a load builds a new scene; a missing canvas gives 0,
    // which fails the checks.
    auto scale = [] {
        qe::SceneObject* canvas = qe::App::Get().Find("UICanvas");
        auto* c = canvas ? canvas->GetComponent<qe::ui::Canvas>() : nullptr;
        return c ? c->Scale() : 0.0f;
    };
    (*Libraries::LSys::tem->options)["uiScale"].SetValue("12");
    // The option counts tenths, so 12 means 1.2; no frame runs before the check, so it must apply
    // at once.
    EXPECT_FLOAT_EQ(scale(), 1.2f);
    LoadSaveMgmt::UpdateSave("0", "Sized");
    Open("load");
    UI::GameScene* old = UI::GameScene::Get();
    ASSERT_TRUE(driver.Click("Load Sized"));
    ASSERT_TRUE(app.RunUntil(
        [old] {
            // The game already running could meet the other conditions at once; comparing with old
            // makes this wait for the loaded one. old is only compared, never followed.
            auto* g = UI::GameScene::Get();
            return g && g != old && g->Ready() && S::IsRunning() && !S::Game().Busy();
        },
        5000));
    EXPECT_FLOAT_EQ(scale(), 1.2f);
}

}  // namespace

namespace {

TEST_F(SaveWindow, ASaveThatCanNotBeWrittenShowsItsErrorAndLeavesTheGameAsItWas) {
    BlockSaveFolder();

    UI::GameScene* scene = UI::GameScene::Get();
    int player = S::ActPlayerID(), round = S::Game().data->round;
    size_t units = S::Unit().GetAll().size();
    // Checked before the save as well, or the same check afterwards would prove nothing.
    ASSERT_TRUE(uitest::FogShown(player));

    Open("save");
    ASSERT_TRUE(driver.Click("Create new save"));
    app.Frames(20);
    auto texts = driver.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Can not write the save file 0game.qk"), texts.end())
        << ::testing::PrintToString(texts);
    ASSERT_TRUE(driver.Click("Close"));
    app.Frames(1);

    // The scene must be the same object as before: a failed save may not make the game build it
    // again.
    EXPECT_EQ(UI::GameScene::Get(), scene);
    EXPECT_TRUE(S::IsRunning());
    EXPECT_FALSE(S::Game().Busy());
    EXPECT_EQ(S::ActPlayerID(), player);
    EXPECT_EQ(S::Game().data->round, round);
    EXPECT_EQ(S::Unit().GetAll().size(), units);
    EXPECT_TRUE(uitest::FogShown(player));
    auto* ui = UI::OnMapUI::Get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->Object().Shown());
    qe::SceneObject* map = qe::App::Get().Find("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->Shown());
    EXPECT_TRUE(Slots().empty());
}

}  // namespace

namespace {

TEST_F(SaveWindow, AnAutosaveThatCanNotBeWrittenIsShownOnceTheTurnHasPassed) {
    BlockSaveFolder();
    qe::Prefs::SetString("autosave", "true");
    // The autosave is named after the player whose turn ends, so the id is kept before the turn
    // passes: for 1 the text must hold "autosave1".
    int first = S::ActPlayerID();

    app.PressKey(qe::KeyCode::Space);
    uitest::HandOver(app, driver);
    ASSERT_TRUE(app.RunUntil([&] { return S::ActPlayerID() != first && !S::Game().Busy(); }, 2000));
    // Completes the pending write first, as its failure is known only then; the frames after it
    // bring the message to the screen.
    LoadSaveMgmt::FinishWrites();
    app.Frames(3);
    qe::Prefs::SetString("autosave", "false");
    auto texts = driver.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Can not save the game"), texts.end())
        << ::testing::PrintToString(texts);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
        return t.find("autosave" + std::to_string(first)) != std::string::npos;
    })) << ::testing::PrintToString(texts);
}

}  // namespace
