/*
 * Holds every list in the table to its row, then checks finer counts that a row cannot express.
 * Those are the entries of several words, the phrases with "the", how often a text is repeated,
 * and the order inside the steam lists. The numbers are exact, so adding, removing or repeating a
 * word means adjusting both the table and the matching case here.
 */
#include "WordListTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>

using namespace NamesTest;
using Names::WordList;

namespace {
// Maps each text to the number of times it stands in the list. Empty entries are counted too,
// under the empty text.
std::map<std::string, int> Multiplicity(WordList list) {
    std::map<std::string, int> counts;
    for (std::string_view entry : list) ++counts[std::string(entry)];
    return counts;
}

std::size_t CountIf(WordList list, const std::function<bool(const std::string&)>& test) {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [&](std::string_view e) { return test(std::string(e)); }));
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST(WordLists, EachListHasItsCountItsEmptyEntriesAndEntriesOfItsKind) {
    for (const ListRule& rule : Lists()) {
        SCOPED_TRACE(rule.name);
        // An assertion and not an expectation, because the loop below works out the empty tail
        // from count. It ends the whole test, so the lists after a wrong one are not looked at.
        ASSERT_EQ(rule.list.size(), rule.count);
        const std::regex kind(rule.pattern);
        std::set<std::string_view> seen;
        for (std::size_t i = 0; i < rule.list.size(); ++i) {
            std::string entry(rule.list[i]);
            // With count 9 and emptyLast 7, entries from index 2 on must be empty. With emptyLast
            // 0 the second condition is i >= count, which no index in the loop reaches.
            bool shouldBeEmpty = i < rule.emptyFirst || i >= rule.count - rule.emptyLast;
            EXPECT_EQ(entry.empty(), shouldBeEmpty) << "entry " << i << " \"" << entry << "\"";
            // Empty entries skip the pattern and the distinctness check, so five empty ones in a
            // row are no duplicates.
            if (entry.empty()) continue;
            EXPECT_TRUE(std::regex_match(entry, kind)) << "entry " << i << " \"" << entry << "\"";
            if (rule.distinct) {
                // The set keeps views, so it is given the list's own entry. A view of the local
                // copy would dangle after this pass.
                EXPECT_TRUE(seen.insert(rule.list[i]).second) << "twice: \"" << entry << "\"";
            }
        }
        EXPECT_EQ(CountIf(rule.list, [](const std::string& e) { return !e.empty() && e[0] == ' '; }),
                  rule.leadingSpace);
    }
}

TEST(WordLists, EntriesOfSeveralWordsAndPhrasesAreAsManyAsIntended) {
    using namespace Names;
    // Leaves out entries that start with "the ", so that an entry counts either as a phrase or as
    // one of several words, never as both.
    auto spaced = [](const std::string& e) { return Has(e, " ") && e.rfind("the ", 0) != 0; };
    auto phrase = [](const std::string& e) { return e.rfind("the ", 0) == 0; };
    struct Case {
        const char* what;
        WordList list;
        std::function<bool(const std::string&)> test;
        // Expected number of matching entries. The two portfolio fields of two words are one
        // hyphenated and one with a space, which the hyphen case right after pins down.
        std::size_t expected;
    } cases[] = {
        {"viking places of several words", VikingWords::places, spaced, 13},
        {"ruler titles of two words", UnitWords::rulerTitles, spaced, 1},
        {"realm phrases with the", UnitWords::realmWords, phrase, 41},
        {"realm nouns of two words", UnitWords::realmWords, spaced, 1},
        {"portfolio phrases with the", UnitWords::portfolioWords, phrase, 2},
        {"portfolio fields of two words", UnitWords::portfolioWords,
         [&](const std::string& e) { return spaced(e) || Has(e, "-"); }, 2},
        {"hyphenated portfolio fields", UnitWords::portfolioWords, [](auto& e) { return Has(e, "-"); }, 1},
        {"clergy titles of two words", UnitWords::clergyTitles, spaced, 2},
        {"faith phrases with the", UnitWords::faithWords, phrase, 29},
        {"faith nouns of two words", UnitWords::faithWords, spaced, 1},
        {"orc initials with an apostrophe", OrcWords::initials, [](auto& e) { return Has(e, "'"); }, 4},
        {"sky new prefixes \"New \"", SkyWords::newPrefixes, [](auto& e) { return e == "New "; }, 1},
        {"sky new prefixes \"Nova \"", SkyWords::newPrefixes, [](auto& e) { return e == "Nova "; }, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CountIf(c.list, c.test), c.expected) << c.what;
}

// How many distinct texts stand n times, of a given length, in a list.
TEST(WordLists, RepeatedEntriesWeightTheMadeUpWordsAsIntended) {
    using namespace Names;
    // Counts distinct texts, not entries. The cases for the sky vowels therefore add up to the
    // whole list: 3 texts four times, 2 twice and 5 once make 12 + 4 + 5 = 21 entries.
    auto texts = [](WordList list, int times, std::size_t minLen, std::size_t maxLen) {
        std::size_t n = 0;
        for (const auto& [text, count] : Multiplicity(list))
            if (count == times && text.size() >= minLen && text.size() <= maxLen) ++n;
        return n;
    };
    struct Case {
        const char* what;
        WordList list;
        int times;
        std::size_t minLen, maxLen, expected;
    } cases[] = {
        {"sky single vowels four times", SkyWords::vowels, 4, 1, 1, 3},
        {"sky single vowels twice", SkyWords::vowels, 2, 1, 1, 2},
        {"sky vowel pairs once", SkyWords::vowels, 1, 2, 2, 5},
        {"sky consonants thrice", SkyWords::clusters, 3, 1, 2, 12},
        {"sky doubled consonants twice", SkyWords::clusters, 2, 2, 2, 5},
        {"sky clusters once", SkyWords::clusters, 1, 2, 3, 41},
        {"steam vowels twice", SteamWords::vowels, 2, 1, 1, 3},
        {"steam vowels once", SteamWords::vowels, 1, 1, 1, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(c.list, c.times, c.minLen, c.maxLen), c.expected) << c.what;

    // Of the sky consonants standing thrice, exactly one is a digraph; the twice-standing ones are doubled.
    std::size_t digraphs = 0;
    // The case above allows one or two letters among the 12 texts standing thrice, so it cannot
    // tell how many are pairs. This loop does.
    for (const auto& [text, count] : Multiplicity(SkyWords::clusters)) {
        if (count == 3 && text.size() == 2) ++digraphs;
        if (count == 2) {
            EXPECT_EQ(text[0], text[1]) << text;
        }
    }
    EXPECT_EQ(digraphs, 1u);
}

// The steam lists have an order that matters: common clusters first, the short codas right after the empty
// one.
TEST(WordLists, SteamListsKeepTheirOrderedParts) {
    using Names::SteamWords::clusters;
    auto counts = Multiplicity(clusters);
    // Ten distinct texts in 20 places, each standing exactly twice in the whole list, means that
    // both copies of each lie in the head and none strays into the rest.
    std::set<std::string_view> head(clusters, clusters + 20);
    EXPECT_EQ(head.size(), 10u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(counts[std::string(clusters[i])], 2) << clusters[i];
        EXPECT_LE(clusters[i].size(), 2u) << clusters[i];
    }
    // Two-letter clusters may stand in either part, so it is the repetition and not the length
    // that separates the parts.
    for (std::size_t i = 20; i < std::size(clusters); ++i) {
        EXPECT_EQ(counts[std::string(clusters[i])], 1) << clusters[i];
        EXPECT_GE(clusters[i].size(), 2u) << clusters[i];
    }
    // Starts at 1 because entry 0 is the empty coda.
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(Names::SteamWords::codas[i].size(), 1u) << i;
}
