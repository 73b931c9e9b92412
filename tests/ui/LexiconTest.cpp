// The lexicon window from the title menu, its help tab, the statistic page and the "About" entries
// that explaining windows add for a help category.
#include "ui/help/Lexicon.h"
#include "UiFixture.h"
#include "engine/Services.h"
#include "engine/ui/ScrollArea.h"
#include "library/GameContext.h"
#include "library/Option.h"
#include "library/RecordingPanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"

namespace {

using V = std::vector<std::string>;

// Each test starts at the title menu with its windows closed. The tests reach the lexicon by a
// click or by opening it directly, then compare its entries with the libraries they come from.
struct LexiconTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::GameScenes()};
    qe::ui::UiDriver driver{&app.Backend()};

    void SetUp() override {
        ASSERT_TRUE(uitest::RunToMenu(app));
        // The condition does the work: each call closes one window, and the first false ends the
        // loop.
        while (UI::WindowsMgmt::self->CloseNewest()) {
        }
        app.Frames(1);
    }
    static V Titles(const std::vector<UI::SplitElementPtr>& entries) {
        V out;
        for (auto& e : entries) out.push_back(e->title);
        return out;
    }
    static UI::SplitElementTab& TabOf(UI::WindowTabBuilder& w, size_t i) {
        // A tab number out of range throws in at(), and a tab of another kind throws in the cast
        // to a reference, so a wrong tab ends the test here.
        return dynamic_cast<UI::SplitElementTab&>(*w._tabs.at(i));
    }
    Libraries::BaseMgmt<Libraries::BaseData>& Helps() { return *Libraries::LSys::tem->helps; }
};

}  // namespace

TEST_F(LexiconTest, TheTitleMenuOpensTheLexiconOnItsHelpTab) {
    ASSERT_NE(driver.Find("Lexicon (F1)"), nullptr);
    driver.Click("Lexicon (F1)");
    app.Frames(2);
    auto* w = qe::App::Get().FindComponent<UI::WindowTabBuilder>();
    ASSERT_NE(w, nullptr);
    // The help tab and the eleven lists named below make twelve.
    ASSERT_EQ(w->Count(), 12);
    EXPECT_EQ(w->header->Value(), "Lexicon | Help");
    V names;
    for (auto& t : w->_tabs) names.push_back(t->name);
    auto* g = Libraries::L::b.get();
    V libraries{Libraries::LSys::tem->helps->Name()};
    for (Libraries::IRead* l : std::initializer_list<Libraries::IRead*>{
             g->units, g->buildings, g->nations, g->res, g->terrains, g->improvements, Libraries::LSys::tem->maps,
             g->rounds, g->elements, g->usages, g->fightModis})
        libraries.push_back(l->Name());
    // The expected names come from the libraries themselves, so this holds the order of the tabs
    // and not their wording.
    EXPECT_EQ(names, libraries);
    // One name is also checked as plain text, since a wrong name would stand on both sides of the
    // comparison above.
    EXPECT_EQ(names[1], "Units");

    // Every help text, the hidden ones too, then the keys and the statistic.
    V help;
    for (auto* h : Helps().Values()) help.push_back(Libraries::T(h->id));
    help.push_back("Keys");
    help.push_back("Statistic");
    EXPECT_EQ(Titles(TabOf(*w, 0).elements), help);
    EXPECT_NE(driver.Find("Early version"), nullptr);  // the first entry's page is shown

    // Another tab shows its first record's page.
    w->ShowTab(1);
    app.Frames(1);
    auto* first = Libraries::L::b->units->Values().front();
    EXPECT_EQ(TabOf(*w, 1).elements.front()->title, first->Name());
    EXPECT_NE(driver.Find("Lexicon | Units"), nullptr);
}

TEST_F(LexiconTest, HiddenRecordsAreLeftOutAndDebugAddsThreeTabs) {
    auto* units = Libraries::L::b->units;
    // The second record is hidden, so that the first one still heads the tab for the check at the
    // end.
    auto* hidden = units->Values().at(1);
    hidden->Hidden = true;
    (*Libraries::LSys::tem->options)["debug"].SetValue("true");
    UI::WindowTabBuilder& w = UI::OpenLexicon(Libraries::GameContext::Get().Debug());
    EXPECT_EQ(w.Count(), 15);
    // The lexicon is open in debug mode here and the hidden record is still missing: debug adds
    // tabs, not hidden records.
    EXPECT_EQ(TabOf(w, 1).Count(), units->Length() - 1);
    for (auto& e : TabOf(w, 1).elements) EXPECT_NE(e->title, hidden->Name());
    // Reading only: the entries carry the disabled text and do not perform.
    EXPECT_EQ(TabOf(w, 1).elements.front()->disabled,
              std::optional<std::string>(UI::LexiconSplitElement::DisabledText));
}

TEST_F(LexiconTest, AboutEntriesOfAHelpCategory) {
    // testA belongs to two categories, split at the semicolon, and is visible; testB belongs to
    // town but is hidden.
    Helps().ApplyCsv("id,icon,category,hidden\ntestA,,town;kingdom,\ntestB,,town,true\n", "extra.csv");
    auto& w = UI::WindowBuilderSplit::Create("Develop", std::string("Develop"));
    UI::HelpMgmt::AddHelp("nothing at all", w);
    EXPECT_EQ(w.Count(), 0);
    UI::HelpMgmt::AddHelp("kingdom", w);
    w.Finish();
    app.Frames(1);
    // Added after Finish, still with its button.
    UI::HelpMgmt::AddHelp("town", w);
    V titles = Titles(w.elements);
    // testA came in once through kingdom and once through town, as entries are not merged between
    // calls. The hidden testB matched town and was left out.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "About " + Libraries::T("testA")), 2);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "About " + Libraries::T("testB")), 0);
    for (auto& e : w.elements) EXPECT_TRUE(e->button);
    // Selecting an "About" entry leaves the select button disabled with the reason.
    w.Click(w.elements.back());
    app.Frames(1);
    ASSERT_TRUE(w.selectButton);
    EXPECT_FALSE(w.selectButton->interactable);
    EXPECT_NE(driver.Find(UI::LexiconSplitElement::DisabledText), nullptr);
}

TEST_F(LexiconTest, TheStatisticCountsTheGameLibraryOnly) {
    // The recorder keeps what a page builds as lines of text, a kind and its content such as
    // "header:General", so a page can be checked without a window.
    UI::RecordingPanelBuilder p;
    UI::StatisticSplitElement().ShowDetail(p);
    V lines = p.Texts();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "header:General");
    EXPECT_EQ(lines[1], "label:Version: " + qe::Services::Version());
    EXPECT_EQ(lines[3], "header:Library");
    size_t managers = Libraries::L::b->mgmts.size();
    // Four lines come before the managers, up to the Library heading, then one line for each
    // manager and the Mods heading at the end. Ten managers would make 15 lines.
    ASSERT_EQ(lines.size(), 4 + managers + 1);  // no mod enabled
    auto* units = Libraries::L::b->units;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "image:" + std::to_string(units->Length()) + " x " + units->Name() + "@" + units->Sprite()),
              lines.end());
    EXPECT_EQ(lines.back(), "header:Mods");
    // The help texts belong to LSys::tem and not to the game library L::b, so no count may name
    // them.
    for (auto& l : lines) EXPECT_EQ(l.find(" x " + Libraries::LSys::tem->helps->Name()), std::string::npos);
}

TEST_F(LexiconTest, ABrokenRecordPageIsReportedAndTheLexiconGoesOn) {
    auto* nation = Libraries::L::b->nations->Values().front();
    // No terrain has this id, so the nation's page fails while it is being built.
    nation->Terrain = "nowhere";
    UI::RecordingPanelBuilder p;
    UI::LexiconSplitElement(*nation).ShowDetail(p);
    // The failure has to show in two places, in the log with the record's id and as the last line
    // of the page, and no exception may leave ShowDetail.
    EXPECT_TRUE(app.Logged("The lexicon page of " + nation->id + " can not be shown: Can not find nowhere in terrain",
                           qe::LogLevel::Error));
    EXPECT_EQ(p.Texts().back(), "label:This page can not be shown: Can not find nowhere in terrain");
}

TEST_F(LexiconTest, EveryPageOfTheBuiltInDataShowsWithoutAnError) {
    (*Libraries::LSys::tem->options)["debug"].SetValue("true");
    UI::WindowTabBuilder& w = UI::OpenLexicon(true);
    // Counted before the pages are built, so that an error from the start of the app is not blamed
    // on a page.
    size_t errors = app.Errors().size();
    int pages = 0;
    for (size_t i = 0; i < w._tabs.size(); ++i)
        for (auto& e : TabOf(w, i).elements) {
            UI::RecordingPanelBuilder p;
            e->ShowDetail(p);
            EXPECT_GT(p.Count(), 0) << e->title;
            ++pages;
        }
    // A lower bound, so that the loop can not pass by finding next to no entries.
    EXPECT_GT(pages, 50);
    EXPECT_EQ(app.Errors().size(), errors) << app.Errors().back();
}

TEST_F(LexiconTest, AnOpenLexiconFollowsALibraryThatIsReadAgain) {
    UI::WindowTabBuilder& w = UI::OpenLexicon(false);
    auto entry = std::dynamic_pointer_cast<UI::LexiconSplitElement>(TabOf(w, 1).elements.front());
    ASSERT_TRUE(entry);
    // A copy of the id, because the record it comes from goes away with the old library.
    std::string id = entry->Record()->id;
    // The debug window's reload and a loaded game both put a new game library in place.
    Libraries::L::b = Libraries::L::FromSave(Libraries::L::b->Save());
    UI::RecordingPanelBuilder p;
    entry->ShowDetail(p);
    // After the page is shown, the entry must point at the new library's record of the same id;
    // the one it was made from no longer exists.
    EXPECT_EQ(entry->_data, Libraries::L::b->units->GetBase(id));
    // rfind from position 0 can match at the very start alone, so this tests the beginning of the
    // line and leaves the sprite after the @ open.
    EXPECT_EQ(p.Texts().front().rfind("image:" + entry->_data->Name() + "@", 0), 0u);

    // This library has its managers registered but no data read into them, so the id is not found.
    // The page then falls back on the title the entry has kept.
    Libraries::L::b = std::make_unique<Libraries::L>();
    Libraries::L::b->Register();
    // The recorder is used a second time; without this the lines of the first page would still
    // stand before the new one.
    p.lines.clear();
    entry->ShowDetail(p);
    EXPECT_EQ(p.Texts(), (V{"label:" + entry->title + " is no longer in the lexicon."}));
}

// A page longer than the detail area can be scrolled to its end.
TEST_F(LexiconTest, ALongPageScrolls) {
    auto& w = UI::OpenLexiconAt("unit", "worker", false);
    // The page has to be laid out before its length, and with it the scroll range, is known.
    app.Frames(3);
    qe::ui::ScrollArea* detail = nullptr;
    // The area is picked by its object's name, as the window may hold other scroll areas, such as
    // one for its list.
    for (auto* s : w.Object().GetComponentsInChildren<qe::ui::ScrollArea>())
        if (s->Object().Name() == "Detail") detail = s;
    ASSERT_NE(detail, nullptr);
    // An offset above 0 means that the content is longer than the area showing it.
    EXPECT_GT(detail->MaxOffset(), 0);
}
