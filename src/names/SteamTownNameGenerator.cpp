#include "library/TextHelper.h"
#include "names/TownNameGenerators.h"
#include "names/words/SteamWords.h"

#include "engine/Random.h"

namespace Names {

// Each part is appended, and so drawn, in the order it stands in the name.
void SteamTownNameGenerator::Word(std::string& name, int syllables, bool shortCoda) {
    name += getRndA(SteamWords::onsets);
    name += getRndA(SteamWords::vowels);
    for (int i = 0; i < syllables; ++i) {
        name += getRndA(SteamWords::clusters);
        name += getRndA(SteamWords::vowels);
    }
    // A short word closes on one of entries 1 to 3, never on the empty first coda.
    if (shortCoda)
        name += EntryAt(SteamWords::codas, 1 + static_cast<std::size_t>(qe::Random::Range(0, 3)));
    else
        name += getRndA(SteamWords::codas);
}

std::string SteamTownNameGenerator::Gen(const std::string&) const { return Compose(qe::Random::Range(0, 9)); }

std::string SteamTownNameGenerator::Compose(int roll) {
    std::string name;
    if (roll <= 1) {
        Word(name, 0, true);
        name += "  ";
        Word(name, 1, false);
    } else if (roll <= 5) {
        Word(name, 1, false);
    } else if (roll <= 7) {
        Word(name, 2, false);
    } else {
        Word(name, 1, false);
        name += "  ";
        Word(name, 0, true);
    }
    return Tools::TextHelper::Cap(name);
}

}  // namespace Names
