// The map screen of a running endless game as a player works it, headless through the real scenes:
// clicks on windows over the map, the top bar's error line across turns, keys tapped within one frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Redraw.h"
#include "engine/Resources.h"
#include "engine/TileMap.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "engine/ui/UiSystem.h"
#include "library/LSys.h"
#include "library/RoundSpellRecords.h"
#include "library/T.h"
#include "map/EngineTileLayers.h"
#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "rules/actions/ActionFramework.h"
#include "rules/actions/ActionPanel.h"
#include "support/GameScenes.h"
#include "ui/EndlessFixture.h"
#include "ui/map/InputAction.h"
#include "ui/map/InputKey.h"
#include "ui/windows/UIHelper.h"
#include "world/GameMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

using qmtest::FieldOnScreen;

// These tests play a live endless game through a headless backend, and each one builds its own
// app. The fixture runs the scenes up to the map and lets the camera come to rest, because clicks
// aim at fields by their place on the screen. A test then injects mouse, wheel or key input,
// advances frames so that the scenes take it, and reads the outcome from widgets, camera size or
// recorded draw calls. World state is reached through the static accessors of S, so a test can
// also prepare a field or a unit directly before it looks at the screen.
class MapScreen : public ::testing::Test {
  protected:
    MapScreen() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(12);  // the camera glide ends
    }
    // Selects the acting player's first unit by a click on its field.
    MapElements::MapElementInfo* SelectUnit() {
        // at(0) throws when the player has no unit, so a broken start position fails here and not
        // in a later click.
        auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
        driver.ClickAt(FieldOnScreen(unit->Pos()));
        app.Frames(1);
        return unit;
    }
    // Down and up before one frame, as a quick click or key tap arrives between two frames.
    void TapAt(qe::Vec2 px) {
        // The button events carry no position, so the pointer has to stand on the target before
        // they are injected.
        app.MoveMouse(px);
        app.Backend().InjectMouseButton(0, true);
        app.Backend().InjectMouseButton(0, false);
        app.Frames(1);
    }
    std::string TopLine() { return UI::OnMapUI::Get()->menuButtonText->Value(); }

    // The driver keeps a pointer to this app's backend, so the app has to be declared first: it is
    // then built before the driver and destroyed after it.
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

// The closing click comes once as a driver click and once as a tap within one frame. In both cases
// the window goes away during the click, and the field behind it must not receive what is left of
// that click, or the selection would change.
TEST_F(MapScreen, TheClickThatClosesAWindowKeepsTheSelectedUnit) {
    auto* unit = SelectUnit();
    auto* ui = UI::OnMapUI::Get();
    ASSERT_EQ(ui->unitUI->Active(), unit);
    for (bool sameFrame : {false, true}) {
        UI::UIHelper::ShowOk("Quest", "Walk to the east.");
        app.Frames(2);
        qe::SceneObject* close = driver.Find("Close");
        ASSERT_NE(close, nullptr);
        if (sameFrame)
            TapAt(driver.CenterOf(*close));
        else
            ASSERT_TRUE(driver.Click(*close));
        app.Frames(1);
        EXPECT_FALSE(UI::WindowsMgmt::self->AnyOpenWindow());
        EXPECT_EQ(ui->unitUI->Active(), unit) << (sameFrame ? "down and up in one frame" : "over two frames");
    }
    // A click on the open map still goes to the map.
    Tools::KVector other = unit->Pos().Diff(2, 0, 0);
    // Near the right edge the field two to the right is off the map. With a width of 10 and the
    // unit at x 9, x 11 is not valid and x 7 is clicked instead.
    if (!other.Valid()) other = unit->Pos().Diff(-2, 0, 0);
    TapAt(FieldOnScreen(other));
    // An empty panel and another unit on that field both pass; it only matters that the click
    // changed the selection.
    EXPECT_NE(ui->unitUI->Active(), unit);
}

}  // namespace

namespace {

TEST_F(MapScreen, ARefusalShowsOnTheTopBarAndGoesWithTheTurn) {
    // No unit selected: the unit panel is hidden, so the action key's refusal goes to the top bar.
    UI::OnMapUI::Get()->ClearPanels();
    app.PressKey(qe::KeyCode::T);
    EXPECT_NE(TopLine().find("can perform"), std::string::npos) << TopLine();
    // Taken before Space ends the turn, since ActPlayerID answers for whoever is acting at the
    // time of the call.
    int first = S::ActPlayerID();
    app.PressKey(qe::KeyCode::Space);
    ASSERT_TRUE(uitest::HandOver(app, driver));
    // Both conditions are needed: the acting player changes while the game is still busy behind
    // the hot-seat cover, so the new id alone does not mean that the turn has begun.
    ASSERT_TRUE(app.RunUntil([&] { return S::ActPlayerID() != first && !S::Game().Busy(); }, 2000));
    EXPECT_EQ(TopLine(), "");
}

TEST_F(MapScreen, InHotSeatTheNextPlayersMapWaitsBehindACoverUntilAClick) {
    int first = S::ActPlayerID();
    app.PressKey(qe::KeyCode::Space);
    std::string line;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            // rfind with position 0 matches only at the start of the text. The whole line is kept,
            // because it is compared with the player's name and later used to find the cover.
            for (auto& t : driver.Texts())
                if (t.rfind("Start turn for ", 0) == 0) line = t;
            return !line.empty();
        },
        2000));
    int next = S::ActPlayerID();
    ASSERT_NE(next, first);
    EXPECT_EQ(line, "Start turn for " + S::ActPlayer()->name);
    // Extra frames show that the cover waits for the player and does not go away by itself.
    app.Frames(5);
    // Still waiting: the cover takes the whole screen and the next player's fog is not drawn yet.
    EXPECT_TRUE(S::Game().Busy());
    qe::SceneObject* cover = driver.Find(line);
    ASSERT_NE(cover, nullptr);
    // Two points near opposite corners and the middle of the 1280 by 720 screen stand for the
    // whole area. Each hit must lie inside the parent of the text, which is the covering panel.
    for (qe::Vec2 at : {qe::Vec2{2, 2}, qe::Vec2{640, 360}, qe::Vec2{1270, 710}}) {
        qe::SceneObject* hit = qe::ui::UiSystem::Get().HitTest(at);
        EXPECT_TRUE(hit && qe::ui::IsInside(*hit, *cover->Parent())) << at.x << "," << at.y;
    }
    EXPECT_FALSE(uitest::FogShown(next));
    ASSERT_TRUE(driver.Click(*cover));
    ASSERT_TRUE(app.RunUntil([] { return !S::Game().Busy(); }, 2000));
    EXPECT_TRUE(uitest::FogShown(next));
    EXPECT_EQ(driver.Find(line), nullptr);
}

// Both key events arrive before the frame runs, so code that looked only at whether the key is
// held during the frame would miss the tap.
TEST_F(MapScreen, AKeyTappedWithinOneFrameIsTaken) {
    qe::Camera& cam = *qe::App::Get().MainCamera();
    float size = cam.orthographicSize;
    app.KeyDown(qe::KeyCode::PageDown);
    app.KeyUp(qe::KeyCode::PageDown);
    app.Frames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size + 1);

    // While "Set new Key" waits, a tap is the new key too.
    auto* sys = Libraries::LSys::tem.get();
    UI::InputKeyChange::Open((*sys->inputs)["zoomCameraIn"]);
    app.Frames(1);
    app.KeyDown(qe::KeyCode::K);
    app.KeyUp(qe::KeyCode::K);
    app.Frames(1);
    EXPECT_NE(driver.Find("Set new key to K"), nullptr);
}

TEST_F(MapScreen, TheWheelOverTheMapZoomsLikeTheZoomKeys) {
    qe::Camera& cam = *qe::App::Get().MainCamera();
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    qe::Vec2 map = FieldOnScreen(unit->Pos());
    float size = cam.orthographicSize;
    driver.Wheel(map, 1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size - 1);
    driver.Wheel(map, -2);
    // Wheel up makes the view smaller and wheel down makes it larger, one unit a notch. From size
    // 5, one notch up gives 4 and two down give 6; the two halves below then make one notch up and
    // return to 5.
    EXPECT_FLOAT_EQ(cam.orthographicSize, size + 1);
    // Half notches add up.
    driver.Wheel(map, 0.5f);
    driver.Wheel(map, 0.5f);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size);
    // Over a window the wheel is the window's.
    UI::UIHelper::ShowOk("Quest", "Walk to the east.");
    app.Frames(2);
    // The pointer is at the same place as before, so only the open window can keep these three
    // notches from the camera.
    driver.Wheel(map, 3);
    EXPECT_FLOAT_EQ(cam.orthographicSize, size);
}

// While findKey is set, the next key pressed becomes the new binding. A flag left over from a
// closed window would swallow a normal key, so each way of closing is followed by a real key
// press.
TEST_F(MapScreen, ClosingTheKeyWindowAnyWayEndsRebinding) {
    auto* sys = Libraries::LSys::tem.get();
    qe::Camera& cam = *qe::App::Get().MainCamera();
    // Its close button, the close-window command, the window removed without either.
    for (int way = 0; way < 3; ++way) {
        UI::InputKeyChange::Open((*sys->inputs)["zoomCameraOut"]);
        app.Frames(1);
        ASSERT_TRUE(UI::InputAction::Current()->findKey);
        if (way == 0)
            ASSERT_TRUE(driver.Click("Close"));
        else if (way == 1)
            UI::WindowsMgmt::self->CloseNewest();
        else
            UI::WindowsMgmt::self->GetAllOpenWindow().back()->ObjectDestroy();
        app.Frames(1);
        EXPECT_FALSE(UI::InputAction::Current()->findKey) << way;
        // Read anew in each pass, because the zoom of the pass before has already changed it.
        float size = cam.orthographicSize;
        app.PressKey(qe::KeyCode::PageDown);
        EXPECT_FLOAT_EQ(cam.orthographicSize, size + 1) << way;
    }
}

// Every pixel of a picture is fully opaque.
bool Opaque(const std::string& resPath) {
    // A missing file, a failed decode and a failed conversion all return false, so the caller's
    // expectation fails instead of passing on a picture that was never looked at.
    auto file = qe::Resources::Resolve(resPath, {".png"});
    if (!file) return false;
    SDL_Surface* loaded = IMG_Load(file->c_str());
    if (!loaded) return false;
    // RGBA32 fixes the order of the bytes in memory whatever the machine's endianness, so alpha is
    // the fourth byte of each pixel: for x 2 that is byte 11 of the row.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    bool opaque = true;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, as a surface may pad its rows beyond four times the
        // width.
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) opaque &= row[4 * x + 3] == 255;
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

TEST_F(MapScreen, AnUnexploredFieldShowsOnlyFogInEverySeason) {
    UI::OnMapUI::Get()->ClearPanels();
    auto& player = *S::ActPlayer();
    auto& map = *S::Game().newMap;
    int level = map.view.ActiveLevel();
    qe::TextureId fog = Maps::EngineTileLayer::LoadSprite("!Map/fog")->texture;
    // Zero would mean that no texture was loaded, and the comparisons below would prove nothing.
    ASSERT_NE(fog, 0u);
    // The fog lets nothing of a bright winter field through.
    EXPECT_TRUE(Opaque("Map/fog"));
    app.Backend().SetRecordDraws(true);
    for (std::string season : {"winter", "summer"}) {
        auto& game = S::Game();
        for (int r = 0; r < 8; ++r)
            if (S::Round().GetRound(r).season == season) game.data->round = r;
        // The season belongs to the round, so the round index is set first, then the round is
        // loaded, and only then does the map take it over. The assertion below confirms that the
        // level really changed.
        S::Round().Load();
        game.MapNextRound();
        app.Frames(1);
        ASSERT_EQ(map.Level(level).dataLevel->isWinter, season == "winter");
        int checked = 0;
        auto& data = *map.Level(level).dataLevel;
        for (int x = 0; x < data.Width(); ++x)
            for (int y = 0; y < data.Height(); ++y) {
                Tools::KVector pos(x, y, level);
                qe::Vec2 at = FieldOnScreen(pos);
                // Fields the player sees, and fields whose centre is off the screen, have no fog
                // to check; those under a widget are skipped next.
                if (player.fog.Visible(pos) || at.x < 0 || at.y < 0 || at.x > 1280 || at.y > 720) continue;
                if (qe::ui::UiSystem::Get().HitTest(at)) continue;
                // The topmost picture at the field's centre is the fog, drawn untinted.
                const qe::DrawCall* top = nullptr;
                // Draw calls are recorded in drawing order, so the last one that contains the
                // point is the one on top.
                for (auto& d : app.Backend().Draws())
                    if (d.rect.Contains(at)) top = &d;
                ASSERT_NE(top, nullptr);
                EXPECT_EQ(top->texture, fog) << season << " " << pos.ToString();
                EXPECT_FLOAT_EQ(top->color.a, 1) << season << " " << pos.ToString();
                ++checked;
            }
        // Guards against a pass in which nearly every field was skipped.
        EXPECT_GT(checked, 20) << season;
    }
}

TEST_F(MapScreen, AFieldChosenForAMoveIsMarkedWithTheMapsSelectionTileUntilTheUnitGoes) {
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    SelectUnit();
    auto* ui = UI::OnMapUI::Get();
    ASSERT_EQ(ui->unitUI->Active(), unit);
    auto buttons = Actions::ActionPanel::Buttons(*unit, S::ActPlayer());
    auto move = std::find_if(buttons.begin(), buttons.end(), [](auto& b) { return b.id == "moveTo"; });
    ASSERT_NE(move, buttons.end());
    auto children = qe::ui::ChildrenOf(*ui->unitUI->actions);
    // The panel's children stand in the same order as the list from Buttons, so the index of
    // "moveTo" there picks its button here.
    ASSERT_TRUE(driver.Click(*children.at(static_cast<size_t>(move - buttons.begin()))));
    app.Frames(1);
    Tools::KVector start = unit->Pos(), target = start;
    // Passable is used negated: an empty result means that the unit may enter. If no neighbour
    // qualifies, target stays equal to start and the assertion below stops the test.
    for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (Tools::KVector f = start.Diff(d.first, d.second, 0); f.Valid() && !unit->Passable(f)) {
            target = f;
            break;
        }
    ASSERT_FALSE(target == start);

    std::set<qe::TextureId> marks;
    for (auto& tile : S::Game().newMap->prototypeSelected)
        marks.insert(Maps::EngineTileLayer::LoadSprite(tile.sprite)->texture);
    app.Backend().SetRecordDraws(true);
    // A frame is asked for explicitly, since without a change on the map there might be nothing
    // newly drawn to look at.
    auto marked = [&](const Tools::KVector& pos) {
        qe::RequestRedraw();
        app.Frames(1);
        qe::Vec2 at = FieldOnScreen(pos);
        for (auto& d : app.Backend().Draws())
            if (d.kind == qe::DrawCall::Kind::Texture && d.rect.Contains(at) && marks.contains(d.texture)) return true;
        return false;
    };
    EXPECT_FALSE(marked(target));
    driver.ClickAt(FieldOnScreen(target));
    app.Frames(1);
    EXPECT_TRUE(marked(target));
    // The first click only chooses the field and marks it; the second click on the same field
    // sends the unit off.
    driver.ClickAt(FieldOnScreen(target));
    ASSERT_TRUE(app.RunUntil([&] { return unit->Pos() == target; }, 200));
    EXPECT_FALSE(marked(target));
}

TEST_F(MapScreen, EveryActionButtonLiesInsideTheUnitPanel) {
    auto* ui = UI::OnMapUI::Get();
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    auto& actions = unit->data->action;
    // Nine actions with a button, then more than the panel was built for.
    for (const char* extra : {"claim", "examine", "destroy", "heal", "vision", "spellLearn", "terraform"})
        if (!actions.Get(extra)) Actions::Add(actions, extra, extra == std::string("terraform") ? "forest:remove" : "");
    // The counts must fall, because the loop only removes actions from the end.
    for (size_t wanted : {12u, 9u, 3u}) {
        while (actions.actions.size() > wanted) actions.actions.pop_back();
        ui->UpdatePanel(unit->Pos());
        app.Frames(1);
        // Computed rectangles are read right after this, so the layout has to be up to date with
        // the new set of buttons.
        qe::ui::UiSystem::Get().Layout();
        ASSERT_EQ(ui->unitUI->Active(), unit);
        auto buttons = qe::ui::ChildrenOf(*ui->unitUI->actions);
        EXPECT_EQ(buttons.size(), wanted);
        auto& panel = ui->unitUI->Object().GetComponent<qe::ui::RectTransform>()->Computed();
        EXPECT_LE(panel.x + panel.w, 1280) << wanted;
        for (auto* b : buttons) {
            auto& r = b->GetComponent<qe::ui::RectTransform>()->Computed();
            EXPECT_TRUE(r.x >= panel.x && r.x + r.w <= panel.x + panel.w && r.y >= panel.y &&
                        r.y + r.h <= panel.y + panel.h)
                << wanted << " actions: a button at " << r.x << "+" << r.w << " in a panel to " << panel.x + panel.w;
        }
    }
}

// Examining a field whose every deposit roll missed opens the game's own window, which says that
// nothing was found instead of showing a bare heading.
TEST_F(MapScreen, TheExamineWindowOfAFieldWithoutDepositsSaysSo) {
    auto* unit = SelectUnit();
    auto& actions = unit->data->action;
    if (!actions.Get("examine")) Actions::Add(actions, "examine", "");
    Tools::KVector here = unit->Pos();
    // An empty set of deposits is written straight to the field, so the result does not depend on
    // the map's random rolls.
    S::Map().Level(here.level).resGenerate.At(here.x, here.y) = Maps::Deposits();
    // Full action points keep the action from being turned down for its cost.
    unit->data->ap = unit->data->apMax;
    Actions::Perform(actions, actions.Need("examine"), Actions::ActionEvent::Direct, &S::Player(S::ActPlayerID()), unit,
                     &here);
    app.Frames(2);
    EXPECT_NE(driver.Find(Libraries::T("examineNothing")), nullptr);
    EXPECT_EQ(driver.Find(Libraries::T("res")), nullptr);
}

}  // namespace
