/*
 * Drives single widgets without an app: the fixture builds a canvas for each test, and a UiDriver
 * clicks, types and steps on it. The tests record what a change event reports and compare it with
 * the widget's value, because the widgets differ in whether a change made by code fires. UiSystem
 * is shared by the whole process, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "support/UiDriver.h"

namespace {

using namespace qe::ui;

struct UiWidgetTest : ::testing::Test {
    std::unique_ptr<qe::SceneObject> root = std::make_unique<qe::SceneObject>("root");
    Canvas* canvas = nullptr;
    qe::SceneObject* panel = nullptr;
    UiDriver driver;

    void SetUp() override {
        UiSystem::Get().Reset();
        UiSystem::Get().SetPainter(nullptr);
        // Comes before the canvas, which takes its size from it: 1280 x 720 at 2 gives 640 x 360,
        // room enough for the 300 x 300 window.
        UiSystem::Get().SetScreenSize({1280, 720});
        canvas = &MakeCanvas(*root, "UICanvas", 2);
        panel = &MakeStack(MakePanel(canvas->Object(), "Window", RectSpec::Centered(300, 300)).Object(), "Content",
                           RectSpec::TopStretch(0));
    }
    void TearDown() override {
        // The widgets go before UiSystem is reset, so none of them outlives the state it was made
        // under.
        root.reset();
        UiSystem::Get().Reset();
    }
};

TEST_F(UiWidgetTest, ToggleFiresOnEveryChangeAlsoByCodeButNotOnTheSameState) {
    Toggle& t = MakeCheckbox(*panel, "Fog of war");
    std::vector<bool> seen;
    t.onValueChanged.Add([&](bool on) { seen.push_back(on); });
    t.SetIsOn(true);
    t.SetIsOn(true);
    ASSERT_TRUE(driver.Click("Fog of war"));
    t.SetIsOnWithoutNotify(true);
    ASSERT_TRUE(driver.Click("Fog of war"));  // a click on the caption works the box
    // True comes from the first SetIsOn and false from the first click. The repeated SetIsOn and
    // the silent set add nothing, and the second click turns the box off again.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(t.IsOn());
    t.interactable = false;
    ASSERT_TRUE(driver.Click("Fog of war"));
    EXPECT_FALSE(t.IsOn());
}

TEST_F(UiWidgetTest, SliderAndDropdownSetByCodeDoNotFireButThePlayerDoes) {
    Slider& s = MakeSlider(*panel, 0, 10);
    Dropdown& d = MakeDropdown(*panel);
    d.SetOptions({"Small", "Medium", "Large"});
    std::vector<int> slid, picked;
    s.onValueChanged.Add([&](int v) { slid.push_back(v); });
    d.onValueChanged.Add([&](int v) { picked.push_back(v); });

    s.SetValueWithoutNotify(7);
    d.SetValueWithoutNotify(2);
    EXPECT_TRUE(slid.empty());
    EXPECT_TRUE(picked.empty());
    EXPECT_NE(driver.Find("7"), nullptr);      // the value text follows
    EXPECT_NE(driver.Find("Large"), nullptr);  // the caption follows
    // Out of range is cut to the slider's upper end.
    s.SetValueWithoutNotify(99);
    EXPECT_EQ(s.Value(), 10);

    driver.DragTo(s, 3);
    ASSERT_FALSE(slid.empty());
    // A drag may pass other values on its way, so only the last one reported is compared.
    EXPECT_EQ(slid.back(), 3);
    EXPECT_EQ(s.Value(), 3);

    ASSERT_TRUE(driver.Pick(d, "Medium"));
    // The event carries the index of the option, counted from 0.
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.Value(), 1);
}

TEST_F(UiWidgetTest, DropdownClosesOnAClickOutsideWithoutClickingWhatIsBelow) {
    Dropdown& d = MakeDropdown(*panel);
    d.SetOptions({"One", "Two"});
    // Sits in the canvas corner, clear of the centred window, whose left edge is at 640 / 2 - 150
    // = 170.
    Button& other = MakeTextButton(canvas->Object(), "Elsewhere", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {80, 32}));
    int otherClicks = 0, picks = 0;
    other.onClick.Add([&] { ++otherClicks; });
    d.onValueChanged.Add([&](int) { ++picks; });

    ASSERT_TRUE(driver.Click(d.Object()));
    ASSERT_TRUE(d.IsOpen());
    EXPECT_FALSE(driver.Click("Elsewhere"));  // the open list covers it
    // Aims at the point and not at the button, since Click has just refused the covered target.
    // The open list takes this click and closes without passing it on.
    driver.ClickAt(driver.CenterOf(other.Object()));
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(picks, 0);
    driver.Step();
    ASSERT_TRUE(driver.Click("Elsewhere"));
    EXPECT_EQ(otherClicks, 1);

    // A long list scrolls and every entry can still be picked.
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) many.push_back("Entry " + std::to_string(i));
    d.SetOptions(many);
    ASSERT_TRUE(driver.Pick(d, "Entry 27"));
    EXPECT_EQ(d.Value(), 27);
}

TEST_F(UiWidgetTest, InputFieldTakesTheKeyboardWhileFocused) {
    InputField& f = MakeInput(*panel, "Name of the town");
    Button& ok = MakeTextButton(*panel, "OK");
    std::vector<std::string> changes;
    f.onValueChanged.Add([&](const std::string& v) { changes.push_back(v); });
    EXPECT_NE(driver.Find("Name of the town"), nullptr);  // placeholder while empty

    EXPECT_FALSE(HasTextFocus());
    ASSERT_TRUE(driver.Click(f.Object()));
    EXPECT_TRUE(HasTextFocus());
    EXPECT_TRUE(qe::Input::KeyboardCaptured());
    driver.Type("Bö");
    driver.Type("rg");
    driver.Press(EditKey::Left);
    driver.Press(EditKey::Backspace);
    driver.Press(EditKey::Home);
    driver.Type("X");
    EXPECT_EQ(f.Value(), "XBög");
    // One change per Type call, however many characters it holds, and none for Left and Home. Left
    // puts the caret before the g of Börg, so Backspace takes the r.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bö", "Börg", "Bög", "XBög"}));
    EXPECT_EQ(driver.Find("Name of the town"), nullptr);

    f.SetValue("Random name");  // code-set text fires too
    EXPECT_EQ(changes.back(), "Random name");

    // A click elsewhere ends the editing and frees the keyboard.
    ASSERT_TRUE(driver.Click(ok.Object()));
    EXPECT_FALSE(HasTextFocus());
    EXPECT_FALSE(qe::Input::KeyboardCaptured());
    driver.Type("ignored");
    EXPECT_EQ(f.Value(), "Random name");

    // Hiding or destroying the focused field frees the keyboard as well.
    ASSERT_TRUE(driver.Click(f.Object()));
    f.Object().SetActive(false);
    // The focus is checked only after a step here and below, so it need not be freed inside
    // SetActive or Destroy itself.
    driver.Step();
    EXPECT_FALSE(HasTextFocus());
    f.Object().SetActive(true);
    ASSERT_TRUE(driver.Click(f.Object()));
    // Nothing reads f after this, as the object it belongs to is destroyed.
    f.Object().Destroy();
    driver.Step();
    EXPECT_FALSE(HasTextFocus());
    EXPECT_FALSE(qe::Input::KeyboardCaptured());
}

}  // namespace
