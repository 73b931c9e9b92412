// The unit panel on the map screen: a refused unit shakes its head, and founding a town cannot be
// pressed while the name is blank.
#include <gtest/gtest.h>

#include <set>

#include "EndlessFixture.h"
#include "engine/Render.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "rules/actions/ActionPanel.h"
#include "support/UiDriver.h"
#include "ui/map/OnMapUI.h"
#include "world/BuildingMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

class UnitPanelTest : public ::testing::Test {
  protected:
    UnitPanelTest() : app(uitest::Endless(false)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(uitest::RunToGame(app));
        app.Frames(12);
        unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
        UI::OnMapUI::Get()->UpdatePanel(unit->Pos());
        app.Frames(1);
    }
    qe::SceneObject* UnitObject() {
        qe::SceneObject* found = nullptr;
        qe::App::Get().Root().Visit(true, [&](qe::SceneObject& o) {
            if (o.Name() == "Unit" && o.GetComponent<qe::SpriteRenderer>() &&
                o.transform.position.x == unit->Pos().x + 0.5f && o.transform.position.y == unit->Pos().y + 0.5f)
                found = &o;
            return true;
        });
        return found;
    }
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
    Units::UnitInfo* unit = nullptr;
};

TEST_F(UnitPanelTest, ARefusalShakesTheShownUnitsHeadThreeTimes) {
    qe::SceneObject* obj = UnitObject();
    ASSERT_NE(obj, nullptr);
    auto* renderer = obj->GetComponent<qe::SpriteRenderer>();
    UI::OnMapUI::Get()->unitUI->ShowPanelMessageError("No way");
    EXPECT_TRUE(unit->animator.running);
    std::set<std::string> seen;
    int changes = 0;
    std::string last = renderer->sprite ? renderer->sprite->name : "";
    for (int i = 0; i < 100; ++i) {
        app.Frames(1);
        std::string now = renderer->sprite ? renderer->sprite->name : "";
        if (now != last) {
            ++changes, last = now;
            // Each new picture is drawn in the frame that shows it.
            EXPECT_TRUE(app.App().LastFrameDrawn()) << now;
        }
        seen.insert(now);
    }
    for (const char* frame : {"gesture_3", "gesture_4", "gesture_5"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](auto& s) { return s.find(frame) != std::string::npos; }))
            << frame;
    EXPECT_FALSE(unit->animator.running);
    EXPECT_EQ(changes, 13);  // the first gesture picture, then twelve steps, the last back to standing
    EXPECT_NE(last.find("walk_1"), std::string::npos) << last;
    // An empty message only clears the line.
    UI::OnMapUI::Get()->unitUI->ShowPanelMessageError("");
    EXPECT_FALSE(unit->animator.running);
}

TEST_F(UnitPanelTest, AStillMapIsDrawnRarelyAndAnInputAtOnce) {
    app.App().SetDrawOnlyChanges(true);
    app.Frames(60);
    int64_t drawn = app.App().DrawnFrameCount();
    app.Frames(100);  // two seconds of nothing
    EXPECT_LE(app.App().DrawnFrameCount() - drawn, 3);
    app.MoveMouse({400, 300});
    app.Frames(1);
    EXPECT_TRUE(app.App().LastFrameDrawn());
}

TEST_F(UnitPanelTest, FoundTheTownIsOffWhileTheNameIsBlank) {
    Players::Player& p = *S::ActPlayer();
    // The map is random: a chest on the start field would leave no room for the town hall.
    if (auto* b = S::Building(unit->Pos())) b->Kill();
    bool pressed = false;
    for (auto& b : Actions::ActionPanel::Buttons(*unit, &p))
        if (b.id == "foundTown") pressed = (Actions::ActionPanel::Press(*unit, b.index, &p), true);
    ASSERT_TRUE(pressed);
    app.Frames(2);
    qe::SceneObject* buttonObj = driver.Find("Found the town");
    ASSERT_NE(buttonObj, nullptr);
    auto* button = buttonObj->GetComponent<qe::ui::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->interactable);  // a proposed name
    auto* input = qe::App::Get().Root().GetComponentInChildren<qe::ui::InputField>();
    ASSERT_NE(input, nullptr);
    input->SetValue("   ");
    EXPECT_FALSE(button->interactable);
    driver.Click(*buttonObj);
    app.Frames(1);
    EXPECT_TRUE(S::Towns().GetByPlayer(p.id).empty());
    input->SetValue("Harbour");
    EXPECT_TRUE(button->interactable);
    ASSERT_TRUE(driver.Click(*buttonObj));
    app.Frames(1);
    auto towns = S::Towns().GetByPlayer(p.id);
    ASSERT_EQ(towns.size(), 1u);
    EXPECT_EQ(towns[0]->name, "Harbour");
}

}  // namespace
