#pragma once
// Sky town names: "The city of " and a made-up word, a prefix and a suffix, or a full name.
#include <string_view>

namespace Names::SkyWords {

// The empty entries let a made-up word begin with a vowel.
inline constexpr std::string_view consonants[] = {
    "", "", "", "", "", "b", "d", "f", "g", "k", "l", "m", "n", "p", "r", "s", "t", "v", "z", "th", "sh",
};

// Repeats weight the draw: a, e and i come most often.
inline constexpr std::string_view vowels[] = {
    "a", "a", "a", "a", "e", "e", "e", "e", "i", "i", "i", "i", "o", "o", "u", "u", "ae", "ai", "au", "ei", "ia",
};

// Single consonants thrice, doubled ones twice, the rarer clusters once.
inline constexpr std::string_view clusters[] = {
    "l",  "l",  "l",  "m",  "m",  "m",  "n",  "n",   "n",  "r",  "r",  "r",   "s",  "s",  "s",   "t",   "t",  "t",
    "v",  "v",  "v",  "d",  "d",  "d",  "f",  "f",   "f",  "k",  "k",  "k",   "b",  "b",  "b",   "th",  "th", "th",
    "ll", "ll", "nn", "nn", "rr", "rr", "ss", "ss",  "tt", "tt", "st", "str", "sk", "sp", "spr", "ld",  "lv", "lm",
    "lt", "lk", "lf", "nd", "nt", "nk", "ng", "nth", "rd", "rn", "rm", "rt",  "rk", "rl", "rv",  "rth", "mb", "mp",
    "br", "dr", "fr", "gr", "kr", "pr", "tr", "vr",  "fl", "gl", "kl", "pl",  "sl", "sm", "sn",
};

// The empty entries let a made-up word end with a vowel.
inline constexpr std::string_view ends[] = {
    "", "", "", "", "", "n", "r", "s", "l", "m", "t", "x", "th", "sh",
};

inline constexpr std::string_view prefixes[] = {
    "Aer",   "Aero",  "Air",   "Alti",  "Aura",  "Azur", "Breez", "Celes", "Cirr",  "Cirro", "Cloud", "Cumu",  "Drift",
    "Ether", "Float", "Fly",   "Gale",  "Glide", "Gust", "Halo",  "Haze",  "Helio", "Hover", "Kite",  "Lumin", "Mist",
    "Nimb",  "Nimbo", "Nubi",  "Plume", "Rain",  "Sky",  "Skye",  "Soar",  "Sola",  "Sol",   "Star",  "Storm", "Strat",
    "Sun",   "Tempe", "Thund", "Vapo",  "Wind",  "Wing", "Zeph",  "Zephy", "Zeni",  "Astra", "Boreo", "Cael",  "Nebu",
    "Polar", "Rima",  "Sleet", "Snow",  "Squal", "Vent", "Volan", "Aeri",  "Baro",
};

inline constexpr std::string_view suffixes[] = {
    "haven", "hold", "port", "spire", "reach", "rest",  "crest", "dale", "field", "gate",  "hall",
    "heim",  "home", "ton",  "town",  "ville", "burg",  "burgh", "fort", "keep",  "mount", "peak",
    "ridge", "rise", "ward", "watch", "wick",  "stead", "side",  "view", "nest",
};

// Most full names stand alone.
inline constexpr std::string_view newPrefixes[] = {
    "New ", "Nova ", "", "", "", "", "", "", "",
};

inline constexpr std::string_view fullNames[] = {
    "Aether",   "Aurora",    "Azure",     "Breeze",    "Cirrus",    "Cumulus",   "Nimbus",    "Stratus",   "Zephyr",
    "Tempest",  "Monsoon",   "Mistral",   "Sirocco",   "Chinook",   "Boreas",    "Halcyon",   "Skyhold",   "Cloudrest",
    "Windward", "Stormgate", "Sunspire",  "Starfall",  "Moonrise",  "Dawnlight", "Duskwind",  "Gale",      "Gust",
    "Haze",     "Mist",      "Rain",      "Hail",      "Frost",     "Thunder",   "Lightning", "Rainbow",   "Skyreach",
    "Highwind", "Airhaven",  "Windmere",  "Cloudtop",  "Skyport",   "Sunhaven",  "Stormward", "Aloft",     "Zenith",
    "Horizon",  "Welkin",    "Firmament", "Heaven",    "Empyrean",  "Stratos",   "Vapour",    "Drizzle",   "Squall",
    "Flurry",   "Tradewind", "Updraft",   "Jetstream", "Skyfall",   "Sunbeam",   "Dewfall",   "Rimefrost", "Galewind",
    "Thermal",  "Nebula",    "Mistvale",  "Highmoor",  "Windhaven", "Skyward",   "Skylark",   "Swift",     "Kestrel",
    "Falcon",   "Eyrie",
};

}  // namespace Names::SkyWords
