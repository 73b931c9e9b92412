/*
 * Draws labels, rich text, dropdowns and record pages on a recording panel and compares the lines
 * it took down. Texts() gives a line as its kind, a colon and its text, with an icon or a value
 * behind an @. The system library is put together by hand from two short CSV texts, so the
 * expected words can be traced to the table in SetUp.
 */
#include <gtest/gtest.h>

#include "LibTestSupport.h"
#include "library/BaseData.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/RecordingPanelBuilder.h"

using namespace Libraries;
using V = std::vector<std::string>;

namespace {

class Panels_ : public ::testing::Test {
  protected:
    void SetUp() override {
        LSys::tem = std::make_unique<LSys>();
        // Register puts the managers in place through which the two ApplyCsv calls below go.
        LSys::tem->Register();
        LSys::tem->translations->ApplyCsv(
            "id,english\nplural,{1}x {0}\ngold,gold\ngoldPlural,golds\ngoldDesc,# Money;;Shiny\nrequirement,Need\n"
            "debugName,{0} [{1}]\ncost,cost\n",
            "t.csv");
        LSys::tem->options->ApplyCsv("id,standard,type\ndebug,false,bool\n", "o.csv");
        qe::Resources::SetRoot(home.root);
        testlib::WriteFile(home.root / "Texts" / "intro.txt", "# Intro\nfirst line;;second");
    }
    void TearDown() override {
        LSys::tem.reset();
        L::b.reset();
    }
    testlib::TempHome home;
    UI::RecordingPanelBuilder panel;
};

}  // namespace

TEST_F(Panels_, EmptyThingsShowNothingAndFirstLettersAreCapitalised) {
    panel.AddLabel("");
    panel.AddSubLabel("hp", "");
    panel.AddSubLabelT("cost", 0);
    // An amount this close to zero counts as nothing, just like the plain 0 before it.
    panel.AddSubLabelT("cost", 0.004);
    panel.AddSubLabelT("cost", std::string());
    panel.AddResT("cost", {});
    panel.RichText("");
    EXPECT_TRUE(panel.lines.empty());
    panel.AddHeaderLabel("units");
    panel.AddLabel("élan");
    // The third argument is an icon, which turns the line into an image line. Without one, as in
    // the next call, it stays a label.
    panel.AddSubLabel("hp", "3", "yes");
    panel.AddSubLabelT("cost", 2.5);
    panel.AddImageLabel("met", true);
    panel.AddButton("go on", [] {});
    panel.AddInput("name", "x", [](const std::string&) {});
    EXPECT_EQ(panel.Texts(), (V{"header:Units", "label:Élan", "image:Hp: 3@yes", "label:Cost: 2.5", "image:met@yes",
                                "button:Go on", "input:Enter name...@x"}));
}

TEST_F(Panels_, RichTextLines) {
    // Both ";;" and a line break end a line. "# " makes a header, "@IL@icon@text" an image line,
    // and an unknown command such as @oops an error label. The empty parts at the end draw
    // nothing.
    panel.RichText("# Title;;plain\r\n@IL@gold@Rich;;@oops;;;;");
    // The name is given without .txt and below the resource root. The text of the file goes
    // through the same rules, hence one header and two labels.
    panel.RichText("@F@Texts/intro");
    EXPECT_EQ(panel.Texts(), (V{"header:Title", "label:Plain", "image:Rich@gold", "label:Error: @oops", "header:Intro",
                                "label:First line", "label:Second"}));
}

TEST_F(Panels_, DropdownsChooseByPosition) {
    std::string chosen;
    panel.AddDropdown({"a", "b", "c"}, "b", {"A", "B", "C"}, [&](const std::string& v) { chosen = v; });
    EXPECT_EQ(panel.lines[0].value, 1);
    // The widget hands back position 2, and the callback receives the id at that place, "c", not
    // the title "C".
    panel.lines[0].slide(2);
    EXPECT_EQ(chosen, "c");
}

TEST_F(Panels_, RecordsDrawTheirLexiconPage) {
    BaseData gold;
    gold.Id("gold");
    gold.Icon = "!Icons/base:gold";
    gold.req.Add("disabled", "");
    // There is no player here, and the page is still drawn with its requirement. "goldDesc" fills
    // the header and the label through the rich text rules.
    gold.ShowLexicon(panel, static_cast<Players::Player*>(nullptr));
    EXPECT_EQ(panel.Texts(), (V{"image:gold@!Icons/base:gold", "header:Money", "label:Shiny", "header:Need",
                                "label:This element is disabled"}));
    panel.lines.clear();
    // 3 takes goldPlural and puts it into the plural text "{1}x {0}", which gives "3x golds". The
    // 1 on the next line keeps the singular: "1x gold".
    gold.AddImageLabel(panel, 3);
    gold.AddImageLabel(panel, 1);
    gold.AddSubLabel(panel, 4, "gold");
    gold.Icon.clear();
    (*LSys::tem->options)["debug"].standard = "true";
    // Two things have changed: debug is on, so the name is drawn through debugName as "gold
    // [gold]", and the icon is empty, so logo is shown and a warning is logged.
    gold.AddImageLabel(panel);
    EXPECT_EQ(panel.Texts(), (V{"image:3x golds@!Icons/base:gold", "image:1x gold@!Icons/base:gold",
                                "image:Gold: 4x golds@!Icons/base:gold", "image:gold [gold]@logo"}));
    EXPECT_TRUE(testlib::Contains(testlib::Warnings(), "Icon for gold missing"));
}
