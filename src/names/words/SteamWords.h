#pragma once
// Steam town names: one made-up word, or two joined by two spaces, such as "Brassend" or "Kor  Weldix".
#include <string_view>

namespace Names::SteamWords {

// The empty entries let a word begin with a vowel.
inline constexpr std::string_view onsets[] = {
    "",  "",  "",  "",  "",  "b", "c", "d", "f",  "g",  "h",  "k",  "l",  "m",
    "n", "p", "r", "s", "t", "v", "w", "z", "ch", "sh", "th", "br", "gr",
};

inline constexpr std::string_view vowels[] = {
    "a", "a", "e", "e", "o", "o", "i", "u",
};

// The common consonants come twice at the head.
inline constexpr std::string_view clusters[] = {
    "l",  "l",  "n",  "n",  "r",  "r",  "s",   "s",  "t",  "t",  "ll", "ll",  "nn",  "nn", "rr",
    "rr", "ss", "ss", "tt", "tt", "st", "str", "sk", "sp", "ld", "lt", "lk",  "nd",  "nt", "nk",
    "ng", "rd", "rn", "rm", "rt", "rk", "rl",  "mb", "mp", "br", "dr", "fr",  "gr",  "kr", "pr",
    "tr", "fl", "gl", "kl", "pl", "sl", "ck",  "ch", "sh", "th", "wr", "ndr", "mbr",
};

// Positions 1 to 3 are the short codas that close the short word of a two-word name.
inline constexpr std::string_view codas[] = {
    "", "n", "r", "s", "ck", "st", "nd", "rt", "x", "m", "th",
};

}  // namespace Names::SteamWords
