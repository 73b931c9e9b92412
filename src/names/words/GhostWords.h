#pragma once
// Ghost town names: a word of darkness, decay, fire or death and a place ending, such as "Ashmoor".
#include <string_view>

namespace Names::GhostWords {

// Some texts stand in both lists; the ending is redrawn so no name repeats one.
inline constexpr std::string_view firstParts[] = {
    "dark",   "dusk",     "gloom",   "shade",    "shadow",  "night",  "murk",     "black",   "grim",   "dread",
    "umber",  "sable",    "void",    "nox",      "tenebra", "rot",    "blight",   "mold",    "mould",  "decay",
    "rust",   "wither",   "wilt",    "canker",   "fester",  "mire",   "moor",     "fen",     "bog",    "sludge",
    "dross",  "ash",      "ember",   "cinder",   "char",    "soot",   "smoke",    "flame",   "fire",   "blaze",
    "burn",   "pyre",     "kiln",    "brand",    "scorch",  "sear",   "smoulder", "death",   "dead",   "doom",
    "grave",  "tomb",     "crypt",   "barrow",   "bone",    "skull",  "wraith",   "ghoul",   "ghost",  "spectre",
    "wight",  "haunt",    "hollow",  "mourn",    "weep",    "wail",   "sorrow",   "bleak",   "cold",   "frost",
    "chill",  "pale",     "wan",     "grey",     "dim",     "dour",   "fell",     "bane",    "woe",    "raven",
    "crow",   "carrion",  "vulture", "gallow",   "noose",   "shroud", "coffin",   "ossuary", "lich",   "mort",
    "necro",  "thanat",   "sepulch", "catacomb", "vault",   "dirge",  "knell",    "toll",    "reaper", "scythe",
    "sickle", "husk",     "shell",   "hush",     "still",   "silent", "morrow",   "eve",     "gaunt",  "lorn",
    "lost",   "forsaken", "cursed",  "hex",      "blood",   "gore",   "vile",     "foul",    "taint",  "plague",
    "pest",   "ill",
};

inline constexpr std::string_view endings[] = {
    "mire",  "moor", "fell",  "barrow", "holm", "hollow", "wick", "stead",  "ford", "gate", "hall",  "mouth", "reach",
    "ridge", "rest", "shire", "stone",  "vale", "wood",   "yard", "burrow", "crag", "dale", "haven", "spire",
};

}  // namespace Names::GhostWords
