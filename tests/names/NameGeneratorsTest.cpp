/*
 * Checks generated names against the very list draws that made them. A DrawRecorder catches the
 * draws while it lives, and a test describes an expected name as a row of Part entries; Follow
 * walks both side by side and rebuilds the text, and ExpectBuiltFrom compares it with the name.
 * Take empties the recorder, so tests that match single names call it after each one, or the draws
 * of two names would run together. The random source is seeded before drawing, so a failure
 * repeats with the same draws.
 */
#include "DrawRecorder.h"
#include "WordListTable.h"

#include "engine/Random.h"
#include "names/NameGeneratorTable.h"
#include "names/TownNameGenerators.h"
#include "names/UnitNameGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <regex>

using namespace Names;
using namespace NamesTest;

namespace {

const char* const kStyles[] = {"underwater", "ghost", "dwarf", "elf", "sky", "orc", "steam", "fantasy", "viking"};

// Gives a fresh generator, or null for a key the table lacks. The tests below use the result
// unchecked, so their keys have to match the table.
std::unique_ptr<BaseNameGenerator> Make(const std::string& key) {
    for (const auto& [id, make] : GeneratorTable())
        if (id == key) return make();
    return nullptr;
}

// One step of a name: a draw from a list, a fixed text, or the steam short coda (entries 1 to 3 of the
// codas).
struct Part {
    // A list that is not empty makes the part a draw and its text is ignored; an empty one makes
    // it a fixed text.
    WordList list{};
    std::string text{};
    bool shortCoda = false;
};
Part L(WordList list) { return {list}; }
Part T(std::string text) { return {{}, std::move(text)}; }
Part ShortCoda() { return {SteamWords::codas, "", true}; }

// Joins the recorded draws along the parts, or says where they part ways.
std::optional<std::string> Follow(const std::vector<Part>& parts, const std::vector<Draw>& draws, std::string& why) {
    std::string joined;
    std::size_t next = 0;
    for (const Part& part : parts) {
        if (part.list.empty()) {
            joined += part.text;
            continue;
        }
        if (next >= draws.size()) {
            why = "too few draws";
            return std::nullopt;
        }
        const Draw& draw = draws[next++];
        if (!Same(draw.list, part.list)) {
            why = "draw " + std::to_string(next - 1) + " from another list";
            return std::nullopt;
        }
        // The flag matters because the short coda comes from the same list as the full one: index
        // 0 or 4 would be wrong here though the list matches.
        if (part.shortCoda && (draw.index < 1 || draw.index > 3)) {
            why = "short coda at " + std::to_string(draw.index);
            return std::nullopt;
        }
        joined += draw.Text();
    }
    // Draws left over fail too, so a redraw or an extra syllable cannot slip through behind a
    // matching start.
    if (next != draws.size()) {
        why = "more draws than parts";
        return std::nullopt;
    }
    return joined;
}

std::string Capitalised(std::string text) {
    // toupper needs a value in the range of unsigned char, and a plain char may be negative.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Checks a name against the draws it was made from.
void ExpectBuiltFrom(const std::string& name, const std::vector<Part>& parts, const std::vector<Draw>& draws,
                     bool capitalised) {
    std::string why;
    std::optional<std::string> joined = Follow(parts, draws, why);
    // This leaves only the helper, before the empty optional would be read; the calling test goes
    // on with its next name.
    ASSERT_TRUE(joined) << name << ": " << why;
    EXPECT_EQ(name, capitalised ? Capitalised(*joined) : *joined);
}

}  // namespace

TEST(NameGenerators, TheTableHoldsTheElevenKeysInRegistrationOrderAndEachNamesSomething) {
    const std::vector<std::string> keys{"underwater", "ghost",   "dwarf",  "elf",  "sky", "orc",
                                        "steam",      "fantasy", "viking", "town", "unit"};
    std::vector<std::string> got;
    qe::Random::Seed(7);
    for (const auto& [key, make] : GeneratorTable()) {
        got.push_back(key);
        auto generator = make();
        ASSERT_NE(generator, nullptr) << key;
        EXPECT_EQ(generator->id, key);
        for (int i = 0; i < 200; ++i) EXPECT_GE(generator->Gen("").size(), 2u) << key;
    }
    // Comparing the whole vector after the loop checks the order and catches a missing or added
    // key.
    EXPECT_EQ(got, keys);
}

TEST(NameGenerators, EveryEntryOfEveryListComesUpTheLastIncluded) {
    qe::Random::Seed(11);
    // Keyed by the address of the list's first word, so draws of one list made by different
    // generators add up.
    std::map<const std::string_view*, std::vector<bool>> seen;
    {
        DrawRecorder recorder;
        for (const auto& [key, make] : GeneratorTable()) {
            // Town chooses a style and names with it, and each style already runs under its own
            // key.
            if (key == "town") continue;
            auto generator = make();
            for (int i = 0; i < 20000; ++i) generator->Gen("");
            for (const Draw& draw : recorder.Take()) {
                auto& hits = seen[draw.list.data()];
                // Resizing sets the entries to false on the first draw of a list and changes
                // nothing after that, so earlier hits stay.
                hits.resize(draw.list.size());
                hits[draw.index] = true;
            }
        }
    }
    for (const ListRule& rule : Lists()) {
        const auto& hits = seen[rule.list.data()];
        // The lookup above makes an empty vector for a list that was never drawn, so its size
        // gives it away.
        ASSERT_EQ(hits.size(), rule.count) << rule.name << " never drawn";
        for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_TRUE(hits[i]) << rule.name << " entry " << i;
    }
}

TEST(NameGenerators, TheFixedStylesJoinTheirPartsInOrderAndChangeNoCase) {
    struct Case {
        const char* key;
        std::vector<Part> parts;
    } cases[] = {
        {"underwater", {L(UnderWaterWords::firstParts), L(UnderWaterWords::endings)}},
        {"dwarf", {L(DwarfWords::initials), L(DwarfWords::middles), L(DwarfWords::endings)}},
        {"elf", {L(ElfWords::firstParts), L(ElfWords::endings)}},
        {"orc", {L(OrcWords::initials), L(OrcWords::middles), L(OrcWords::endings)}},
        {"viking", {L(VikingWords::places)}},
    };
    qe::Random::Seed(5);
    DrawRecorder recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto generator = Make(c.key);
        for (int i = 0; i < 500; ++i) {
            std::string name = generator->Gen("");
            ExpectBuiltFrom(name, c.parts, recorder.Take(), false);
        }
    }
}

// Ghost and fantasy redraw the ending while it equals the first part, so a name never repeats one text.
TEST(NameGenerators, GhostAndFantasyRedrawAnEndingEqualToTheFirstPartAndCapitalise) {
    struct Case {
        const char* key;
        WordList first, endings;
    } cases[] = {
        {"ghost", GhostWords::firstParts, GhostWords::endings},
        {"fantasy", FantasyWords::words, FantasyWords::endings},
    };
    qe::Random::Seed(3);
    DrawRecorder recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto generator = Make(c.key);
        int redraws = 0;
        for (int i = 0; i < 20000; ++i) {
            std::string name = generator->Gen("");
            std::vector<Draw> draws = recorder.Take();
            ASSERT_GE(draws.size(), 2u);
            ASSERT_TRUE(Same(draws[0].list, c.first));
            for (std::size_t d = 1; d < draws.size(); ++d) ASSERT_TRUE(Same(draws[d].list, c.endings));
            // Every ending but the last was rejected for equalling the first part. With four
            // draws, draws 1 and 2 must match draw 0, and draw 3 ends the name.
            for (std::size_t d = 1; d + 1 < draws.size(); ++d) EXPECT_EQ(draws[d].Text(), draws[0].Text());
            EXPECT_NE(draws.back().Text(), draws[0].Text()) << name;
            EXPECT_EQ(name, Capitalised(std::string(draws[0].Text()) + std::string(draws.back().Text())));
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
            // Two draws make a name without a redraw, so anything above two counts as redraws.
            redraws += static_cast<int>(draws.size()) - 2;
        }
        EXPECT_GT(redraws, 0) << "the redraw never ran";
    }
}

TEST(NameGenerators, SkyRollsChooseTheirPattern) {
    using namespace SkyWords;
    const std::vector<Part> oneSyllable{T("The city of "), L(consonants), L(vowels), L(clusters), L(vowels), L(ends)};
    const std::vector<Part> twoSyllables{T("The city of "), L(consonants), L(vowels), L(clusters),
                                         L(vowels),         L(clusters),   L(vowels), L(ends)};
    const std::vector<Part> prefixed{L(prefixes), L(suffixes)};
    const std::vector<Part> full{L(newPrefixes), L(fullNames)};
    // The share of each pattern is the number of its rolls: 0 and 1, 2 and 3, 4 to 6, then 7 and
    // 8.
    const std::vector<Part>* byRoll[9] = {&oneSyllable, &oneSyllable, &twoSyllables, &twoSyllables, &prefixed,
                                          &prefixed,    &prefixed,    &full,         &full};
    const std::regex madeUp("The city of [a-z]+");
    const std::regex fullName("((New|Nova) )?[A-Z][a-z]+");
    qe::Random::Seed(9);
    DrawRecorder recorder;
    for (int roll = 0; roll < 9; ++roll) {
        SCOPED_TRACE("roll " + std::to_string(roll));
        for (int i = 0; i < 300; ++i) {
            // Calling Compose with a set roll skips the random choice, so a name has one expected
            // pattern.
            std::string name = SkyTownNameGenerator::Compose(roll);
            ExpectBuiltFrom(name, *byRoll[roll], recorder.Take(), true);
            // Read as a condition: rolls 0 to 3 must match madeUp, and the next line holds rolls 7
            // and 8 to fullName. Rolls 4 to 6 are checked by their draws alone.
            EXPECT_TRUE(roll > 3 || std::regex_match(name, madeUp)) << name;
            EXPECT_TRUE(roll < 7 || std::regex_match(name, fullName)) << name;
        }
    }
}

TEST(NameGenerators, SteamRollsChooseTheirPattern) {
    using namespace SteamWords;
    const std::vector<Part> shortWord{L(onsets), L(vowels), ShortCoda()};
    const std::vector<Part> word{L(onsets), L(vowels), L(clusters), L(vowels), L(codas)};
    const std::vector<Part> longWord{L(onsets), L(vowels), L(clusters), L(vowels), L(clusters), L(vowels), L(codas)};
    // Takes the first word by value, so it can grow without changing shortWord or word, and joins
    // the second after two spaces.
    auto two = [](std::vector<Part> a, const std::vector<Part>& b) {
        a.push_back(T("  "));
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Part> shortFirst = two(shortWord, word), shortLast = two(word, shortWord);
    const std::vector<Part>* byRoll[9] = {&shortFirst, &shortFirst, &word,     &word,     &word,
                                          &word,       &longWord,   &longWord, &shortLast};
    // Only the first letter of the whole name is raised, so the second word stays in small
    // letters.
    const std::regex twoWords("[A-Za-z][a-z]*  [a-z]+");
    const std::regex oneWord("[A-Z][a-z]*|[a-z]+");
    qe::Random::Seed(13);
    DrawRecorder recorder;
    for (int roll = 0; roll < 9; ++roll) {
        SCOPED_TRACE("roll " + std::to_string(roll));
        for (int i = 0; i < 300; ++i) {
            std::string name = SteamTownNameGenerator::Compose(roll);
            ExpectBuiltFrom(name, *byRoll[roll], recorder.Take(), true);
            bool twoWordRoll = roll <= 1 || roll == 8;
            EXPECT_TRUE(std::regex_match(name, twoWordRoll ? twoWords : oneWord)) << name;
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])) || !std::isalpha(name[0])) << name;
        }
    }
}

TEST(NameGenerators, UnitRollsChooseTheTitleFamilyAndTheIncludeFollowsAfterOneSpace) {
    using namespace UnitWords;
    const std::vector<Part> ruler{L(rulerTitles), T(" of "), L(realmWords)};
    const std::vector<Part> office{L(officeTitles), T(" of "), L(portfolioWords)};
    const std::vector<Part> clergy{L(clergyTitles), T(" of "), L(faithWords)};
    const std::vector<Part>* byRoll[9] = {&ruler, &ruler, &ruler, &office, &office, &office, &office, &clergy, &clergy};
    qe::Random::Seed(17);
    DrawRecorder recorder;
    for (int roll = 0; roll < 9; ++roll) {
        SCOPED_TRACE("roll " + std::to_string(roll));
        for (const std::string include : {"", "the Bold"}) {
            for (int i = 0; i < 100; ++i) {
                std::vector<Part> parts = *byRoll[roll];
                // The include brings its own space as part of the text, so an empty one must add
                // no part at all, or the expected name would end in a space.
                if (!include.empty()) parts.push_back(T(" " + include));
                std::string name = UnitNameGenerator::Compose(roll, include);
                ExpectBuiltFrom(name, parts, recorder.Take(), false);
            }
        }
    }
    // Through Gen as well: nothing after the word without an include.
    UnitNameGenerator unit;
    for (int i = 0; i < 200; ++i) {
        std::string plain = unit.Gen("");
        std::vector<Draw> draws = recorder.Take();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(plain, std::string(draws[0].Text()) + " of " + std::string(draws[1].Text()));
        std::string named = unit.Gen("Hal");
        // The space and Hal are four characters, so a longer name has something before the
        // include.
        EXPECT_TRUE(named.size() > 4 && named.ends_with(" Hal") && !named.ends_with("  Hal")) << named;
        // Discards the draws of the name with the include, or the next round would find four
        // instead of two.
        recorder.Take();
    }
}

// Every style ignores the include, and "town" hands it on to a style, so it never shows.
TEST(NameGenerators, TownStylesIgnoreTheInclude) {
    std::vector<std::string> keys(std::begin(kStyles), std::end(kStyles));
    keys.push_back("town");
    for (const std::string& key : keys) {
        auto generator = Make(key);
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            // The same seed before both calls repeats the same draws, so a difference could come
            // only from the include.
            qe::Random::Seed(seed);
            std::string with = generator->Gen("Include");
            qe::Random::Seed(seed);
            EXPECT_EQ(with, generator->Gen("")) << key;
            EXPECT_EQ(with.find("Include"), std::string::npos) << key;
        }
    }
}

TEST(NameGenerators, TownDrawsEachStyleAndNamesWithThatStyleOnly) {
    // The lists of each style, told by the style key their rule names begin with.
    std::map<std::string, std::vector<WordList>> listsOf;
    for (const ListRule& rule : Lists()) listsOf[rule.name.substr(0, rule.name.find(' '))].push_back(rule.list);
    auto ofStyle = [&](const std::string& key, WordList list) {
        return std::any_of(listsOf[key].begin(), listsOf[key].end(), [&](WordList l) { return Same(l, list); });
    };
    qe::Random::Seed(19);
    DrawRecorder recorder;
    TownNameGenerator town;
    std::map<std::string, int> styles;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(town.Gen("").empty());
        std::vector<Draw> draws = recorder.Take();
        ASSERT_GE(draws.size(), 2u);
        // The first draw picks the style from the nine style keys, and its text names the lists
        // that all later draws have to come from.
        ASSERT_EQ(draws[0].list.size(), 9u);
        std::string key(draws[0].Text());
        ++styles[key];
        for (std::size_t d = 1; d < draws.size(); ++d) EXPECT_TRUE(ofStyle(key, draws[d].list)) << key;
    }
    for (const char* key : kStyles) EXPECT_GT(styles[key], 0) << key;
    // The loop above has added a missing style with 0, so this count is there to catch a key
    // outside kStyles.
    EXPECT_EQ(styles.size(), 9u);
}

// The rolls and the style draw are fair: each pattern comes up about as often as its share of 0 to 8.
TEST(NameGenerators, PatternsComeUpInProportionToTheirRolls) {
    // One ninth is 2000 names, and the tolerance of 0.015 allows 270 more or fewer.
    constexpr int draws = 18000;
    // counts is a copy because the lookup adds 0 for a pattern that never came up.
    auto expectShares = [&](const char* what, std::map<int, int> counts, std::map<int, double> shares) {
        for (const auto& [pattern, share] : shares)
            EXPECT_NEAR(counts[pattern] / double(draws), share, 0.015) << what << " pattern " << pattern;
    };
    qe::Random::Seed(23);
    DrawRecorder recorder;

    std::map<int, int> sky, steam, unit, town;
    SkyTownNameGenerator skyGen;
    SteamTownNameGenerator steamGen;
    UnitNameGenerator unitGen;
    TownNameGenerator townGen;
    for (int i = 0; i < draws; ++i) {
        std::string name = skyGen.Gen("");
        std::vector<Draw> d = recorder.Take();
        // After the city opening, five draws mean one syllable and seven mean two; the other
        // patterns are told apart by their first list.
        ++sky[name.starts_with("The city of ") ? (d.size() == 5 ? 0 : 1)
                                               : (Same(d[0].list, SkyWords::prefixes) ? 2 : 3)];

        name = steamGen.Gen("");
        d = recorder.Take();
        // Both two-word patterns take eight draws, so the count cannot split them. A short first
        // word has its coda as the third draw, where a full word has clusters.
        bool shortFirst = name.find("  ") != std::string::npos && Same(d[2].list, SteamWords::codas);
        ++steam[d.size() == 5 ? 1 : d.size() == 7 ? 2 : shortFirst ? 0 : 3];

        unitGen.Gen("");
        d = recorder.Take();
        ++unit[Same(d[0].list, UnitWords::rulerTitles) ? 0 : Same(d[0].list, UnitWords::officeTitles) ? 1 : 2];

        townGen.Gen("");
        ++town[static_cast<int>(recorder.Take()[0].index)];
    }
    expectShares("sky", sky, {{0, 2 / 9.0}, {1, 2 / 9.0}, {2, 3 / 9.0}, {3, 2 / 9.0}});
    expectShares("steam", steam, {{0, 2 / 9.0}, {1, 4 / 9.0}, {2, 2 / 9.0}, {3, 1 / 9.0}});
    expectShares("unit", unit, {{0, 3 / 9.0}, {1, 4 / 9.0}, {2, 2 / 9.0}});
    std::map<int, double> ninths;
    for (int i = 0; i < 9; ++i) ninths[i] = 1 / 9.0;
    expectShares("town", town, ninths);
}

// An empty list has no entry to index, so the draw must give empty text instead.
TEST(NameGenerators, DrawingFromAnEmptyListGivesAnEmptyText) { EXPECT_EQ(BaseNameGenerator::getRndA({}), ""); }
