// The on-map interface of the real game scene: the notification bar, the town strip, the camera's glide,
// a click beside the map and a turning mill.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Render.h"
#include "engine/ui/Image.h"
#include "library/CoatCraftItemRecords.h"
#include "library/L.h"
#include "ui/EndlessFixture.h"
#include "ui/UiFixture.h"
#include "ui/map/CameraMove.h"
#include "world/BuildingMgmt.h"
#include "world/Info.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

// Plays the map interface of a real endless game headless: a test changes the world through S or
// sends the pointer through driver, lets app run some frames, then reads the result back from the
// interface. The frame counts between a step and its check are part of what is tested. app stands
// before driver because members are built in that order and driver takes app's backend.
class OnMapScreen : public ::testing::Test {
  protected:
    OnMapScreen() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(12);  // the first glide to the unit is over
    }
    std::vector<qe::SceneObject*> Bar() { return qe::ui::ChildrenOf(*UI::OnMapUI::Get()->InfoUi->infoButtons); }
    std::string Hover(qe::SceneObject& o) {
        driver.MoveTo(driver.CenterOf(o));
        app.Frames(1);
        return UI::OnMapUI::Get()->InfoUi->infoText->Value();
    }
    int Buzzers() const {
        int n = 0;
        for (auto& s : app.SoundPaths()) n += s.find("buzzer") != std::string::npos;
        return n;
    }
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

}  // namespace

TEST_F(OnMapScreen, TheBarShowsTheTurnsUnreadNewsNewestFirstAndEachGoesWhenDismissed) {
    auto& p = *S::ActPlayer();
    // News from the start of the game would join the bar too, so only what is added below may be
    // unread.
    for (auto& i : p.info.infos) i->read = true;
    p.info.Add(Game::MakeInfo("older", "!Icons/base:gold"));
    p.info.Add(Game::MakeInfo("newer", "!Icons/base:gold"));
    auto read = Game::MakeInfo("read", "!Icons/base:gold");
    read->read = true;
    p.info.Add(read);
    UI::OnMapUI::Get()->InfoUi->UpdatePanel();
    app.Frames(1);
    // The buttons are fetched once, then hovered in the order of the bar. Every Hover runs a
    // frame, so a call also moves the game on.
    auto titles = [&] {
        std::vector<std::string> out;
        for (auto* b : Bar()) out.push_back(Hover(*b));
        return out;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"newer", "older"}));

    // One made during the turn joins the bar at once.
    p.info.Add(Game::MakeInfo("late", "!Icons/base:gold"));
    app.Frames(1);
    // No UpdatePanel this time: the frame alone has to bring the button. It joins at the end, so
    // newest first holds only for the bar that UpdatePanel built.
    EXPECT_EQ(titles(), (std::vector<std::string>{"newer", "older", "late"}));

    // A right click lets one go: it is read and its button leaves; a left click also shows it.
    driver.Click(*Bar().at(1), qe::ui::PointerButton::Right);
    app.Frames(1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"newer", "late"}));
    for (auto& i : p.info.infos)
        if (i->title == "older") {
            EXPECT_TRUE(i->read);
        }
    driver.Click(*Bar().at(0));
    app.Frames(1);
    EXPECT_EQ(uitest::OpenWindows().back(), "Notification");
    EXPECT_TRUE(driver.Find("newer"));
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"late"}));
    // With the last gone the bar shows the town strip of the selected element (none here: empty).
    driver.Click(*Bar().at(0), qe::ui::PointerButton::Right);
    app.Frames(1);
    EXPECT_TRUE(Bar().empty());
}

TEST_F(OnMapScreen, TheTownStripWearsTheCoatAndNamesEachStock) {
    auto& p = *S::ActPlayer();
    auto* unit = S::Unit().GetByPlayer(p.id).at(0);
    int tid = S::Towns().Create("Adaburg", p.id, unit->Pos(), true);
    auto& town = S::Town(tid);
    town.AddRes("wood", 7, Towns::ResType::Gift);
    unit->data->townId = tid;  // as after its next round update
    // Unread news would fill the bar in place of the town strip.
    for (auto& i : p.info.infos) i->read = true;
    UI::OnMapUI::Get()->UpdatePanel(unit->Pos());
    UI::OnMapUI::Get()->InfoUi->UpdatePanel();
    app.Frames(1);
    auto bar = Bar();
    ASSERT_GE(bar.size(), 2u);
    // The town button's picture takes the coat's colour.
    auto c = town.Coat().color;
    auto* image =
        qe::ui::ChildrenOf(*bar[0]).empty() ? nullptr : qe::ui::ChildrenOf(*bar[0])[0]->GetComponent<qe::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, (qe::Color{c[0], c[1], c[2], c[3]}));
    // Each counter names the town and its amount.
    auto& wood = (*Libraries::L::b->res)["wood"];
    // The test relies on no fixed place for the wood counter, so one match is enough. Index 0 is
    // the town button and is left out.
    bool named = false;
    for (size_t i = 1; i < bar.size(); ++i)
        named |= Hover(*bar[i]) == Libraries::T("townRes", town.name, wood.Text(town.GetRes("wood")));
    EXPECT_TRUE(named);
}

TEST_F(OnMapScreen, TheCameraGlidesToAFieldInTenFrames) {
    auto* cam = UI::CameraMove::Get();
    auto& pos = cam->Object().transform.position;
    qe::Vec2 from = pos;
    // The cast drops the fraction, so the way is not always 10 fields: from x 4.5 the target is
    // 14, and after five of ten frames x is 4.5 + 9.5 * 0.5 = 9.25.
    Tools::KVector to(static_cast<int>(from.x) + 10, static_cast<int>(from.y) - 5, 0);
    cam->MoveTo(to);
    app.Frames(5);
    EXPECT_NEAR(pos.x, from.x + (to.x - from.x) * 0.5f, 0.01f);
    EXPECT_NEAR(pos.y, from.y + (to.y - from.y) * 0.5f, 0.01f);
    app.Frames(5);
    EXPECT_NEAR(pos.x, static_cast<float>(to.x), 0.01f);
    EXPECT_NEAR(pos.y, static_cast<float>(to.y), 0.01f);
    // Further frames must not carry the camera past its target.
    app.Frames(3);
    EXPECT_NEAR(pos.x, static_cast<float>(to.x), 0.01f);
}

TEST_F(OnMapScreen, AClickBesideTheMapBuzzesAndChangesNothing) {
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    UI::OnMapUI::Get()->UpdatePanel(unit->Pos());
    UI::CameraMove::Get()->MoveTo({0, 0, unit->Pos().level});
    // Longer than the ten frames of the glide, since WorldToScreen below depends on where the
    // camera has come to rest.
    app.Frames(12);
    int before = Buzzers();
    app.ClearLog();
    qe::Camera* cam = qe::App::Get().MainCamera();
    driver.ClickAt(cam->WorldToScreen({-3.5f, 2.5f}));
    app.Frames(1);
    EXPECT_EQ(Buzzers(), before + 1);
    EXPECT_EQ(UI::OnMapUI::Get()->GetActive(), unit);
    EXPECT_TRUE(app.Errors().empty());
}

TEST_F(OnMapScreen, AMillTurnsItsPicturesEverySixFramesAndWearsWinterInWinter) {
    auto& p = *S::ActPlayer();
    auto* unit = S::Unit().GetByPlayer(p.id).at(0);
    int tid = S::Towns().Create("Adaburg", p.id, unit->Pos(), true);
    Tools::KVector at = unit->Pos().DiffX(1);
    if (!at.Valid() || !S::Building().Free(at)) at = unit->Pos().DiffX(-1);
    auto& mill = S::Building().Create(tid, "mill", at);
    mill.FinishConstruct();
    app.Frames(1);
    qe::SpriteRenderer* renderer = nullptr;
    for (auto* r : qe::App::Get().Root().GetComponentsInChildren<qe::SpriteRenderer>(true))
        if (r->Object().Name() == "Building" && r->sprite && r->sprite->name.find("millAnimation") != std::string::npos)
            renderer = r;
    ASSERT_NE(renderer, nullptr);
    std::vector<std::string> shown;
    std::vector<int> held;
    // Notes a picture at each change and counts its frames. If the first has four frames left,
    // held becomes 4, seven times 6, then 2, together 48. The first and last runs may be cut
    // short, so only those between must be six.
    for (int f = 0; f < 6 * 8; ++f) {
        if (shown.empty() || shown.back() != renderer->sprite->name) {
            shown.push_back(renderer->sprite->name);
            held.push_back(0);
        }
        ++held.back();
        app.Frames(1);
    }
    // Every picture between the first and the last seen stays six frames.
    for (size_t i = 1; i + 1 < held.size(); ++i) EXPECT_EQ(held[i], 6) << i;
    auto frames = mill.CreateAnimation();
    ASSERT_GT(frames.size(), 1u);
    // Eight changes of six frames each, round the pictures in order.
    ASSERT_GE(shown.size(), 8u);
    // The run starts at frames[0], so of four pictures shown[5] is frames[1]. Only the part after
    // the last colon is compared; without a colon rfind gives npos, and npos + 1 is 0, the whole
    // text.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], frames[i % frames.size()].substr(frames[i % frames.size()].rfind(':') + 1)) << i;

    mill.isWinter = true;
    mill.FinishInit();
    // Seven frames outlast the six a picture is held, so at least one change falls after the
    // switch to winter.
    app.Frames(7);
    EXPECT_NE(renderer->sprite->name.find("millWinterAnimation"), std::string::npos);
}
