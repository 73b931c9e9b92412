// The map keys through the real game scene while a window is up: a window holds the keys that act on
// the map or the turn, Escape still closes the newest window, and typing into a window's field acts on
// nothing behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

#include "engine/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "map/GameMap.h"
#include "support/GameScenes.h"
#include "support/RunExe.h"
#include "ui/EndlessFixture.h"
#include "ui/UiFixture.h"
#include "ui/buttons/GameButton.h"
#include "ui/map/InputAction.h"
#include "world/GameData.h"
#include "world/GameView.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

using qmtest::FieldOnScreen;

class WindowKeys : public ::testing::Test {
  protected:
    WindowKeys() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(12);  // the camera glide ends
    }
    MapElements::MapElementInfo* SelectUnit() {
        auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
        driver.ClickAt(FieldOnScreen(unit->Pos()));
        app.Frames(1);
        return unit;
    }
    std::string TopLine() { return UI::OnMapUI::Get()->menuButtonText->Value(); }
    size_t Windows() { return UI::WindowsMgmt::self->GetAllOpenWindow().size(); }

    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

struct OpenCase {
    const char* name;
    std::function<void()> open;
};

TEST_F(WindowKeys, AnOpenWindowHoldsTheMapKeysAndEscapeStillClosesIt) {
    const std::vector<OpenCase> cases = {
        {"You won", [] { Game::GameView::Get().ShowWinLose(true); }},
        {"Main menu", [] { UI::GameButton::Call((*Libraries::L::b->gameButtons)["mainmenu"], S::ActPlayer()); }},
        {"hand-over cover", [] { Game::GameView::Get().HandOver("Start turn for " + S::ActPlayer()->name); }},
    };
    const std::vector<qe::KeyCode> keys = {qe::KeyCode::Space,   qe::KeyCode::N,       qe::KeyCode::W,
                                           qe::KeyCode::T,       qe::KeyCode::B,       qe::KeyCode::R,
                                           qe::KeyCode::UpArrow, qe::KeyCode::PageDown};
    auto* unit = SelectUnit();
    auto* ui = UI::OnMapUI::Get();
    ASSERT_EQ(ui->GetActive(), unit);
    qe::Camera& cam = *qe::App::Get().MainCamera();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        app.Frames(2);
        ASSERT_EQ(Windows(), 1u);
        int round = S::Game().data->round, player = S::ActPlayerID();
        size_t towns = S::Towns().GetAll().size();
        Tools::KVector at = unit->Pos();
        qe::Vec2 camAt = cam.Object().transform.position;
        float size = cam.orthographicSize;
        int level = S::Game().newMap->view.ActiveLevel();
        for (qe::KeyCode k : keys) {
            app.PressKey(k);
            app.Frames(12);
            EXPECT_EQ(TopLine(), "No window allowed to open") << std::string(qe::KeyName(k));
            EXPECT_EQ(Windows(), 1u) << std::string(qe::KeyName(k));
        }
        EXPECT_EQ(S::Game().data->round, round);
        EXPECT_EQ(S::ActPlayerID(), player);
        EXPECT_FALSE(S::Game().Busy());
        EXPECT_EQ(S::Towns().GetAll().size(), towns);
        EXPECT_EQ(unit->Pos(), at);
        EXPECT_EQ(ui->GetActive(), unit);
        EXPECT_EQ(cam.Object().transform.position.x, camAt.x);
        EXPECT_EQ(cam.Object().transform.position.y, camAt.y);
        EXPECT_EQ(cam.orthographicSize, size);
        EXPECT_EQ(S::Game().newMap->view.ActiveLevel(), level);
        // Escape keeps no requirement: it closes the window, and the keys are the map's again.
        app.PressKey(qe::KeyCode::Escape);
        EXPECT_EQ(Windows(), 0u);
        app.PressKey(qe::KeyCode::PageDown);
        EXPECT_EQ(cam.orthographicSize, size + 1);
        app.PressKey(qe::KeyCode::PageUp);
    }
    // Escape closes the newest of two windows only.
    Game::GameView::Get().ShowWinLose(true);
    UI::GameButton::Call((*Libraries::L::b->gameButtons)["mainmenu"], S::ActPlayer());
    app.Frames(2);
    app.PressKey(qe::KeyCode::Escape);
    ASSERT_EQ(uitest::OpenWindows(), std::vector<std::string>{"You won"});
}

TEST_F(WindowKeys, ATownNameTypedIntoTheFoundTownWindowActsOnNothingBehindIt) {
    auto* unit = SelectUnit();
    auto* ui = UI::OnMapUI::Get();
    app.PressKey(qe::KeyCode::T);
    ASSERT_EQ(uitest::OpenWindows(), std::vector<std::string>{"Found a new town"});
    // Every coat is offered by a title that starts in capital, the fish too.
    auto dropdowns = qe::App::Get().Root().GetComponentsInChildren<qe::ui::Dropdown>(false);
    ASSERT_EQ(dropdowns.size(), 1u);
    auto& coats = dropdowns[0]->Options();
    EXPECT_NE(std::find(coats.begin(), coats.end(), "Fish"), coats.end()) << ::testing::PrintToString(coats);
    for (auto& c : coats) EXPECT_TRUE(!c.empty() && !std::islower(static_cast<unsigned char>(c[0]))) << c;
    qe::ui::InputField* field = nullptr;
    for (auto* f : qe::App::Get().Root().GetComponentsInChildren<qe::ui::InputField>(false)) field = f;
    ASSERT_NE(field, nullptr);
    // Typed with the field focused and, a second time, after a click beside it took the focus away.
    for (bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        if (focused)
            ASSERT_TRUE(driver.Click(field->Object()));
        else
            qe::ui::UiSystem::Get().SetFocus(nullptr);
        ASSERT_EQ(field->Focused(), focused);
        Tools::KVector at = unit->Pos();
        size_t towns = S::Towns().GetAll().size();
        int round = S::Game().data->round;
        for (char ch : std::string("WASDTBN")) {
            qe::KeyCode k = *qe::ParseKeyName(std::string(1, ch));
            app.KeyDown(k);
            app.Backend().InjectText(std::string(1, ch));
            app.Frames(1);
            app.KeyUp(k);
            app.Frames(1);
        }
        app.Frames(12);
        EXPECT_EQ(unit->Pos(), at);
        EXPECT_EQ(S::Towns().GetAll().size(), towns);
        EXPECT_EQ(S::Game().data->round, round);
        EXPECT_EQ(ui->GetActive(), unit);
        EXPECT_EQ(uitest::OpenWindows(), std::vector<std::string>{"Found a new town"});
    }
}

}  // namespace

namespace {

// A scripted start of a game that cannot start ends with a failure code and says why, with a screenshot
// (after the picture of the error window is written) and while waiting for the first turn.
TEST(ScriptedStart, AGameThatCannotStartEndsTheRunWithAFailure) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("qm-start-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::string data = "--data " + std::string(QM_TEST_DATA_DIR) + " ";
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"--play-endless atlantis --screenshot " + (dir / "a.png").string() + " --frames 320", 1},
        {"--play-endless atlantis --quit-at-turn --screenshot " + (dir / "b.png").string() + " --frames 2000", 1},
        {"--play-endless island --quit-at-turn --screenshot " + (dir / "c.png").string() + " --frames 2000", 0},
    };
    for (auto& c : cases) {
        auto r = qmtest::RunQuellmark(data + c.args, dir);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
        EXPECT_EQ(r.out.find("the game could not start") != std::string::npos, c.code != 0) << c.args;
    }
    EXPECT_TRUE(fs::exists(dir / "a.png"));
    fs::remove_all(dir);
}

}  // namespace
