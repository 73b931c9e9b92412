// The tutorials' cards and notification bar drawn offscreen through the real game scene into
// $QM_TEST_PICTURES, to be judged by eye: tutorial 1's farm and village cards, tutorial 2's "need"
// card, tutorial 3's first two cards, its notification bar once the library is placed and its surface
// hall on a field used up. A card is shown as its start notice shows it. The bar holds one button per notice of the
// round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LSys.h"
#include "rules/actions/ElementActions.h"
#include "support/OffscreenApp.h"
#include "support/PictureDir.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Info.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace {

using Game::S;

class TutorialPictures : public ::testing::Test {
  protected:
    qe::App* app = nullptr;
    std::optional<qmtest::PictureDir> pictures;
    std::optional<qe::ScopedSeam<void(int)>> sceneLoader;
    std::filesystem::path home;
    std::map<std::string, std::optional<std::string>> savedEnv;

    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the video driver's own allocations read as leaks";
#endif
        home = std::filesystem::temp_directory_path() / ("qm_tutorial_pictures_" + std::to_string(::getpid()));
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
            const char* old = std::getenv(var);
            savedEnv[var] = old ? std::optional<std::string>(old) : std::nullopt;
            ::setenv(var, (home / var).c_str(), 1);
        }
        Libraries::L::b.reset();
        Libraries::LSys::tem.reset();
        UI::SpriteHelper::ClearCacheForTests();
        app = qmtest::StartOffscreenApp(1280, 720);
        if (!app) GTEST_SKIP() << "no offscreen video driver";
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        pictures.emplace();
        UI::RegisterScenes(*app);
        app->RegisterScene(2, UI::GameSceneBuilder::Build);
        sceneLoader.emplace(Game::GameMgmt::SceneLoader(), UI::LoadAppScene);
    }
    void TearDown() override {
        Game::GameMgmt::startConfig.reset();
        if (app) qe::App::Reset();
        for (auto& [var, value] : savedEnv) {
            if (value)
                ::setenv(var.c_str(), value->c_str(), 1);
            else
                ::unsetenv(var.c_str());
        }
        std::error_code ec;
        if (!home.empty()) std::filesystem::remove_all(home, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->SetTargetFrameRate(0);
            app->Frame();
        }
    }
    bool Ready() {
        auto* g = UI::GameScene::Get();
        return g && g->Ready() && S::IsRunning() && !S::Game().Busy();
    }
    void Play(const std::string& id) {
        Game::StartConfig cfg;
        cfg.Set("type", "scenario");
        cfg.Set("scenario", id);
        cfg.Set("name", id);
        Game::GameMgmt::startConfig = std::move(cfg);
        app->LoadSceneNow(2);
        for (int i = 0; i < 20000 && !Ready(); ++i) Frames(1);
        ASSERT_TRUE(Ready());
        Frames(5);
    }
    void CloseWindows() {
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) Frames(1);
    }
    void Shot(const std::string& file) {
        app->SetDrawOnlyChanges(false);
        Frames(3);
        ASSERT_TRUE(app->SaveScreenshot((*pictures / file).string())) << file;
    }
    // The card as the quest's start notice shows it.
    void Card(const std::string& quest, const std::string& file) {
        CloseWindows();
        for (auto& q : S::Player(1).quests.quests)
            if (q.id == quest) {
                auto notice = Game::MakeInfo(q.name, q.icon);
                notice->desc = q.desc;
                notice->ShowImportant();
            }
        Shot(file);
    }
};

TEST_F(TutorialPictures, TheLightsFarmAndVillageCards) {
    Play("tutorial1");
    Card("farm", "tutorial1-farm.png");
    Card("hallVillage", "tutorial1-village.png");
}

TEST_F(TutorialPictures, TheShadowsNeedCard) {
    Play("tutorial2");
    Card("need", "tutorial2-need.png");
}

TEST_F(TutorialPictures, TheEarthsFirstCardsAndTheBarOnceTheLibraryIsPlaced) {
    Play("tutorial3");
    // The first turn start shows the described notices of the quests it started, newest on top.
    Shot("tutorial3-first.png");
    ASSERT_TRUE(UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest());
    Shot("tutorial3-second.png");
    CloseWindows();
    int town = S::Towns().GetByPlayer(1).at(0)->id;
    // A chest the start may have dropped there would block the library.
    if (auto* chest = S::Building().At({19, 14, 0})) S::Building().Remove(*chest);
    S::Building().Create(town, "library", {19, 14, 0});
    Shot("tutorial3-bar.png");
    // Three library buttons, three notices: the quest's start and one "Need N more" per unpaid resource.
    std::vector<std::string> library;
    size_t unread = 0;
    for (auto& i : S::Player(1).info.infos) {
        if (i->round != S::Round().Round() || i->read) continue;
        ++unread;
        if (i->icon == "!Buildings/library") library.push_back(i->title);
    }
    EXPECT_EQ(library, (std::vector<std::string>{"Need 4 more stone for construction of Library.",
                                                 "Need 4 more wood for construction of Library.", "Build a Library"}));
    auto* bar = UI::OnMapUI::Get() ? UI::OnMapUI::Get()->InfoUi.Get() : nullptr;
    ASSERT_TRUE(bar && bar->infoButtons);
    EXPECT_EQ(bar->infoButtons->ChildCount(), unread);
}

// The hall of the new town on the surface takes wheat from its field; once the deposit is used up the
// field's only tile goes and the field is drawn as plain grass, not as a black hole behind the hall.
TEST_F(TutorialPictures, TheEarthsSurfaceHallOnAFieldUsedUp) {
    Play("tutorial3");
    CloseWindows();
    Tools::KVector at{17, 14, 1};
    auto coats = Classes::Actions::ActionFoundTown::Coats();
    Classes::Actions::ActionFoundTown::FoundTown(*S::ActPlayer(), nullptr, at, "Surface", coats.empty() ? "" : coats[0],
                                                 false);
    S::Building().At(at)->FinishConstruct();
    S::Map().ResGenAdd(at, "wheat", 2);
    S::Map().ResGenAdd(at, "wheat", -S::Map().ResGen(at, "wheat"));
    EXPECT_NE(S::Map().Level(at.level).At(at.x, at.y, 0, false), -1);
    Game::GameView::Get().MoveCamera(at);
    Game::GameView::Get().ClearPanels();
    Shot("tutorial3-used-up.png");
}

}  // namespace
