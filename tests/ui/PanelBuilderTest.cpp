// The panel builder's height rules and what each call adds, on real widgets.
#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/windows/UIHelper.h"

namespace {

using uitest::Height;

// The panel is created on the canvas of the running app, so app has to stay the first member. The
// reference does not own the builder; it belongs to the scene.
struct PanelTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::InterfaceScene()};
    UI::PanelBuilder& panel = UI::WidgetPanelBuilder::Create(*qe::App::Get().Find("UICanvas"));
    qe::SceneObject& P() { return *panel.panel; }
    // Checked access: a missing child throws and fails the test instead of reading past the end.
    qe::SceneObject& Child(size_t i) { return *qe::ui::ChildrenOf(P()).at(i); }
};

TEST_F(PanelTest, LabelsAreSixteenHighPerStartedThirtyFiveCharacters) {
    struct Case {
        size_t chars;
        float height;
    };
    // The height is 16 times (characters / 35 + 1) in whole numbers. So 34 gives 16, 35 already
    // starts a second line with 32, 69 stays there, and 70 gives 48.
    for (Case c : {Case{1, 16}, {34, 16}, {35, 32}, {69, 32}, {70, 48}}) {
        std::string text(c.chars, 'a');
        panel.AddLabel(text);
        // Labels pile up in the same panel, so the newest one is the last child.
        EXPECT_EQ(Height(*qe::ui::ChildrenOf(P()).back()), c.height) << c.chars << " characters";
    }
    // Counted in characters, not bytes: 34 two-byte letters still fit one line.
    std::string umlauts;
    // These are 68 bytes in UTF-8; counted by bytes the label would be 32 high.
    for (int i = 0; i < 34; ++i) umlauts += "ä";
    panel.AddLabel(umlauts);
    EXPECT_EQ(Height(*qe::ui::ChildrenOf(P()).back()), 16);
}

TEST_F(PanelTest, LabelNameIsItsFirstTwentyCharactersAndEmptyAddsNothing) {
    EXPECT_EQ(panel.AddLabel(""), nullptr);
    EXPECT_EQ(panel.Count(), 0);
    auto* t = panel.AddLabel("twenty-five characters!!!");
    ASSERT_NE(t, nullptr);
    // The name is cut from the text as given, while the shown value gets a capital first letter.
    EXPECT_EQ(t->Object().Name(), "twenty-five characte");
    EXPECT_EQ(t->Value(), "Twenty-five characters!!!");
}

TEST_F(PanelTest, CalcSizeSumsShownChildrenTruncatedOneByOne) {
    panel.CalcSize();
    EXPECT_EQ(uitest::Size(P()).y, 0);
    panel.AddLabel("short");
    panel.AddLabel(std::string(40, 'x'));
    auto& odd = qe::ui::NewChild(P(), "Odd", qe::ui::RectSpec::TopStretch(24.6f));
    auto& hidden = qe::ui::NewChild(P(), "Hidden", qe::ui::RectSpec::TopStretch(100));
    hidden.SetActive(false);
    panel.CalcSize();
    EXPECT_EQ(uitest::Size(P()).x, 0);
    // The sum is 16 for the short label, 32 for the forty letters and 24 for the odd child, whose
    // 24.6 loses its fraction. The hidden 100 is left out.
    EXPECT_EQ(uitest::Size(P()).y, 72);
    EXPECT_EQ(panel.Count(), 4);  // hidden children count, but add no height
    (void)odd;
}

TEST_F(PanelTest, PicturesAreAsHighAsAtAWidthOfThreeHundred) {
    auto sprite = [](int w, int h) {
        // Four bytes per pixel, all at 255, make an opaque white picture of the wanted size.
        return qe::Sprites::FromPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
    };
    ASSERT_NE(panel.AddImage(sprite(600, 300)), nullptr);
    EXPECT_EQ(Height(Child(0)), 150);
    panel.AddImage(sprite(7, 10));
    // The height is 300 * h / w without the fraction: 300 * 300 / 600 is 150, and 300 * 10 / 7 is
    // 428.57 and becomes 428.
    EXPECT_EQ(Height(Child(1)), 428);
    // A missing picture adds nothing instead of an empty or endless one.
    EXPECT_EQ(panel.AddImage(qe::SpritePtr()), nullptr);
    EXPECT_EQ(panel.AddImage("!Icons/none"), nullptr);
    EXPECT_EQ(panel.Count(), 2);
}

TEST_F(PanelTest, RichTextMakesOneWidgetPerPieceInOrder) {
    // Pieces end at ";;" or at a line break, and empty ones are dropped. "# " makes a heading with
    // a capital letter, "@IL@" takes an icon up to the next "@" and then its label, and an unknown
    // "@" piece turns into a visible error label instead of stopping the rest.
    panel.RichText("# title;;plain one\nplain two;;;;@IL@!Icons/base:gold@5 gold;;@oops");
    std::vector<std::string> names;
    for (auto* c : qe::ui::ChildrenOf(P())) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "plain one", "plain two", "5 gold", "Error: @oops"}));
    // The icon label keeps its text as written and has its icon.
    auto* icon = Child(3).Children()[0]->GetComponent<qe::ui::Image>();
    EXPECT_TRUE(bool(icon->Sprite()));

    UI::PanelBuilder& blank = UI::WidgetPanelBuilder::Create(*qe::App::Get().Find("UICanvas"));
    blank.RichText("  \n \n");
    EXPECT_EQ(blank.Count(), 0);
    // A text that can not be found throws to the caller, and the panel stays empty, without a
    // half-built row.
    EXPECT_THROW(blank.RichText("@F@Data/NoSuchText"), std::exception);
    EXPECT_EQ(blank.Count(), 0);
}

TEST_F(PanelTest, SubLabelsLeaveOutZeroAndTinyNumbers) {
    panel.AddSubLabelT("gold", 0, "!Icons/base:gold");
    panel.AddSubLabelT("gold", 0.009, "!Icons/base:gold");
    panel.AddSubLabelT("gold", "", "!Icons/base:gold");
    EXPECT_EQ(panel.Count(), 0);
    // The limit is 0.01 on either side of zero and belongs to the shown numbers: 0.009 is left
    // out, while 0.01 and -0.01 both get a row. The sign alone hides nothing.
    panel.AddSubLabelT("gold", -3, "!Icons/base:gold");
    panel.AddSubLabelT("gold", -0.01, "!Icons/base:gold");
    panel.AddSubLabelT("gold", 0.01, "!Icons/base:gold");
    ASSERT_EQ(panel.Count(), 3);
    // Compares just the last four characters, since the name begins with the label's own text.
    EXPECT_EQ(Child(0).Name().substr(Child(0).Name().size() - 4), ": -3");
    EXPECT_EQ(UI::PanelBuilder::GeneralNumber(0.5), "0.5");
    EXPECT_EQ(UI::PanelBuilder::GeneralNumber(1.25), "1.25");
    EXPECT_EQ(UI::PanelBuilder::GeneralNumber(12), "12");
    // At most seven significant digits, with no trailing zeros, as 12 and 0.5 show.
    EXPECT_EQ(UI::PanelBuilder::GeneralNumber(1.0 / 3), "0.3333333");
}

TEST_F(PanelTest, DropdownSelectsTheDefaultWithoutCallingBack) {
    int calls = 0;
    std::string chosen;
    // "zzz" is not among the values, so the first entry is selected. The callback stays silent
    // during set-up and later gets the value "b", not the shown text "B".
    auto* d = panel.AddDropdown({"a", "b"}, "zzz", {"A", "B"}, [&](const std::string& v) {
        ++calls;
        chosen = v;
    });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(calls, 0);
    d->SetValue(1);
    EXPECT_EQ(chosen, "b");
    // An empty callback is accepted too, and a known default selects its own index.
    auto* e = panel.AddDropdown({"a", "b"}, "b", {"A", "B"}, {});
    EXPECT_EQ(e->Value(), 1);
}

TEST_F(PanelTest, NumberInputPassesOnlyWholeNumbers) {
    std::vector<int> got;
    qe::SceneObject* o = panel.AddInput("count", 5, [&](int v) { got.push_back(v); });
    auto* f = o->GetComponent<qe::ui::InputField>();
    EXPECT_EQ(f->Value(), "5");
    EXPECT_EQ(f->Placeholder()->Value(), "Enter count...");
    f->SetValue("-12");
    // A lone minus and an empty field are normal stages of typing, so nothing is passed on for
    // them. "3x" is not cut to 3 but rejected as a whole and logged.
    f->SetValue("-");
    f->SetValue("");
    f->SetValue("3x");
    EXPECT_EQ(got, (std::vector<int>{-12}));
    EXPECT_TRUE(app.Logged("Can not parse number 3x.", qe::LogLevel::Error));
}

TEST_F(PanelTest, RandomButtonPlaysItsSoundAndFillsTheFieldOnce) {
    std::vector<std::string> saved;
    auto* f = panel.AddInputRandom(
        "name", "Anna", [&](const std::string& s) { saved.push_back(s); }, [] { return std::string("Bertha"); });
    ASSERT_NE(f, nullptr);
    // The random button is the third child of the input row.
    auto* random = qe::ui::ChildrenOf(f->Object()).at(2)->GetComponent<qe::ui::Button>();
    random->Click();
    // Filling the field and reporting the name must not add up to two saves. The button's own
    // sound is also the only effect heard, with no ordinary click beside it.
    EXPECT_EQ(saved, (std::vector<std::string>{"Bertha"}));
    EXPECT_EQ(uitest::Effects(app), (std::vector<std::string>{"Sound/random"}));
}

TEST_F(PanelTest, CheckboxReportsItsStartStateAndPlaysItsSoundOnChanges) {
    std::vector<bool> saved;
    auto* t = panel.AddCheckbox(true, "fog", [&](bool v) { saved.push_back(v); });
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(saved, (std::vector<bool>{true}));  // the template starts off: set-up reports once
    EXPECT_TRUE(uitest::Effects(app).empty());
    // A real change after set-up both reports the new state and plays the sound, whereas the
    // report during set-up was silent.
    t->SetIsOn(false);
    EXPECT_EQ(saved.back(), false);
    EXPECT_EQ(uitest::Effects(app), (std::vector<std::string>{"Sound/checkBoxClick"}));
}

}  // namespace
