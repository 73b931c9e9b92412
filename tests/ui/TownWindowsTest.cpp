// The town, kingdom, research and information windows on a running endless game of two players:
// which entries each window has, what the pages show to the owner and to the other player, the
// jumps to units and buildings, and putting together and starting a research plan.
#include <gtest/gtest.h>

#include "app/WorldEntry.h"
#include "engine/App.h"
#include "engine/ui/Button.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "library/RecordingPanelBuilder.h"
#include "library/RoundSpellRecords.h"
#include "map/GameMapData.h"
#include "rules/actions/ElementActions.h"
#include "support/GameScenes.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/buttons/GameButton.h"
#include "ui/info/InfoEntries.h"
#include "ui/info/MapElementInfoWindow.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/OnMapUI.h"
#include "ui/research/ResearchWindow.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/town/TownWindow.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

// Called from the fixture's initializer list, so the static start configuration is in place before
// the app is constructed and the scenes run.
qmtest::HeadlessApp::Options GameOptions() {
    qmtest::HeadlessApp::Options o = qmtest::GameScenes(2);
    Game::GameMgmt::startConfig = Game::TwoPlayerEndless("island", "Endless game");
    return o;
}

std::vector<std::string> Titles(const UI::WindowBuilderSplit& w) {
    std::vector<std::string> out;
    for (auto& e : w.elements) out.push_back(e->title);
    return out;
}

// Draws the entry into a recording panel and returns one string per line, in the form kind:text or
// kind:text@sprite, such as "image:Farholm@foundTown". Each call draws afresh, so it shows the
// state at that moment.
std::vector<std::string> Page(UI::SplitElement& e) {
    UI::RecordingPanelBuilder panel;
    e.ShowDetail(panel);
    return panel.Texts();
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every test starts with all windows closed, the acting player in me, one of that player's units
// in unit, and a newly founded town "Ashford" whose building on the founding field is hall. The
// tests change this state directly and then compare pages or windows with it.
class TownWindowsTest : public ::testing::Test {
  protected:
    TownWindowsTest() : app(GameOptions()) {}
    void SetUp() override {
        // The game scene is built over several frames, so nothing of the game may be touched
        // before it is ready. A failed ASSERT here also keeps the test body from running.
        ASSERT_TRUE(app.RunUntil([] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready(); }, 5000));
        CloseAll();
        me = S::ActPlayer();
        ASSERT_NE(me, nullptr);
        auto units = S::Unit().GetByPlayer(me->id);
        ASSERT_FALSE(units.empty());
        unit = units.front();
        auto coats = Classes::Actions::ActionFoundTown::Coats();
        // The position is kept in a variable because the hall is looked up on the same field after
        // the founding.
        Tools::KVector at = FreeField();
        town =
            &S::Town(Classes::Actions::ActionFoundTown::FoundTown(*me, nullptr, at, "Ashford", coats.front(), false));
        hall = S::Building().At(at);
        ASSERT_NE(hall, nullptr);
    }
    // A field without building or unit; the start places them at random.
    static Tools::KVector FreeField() {
        auto& map = S::Map();
        // Goes row by row, leaves out the outermost fields and returns the first match. Two calls
        // in a row give the same field unless something was placed there in between, so each
        // result has to be used before the next call.
        for (int y = 1; y < map.height - 1; ++y)
            for (int x = 1; x < map.width - 1; ++x) {
                Tools::KVector p(x, y, 0);
                if (S::Building().Free(p) && S::Unit().Free(p)) return p;
            }
        throw std::runtime_error("no free field");
    }
    // Closes one window at a time and lets a frame pass after each, until there is none left to
    // close. The last frame runs even if no window was open.
    void CloseAll() {
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
        app.Frames(1);
    }
    // The open split window titled title, or null.
    UI::WindowBuilderSplit* Window(const std::string& title) {
        if (!UI::WindowsMgmt::self) return nullptr;
        // Looks at the title of the split window, not at the name of its scene object. Open
        // windows without that component are passed over.
        for (auto* m : UI::WindowsMgmt::self->GetAllOpenWindow())
            if (auto* w = m->Object().GetComponent<UI::WindowBuilderSplit>(); w && w->Title() == title) return w;
        return nullptr;
    }
    // Unlike Window, this gives the scene object names of all open windows, of whatever kind. It
    // is empty when there is no window management.
    std::vector<std::string> OpenTitles() {
        std::vector<std::string> out;
        if (UI::WindowsMgmt::self)
            for (auto* m : UI::WindowsMgmt::self->GetAllOpenWindow()) out.push_back(m->Object().Name());
        return out;
    }
    // The option lives in a static library and not in the fixture, so a test that turns it on has
    // to turn it off again itself.
    void SetDebug(bool on) { (*Libraries::LSys::tem->options)["debug"].SetValue(on ? "True" : "False"); }

    qmtest::HeadlessApp app;
    // These four pointers are borrowed from the running game and are set in SetUp. Nothing here
    // deletes them.
    Players::Player* me = nullptr;
    MapElements::MapElementInfo* unit = nullptr;
    Buildings::BuildingInfo* hall = nullptr;
    Towns::Town* town = nullptr;
};

TEST_F(TownWindowsTest, TownWindowListsItsEntriesInOrderWithAndWithoutDebug) {
    for (bool debug : {false, true}) {
        SetDebug(debug);
        auto& w = UI::TownWindow::Show(*town);
        std::vector<std::string> expect = {"Ashford",       "Resources", "Units",      "Buildings",
                                           "Notifications", "Usages",    "About Towns"};
        // The debug entry comes directly after the town's own page and moves all later ones by
        // one. Tests that pick an entry by a fixed index therefore rely on debug being off.
        if (debug) expect.insert(expect.begin() + 1, "Debug Ashford");
        EXPECT_EQ(Titles(w), expect);
        EXPECT_EQ(w.selectedElement, w.elements.front());
        // Closed before the next pass, so that the window is opened anew under the other debug
        // setting.
        CloseAll();
    }
    SetDebug(false);
}

TEST_F(TownWindowsTest, GeneralPageIsEditableForTheOwnerOnly) {
    auto& w = UI::TownWindow::Show(*town);
    UI::RecordingPanelBuilder own;
    w.elements.front()->ShowDetail(own);
    // The iterator points into own.lines and is used again further down, so own must not be drawn
    // into a second time.
    auto input = std::find_if(own.lines.begin(), own.lines.end(), [](auto& l) { return l.kind == "input"; });
    ASSERT_NE(input, own.lines.end()) << testing::PrintToString(own.Texts());
    // Calls the recorded callback as if the text had been typed. The doubled semicolon does not
    // survive: ";;" ends up as "; " in the name.
    input->input("New;;Ashford");
    EXPECT_EQ(town->name, "New; Ashford");  // typed text stays plain text
    // The page left open into the next player's turn renames nothing.
    int mine = S::Players().actPlayer;
    // The players have the ids 1 and 2, so this picks the other one. Only the acting player
    // changes, no round is run, and the old value is put back before the checks.
    S::Players().actPlayer = me->id == 1 ? 2 : 1;
    input->input("Taken");
    S::Players().actPlayer = mine;
    EXPECT_EQ(town->name, "New; Ashford");
    EXPECT_TRUE(Has(own.Texts(), "label:Camp"));
    // The owner line is left out on the owner's page. The foreign page below has it.
    EXPECT_EQ(own.Find("image", "Owner: " + me->name), nullptr);

    Players::Player& other = S::Player(me->id == 1 ? 2 : 1);
    auto& far = S::Town(S::Towns().Create("Farholm", other.id, FreeField(), false));
    auto foreign = Page(*std::make_shared<Towns::TownGeneralSplitElement>(far));
    EXPECT_EQ(foreign[0], "image:Farholm@foundTown");
    EXPECT_TRUE(Has(foreign, "image:Owner: " + other.name + "@" + other.Coat().Sprite())) << foreign.size();
    // rfind with start 0 finds the text only at the very beginning, so npos means that the line is
    // not an input field.
    for (auto& line : foreign) EXPECT_EQ(line.rfind("input:", 0), std::string::npos) << line;
    // Its jump lists hold only the acting player's elements of that town: none.
    Players::Kingdoms::CameraUnitSplitElement units(w, &far);
    Players::Kingdoms::CameraBuildingSplitElement buildings(w, &far);
    EXPECT_TRUE(Page(units).empty());
    EXPECT_TRUE(Page(buildings).empty());
}

TEST_F(TownWindowsTest, UsagePageShowsTheBalanceOfTheRoundUpdate) {
    // food -0.5 x 7 = -3.5 -> -4 (halves to even); gold 0.2 x 7 = 1.4 -> 1. Needs 2 + 1, level 1.
    // Food is the sum of its kinds in store: fish here.
    struct Case {
        // The two amounts lie on either side of the limit: a need of 4 is not met by 3 food and is
        // just met by 4.
        double food;
        const char* status;
        const char* result;
    } cases[] = {{3, "1 needs met; at least 2 must be met", "usageRoundResultStatusNotFulfilled"},
                 {4, "2 needs met; at least 2 must be met", "usageRoundResultStatusFulfilled"}};
    for (auto& c : cases) {
        town->res.Set("inhabitant", 7);
        // Every kind of food is set to zero first, because the start may have left some in store
        // and the page adds them all up.
        for (auto* r : Game::Lib::Res().GetAllByCategory("food")) town->res.Set(r->id, 0);
        town->res.Set("fish", c.food);
        auto lines = Page(*std::make_shared<Towns::TownUsageSplitElement>(*town));
        EXPECT_TRUE(Has(lines, "image:Food: " + Libraries::T("usageRoundRes", -4, int(c.food)) + "@" +
                                   Game::Lib::Usages()["food"].Sprite()));
        EXPECT_TRUE(Has(lines, "image:" + std::string(c.status) + "@usage")) << testing::PrintToString(lines);
        // The result line changes its mark together with its text: "yes" with 4 food, "no" with 3.
        EXPECT_TRUE(Has(lines, std::string("image:") + Libraries::T(c.result) + (c.food == 4 ? "@yes" : "@no")));
        EXPECT_TRUE(Has(lines, "image:Productivity: 125%@res"));
    }
}

TEST_F(TownWindowsTest, ResourcePageListsLastRoundsProductionWithoutSpecialOnes) {
    // Begins a new round in the statistic, so production from the start or the founding does not
    // show and the page has no production header yet.
    town->resStatistic.NextRound();
    auto bare = Page(*std::make_shared<Towns::TownResSplitElement>(*town));
    EXPECT_FALSE(Has(bare, "header:" + Libraries::T("townProduceLastRound")));
    // The page shows 12 for 12.7: the fraction is cut off, not rounded up to 13. The amount is
    // listed without a further NextRound.
    town->AddRes("wood", 12.7, Towns::ResType::Produce);
    auto lines = Page(*std::make_shared<Towns::TownResSplitElement>(*town));
    auto& wood = Game::Lib::Res()["wood"];
    auto at = std::find(lines.begin(), lines.end(), "header:" + Libraries::T("townProduceLastRound"));
    ASSERT_NE(at, lines.end());
    // The entry has to follow its header directly, as wood is the only production recorded since
    // NextRound.
    EXPECT_EQ(*(at + 1), "image:" + wood.Text(12) + "@" + wood.Sprite());
}

TEST_F(TownWindowsTest, JumpsCloseTheWindowAndOpenTheInformationWindowOnlyForListedElements) {
    // Assigned by hand, because the page lists units by their town and this one came with the
    // start of the game. It is then the only unit listed.
    unit->data->townId = town->id;
    auto& w = UI::TownWindow::Show(*town);
    UI::RecordingPanelBuilder units;
    w.elements[2]->ShowDetail(units);  // "Units"
    ASSERT_EQ(units.lines.size(), 1u);
    ASSERT_TRUE(units.Click(unit->Name()));
    // The click closes one window and opens another, so frames have to pass before the open
    // windows are looked up.
    app.Frames(2);
    EXPECT_EQ(Window("Details about Ashford"), nullptr);
    auto* info = Window(unit->Name());
    ASSERT_NE(info, nullptr);
    // The jump also selects the unit on the map, not just its information window.
    EXPECT_EQ(UI::OnMapUI::Get()->unitUI->Active(), unit);
    CloseAll();

    // A town entry's building list jumps without opening a window.
    auto& w2 = UI::TownWindow::Show(*town);
    Players::Kingdoms::CameraTownSplitElement entry(w2, *town);
    UI::RecordingPanelBuilder page;
    entry.ShowDetail(page);
    EXPECT_TRUE(page.Find("button", "Show details for Ashford"));
    ASSERT_TRUE(page.Click(hall->Name()));
    app.Frames(2);
    // No window at all may be left: the click closes the town window and, unlike the unit jump
    // above, opens none in its place.
    EXPECT_TRUE(OpenTitles().empty());
}

// The kingdom overview's town entry lists the town's buildings as the town's own "Buildings" page does:
// every building the town holds, none of another town of the same player or of another player, also
// after one is taken down and after an upgrade.
TEST_F(TownWindowsTest, KingdomOverviewListsTheBuildingsOfTheTownsOwnPage) {
    // The hall has to stay at the front until the final sort, because its name is replaced there
    // after the upgrade.
    std::vector<std::string> expect = {hall->Name()};
    for (const char* type : {"house", "farm", "mill"}) {
        // Each building takes its field before FreeField is asked again, so all of them get
        // different places.
        auto& b = S::Building().Create(town->id, type, FreeField());
        expect.push_back(b.Name());
    }
    // Built and removed again without ever entering expect, so a list that keeps removed buildings
    // fails the comparison.
    auto& gone = S::Building().Create(town->id, "lumberjack", FreeField());
    S::Building().Remove(gone);
    auto coats = Classes::Actions::ActionFoundTown::Coats();
    // A second town of the same player. Neither the building from its founding nor its house is
    // added to expect.
    auto& other =
        S::Town(Classes::Actions::ActionFoundTown::FoundTown(*me, nullptr, FreeField(), "Brook", coats.back(), false));
    S::Building().Create(other.id, "house", FreeField());
    if (auto* upgrade = Game::Lib::Buildings()[hall->data->type].action.Get("upgrade"))
        if (auto* to = upgrade->data.Find("upgrade")) {
            hall->Upgrade(*to, {});
            // The name is read again because the upgrade may have given the hall another one. If
            // the library has no upgrade for it, the test goes on with the old name.
            expect.front() = hall->Name();
        }
    std::sort(expect.begin(), expect.end());

    // Collects the building buttons of a page. A town entry of the kingdom overview has other
    // buttons too, so there collecting starts at the "Buildings" header and the "Show details for"
    // button is left out. The town's own page is taken from the top.
    auto buttons = [](UI::SplitElement& e, bool afterHeader) {
        UI::RecordingPanelBuilder panel;
        e.ShowDetail(panel);
        std::vector<std::string> out;
        bool listing = !afterHeader;
        for (auto& l : panel.lines) {
            if (l.kind == "header" && l.text == "Buildings") listing = true;
            if (listing && l.kind == "button" && l.text.rfind("Show details for ", 0) != 0) out.push_back(l.text);
        }
        // Sorted, so the order on the page does not matter. Equal names are kept, so the number of
        // buildings with the same name still counts.
        std::sort(out.begin(), out.end());
        return out;
    };
    auto& w = UI::TownWindow::Show(*town);
    auto own = buttons(*w.elements[3], false);  // "Buildings"
    EXPECT_EQ(own, expect);
    Players::Kingdoms::CameraTownSplitElement entry(w, *town);
    EXPECT_EQ(buttons(entry, true), own);
    CloseAll();
}

TEST_F(TownWindowsTest, InformationWindowOfOwnAndForeignElements) {
    auto& w = unit->ShowInfoWindow();
    auto titles = Titles(w);
    // Has to stop the test on failure, since the lines below read fixed places from the front and
    // the last two from the back.
    ASSERT_GE(titles.size(), 5u);
    EXPECT_EQ(titles[0], unit->Name());
    EXPECT_EQ(titles[1], "Lexicon");
    EXPECT_EQ(titles[2], "Actions");
    EXPECT_EQ(titles.back(), "About Units");
    EXPECT_EQ(titles[titles.size() - 2], Libraries::L::b->items->Name());
    EXPECT_FALSE(Has(titles, "Spell"));
    EXPECT_FALSE(Has(titles, "Debug"));
    EXPECT_FALSE(Has(titles, "About Buildings"));
    auto own = Page(*w.elements[0]);
    EXPECT_TRUE(
        Has(own, "image:HP: " + std::to_string(unit->data->hp) + "/" + std::to_string(unit->data->hpMax) + "@hp"));
    CloseAll();

    // A house of the town: under construction; the building help instead of the unit help.
    auto& house = S::Building().Create(town->id, "house", FreeField());
    ASSERT_TRUE(house.IsUnderConstruction());
    auto& hw = house.ShowInfoWindow();
    auto htitles = Titles(hw);
    EXPECT_TRUE(Has(htitles, "Ashford"));
    EXPECT_EQ(htitles.back(), "About Buildings");
    auto building = Page(*hw.elements[0]);
    EXPECT_TRUE(Has(building, "header:" + Libraries::T("constructionOnGoing"))) << testing::PrintToString(building);
    EXPECT_TRUE(Has(building, "label:" + Libraries::T("constructionOnGoingDesc")));
    // The window stays open. Its first entry is drawn again afterwards and must no longer show the
    // construction text.
    house.FinishConstruct();
    EXPECT_FALSE(Has(Page(*hw.elements[0]), "label:" + Libraries::T("constructionOnGoingDesc")));
    CloseAll();

    // Another player's unit: owner and the type's values only.
    Players::Player& other = S::Player(me->id == 1 ? 2 : 1);
    auto* theirs = &S::Unit().Create(other.id, unit->data->type, FreeField());
    auto& type = theirs->BaseData();
    auto foreign = Page(*std::make_shared<MapElements::MapElementSplitInfo>(*theirs));
    std::vector<std::string> expect = {"image:" + theirs->Name() + "@" + theirs->Sprite(), "header:Information",
                                       "image:Owner: " + other.name + "@" + other.Coat().Sprite(),
                                       "image:HP: ?\?/" + std::to_string(type.hp) + "@hp",
                                       "image:AP: ?\?/" + std::to_string(type.ap) + "@ap"};
    EXPECT_EQ(foreign, expect);
}

TEST_F(TownWindowsTest, DebugSpellPageWithoutSpells) {
    SetDebug(true);
    auto& w = unit->ShowInfoWindow();
    // The entries are chosen when the window is opened, so the option can go off at once and the
    // debug entries remain.
    SetDebug(false);
    auto titles = Titles(w);
    auto it = std::find(titles.begin(), titles.end(), "Spell");
    ASSERT_NE(it, titles.end());
    // Guards the it - 1 below, which would point before the first title.
    ASSERT_NE(it, titles.begin());
    EXPECT_EQ(*(it - 1), "Debug");
    // Titles keeps the order of the elements, so the position of the title is also the index of
    // the entry.
    auto lines = Page(*w.elements[static_cast<size_t>(it - titles.begin())]);
    EXPECT_EQ(lines, (std::vector<std::string>{"header:General", "label:Total: 0", "header:Spells"}));
}

TEST_F(TownWindowsTest, KingdomOverviewOfTheActingPlayer) {
    UI::GameButton::Call((*Libraries::L::b->gameButtons)["kingdom"], nullptr);
    app.Frames(1);
    auto* w = Window("Kingdom overview");
    ASSERT_NE(w, nullptr);
    auto titles = Titles(*w);
    // The full list in order: the town has its own entry between the units and the help, and the
    // nation and the current round come last.
    std::vector<std::string> expect = {me->name,
                                       "Units",
                                       "Ashford",
                                       "About Your kingdom",
                                       "Notifications",
                                       me->Nation().Name(),
                                       S::Round().GetRound().Name()};
    EXPECT_EQ(titles, expect);
    auto page = Page(*w->elements[0]);
    EXPECT_EQ(page.front(), "header:" + Libraries::T("general"));
    EXPECT_TRUE(Has(page, "label:Points: " + std::to_string(me->points)));
    // The button shows the coat of the player it is built for.
    auto& run = Libraries::LClass::s->Button("kingdom");
    // Compares sprites by address. This works because loading the same key again returns the
    // cached object.
    EXPECT_EQ(run.Sprite(me), UI::SpriteHelper::Load(me->Coat().Sprite()));
}

TEST_F(TownWindowsTest, ResearchPlanIsBuiltAddedToClearedAndStarted) {
    ASSERT_FALSE(me->elements.elements.empty());
    std::string first = me->elements.elements.front();
    auto status = std::make_shared<Players::PlayerResearches::ResearchStatusSplitElement>();
    // The panel is drawn once and its recorded buttons are used through the whole plan part. They
    // act on the current plan in status, not on the state at drawing.
    UI::RecordingPanelBuilder panel;
    status->ShowDetail(panel);
    EXPECT_TRUE(Has(panel.Texts(), "image:No Research at the moment@no"));
    EXPECT_EQ(status->DescText(), "New research: No element selected");
    EXPECT_FALSE(status->StartEnabled());
    std::string add = "Add " + Game::Lib::Elements()[first].Name();
    ASSERT_TRUE(panel.Click(add));
    // The same element may be in the plan twice. It is appended again, not ignored.
    ASSERT_TRUE(panel.Click(add));
    EXPECT_EQ(status->DescText(), "New research: " + first + ", " + first);
    EXPECT_TRUE(status->StartEnabled());
    ASSERT_TRUE(panel.Click("Clear actual plan"));
    EXPECT_EQ(status->DescText(), "New research: No element selected");
    // The click itself succeeds, as the button is there, but with an empty plan it starts no
    // research.
    ASSERT_TRUE(panel.Click("??"));  // the start button while the plan is empty
    EXPECT_FALSE(me->research.actual.has_value());
    ASSERT_TRUE(panel.Click(add));
    int mine = S::Players().actPlayer;
    S::Players().actPlayer = me->id == 1 ? 2 : 1;  // the turn passed with the window open
    // With a plan chosen but another player acting, starting has to fail with an exception and
    // must leave the player's research untouched.
    EXPECT_ANY_THROW(panel.Click("??"));
    S::Players().actPlayer = mine;
    CloseAll();  // the error window
    EXPECT_FALSE(me->research.actual.has_value());
    // The failed start kept the plan, so the same button works now without adding the element
    // again.
    ASSERT_TRUE(panel.Click("??"));
    ASSERT_TRUE(me->research.actual.has_value());
    EXPECT_EQ(*me->research.actual, std::vector<std::string>{first});
    EXPECT_EQ(me->research.cost, 1);  // only the first element: (1 - 1)^2 + 1

    // The window itself: the start button follows the plan and starting closes it.
    UI::GameButton::Call((*Libraries::L::b->gameButtons)["research"], me);
    app.Frames(1);
    auto* w = Window("Research window");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Titles(*w).front(), "Actual");
    // From here on the test clicks real buttons in the scene, found by their text, instead of
    // recorded ones.
    qe::ui::UiDriver driver;
    auto* begin = driver.Find("Select at least one element first to start your research");
    ASSERT_NE(begin, nullptr);
    EXPECT_FALSE(begin->GetComponent<qe::ui::Button>()->interactable);
    ASSERT_TRUE(driver.Click(add));
    // The caption and state of the start button follow the plan, so a frame passes before it is
    // looked up under its new text.
    app.Frames(1);
    ASSERT_TRUE(driver.Click("Begin new research"));
    app.Frames(2);
    EXPECT_EQ(Window("Research window"), nullptr);

    auto finish = Page(*std::make_shared<Players::PlayerResearches::ResearchFinishSplitElement>());
    EXPECT_EQ(finish, (std::vector<std::string>{"header:Finish researches", "image:No finish research.@no"}));
}

TEST_F(TownWindowsTest, PanelInfoButtonAndTownStripOpenTheirWindows) {
    auto* ui = UI::OnMapUI::Get();
    ASSERT_NE(ui, nullptr);
    // Pointing the panel at the hall's field fills the building part, whose info button is used
    // next.
    ui->UpdatePanel(hall->Pos());
    app.Frames(1);
    ASSERT_TRUE(ui->buildingUI->info);
    ui->buildingUI->info->Click();
    app.Frames(1);
    EXPECT_NE(Window(hall->Name()), nullptr);
    CloseAll();

    // The town strip of the notification bar, shown once no notification of this round is unread.
    for (auto& info : me->info.infos) info->read = true;
    // Updated once more after the notifications were marked as read, so that the bar is built
    // again and can show towns instead.
    ui->UpdatePanel(hall->Pos());
    app.Frames(1);
    // Must stop the test when the strip is empty, because the first child is read right after it.
    ASSERT_GT(ui->InfoUi->infoButtons->ChildCount(), 0);
    auto* townButton = ui->InfoUi->infoButtons->Child(0)->GetComponent<qe::ui::Button>();
    ASSERT_NE(townButton, nullptr);
    townButton->Click();
    app.Frames(1);
    // Ashford is the player's only town founded here, and the first button of the strip leads to
    // its window.
    EXPECT_NE(Window("Details about Ashford"), nullptr);
}

}  // namespace
