/*
 * Makes a sky town name in one of four patterns: a made-up word of two lengths after "The city of
 * ", or one of two pairs of listed parts. Gen draws the roll and Compose builds the name from it,
 * so a given roll fixes the pattern but not the words.
 */
#include "library/TextHelper.h"
#include "names/TownNameGenerators.h"
#include "names/words/SkyWords.h"

#include "engine/Random.h"

namespace Names {

namespace {
// Consonant, vowel, then per syllable a cluster and a vowel, then an end: "The city of " + "aelthir".
std::string MadeUpWord(int syllables) {
    std::string word(BaseNameGenerator::getRndA(SkyWords::consonants));
    word += BaseNameGenerator::getRndA(SkyWords::vowels);
    for (int i = 0; i < syllables; ++i) {
        word += BaseNameGenerator::getRndA(SkyWords::clusters);
        word += BaseNameGenerator::getRndA(SkyWords::vowels);
    }
    word += BaseNameGenerator::getRndA(SkyWords::ends);
    return "The city of " + word;
}
}  // namespace

std::string SkyTownNameGenerator::Gen(const std::string&) const { return Compose(qe::Random::Range(0, 9)); }

std::string SkyTownNameGenerator::Compose(int roll) {
    std::string name;
    // Rolls 0 and 1 take the shorter made-up word, 2 and 3 the longer one, 4 to 6 a prefix and
    // suffix, and the rest a new prefix and full name.
    if (roll <= 1) {
        name = MadeUpWord(1);
    } else if (roll <= 3) {
        name = MadeUpWord(2);
    } else if (roll <= 6) {
        name = std::string(getRndA(SkyWords::prefixes));
        name += getRndA(SkyWords::suffixes);
    } else {
        name = std::string(getRndA(SkyWords::newPrefixes));
        name += getRndA(SkyWords::fullNames);
    }
    return Tools::TextHelper::Cap(name);
}

}  // namespace Names
