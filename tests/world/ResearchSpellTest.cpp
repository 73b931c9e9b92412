/*
 * Checks how a player and a unit grow: research paid from a town's stock, elements a nation
 * develops over rounds, and spells whose chance depends on practice. The tests set points, stocks
 * and difficulties by hand, then run a single step such as NextRound, StartRound or PerformSpell
 * instead of playing many rounds. Results show up in the changed state, in the newest notification
 * at the front of a list, and in the windows and animations of the recording view.
 */
#include "FakeRunner.h"
#include "WorldFixture.h"
#include "support/RecordingView.h"
#include "world/MapElementSpells.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;

namespace {

class ResearchSpellTest : public WorldTest {
  protected:
    qmtest::RecordingView view;
    // The base fixture is set up first because Start() relies on it; the test bodies then find a
    // running game.
    void SetUp() override {
        WorldTest::SetUp();
        Start();
    }
};

}  // namespace

TEST_F(ResearchSpellTest, ResearchAreasMatchTheElementsInOrder) {
    using V = std::vector<std::string>;
    struct Case {
        V elements, areas;
        bool match;
    };
    // The elements must fill the first places of the areas, in any order among themselves. Water
    // and fire swapped still match and a third area behind them does no harm, but earth in front
    // pushes water to third place and the match fails. Duplicates count: two fires need two fire
    // areas.
    for (auto& c : std::vector<Case>{{{"fire", "water"}, {"water", "fire"}, true},
                                     {{"fire", "water"}, {"fire", "water", "earth"}, true},
                                     {{"fire", "water"}, {"earth", "fire", "water"}, false},
                                     {{}, {"earth"}, true},
                                     {{"fire", "fire"}, {"fire"}, false}})
        EXPECT_EQ(Players::PlayerResearchMgmt::Matches(c.elements, c.areas), c.match);

    auto& r = P(1).research;
    struct Cost {
        V areas;
        int cost;
    };
    for (auto& c :
         std::vector<Cost>{{{"light", "fire"}, 2}, {{"fire", "fire", "water"}, 10}, {{"light"}, 1}, {{"earth"}, 2}}) {
        // Each call replaces the cost of the one before, so it can fall from 10 to 1. It depends
        // on which areas are chosen, not just on how many: light alone costs 1, earth alone 2.
        r.BeginNewResearch(c.areas);
        EXPECT_EQ(r.cost, c.cost);
    }
}

TEST_F(ResearchSpellTest, PaidResearchFinishesOneAndStartsAgainWithoutTheExtraPoints) {
    auto& p = P(1);
    int tid = S::Towns().Create("Lab", 1, {3, 3, 0}, false);
    auto& r = p.research;
    r.BeginNewResearch({"water"});  // cost 2; only "fishing" is done by water alone
    // Seven points against a cost of 2: one research finishes, the next one starts at cost 2
    // again, and the remaining 5 points are lost instead of paying for it.
    S::Town(tid).res.Set("research", 7);
    r.NextRound();
    EXPECT_TRUE(r.IsFinish("fishing"));
    EXPECT_EQ(r.cost, 2);
    EXPECT_EQ(p.GetResTotal("research"), 0);
    EXPECT_EQ(p.info.infos.front()->title, "Eureka! Finish the research " + Game::Lib::Researches()["fishing"].Name());
    // This compares pointers: the player's list and the research's own list share one
    // notification.
    EXPECT_EQ(r.info.infos.front(), p.info.infos.front());
    // Nothing is left in these areas.
    S::Town(tid).res.Set("research", 9);
    r.NextRound();
    EXPECT_EQ(p.info.infos.front()->title, "Found nothing in your areas.");
    // The failed search has ended the research, so this round reports that none is running.
    r.NextRound();
    EXPECT_EQ(p.info.infos.front()->title, "No research at the moment");
}

TEST_F(ResearchSpellTest, TheNationDevelopsItsOwnElementsThenOffersTheChoice) {
    auto& d = P(1).elements;
    EXPECT_EQ(d.elements, std::vector<std::string>{"light"});
    d.StartRound();
    EXPECT_EQ(d.elements.size(), 1u);  // points 1
    d.points = 2;
    d.StartRound();
    EXPECT_EQ(d.elements, (std::vector<std::string>{"light", "earth"}));
    d.points = 3;
    d.StartRound();
    EXPECT_EQ(view.windows, std::vector<std::string>{"Develop your nation"});
    ASSERT_FALSE(view.choices.empty());
    std::string title = view.choices[0].title;
    // Performs what choosing the first entry in the window would do; the third element is added
    // here, not by StartRound.
    view.choices[0].perform();
    EXPECT_EQ(d.elements.size(), 3u);
    // TownHall: the newest developed element that names one, past the newer ones that name none.
    auto& lib = Game::Lib::Elements();
    std::string first = lib[d.elements.front()].townHall;
    ASSERT_FALSE(first.empty());
    // Empties the hall name of the later elements, so TownHall() has to go back from the newest to
    // the first one.
    for (size_t i = 1; i < d.elements.size(); ++i) lib[d.elements[i]].townHall.clear();
    EXPECT_EQ(d.TownHall(), first);
    // Index 1 now names a hall while index 2 still names none, so the search stops one step
    // earlier.
    lib[d.elements[1]].townHall = "hallSecond";
    EXPECT_EQ(d.TownHall(), "hallSecond");
    Players::PlayerDevelopmentNation none;
    EXPECT_THROW(none.TownHall(), Tools::InvalidDataError);
    // A nation with maxElement 0 never develops.
    P(2).nation = "nature";
    P(2).elements.points = 5;
    P(2).elements.StartRound();
    EXPECT_TRUE(P(2).elements.elements.empty());
}

TEST_F(ResearchSpellTest, SpellChanceGrowsWithPracticeAndTheCastCountsFirst) {
    auto& spells = Game::Lib::Spells();
    auto& s = spells.GetOrCreate("test");
    struct Case {
        int difficult, total, count, chance;
    };
    // With no practice, a difficulty of -40 gives 40 percent. The result stays within 0 and 100:
    // difficulty 200 gives 0 rather than a negative chance, and long practice tops out at 100.
    for (auto& c :
         std::vector<Case>{{-40, 0, 0, 40}, {0, 1, 1, 1}, {0, 10, 10, 91}, {20, 150, 4, 100}, {200, 0, 0, 0}}) {
        s.difficult = c.difficult;
        MapElements::MapElementSpells book;
        book.Learn("test");
        book.total = c.total;
        *book.count.Find("test") = c.count;
        EXPECT_EQ(book.CalcChance("test"), c.chance) << c.difficult << " " << c.total;
    }
    MapElements::MapElementSpells book;
    // A spell that was not learned can not be cast; the book throws instead of adding it.
    EXPECT_THROW(book.Cast("test"), Tools::MissingMemberError);

    FakeRunner runner;
    auto& caster = *S::Unit().GetByPlayer(1).at(0);
    caster.data->spells.Learn("addAP");
    Tools::KVector empty(15, 11, 0);
    ASSERT_EQ(S::MapElement(empty), nullptr);
    auto& spell = spells["addAP"];
    // The spell is cut down to one known action, so what happens to the caster's AP below comes
    // from that action alone.
    spell.action.actions.clear();
    Actions::Add(spell.action, "addAP", "");
    spell.difficult = -200;  // always succeeds
    caster.data->ap = 1;
    EXPECT_TRUE(MapElements::PerformSpell(spell, &P(1), caster, empty, false));
    EXPECT_EQ(caster.data->spells.total, 1);
    EXPECT_EQ(*caster.data->spells.count.Find("addAP"), 1);
    EXPECT_EQ(caster.data->ap, 1);  // the holder's own cost came back first
    spell.difficult = 500;          // never succeeds
    EXPECT_FALSE(MapElements::PerformSpell(spell, &P(1), caster, empty, false));
    // A failed cast returns false, does not throw, and still leaves a notification on the caster.
    EXPECT_EQ(caster.data->info.infos.front()->title, S::T("spellError", spell.Name()));

    // Shown on the field: the spell's own picture on success, "broken" on failure.
    using Shown = std::vector<std::pair<Tools::KVector, std::string>>;
    spell.animation = "magic";
    view.animations.clear();
    spell.difficult = -200;
    caster.data->ap = 1;
    EXPECT_TRUE(MapElements::PerformSpell(spell, &P(1), caster, empty, true));
    spell.difficult = 500;
    EXPECT_FALSE(MapElements::PerformSpell(spell, &P(1), caster, empty, true));
    EXPECT_EQ(view.animations, (Shown{{empty, "magic"}, {empty, "broken"}}));
}

TEST_F(ResearchSpellTest, EveryBuiltInSpellChangesTheStateItNames) {
    auto& caster = *S::Unit().GetByPlayer(1).at(0);
    auto visibleFields = [&] {
        int n = 0;
        for (int x = 0; x < S::Map().width; ++x)
            for (int y = 0; y < S::Map().height; ++y) n += P(1).fog.Visible({x, y, caster.Pos().level});
        return n;
    };
    struct Case {
        std::string spell;
        std::function<int()> state;  // grows when the spell worked
    };
    std::vector<Case> cases{{"addAP", [&] { return caster.data->ap; }}, {"vision", visibleFields}};
    std::vector<std::string> covered, builtIn = Game::Lib::Spells().Keys();
    for (auto& c : cases) covered.push_back(c.spell);
    // The lists are compared in order, so a spell added to the library fails here until it gets a
    // row in the same place.
    ASSERT_EQ(covered, builtIn) << "every built-in spell needs a row here";

    for (auto& c : cases) {
        SCOPED_TRACE(c.spell);
        auto& spell = Game::Lib::Spells()[c.spell];
        ASSERT_FALSE(spell.action.actions.empty());
        caster.data->spells.Learn(c.spell);
        caster.data->spells.total = 1000;  // a master: the cast cannot fail
        // The AP start at their maximum, so the cost can be paid; the row addAP must then lift
        // them above apMax to count as grown.
        caster.data->ap = caster.data->apMax;
        int before = c.state();
        EXPECT_TRUE(MapElements::PerformSpell(spell, &P(1), caster, caster.Pos(), false));
        EXPECT_GT(c.state(), before);
        EXPECT_EQ(caster.data->info.infos.front()->title, S::T("spellSuccess", spell.Name()));
    }
}
