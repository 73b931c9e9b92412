// The lexicon pages of the records, drawn into a recording panel while a game on the built-in data
// runs, so that pages that depend on the acting player and the element on a field can be checked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/GameContext.h"
#include "library/NationRecords.h"
#include "library/RecordingPanelBuilder.h"
#include "library/RoundSpellRecords.h"
#include "library/TextHelper.h"
#include "library/maps/DataMap.h"
#include "rules/Modifier.h"
#include "world/BuildingMgmt.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;
using V = std::vector<std::string>;

namespace {

// SetUp starts a game after the base fixture is ready, because Acting dereferences the acting
// player. Page draws a record without a field; FieldPage adds a position and the element there,
// where null means that no element stands on it.
class LexiconPages : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Start();
    }
    V Page(Libraries::BaseData& record) {
        UI::RecordingPanelBuilder p;
        record.ShowLexicon(p);
        return p.Texts();
    }
    V FieldPage(Libraries::BaseData& record, MapElements::MapElementInfo* onMap, const Tools::KVector& pos) {
        UI::RecordingPanelBuilder p;
        record.ShowLexicon(p, onMap, &pos);
        return p.Texts();
    }
    // Recorded lines read kind:text@picture. Matching only the start lets a test leave out the
    // picture or a value that it does not care about.
    static bool Has(const V& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    int Acting() { return Libraries::GameContext::Get().ActPlayer()->id; }
    // Works with the player ids 1 and 2: 2 while player 1 acts, otherwise 1.
    int Other() { return Acting() == 1 ? 2 : 1; }
};

}  // namespace

TEST_F(LexiconPages, AUnitOnTheFieldShowsItsOwnValuesOnlyToItsOwner) {
    auto& warrior = (*Libraries::L::b->units)["warrior"];
    Tools::KVector pos{12, 2, 0};
    auto& own = S::Unit().Create(Acting(), "warrior", pos);
    // Changing the attack and emptying the actions on the element alone shows whether a page reads
    // the element or the unit type.
    own.data->atk = 9;
    own.data->action.actions.clear();

    V general = Page(warrior);
    EXPECT_TRUE(Has(general, "image:Build time: "));
    EXPECT_TRUE(Has(general, "header:Construction cost"));
    EXPECT_TRUE(Has(general, "header:Actions")) << testing::PrintToString(general);
    EXPECT_FALSE(Has(general, "header:Fight"));

    // The owner sees the element's attack and its own (here emptied) actions.
    V mine = FieldPage(warrior, &own, pos);
    EXPECT_TRUE(Has(mine, "header:Fight"));
    EXPECT_TRUE(Has(mine, "image:Attack: 9@atk")) << testing::PrintToString(mine);
    EXPECT_FALSE(Has(mine, "header:Actions"));

    // Without an element the type's own values and actions, for the acting player.
    V empty = FieldPage(warrior, nullptr, pos);
    EXPECT_TRUE(Has(empty, "image:Attack: " + std::to_string(warrior.atk)));
    EXPECT_TRUE(Has(empty, "header:Actions"));

    auto& foreign = S::Unit().Create(Other(), "warrior", {13, 2, 0});
    // For somebody else's unit the page must equal the one without a field, line by line, so
    // nothing of the element leaks through.
    EXPECT_EQ(FieldPage(warrior, &foreign, foreign.Pos()), general);

    // A building type is not shown with a unit's values: the unit counts as no element.
    auto& hall = (*Libraries::L::b->buildings)["hallCamp"];
    EXPECT_EQ(FieldPage(hall, &own, pos), FieldPage(hall, nullptr, pos));
}

TEST_F(LexiconPages, WorkersAndInhabitantsOfABuilding) {
    struct Case {
        int worker;
        // The sign of worker picks the word and the number loses it: -3 becomes "3 workers", 4
        // becomes "4 inhabitants", and 0 draws no line.
        const char* line;  // "" for none
    } cases[] = {{-3, "image:3 workers"}, {0, ""}, {4, "image:4 inhabitants"}};
    for (auto& c : cases) {
        Libraries::Buildings::DataBuilding b;
        b.Id("testHouse");
        b.worker = c.worker;
        UI::RecordingPanelBuilder p;
        b.ShowWorker(p);
        V lines = p.Texts();
        if (*c.line) {
            ASSERT_EQ(lines.size(), 1u) << c.worker;
            // Cuts the picture off at the @, since only the text matters here.
            EXPECT_EQ(lines[0].substr(0, lines[0].find('@')), c.line);
        } else {
            EXPECT_TRUE(lines.empty()) << c.worker;
        }
    }
}

TEST_F(LexiconPages, OnlyAWholeFoodOrConstructionCategoryShowsHitAndActionPoints) {
    struct Case {
        const char* category;
        bool shown;
    } cases[] = {{"food", true}, {"construction", true}, {"food;luxury", false}, {"", false}};
    // The category is compared as a whole, so "food;luxury" shows no hit points although it
    // contains food.
    for (auto& c : cases) {
        Libraries::Res::Resource r;
        r.Id("testBread");
        r.category = c.category;
        r.hp = 0.5f;
        r.ap = 0.001f;  // too small to show
        V lines = Page(r);
        EXPECT_EQ(Has(lines, "image:Hit points: 0.5@hp"), c.shown) << c.category;
        EXPECT_FALSE(Has(lines, "image:Action points"));
    }
    auto& gold = (*Libraries::L::b->res)["gold"];
    UI::RecordingPanelBuilder p;
    // The number also chooses the form of the name: 1 gives the same text as T("gold"), 3 the one
    // from T("gold", 3).
    gold.AddImageLabel(p, 1);
    gold.AddImageLabel(p, 3);
    EXPECT_EQ(p.Texts(), (V{"image:1 " + Libraries::T("gold") + "@" + gold.Sprite(),
                            "image:3 " + Libraries::T("gold", 3) + "@" + gold.Sprite()}));
}

TEST_F(LexiconPages, NationElementCraftItemAndSpellPages) {
    auto& nation = (*Libraries::L::b->nations)["north"];
    V n = Page(nation);
    auto& home = (*Libraries::L::b->terrains)[nation.Terrain];
    EXPECT_TRUE(Has(n, "image:Home terrain: " + home.Name() + "@"));
    ASSERT_FALSE(nation.elements.empty());
    // The heading depends on how many elements the nation has, so the expected text is built with
    // the same count.
    auto elements = Tools::TextHelper::Cap(Libraries::T("element", static_cast<int>(nation.elements.size())));
    EXPECT_TRUE(Has(n, "header:" + elements)) << testing::PrintToString(n);

    Libraries::Nations::Nation homeless;
    homeless.Id("testHomeless");
    // No terrain has this key, and drawing the page must throw instead of leaving the terrain line
    // out.
    homeless.Terrain = "nowhere";
    UI::RecordingPanelBuilder p;
    EXPECT_THROW(homeless.ShowLexicon(p), Tools::MissingMemberError);

    Libraries::Crafts::Craft craft;
    craft.Id("testCraft");
    // Resources used up are negative, and the page keeps the minus sign: "-5 ".
    craft.res.Set("wood", -5);
    craft.req.Add("res", ">5:wood");
    V c = Page(craft);
    EXPECT_TRUE(Has(c, "header:Receipt"));
    EXPECT_TRUE(Has(c, "image:-5 "));
    EXPECT_EQ(c.size(), 5u) << testing::PrintToString(c);  // name, receipt header, wood, requirement header, line

    // Takes whichever spell comes first, so the test depends on no particular spell; at(0) throws
    // if there are none.
    auto* spell = Libraries::L::b->spells->Values().at(0);
    V general = Page(*spell);
    EXPECT_TRUE(Has(general, "image:" + Libraries::T("spellCost", spell->cost) + "@ap"));
    auto& caster = S::Unit().Create(Acting(), "warrior", {12, 2, 0});
    // Learned before the page is drawn, as the chance shown is the one calculated from the
    // caster's own spells. The field page also sets the cost against the caster's action points.
    caster.data->spells.Learn(spell->id);
    V mine = FieldPage(*spell, &caster, caster.Pos());
    EXPECT_TRUE(Has(mine, "label:" + Libraries::T("spellChance", caster.data->spells.CalcChance(spell->id))));
    EXPECT_TRUE(Has(mine, "image:" + Libraries::T("spellCostUnit", spell->cost, caster.data->ap)));
}

TEST_F(LexiconPages, ARoundPageNamesItsSeasonAndTheRoundOfTheRunningGame) {
    auto& round = Libraries::L::b->rounds->Item(1);
    V r = Page(round);
    EXPECT_TRUE(Has(r, "label:Season: " + round.season));
    EXPECT_TRUE(Has(r, "label:Daytime: " + round.daytime));
    // Guards the next line, where size() - 2 would wrap around on a shorter page.
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[r.size() - 2], "header:Actual");
    EXPECT_EQ(r.back(), "label:" + Tools::TextHelper::Cap(S::Round().GetRoundString()));
}

TEST_F(LexiconPages, NotificationsBecomeAButtonOrALabel) {
    // Given neither an important text nor a camera move, this one becomes a plain label, and its
    // empty picture name is replaced by logo.
    auto plain = Game::MakeInfo("Plain <b>", "");
    auto important = Game::MakeInfo("Read me", "town");
    important->Important("# Big news");
    auto act = Game::MakeInfo("Go there", "map");
    act->CameraMove({1, 4, 7});
    UI::RecordingPanelBuilder p;
    for (auto& i : {plain, important, act}) Game::Info::AddToPanel(i, p);
    EXPECT_EQ(p.Texts(), (V{"image:Plain <b>@logo", "button:Read me@town", "button:Go there@map"}));
    // The lists may drop a notification while its button is still on screen.
    std::weak_ptr<Game::Info> kept = act;
    // The copies in the loop's list ended with the loop, so from here the test itself has only the
    // weak pointer and the click relies on what the button holds.
    act.reset();
    EXPECT_TRUE(p.Click("Go there"));
    auto locked = kept.lock();
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->read);
}

TEST_F(LexiconPages, SaveSlotInformation) {
    // The values are version, round, date, name and file. The date is shown with its weekday and
    // without seconds; the file is not shown yet.
    LoadSave::LoadSaveInfo info{"0.1.0", "Spring 3", "2026-12-26 03:28:46", "My game", "autosave1"};
    UI::RecordingPanelBuilder p;
    info.ShowInfo(p);
    EXPECT_EQ(p.Texts(),
              (V{"header:My game", "image:Round: Spring 3@round",
                 "image:Date: Saturday, 26 December 2026 03:28@!Icons/fugue:date", "image:Game: 0.1.0@logo"}));
    (*Libraries::LSys::tem->options)["debug"].standard = "true";
    info.date = "yesterday";
    // ShowInfo adds to the panel, so the lines of the first call have to go.
    p.lines.clear();
    info.ShowInfo(p);
    EXPECT_TRUE(Has(p.Texts(), "image:Date: yesterday@"));
    // This line appears only now that the debug option is on.
    EXPECT_EQ(p.Texts().back(), "image:File: autosave1@file");
}

TEST_F(LexiconPages, ModifierValuesAreToldByTheirCalculatorOnTerrainPagesToo) {
    auto& grass = (*Libraries::L::b->terrains)["grass"];
    // The parts are the amount, the key of the calculator and what it applies to, so
    // "50%;t;forest" is told as "+50% on" and the name of the forest terrain.
    grass.modi.Set("buildTime", "50%;t;forest");
    V g = Page(grass);
    auto& modifier = (*Libraries::L::b->modifiers)["buildTime"];
    EXPECT_TRUE(
        Has(g, "header:" + Tools::TextHelper::Cap(Libraries::T("modifier", static_cast<int>(grass.modi.size())))))
        << testing::PrintToString(g);
    EXPECT_TRUE(Has(g, "image:" + modifier.Name() + ": +50% on " + (*Libraries::L::b->terrains)["forest"].Name() + "@"))
        << testing::PrintToString(g);
    // A calculator the game lacks still shows the value as written.
    grass.modi.Set("buildTime", "5;q;forest");
    // The leading plus is added even when the rest stays unread.
    EXPECT_TRUE(Has(Page(grass), "image:" + modifier.Name() + ": +5;q;forest@"));
}

TEST_F(LexiconPages, AMapFromAModFolderShowsItsOverviewPicture) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("qm_map_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // Only the head of a PNG: enough for the picture's size.
        std::ofstream out(dir / "atlas.png", std::ios::binary);
        const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    Libraries::Maps::DataMap map;
    map.Id("atlas");
    // No map.ini is written; the path only tells where to look, and the picture lies beside it
    // under the map's id.
    map.folder = (dir / "map.ini").string();
    V page = Page(map);
    // Removed before the assertions, since a failing ASSERT leaves the test at once; the page is
    // already held as text.
    fs::remove_all(dir);
    auto overview = std::find(page.begin(), page.end(), "header:Overview");
    ASSERT_NE(overview, page.end()) << testing::PrintToString(page);
    ASSERT_NE(overview + 1, page.end());
    EXPECT_EQ(*(overview + 1), "picture:atlas@64x32");
}

// "1 round", not "1 Rounds": the count word follows the number.
TEST_F(LexiconPages, BuildTimesCountTheirRoundsInTheRightNumber) {
    auto& house = (*Libraries::L::b->buildings)["house"];
    for (auto [time, text] :
         std::vector<std::pair<int, std::string>>{{1, "1 round"}, {2, "2 rounds"}, {0, "0 rounds"}}) {
        // The record is changed in place and the page drawn anew for each case; 0 takes the
        // plural.
        house.buildTime = time;
        V page = Page(house);
        // The closing @ matters: without it "1 round" would also match "1 rounds".
        EXPECT_TRUE(Has(page, "image:Build time: " + text + "@")) << testing::PrintToString(page);
    }
}
