/*
 * Draws a title and a word from one of three matching pairs of lists, picked by a roll, and joins
 * them with " of ".
 */
#include "names/UnitNameGenerator.h"
#include "names/words/UnitWords.h"

#include "engine/Random.h"

namespace Names {

std::string UnitNameGenerator::Gen(const std::string& include) const {
    return Compose(qe::Random::Range(0, 9), include);
}

std::string UnitNameGenerator::Compose(int roll, const std::string& include) {
    WordList titles = UnitWords::rulerTitles;
    WordList words = UnitWords::realmWords;
    // Both lists switch together, so a clergy title never meets an office's word. Rolls below 3
    // keep the ruler pair set above.
    if (roll >= 7) {
        titles = UnitWords::clergyTitles;
        words = UnitWords::faithWords;
    } else if (roll >= 3) {
        titles = UnitWords::officeTitles;
        words = UnitWords::portfolioWords;
    }
    std::string name(getRndA(titles));
    name += " of ";
    name += getRndA(words);
    if (!include.empty()) name += " " + include;
    return name;
}

}  // namespace Names
