/*
 * Feeds a generator that draws a word and an ending, draws the ending again while the two texts
 * are equal, then joins them and capitalises the result. That comparison is exact and relies on
 * all entries being lower-case: "Stone" in one list and "stone" in the other would count as
 * different, and the repeat would get through. The capital comes last, so "silver" + "brook"
 * becomes "Silverbrook".
 */
#pragma once
// Fantasy town names: a word of nature, colour, weather, creatures or materials and an ending, such as
// "Ravenford".
#include <string_view>

namespace Names::FantasyWords {

// Some texts stand in both lists; the ending is redrawn so no name repeats one.
inline constexpr std::string_view words[] = {
    "oak",     "ash",     "elm",    "yew",     "fir",    "pine",   "birch",  "alder",   "willow",  "hazel",   "holly",
    "ivy",     "fern",    "moss",   "reed",    "rush",   "thorn",  "briar",  "rose",    "lily",    "heath",   "bloom",
    "leaf",    "root",    "bough",  "glen",    "dale",   "brook",  "river",  "lake",    "pond",    "spring",  "stone",
    "rock",    "hill",    "vale",   "wood",    "grove",  "field",  "meadow", "marsh",   "fen",     "moor",    "clover",
    "heather", "bramble", "rowan",  "aspen",   "linden", "sedge",  "nettle", "poppy",   "daisy",   "red",     "blue",
    "green",   "gold",    "silver", "white",   "black",  "grey",   "amber",  "azure",   "crimson", "scarlet", "violet",
    "indigo",  "ochre",   "russet", "copper",  "bronze", "ivory",  "jade",   "ruby",    "pearl",   "umber",   "sable",
    "rosy",    "dun",     "rain",   "snow",    "frost",  "mist",   "fog",    "hail",    "storm",   "wind",    "gale",
    "cloud",   "sun",     "dawn",   "dusk",    "star",   "moon",   "sky",    "thunder", "rime",    "dew",     "haze",
    "breeze",  "gust",    "sleet",  "flurry",  "wolf",   "bear",   "fox",    "hawk",    "eagle",   "raven",   "crow",
    "owl",     "stag",    "deer",   "hart",    "boar",   "hare",   "lark",   "swan",    "dove",    "wren",    "finch",
    "heron",   "otter",   "badger", "lynx",    "drake",  "dragon", "wyrm",   "griffin", "falcon",  "kite",    "crane",
    "stork",   "adder",   "viper",  "newt",    "toad",   "salmon", "trout",  "pike",    "elk",     "bison",   "ox",
    "ram",     "goat",    "iron",   "steel",   "tin",    "lead",   "glass",  "clay",    "salt",    "silk",    "wool",
    "flax",    "flint",   "marble", "granite", "slate",  "chalk",  "coal",   "crystal", "opal",    "quartz",  "garnet",
    "cobalt",  "ember",   "horn",   "bone",    "tallow",
};

// Texts such as "dale", "brook", "stone" and "moor" are words as well. When "stone" is the word,
// "stone" from this list is drawn again, while "bridge" is kept and gives "Stonebridge". Only
// equal whole texts are turned down, so "wood" + "wold" stands. The redraw ends only because the
// list holds other texts than the drawn word. A text added to both lists is covered by the same
// check and needs no change in the generator.
inline constexpr std::string_view endings[] = {
    "hold",   "ford",   "ton",    "ham",    "stead",  "bury",   "dale",    "well",    "wood",   "worth", "field",
    "thorpe", "stow",   "hurst",  "combe",  "shaw",   "ley",    "mere",    "moor",    "bank",   "ridge", "hill",
    "gate",   "bridge", "mill",   "pool",   "brook",  "holme",  "dene",    "cott",    "haven",  "port",  "marsh",
    "fell",   "mouth",  "stone",  "croft",  "garth",  "heath",  "minster", "shire",   "vale",   "ville", "borough",
    "burgh",  "wick",   "wold",   "rigg",   "hythe",  "keep",   "spire",   "fall",    "watch",  "rest",  "reach",
    "crest",  "glen",   "hollow", "mead",   "view",   "side",   "cliff",   "fen",     "meadow", "grove", "heim",
    "stad",   "berg",   "burn",   "beck",   "crag",   "tor",    "wyke",    "thwaite", "wich",   "hope",  "stoke",
    "leigh",  "ing",    "ington", "den",    "don",    "dun",    "hay",     "holt",    "lade",   "lea",   "more",
    "nor",    "ock",    "rick",   "sett",   "shot",   "stock",  "strand",  "tun",     "wald",   "ward",  "weald",
    "win",    "worthy", "yard",   "bourne", "brough", "caster", "chester", "gard",    "haugh",  "hirst", "low",
    "mond",   "royd",   "sey",    "tree",
};

}  // namespace Names::FantasyWords
