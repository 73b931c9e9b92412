// What the map screen holds is not hidden without a sign, through the real game scene: an owner's flag
// over its building, a build list longer than its window, the interface size after a resize, and the
// fog after a save and a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/Redraw.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "library/ActionHolder.h"
#include "library/CoatCraftItemRecords.h"
#include "map/EngineTileLayers.h"
#include "map/GameMap.h"
#include "rules/actions/ActionPanel.h"
#include "ui/EndlessFixture.h"
#include "ui/UiFixture.h"
#include "ui/map/CameraMove.h"
#include "world/BuildingMgmt.h"
#include "world/LoadSave.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

// These tests set up a situation in the game world directly and then check what the player can see
// of it: the order of recorded draw calls, the computed rectangles of panels and lists, or the
// tiles of the fog maps. Map coordinates become screen pixels through the main camera, which lets
// a test ask what is drawn at a given part of a field. The MapSigns tests share a fixture that has
// already reached the map. The MapSignsSize tests build their own app, as the stored interface
// size and the screen belong to its setup, and they reset the static start configuration at their
// end.
qe::Vec2 ScreenAt(float x, float y) { return qe::App::Get().MainCamera()->WorldToScreen({x, y}); }

class MapSigns : public ::testing::Test {
  protected:
    MapSigns() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(12);  // the camera glide ends
    }
    // A town on the first unit's field and a finished hall of that town beside it.
    Buildings::BuildingInfo* TownHall() {
        // The hall goes to the first of the four neighbouring fields that is on the map and free.
        // With none of them available the result is null, so callers have to check it; the hall
        // itself belongs to the game.
        auto& p = *S::ActPlayer();
        auto* unit = S::Unit().GetByPlayer(p.id).at(0);
        int tid = S::Towns().Create("Adaburg", p.id, unit->Pos(), true);
        for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Tools::KVector f = unit->Pos().Diff(d.first, d.second, 0);
            if (!f.Valid() || !S::Building().Free(f)) continue;
            auto& hall = S::Building().Create(tid, "hallTown", f);
            hall.FinishConstruct();
            return &hall;
        }
        return nullptr;
    }
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

TEST_F(MapSigns, TheOwnersFlagIsTheTopmostDrawingOnItsTownHall) {
    auto* hall = TownHall();
    ASSERT_NE(hall, nullptr);
    auto& p = *S::ActPlayer();
    UI::OnMapUI::Get()->ClearPanels();
    UI::CameraMove::Get()->MoveTo(hall->Pos());
    app.Frames(200);  // the hall's finishing animation is over
    p.overlay.ViewOverlay("owner");
    app.Backend().SetRecordDraws(true);
    // Recording starts after the map has come to rest, so a redraw is requested to get a full set
    // of draw calls in the next frame.
    qe::RequestRedraw();
    app.Frames(1);
    qe::TextureId flag = Maps::EngineTileLayer::LoadSprite(p.Coat().flag16)->texture;
    ASSERT_NE(flag, 0u);
    // The flag takes the field's bottom right quarter; the hall is drawn over the whole field.
    auto& at = hall->Pos();
    // Map y grows upwards, so for a hall at 10;4 the point 10.75;4.25 lies in the bottom right
    // quarter and 10.25;4.75 in the top left, where the flag does not reach.
    qe::Vec2 quarter = ScreenAt(at.x + 0.75f, at.y + 0.25f), whole = ScreenAt(at.x + 0.25f, at.y + 0.75f);
    auto topmost = [&](qe::Vec2 px) {
        const qe::DrawCall* top = nullptr;
        for (auto& d : app.Backend().Draws())
            if (d.kind == qe::DrawCall::Kind::Texture && d.rect.Contains(px)) top = &d;
        return top ? top->texture : 0u;
    };
    EXPECT_EQ(topmost(quarter), flag);
    // The hall's texture is taken from what is drawn in the corner without the flag, so the test
    // needs no picture name for it.
    qe::TextureId hallPicture = topmost(whole);
    EXPECT_NE(hallPicture, flag);
    bool hallUnder = false;
    // Finding the flag on top is not enough: the hall's picture must also cover the flag's
    // quarter, or the flag would merely stand beside it.
    for (auto& d : app.Backend().Draws()) hallUnder |= d.texture == hallPicture && d.rect.Contains(quarter);
    EXPECT_TRUE(hallUnder) << "the hall lies under the flag";
}

TEST_F(MapSigns, ABuildListLongerThanItsWindowShowsABarAndScrollsToItsLastEntry) {
    auto& p = *S::ActPlayer();
    auto* unit = S::Unit().GetByPlayer(p.id).at(0);
    S::Towns().Create("Adaburg", p.id, unit->Pos(), true);
    Units::UnitInfo* made = nullptr;
    // Tries the four straight directions at distance 1, then 2, up to 5, and stops at the first
    // field that takes a worker. Create throws a GameError for a field it refuses, which here only
    // means trying the next one.
    for (int d = 1; !made && d < 6; ++d)
        for (auto off : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
            Tools::KVector f = unit->Pos().Diff(off.first, off.second, 0);
            if (made || !f.Valid() || !S::Building().Free(f) || S::Unit(f)) continue;
            try {
                made = &S::Unit().Create(p.id, "worker", f);
            } catch (const Tools::GameError&) {
            }
        }
    ASSERT_NE(made, nullptr);
    auto& worker = *made;
    worker.FinishConstruct();
    // Every building on offer at once.
    std::string all;
    // Joins the ids with semicolons and puts none in front of the first, so three ids give
    // "x;y;z".
    for (auto* b : Libraries::L::b->buildings->Values()) all += (all.empty() ? "" : ";") + b->id;
    auto& actions = worker.data->action;
    // With the other actions gone, "build" is the only entry, and index 0 in the press below is
    // sure to mean it.
    actions.actions.clear();
    Actions::Add(actions, "build", all);
    Actions::ActionPanel::Press(worker, 0, &p);
    app.Frames(2);
    ASSERT_EQ(uitest::OpenWindows().size(), 1u);
    qe::ui::ScrollArea* list = nullptr;
    for (auto* s : qe::App::Get().Root().GetComponentsInChildren<qe::ui::ScrollArea>(false))
        if (s->Object().Name() == "Entries") list = s;
    ASSERT_NE(list, nullptr);
    auto entries = qe::ui::ChildrenOf(*list->Content());
    ASSERT_GT(entries.size(), 12u);
    // Only the vertical extent counts, with half a pixel of slack for rounding. In a view from 100
    // to 400, an entry from 99.6 to 139.6 is inside and one from 380 to 420 is not.
    auto inside = [&](qe::SceneObject& entry) {
        auto& r = entry.GetComponent<qe::ui::RectTransform>()->Computed();
        auto& v = list->Bounds().Computed();
        return r.y >= v.y - 0.5f && r.y + r.h <= v.y + v.h + 0.5f;
    };
    EXPECT_TRUE(inside(*entries.front()));
    EXPECT_FALSE(inside(*entries.back()));
    // The bar tells that there is more: its thumb stands at the top and is shorter than the track.
    ASSERT_TRUE(list->Scrollable());
    EXPECT_LT(list->Thumb().h, list->Track().h);
    EXPECT_FLOAT_EQ(list->Thumb().y, list->Track().y);
    // Far more notches than the list is long, so the scrolling has to stop at the end by itself;
    // the thumb's lower edge then meets the track's.
    driver.Wheel(driver.CenterOf(list->Object()), -100);
    app.Frames(1);
    // The entries have moved, so their rectangles are computed again before they are compared.
    qe::ui::UiSystem::Get().Layout();
    EXPECT_TRUE(inside(*entries.back()));
    EXPECT_FALSE(inside(*entries.front()));
    EXPECT_FLOAT_EQ(list->Thumb().y + list->Thumb().h, list->Track().y + list->Track().h);
}

TEST_F(MapSigns, CancelEndsAWalkThatRepeatsEachTurn) {
    auto& p = *S::ActPlayer();
    auto* unit = S::Unit().GetByPlayer(p.id).at(0);
    auto& holder = unit->data->action.Need("moveTo");
    // The target is written into the action before the waiting entry is made from it.
    holder.data.Set("pos", unit->Pos().ToString());
    MapElements::ActionWaiting w(holder, unit->data->action, unit->Pos());
    w.endless = true;
    unit->data->waiting = w;
    auto* ui = UI::OnMapUI::Get();
    // The waiting action was set on the unit's data directly, so the panel has to be refreshed
    // before it can offer the cancel button.
    ui->UpdatePanel(unit->Pos());
    app.Frames(2);
    qe::SceneObject* cancel = driver.Find("Cancel preparation");
    ASSERT_NE(cancel, nullptr) << ::testing::PrintToString(driver.Texts());
    auto* button = cancel->GetComponent<qe::ui::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->interactable);
    ASSERT_TRUE(driver.Click(*cancel));
    app.Frames(2);
    EXPECT_FALSE(unit->data->waiting.has_value());
    EXPECT_EQ(driver.Find("Cancel preparation"), nullptr);
}

TEST_F(MapSigns, ASavedGameLoadsWithTheFogItWasSavedWith) {
    // The fields under the shown fog, and what the fog texture covers on screen, level by level.
    auto fogged = [] {
        std::vector<std::string> out;
        for (auto* map : qe::App::Get().Root().GetComponentsInChildren<qe::TileMap>(true)) {
            // The search takes in hidden objects too, and the name prefix picks the fog maps out
            // of all tile maps. Whether a map is shown becomes part of each entry, so a level that
            // changes its visibility over the load counts as a difference.
            if (map->Object().Name().rfind("Fog of war", 0) != 0) continue;
            auto b = map->UsedBounds();
            for (int x = b.x; x < b.x + b.w; ++x)
                for (int y = b.y; y < b.y + b.h; ++y)
                    if (map->HasTile({x, y}))
                        out.push_back(map->Object().Name() + (map->Object().Shown() ? " shown " : " hidden ") +
                                      std::to_string(x) + ";" + std::to_string(y));
        }
        // set_difference below needs both lists sorted the same way, and the order in which the
        // maps are found may differ between two scenes.
        std::sort(out.begin(), out.end());
        return out;
    };
    // Fields seen at the map's edge: the ring outside stays fogged.
    int level = S::Game().newMap->view.ActiveLevel();
    S::ActPlayer()->fog.Clear(Tools::KVector(5, 0, level), 2);
    app.Frames(1);
    auto before = fogged();
    // A nearly empty list would compare equal to another one without proving anything about the
    // fog.
    ASSERT_GT(before.size(), 100u);
    LoadSave::LoadSaveMgmt::UpdateSave("0", "Foggy");
    // Kept only to be compared with the scene after the load; it must not be dereferenced from
    // then on, as that scene gets replaced.
    UI::GameScene* old = UI::GameScene::Get();
    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("0"));
    ASSERT_TRUE(app.RunUntil(
        [old] {
            // Without the comparison with the old scene the wait could end at once, because the
            // old game is itself ready and running.
            auto* g = UI::GameScene::Get();
            return g && g != old && g->Ready() && S::IsRunning() && !S::Game().Busy();
        },
        5000));
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    app.Frames(12);
    auto after = fogged();
    EXPECT_EQ(after.size(), before.size());
    std::vector<std::string> lost, gained;
    // Two differences tell the directions apart: fog that the load lost and fog that it added.
    // Equal sizes alone would miss one field swapped for another.
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(gained));
    EXPECT_TRUE(lost.empty()) << lost.size() << " first " << (lost.empty() ? "" : lost[0]);
    EXPECT_TRUE(gained.empty()) << gained.size() << " first " << (gained.empty() ? "" : gained[0]);
}

TEST(MapSignsSize, AStoredInterfaceSizeAppliesAsFarAsTheWindowAllowsAfterEveryResize) {
    qmtest::HeadlessApp app(qmtest::GameScenes(2, [](qe::App&) {
        qe::Prefs::SetString("debug", "False");
        qe::Prefs::SetString("uiScale", "18");
    }));
    Game::GameMgmt::startConfig = Game::TwoPlayerEndless("island", "Endless game");
    ASSERT_TRUE(uitest::RunToGame(app));
    // Looks the canvas up on each call, so the value is the one in force after the latest resize.
    auto scale = [] { return qe::App::Get().Find("UICanvas")->GetComponent<qe::ui::Canvas>()->Scale(); };
    // 720 pixels hold the largest window at 720 / 540 only; 1080 hold the whole choice.
    EXPECT_FLOAT_EQ(scale(), 720.f / 540.f);
    app.Backend().SetScreenSize({1920, 1080});
    app.Frames(2);
    // The stored "18" stands for a scale of 1.8. At a height of 1080 the limit is 1080 / 540 = 2,
    // so the choice applies in full.
    EXPECT_FLOAT_EQ(scale(), 1.8f);
    app.Backend().SetScreenSize({800, 600});
    app.Frames(2);
    // At a height of 600 the limit falls to about 1.11, below the stored choice, so the limit wins
    // again.
    EXPECT_FLOAT_EQ(scale(), 600.f / 540.f);
    EXPECT_EQ(qe::Prefs::GetString("uiScale"), "18") << "the stored choice stays";
    // The start configuration is static and would otherwise carry over into the next test in this
    // process.
    Game::GameMgmt::startConfig.reset();
}

TEST(MapSignsSize, AtEightHundredBySixHundredTheBuildingPanelLeavesTheWorkersButtonsFree) {
    auto options = qmtest::GameScenes(2, [](qe::App&) {
        qe::Prefs::SetString("debug", "False");
        qe::Prefs::SetString("uiScale", "18");
    });
    // The screen size is part of the options, so the interface is laid out for the small window
    // from the start and not after a resize.
    options.screen = {800, 600};
    qmtest::HeadlessApp app(options);
    Game::GameMgmt::startConfig = Game::TwoPlayerEndless("island", "Endless game");
    ASSERT_TRUE(uitest::RunToGame(app));
    auto& p = *S::ActPlayer();
    auto* unit = S::Unit().GetByPlayer(p.id).at(0);
    int tid = S::Towns().Create("Adaburg", p.id, unit->Pos(), true);
    // The town stands on the unit's own field and has a building there, so selecting that field
    // brings up the unit panel and the building panel together.
    ASSERT_NE(S::Building(S::Town(tid).pos), nullptr);
    auto& actions = unit->data->action;
    for (const char* extra : {"claim", "examine", "destroy", "heal", "vision", "spellLearn", "build", "foundTown"})
        if (!actions.Get(extra)) Actions::Add(actions, extra, "");
    auto* ui = UI::OnMapUI::Get();
    // The comparisons are strict, so panels that only touch do not overlap: one that ends at x 50
    // and one that starts there are apart.
    auto overlaps = [](const qe::ui::Rect& a, const qe::ui::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // The first size is read before the loop begins, so the first pass keeps the full list and the
    // second cuts it to three. A long and a short row of buttons may put the building panel at
    // different heights.
    for (size_t wanted : {actions.actions.size(), size_t{3}}) {
        while (actions.actions.size() > wanted) actions.actions.pop_back();
        ui->UpdatePanel(unit->Pos());
        app.Frames(2);
        qe::ui::UiSystem::Get().Layout();
        ASSERT_TRUE(ui->unitUI->Object().Shown());
        ASSERT_TRUE(ui->buildingUI->Object().Shown());
        auto& building = ui->buildingUI->Object().GetComponent<qe::ui::RectTransform>()->Computed();
        auto& canvas = ui->Object().GetComponent<qe::ui::RectTransform>()->Computed();
        // Moving out of the way of the buttons must not push the building panel past the upper
        // edge of the canvas.
        EXPECT_GE(building.y, canvas.y) << wanted;
        for (auto* b : qe::ui::ChildrenOf(*ui->unitUI->actions))
            EXPECT_FALSE(overlaps(b->GetComponent<qe::ui::RectTransform>()->Computed(), building)) << wanted;
    }
    Game::GameMgmt::startConfig.reset();
}

}  // namespace
