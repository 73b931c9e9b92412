// Panel, message, split and tab windows: their sizes, selection rules, sounds and closing.
#include <stdexcept>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "engine/ui/UiSystem.h"
#include "library/BaseMgmt.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"

namespace {

using uitest::Effects;
using uitest::OpenWindows;

// An entry that counts how often its detail was built and it was performed.
struct Entry : UI::SplitElement {
    // The counters belong to the test and are shared by pointer, so they must outlive the entry.
    // With fail set, Perform throws.
    Entry(const std::string& t, int* details, int* performs, bool fail = false)
        : SplitElement(t, "!Icons/base:gold"), details_(details), performs_(performs), fail_(fail) {}
    void ShowDetail(UI::PanelBuilder& panel) override {
        ++*details_;
        panel.AddLabel("detail of " + title);
    }
    // Counts before it throws, so a failed attempt is counted too.
    void Perform() override {
        ++*performs_;
        if (fail_) throw std::runtime_error("perform failed");
    }
    int* details_;
    int* performs_;
    bool fail_;
};

struct WindowTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::InterfaceScene()};
    // Shared by all entries from Make, so the tests check totals over the whole window rather than
    // per entry.
    int details = 0, performs = 0;
    std::shared_ptr<Entry> Make(const std::string& t) { return std::make_shared<Entry>(t, &details, &performs); }
    static std::string ButtonText(qe::ui::Button& b) { return UI::UIHelper::ButtonText(b); }
};

TEST_F(WindowTest, PanelWindowFrameIsContentPlusFortyEight) {
    auto& w = UI::WindowPanelBuilder::Create("Sizes");
    w.panel->AddLabel("short");
    w.panel->AddLabel(std::string(40, 'x'));
    w.AddClose();
    w.Finish();
    EXPECT_EQ(uitest::Size(*w.Frame()).x, 300);
    // One line of "short" is 16, the forty letters wrap to two lines and take 32, the close button
    // takes 32, and the frame adds 48: 128 in all.
    EXPECT_EQ(uitest::Size(*w.Frame()).y, 16 + 32 + 32 + 48);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Sizes"}));
    EXPECT_EQ(w.Title(), "Sizes");

    // A text of spaces alone gets no label, so only the button's 32 and the frame's 48 remain.
    UI::UIHelper::ShowOk("Blank", "   ");
    auto open = UI::WindowsMgmt::self->GetAllOpenWindow();
    auto* ok = open.back()->Object().GetComponent<UI::WindowPanelBuilder>();
    EXPECT_EQ(uitest::Size(*ok->Frame()).y, 32 + 48);  // the close button alone
}

TEST_F(WindowTest, BackdropFadesInOverTenSeconds) {
    auto& w = UI::WindowPanelBuilder::Create("Fade");
    w.Finish(400);
    auto* backdrop = w.Object().GetComponent<qe::ui::Image>();
    EXPECT_EQ(backdrop->color.a, 0);
    EXPECT_EQ(uitest::Size(*w.Frame()).x, 400);
    // 510 frames are 10.2 seconds, a little past the end of the fade, so the final alpha can be
    // compared.
    app.Frames(510);  // 50 frames a second
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.33f);
}

TEST_F(WindowTest, ClosingFromTheWindowsOwnButtonAndTwiceIsSafe) {
    auto& w = UI::WindowPanelBuilder::Create("Own");
    // The click handler closes the window that owns the button being clicked, so the window has to
    // survive until Click returns; the second Close must find nothing left to do.
    auto* b = w.panel->AddButton("close me", [&w] {
        w.Close();
        w.Close();
    });
    w.Finish();
    b->Click();
    // Out of the open windows at once, freed at the end of the frame.
    EXPECT_TRUE(OpenWindows().empty());
    // Lets the delayed freeing happen, so that an error raised by it would show up in the log.
    app.Frames(2);
    EXPECT_TRUE(app.Errors().empty());
}

TEST_F(WindowTest, CloseNewestTakesTheLastWindowFirstWithItsSound) {
    int d = 0, p = 0;
    auto& split = UI::WindowBuilderSplit::Create("List");
    split.Add(std::make_shared<Entry>("one", &d, &p));
    split.Finish();
    UI::UIHelper::ShowOk("Message", "text");
    // Forgets the sounds made while opening, leaving only the one from closing.
    app.Backend().ClearPlayed();
    EXPECT_TRUE(UI::WindowsMgmt::self->CloseNewest());
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"List"}));
    EXPECT_EQ(Effects(app), (std::vector<std::string>{"Sound/windowClose"}));
    EXPECT_TRUE(UI::WindowsMgmt::self->CloseNewest());
    EXPECT_FALSE(UI::WindowsMgmt::self->AnyOpenWindow());
    // With nothing open it reports false, which lets callers loop until every window is gone.
    EXPECT_FALSE(UI::WindowsMgmt::self->CloseNewest());
}

TEST_F(WindowTest, FailingButtonShowsTheErrorWindowAndPlaysNoSound) {
    auto& w = UI::WindowPanelBuilder::Create("Host");
    auto* b = w.panel->AddButton(
        "fail", [] { throw std::runtime_error("broken"); }, "click");
    w.Finish();
    app.Backend().ClearPlayed();
    b->Click();
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Host", "A error happened"}));
    // The "click" given to the button is not heard when its action throws.
    EXPECT_TRUE(Effects(app).empty());
    b->Click();  // the button stays usable
    // Host and one error window per failed click: 1 + 2 = 3.
    EXPECT_EQ(OpenWindows().size(), 3u);
}

TEST_F(WindowTest, TheErrorWindowNamesTheFunctionAndFileFromTheRootAndCutsNoLine) {
    auto& w = UI::WindowPanelBuilder::Create("Host");
    // A lookup that fails, as a button asking for a missing record raises it.
    static Libraries::BaseMgmt<Libraries::BaseData> buttons("gamebutton");
    // The lambda can use buttons without capturing it because it is static. The lookup of an
    // unknown key throws inside the click.
    auto* b = w.panel->AddButton(
        "fail", [] { buttons["noSuchButton"]; }, "click");
    w.Finish();
    b->Click();
    app.Frames(1);
    ASSERT_EQ(OpenWindows().back(), "A error happened");
    auto* error = UI::WindowsMgmt::self->GetAllOpenWindow().back()->Object().GetComponent<UI::WindowPanelBuilder>();
    // Computed rectangles are only read after this pass, which places the freshly built labels.
    qe::ui::UiSystem::Get().Layout();
    std::vector<std::string> lines;
    for (auto* child : qe::ui::ChildrenOf(*error->panel->panel)) {
        auto* text = child->GetComponent<qe::ui::Text>();
        auto* rt = child->GetComponent<qe::ui::RectTransform>();
        // Only plain labels count; the button has a text of its own that would otherwise add a
        // line to the list.
        if (!text || !rt || child->GetComponent<qe::ui::Button>()) continue;
        lines.push_back(text->Value());
        // Every wrapped line lies inside the label, and the label inside the frame.
        EXPECT_LE(text->Lines(rt->Computed().w).size() * 16.f, rt->Computed().h + 0.5f) << text->Value();
        auto& frame = error->Frame()->GetComponent<qe::ui::RectTransform>()->Computed();
        EXPECT_LE(rt->Computed().y + rt->Computed().h, frame.y + frame.h) << text->Value();
    }
    // The order is that of the children: the error's type comes first, the place in the code third
    // and the log file's path last.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Tools.MissingMemberError");
    // rfind with position 0 tests for a prefix: the path must begin at src, without the folder the
    // sources were built in.
    EXPECT_EQ(lines[2].rfind("In operator[] at src/library/BaseMgmt.h:", 0), 0u) << lines[2];
    // The log file's path is long and has no space to break at.
    EXPECT_NE(lines[3].find(qe::Log::FilePath().string()), std::string::npos) << lines[3];
}

TEST_F(WindowTest, SplitColumnGrowsByOneButtonPerEntry) {
    struct Case {
        int entries;
        float column;
    };
    // The expected height is 32 per entry less 32: 0 entries give -32, one gives 0, three give 64.
    for (Case c : {Case{0, -32}, {1, 0}, {3, 64}}) {
        auto& w = UI::WindowBuilderSplit::Create("Col");
        for (int i = 0; i < c.entries; ++i) w.Add(Make("e" + std::to_string(i)));
        // Finish opens the first entry's detail and plays its sound, so the list is emptied just
        // before.
        app.Backend().ClearPlayed();
        w.Finish();
        EXPECT_EQ(uitest::Size(*w.splitElementButtonPanel).y, c.column) << c.entries;
        EXPECT_EQ(w.selectedElement == nullptr, c.entries == 0);
        EXPECT_EQ(Effects(app).size(), c.entries ? 1u : 0u);  // "switch" for the first entry's detail
        w.Reload();                                           // harmless without a selection
        w.CloseWindow();
    }
}

TEST_F(WindowTest, SplitWindowSelectsThenPerformsAndCloses) {
    // The second argument is the verb: the select button shows it in front of the selected entry's
    // title, and clicking a selected entry again performs it.
    auto& w = UI::WindowBuilderSplit::Create("Load", std::string("Load"));
    auto a = Make("first save"), b = Make("second save"), locked = Make("broken save");
    // A non-empty reason disables the entry and replaces the verb and title on the select button.
    locked->disabled = "this save is from a later version";
    w.Add(a);
    w.Add(b);
    w.Add(locked);
    w.Finish();
    // Finish has already selected the first entry and built its detail once.
    EXPECT_EQ(details, 1);
    EXPECT_EQ(ButtonText(*w.selectButton), "Load First save");

    locked->button->Click();
    EXPECT_EQ(w.selectedElement, locked);
    EXPECT_EQ(ButtonText(*w.selectButton), "This save is from a later version");
    EXPECT_FALSE(w.selectButton->interactable);
    locked->button->Click();  // a disabled entry is only shown again
    EXPECT_EQ(performs, 0);
    // One detail from Finish and one from each of the two clicks on the locked entry.
    EXPECT_EQ(details, 3);

    b->button->Click();
    EXPECT_TRUE(w.selectButton->interactable);
    EXPECT_EQ(ButtonText(*w.selectButton), "Load Second save");
    app.Backend().ClearPlayed();
    b->button->Click();  // second click on the selected entry
    EXPECT_EQ(performs, 1);
    // Performing closes the window with the click sound alone; "Sound/windowClose" is not played
    // on this path.
    EXPECT_EQ(Effects(app), (std::vector<std::string>{"Sound/click"}));
    EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(WindowTest, SplitWindowWithoutVerbOnlyShows) {
    auto& w = UI::WindowBuilderSplit::Create("Info");
    auto a = Make("one");
    w.Add(a);
    w.Add(Make("front"), true);  // before Finish: first in list, column and selection
    w.Finish();
    EXPECT_EQ(w.selectedElement->title, "Front");
    EXPECT_EQ(uitest::ButtonTexts(*w.splitElementButtonPanel), (std::vector<std::string>{"Front", "One"}));
    a->button->Click();
    a->button->Click();
    EXPECT_EQ(performs, 0);
    // Finish showed "front" once, and each click on "one" built its detail again, the second
    // included, since without a verb there is nothing to perform.
    EXPECT_EQ(details, 3);
    // After Finish: front of the list, but its button at the end and the selection unchanged.
    w.Add(Make("late"), true);
    EXPECT_EQ(w.elements.front()->title, "Late");
    EXPECT_EQ(uitest::ButtonTexts(*w.splitElementButtonPanel), (std::vector<std::string>{"Front", "One", "Late"}));
    EXPECT_EQ(w.selectedElement, a);
    EXPECT_EQ(uitest::Size(*w.splitElementButtonPanel).y, 64);  // the column grows with it
}

TEST_F(WindowTest, FailedPerformLeavesTheWindowOpen) {
    auto& w = UI::WindowBuilderSplit::Create("Risky", std::string("Do"));
    auto bad = std::make_shared<Entry>("bad", &details, &performs, true);
    w.Add(bad);
    w.Finish();
    // The select button performs the entry that Finish selected. The exception stops the click
    // before the window is closed, so the error window opens above it.
    w.selectButton->Click();
    EXPECT_EQ(performs, 1);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Risky", "A error happened"}));
}

TEST_F(WindowTest, DetailThatReloadsFromItsOwnButton) {
    // An entry whose detail holds a button that rebuilds the detail it sits in.
    struct Reloading : UI::SplitElement {
        Reloading() : SplitElement("again", "!Icons/base:gold") {}
        int shown = 0;
        void ShowDetail(UI::PanelBuilder& panel) override {
            ++shown;
            // The button's handler keeps its own copy of the window pointer, because Reload throws
            // away the detail that holds the button while the handler is still running.
            UI::WindowBuilderSplit* win = window.Get();
            panel.AddButton("reload", [win] { win->Reload(); });
        }
        void Perform() override {}
    };
    auto& w = UI::WindowBuilderSplit::Create("Self");
    auto e = std::make_shared<Reloading>();
    w.Add(e);
    w.Finish();
    for (int i = 0; i < 3; ++i) {
        // infoPanel holds one detail panel whose first child is the button. It is looked up anew
        // each turn, since the last Reload replaced both.
        auto* b = qe::ui::ChildrenOf(*qe::ui::ChildrenOf(*w.infoPanel).at(0)).at(0)->GetComponent<qe::ui::Button>();
        b->Click();
        app.Frames(1);
    }
    // Once from Finish and once from each of the three reloads.
    EXPECT_EQ(e->shown, 4);
    // The rebuilt detail takes the place of the old one rather than piling up beside it.
    EXPECT_EQ(qe::ui::ChildrenOf(*w.infoPanel).size(), 1u);
    EXPECT_TRUE(app.Errors().empty());
}

TEST_F(WindowTest, TabsRebuildTheirPageAndNeverDangle) {
    auto& w = UI::WindowTabBuilder::Create("Lexicon");
    // Each tab has its own verb: entries under Units can be performed, those under Towns are only
    // shown.
    auto units = std::make_shared<UI::SplitElementTab>("Units", "!Icons/base:unit", std::string("Show"));
    auto towns = std::make_shared<UI::SplitElementTab>("Towns", "!Icons/base:town");
    std::vector<std::shared_ptr<Entry>> u{Make("settler"), Make("warrior"), Make("scout")};
    for (auto& e : u) units->Add(e);
    towns->Add(Make("camp"));
    w.Add(units);
    w.Add(towns);
    app.Backend().ClearPlayed();
    // Opens the first tab, and only its first entry's "switch" is heard, as no tab button was
    // clicked.
    w.Finish();
    EXPECT_EQ(w.header->Value(), "Lexicon | Units");
    EXPECT_EQ(Effects(app), (std::vector<std::string>{"Sound/switch"}));

    u[2]->button->Click();
    EXPECT_EQ(units->pbs->selectedElement, u[2]);
    // Unlike in a plain split window, performing an entry on a tab does not close the window.
    u[2]->button->Click();  // performs, stays open with the same detail
    EXPECT_EQ(performs, 1);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Lexicon"}));

    w.ShowTab(1);
    EXPECT_EQ(w.header->Value(), "Lexicon | Towns");
    EXPECT_FALSE(units->pbs);    // the old page is gone, the reference with it
    units->Add(Make("knight"));  // no page shown for it: nothing to add to
    // An index outside the tabs, too high or negative, is ignored and the current page stays.
    w.ShowTab(99);
    w.ShowTab(-1);
    EXPECT_EQ(w.header->Value(), "Lexicon | Towns");
    w.ShowTab(0);
    EXPECT_EQ(units->pbs->selectedElement, u[0]);  // back on a page: its first entry again
    // The three first entries and "knight", which was added while the page was away, are all built
    // when the tab returns.
    EXPECT_EQ(uitest::ButtonTexts(*units->pbs->splitElementButtonPanel).size(), 4u);
    units->Add(Make("archer"));  // while shown: a button at the end, a longer column, the same selection
    // Five entries now, by the same rule as in a split window: 160 - 32 = 128.
    EXPECT_EQ(uitest::Size(*units->pbs->splitElementButtonPanel).y, 32 * 5 - 32);
    EXPECT_EQ(units->pbs->selectedElement, u[0]);

    // The tab button sounds "click", then the page's first entry "switch".
    auto tabButtons = qe::ui::ChildrenOf(*w.tabList);
    app.Backend().ClearPlayed();
    tabButtons.at(1)->GetComponent<qe::ui::Button>()->Click();
    EXPECT_EQ(Effects(app), (std::vector<std::string>{"Sound/click", "Sound/switch"}));

    // Closing through a tab closes the whole window, not just its page.
    towns->Close();
    EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(WindowTest, TabWindowWithoutTabsShowsItsTitle) {
    auto& w = UI::WindowTabBuilder::Create("Empty");
    w.Finish();
    // With no tab to name, the header is the bare title without the " | " part.
    EXPECT_EQ(w.header->Value(), "Empty");
    EXPECT_EQ(w.Count(), 0);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Empty"}));
}

TEST_F(WindowTest, ClearChildLeavesHiddenChildrenAndTheObject) {
    qe::SceneObject& root = *qe::App::Get().Find("UICanvas");
    qe::SceneObject& box = root.AddChild("Box");
    // The grandchild checks that a whole branch goes, while the inactive sibling has to stay.
    box.AddChild("a").AddChild("a1");
    box.AddChild("hidden").SetActive(false);
    UI::UIHelper::ClearChild(box);
    // No frame has run since ClearChild, so the cleared children must leave the list at once.
    ASSERT_EQ(qe::ui::ChildrenOf(box).size(), 1u);
    EXPECT_EQ(qe::ui::ChildrenOf(box)[0]->Name(), "hidden");
    // An object without children is accepted too.
    UI::UIHelper::ClearChild(box.AddChild("empty"));
}

TEST_F(WindowTest, ButtonsShowCapitalsAndKeepTheirNames) {
    qe::SceneObject& root = *qe::App::Get().Find("UICanvas");
    auto& b = UI::UIHelper::CreateButton("small start", root, {}, "");
    // The object keeps the text as given, so it can still be found by it; only the displayed text
    // gets a capital.
    EXPECT_EQ(b.Object().Name(), "small start");
    EXPECT_EQ(ButtonText(b), "Small start");
    // A later update shows the text exactly as passed, with no capital added.
    UI::UIHelper::UpdateButtonText(b, "x");
    EXPECT_EQ(ButtonText(b), "x");
    auto& icon = UI::UIElements::CreateImageButton(nullptr, root, {}, "");
    // No action was given, so no listener is registered.
    EXPECT_EQ(icon.onClick.Count(), 0u);
    // The counter's name is the icon's name followed directly by the number.
    EXPECT_EQ(UI::UIElements::CreateImageCounter(root, 12, "!Icons/base:gold").Name(), "!Icons/base:gold12");
}

}  // namespace
