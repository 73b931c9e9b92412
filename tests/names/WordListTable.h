/*
 * Ties each word list of the name generators to the rules its entries must keep, so that a test
 * can walk one table instead of repeating checks per list. Lists() builds the rows on first use
 * and hands out the same table from then on. Same() compares two lists by identity, for callers
 * that need to know which list they were given and not merely what it says.
 */
#pragma once
// Every word list with the rules its entries follow, shared by the list and the generator tests.
#include "library/BaseNameGenerator.h"
#include "names/words/DwarfWords.h"
#include "names/words/ElfWords.h"
#include "names/words/FantasyWords.h"
#include "names/words/GhostWords.h"
#include "names/words/OrcWords.h"
#include "names/words/SkyWords.h"
#include "names/words/SteamWords.h"
#include "names/words/UnderWaterWords.h"
#include "names/words/UnitWords.h"
#include "names/words/VikingWords.h"

#include <string>
#include <vector>

namespace NamesTest {

struct ListRule {
    std::string name;
    Names::WordList list;
    // Must be at least emptyLast: the test computes count - emptyLast in unsigned arithmetic,
    // which would wrap around otherwise.
    std::size_t count;
    std::size_t emptyFirst = 0;  // the first n entries are empty
    std::size_t emptyLast = 0;   // the last n entries are empty
    // Each alternative must cover the entry from end to end, so a pattern needs no anchors: "New
    // |Nova " accepts "New " with its trailing space but not "New".
    std::string pattern;         // every other entry matches this whole
    // False where repeats are wanted, as in the vowel and cluster lists, whose repeats are counted
    // in a test of their own.
    bool distinct = true;        // no text twice among the non-empty entries
    // An exact number, not a limit: the default 0 demands that no entry starts with a space.
    std::size_t leadingSpace = 0;
};

// Lower-case consonants, as the made-up words of sky and steam use them.
inline const std::string C = "[b-df-hj-np-tv-z]";

inline const std::vector<ListRule>& Lists() {
    using namespace Names;
    // Rows are filled by position in the order of ListRule's fields, so a row that sets
    // leadingSpace must spell out distinct before it. In "sky new prefixes", 9 entries with the
    // last 7 empty leave the pattern to entries 0 and 1.
    static const std::vector<ListRule> rules{
        {"underwater first parts", UnderWaterWords::firstParts, 100, 0, 0, "[A-Z][a-z]{1,4}"},
        {"underwater endings", UnderWaterWords::endings, 57, 0, 0, "[a-z]{2,5}"},
        {"ghost first parts", GhostWords::firstParts, 122, 0, 0, "[a-z]{2,8}"},
        {"ghost endings", GhostWords::endings, 25, 0, 0, "[a-z]{3,7}"},
        {"dwarf initials", DwarfWords::initials, 12, 0, 0, "[B-DF-HJ-NP-TV-Z]h?"},
        {"dwarf middles", DwarfWords::middles, 35, 0, 0, "[aeiou]" + C + "{1,2}"},
        {"dwarf endings", DwarfWords::endings, 285, 0, 0, " [A-Z][a-z]{3,6}|[a-z]{2,7}", true, 101},
        {"elf first parts", ElfWords::firstParts, 200, 0, 0, "[A-Z][a-z]{2,7}"},
        {"elf endings", ElfWords::endings, 50, 0, 0, "[a-z]{3,7}"},
        {"sky consonants", SkyWords::consonants, 21, 5, 0, C + "{1,2}"},
        {"sky vowels", SkyWords::vowels, 21, 0, 0, "[aeiou]{1,2}", false},
        {"sky clusters", SkyWords::clusters, 87, 0, 0, C + "{1,3}", false},
        {"sky ends", SkyWords::ends, 14, 5, 0, C + "{1,2}"},
        {"sky prefixes", SkyWords::prefixes, 61, 0, 0, "[A-Z][a-z]{1,5}"},
        {"sky suffixes", SkyWords::suffixes, 31, 0, 0, "[a-z]{3,6}"},
        {"sky new prefixes", SkyWords::newPrefixes, 9, 0, 7, "New |Nova "},
        {"sky full names", SkyWords::fullNames, 74, 0, 0, "[A-Z][a-z]{2,8}"},
        {"orc initials", OrcWords::initials, 143, 0, 0, "[A-Z][a-z]{0,3}|[A-Z]'"},
        {"orc middles", OrcWords::middles, 37, 0, 0, "[a-z]{1,4}"},
        {"orc endings", OrcWords::endings, 79, 0, 0, " [A-Z][a-z]{4,7}|[a-z]{3,6}", true, 30},
        {"steam onsets", SteamWords::onsets, 27, 5, 0, C + "{1,2}"},
        {"steam vowels", SteamWords::vowels, 8, 0, 0, "[aeiou]", false},
        {"steam clusters", SteamWords::clusters, 58, 0, 0, C + "{1,3}", false},
        {"steam codas", SteamWords::codas, 11, 1, 0, C + "{1,2}"},
        {"fantasy words", FantasyWords::words, 170, 0, 0, "[a-z]{2,7}"},
        {"fantasy endings", FantasyWords::endings, 114, 0, 0, "[a-z]{3,7}"},
        {"viking places", VikingWords::places, 1154, 0, 0, "[A-Z][a-z]+( [A-Z][a-z]+)*"},
        {"ruler titles", UnitWords::rulerTitles, 46, 0, 0, "[A-Z][a-z]+( [A-Z][a-z]+)?"},
        {"realm words", UnitWords::realmWords, 97, 0, 0, "(the )?[A-Z][a-z]+|[A-Z][a-z]+ [A-Z][a-z]+"},
        {"office titles", UnitWords::officeTitles, 30, 0, 0, "[A-Z][a-z]+"},
        {"portfolio words", UnitWords::portfolioWords, 80, 0, 0, "(the )?[A-Z][a-z]+|[A-Z][a-z]+[ -][A-Z][a-z]+"},
        {"clergy titles", UnitWords::clergyTitles, 48, 0, 0, "[A-Z][a-z]+( [A-Z][a-z]+)?"},
        {"faith words", UnitWords::faithWords, 66, 0, 0, "(the )?[A-Z][a-z]+|[A-Z][a-z]+ [A-Z][a-z]+"},
    };
    return rules;
}

// Compares the address and the length, not the text: two arrays with equal words are different
// lists here.
inline bool Same(Names::WordList a, Names::WordList b) { return a.data() == b.data() && a.size() == b.size(); }

}  // namespace NamesTest
