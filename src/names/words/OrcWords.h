/*
 * Supplies the pieces of a name as three lists of constant text, meant to be joined in the order
 * initial, middle, ending. Capitals and spaces are already in the pieces, so plain joining gives a
 * finished name: "Io", "ni" and " Glade" make "Ioni Glade". A new entry has to keep the letter
 * case of its list, or a capital turns up inside a word.
 */
#pragma once
// Orc town names: soft, vowel-rich syllables and an ending, such as "Maelia" or "Ioni Glade".
#include <string_view>

namespace Names::OrcWords {

// The opening piece, which carries the capital of the name. Entries ending in an apostrophe, such
// as "L'", rely on the next piece to go on with the word.
inline constexpr std::string_view initials[] = {
    "A",    "E",    "I",    "O",    "U",    "Ae",   "Ai",  "Au",  "Ea",   "Ei",   "Eo",   "Ia",   "Io",
    "Iu",   "Oa",   "Oi",   "Ou",   "Ua",   "Ui",   "L'",  "M'",  "N'",   "Y'",   "La",   "Le",   "Li",
    "Lo",   "Lu",   "Lae",  "Lai",  "Lau",  "Lia",  "Lio", "Ma",  "Me",   "Mi",   "Mo",   "Mu",   "Mae",
    "Mai",  "Mau",  "Mia",  "Mio",  "Na",   "Ne",   "Ni",  "No",  "Nu",   "Nae",  "Nai",  "Nau",  "Nia",
    "Nio",  "Sa",   "Se",   "Si",   "So",   "Su",   "Sae", "Sai", "Sau",  "Sia",  "Sio",  "Va",   "Ve",
    "Vi",   "Vo",   "Vu",   "Vae",  "Vai",  "Vau",  "Via", "Vio", "Ya",   "Ye",   "Yi",   "Yo",   "Yu",
    "Yae",  "Yai",  "Yau",  "Yia",  "Yio",  "Ha",   "He",  "Hi",  "Ho",   "Hu",   "Hae",  "Hai",  "Hau",
    "Hia",  "Hio",  "Fa",   "Fe",   "Fi",   "Fo",   "Fu",  "Fae", "Fai",  "Fau",  "Fia",  "Fio",  "Ra",
    "Re",   "Ri",   "Ro",   "Ru",   "Rae",  "Rai",  "Rau", "Ria", "Rio",  "Tha",  "The",  "Thi",  "Tho",
    "Thu",  "Thae", "Thai", "Thau", "Thia", "Thio", "Ela", "Ele", "Eli",  "Elo",  "Elu",  "Elae", "Elai",
    "Elau", "Elia", "Elio", "Ola",  "Ole",  "Oli",  "Olo", "Olu", "Olae", "Olai", "Olau", "Olia", "Olio",
};

// Lower case throughout, as these follow an initial inside the same word. A few texts, such as
// "lia", also stand among the endings, so a name can double them: "Mae", "lia" and "lia" give
// "Maelialia".
inline constexpr std::string_view middles[] = {
    "a",  "e",  "i",  "o",  "u",  "y",  "l",  "n",  "m",  "r",  "ae", "ai", "ia", "io", "ua", "la", "le",  "li",  "lo",
    "lu", "na", "ne", "ni", "no", "nu", "ma", "me", "mi", "mo", "mu", "ra", "re", "ri", "ro", "ru", "lia", "nai",
};

// An ending that starts with a space makes a second word.
inline constexpr std::string_view endings[] = {
    " Meadow", " Hollow",   " Glade",   " Springs", " Haven",  " Valley",  " Grove",   " Bloom",   " Willow",
    " Garden", " Orchard",  " Harbour", " Marsh",   " Lagoon", " Terrace", " Pasture", " Thicket", " Meadows",
    " Falls",  " Shallows", " Rapids",  " Brook",   " River",  " Plains",  " Hills",   " Downs",   " Heath",
    " Fields", " Commons",  " Landing", "ara",      "ela",     "ina",      "ola",      "una",      "aia",
    "eia",     "oia",       "ual",      "ean",      "ion",     "ial",      "iel",      "oel",      "uel",
    "ael",     "lia",       "nia",      "ria",      "sia",     "mia",      "via",      "eni",      "ani",
    "oni",     "uni",       "ali",      "eli",      "oli",     "uli",      "aru",      "eru",      "oru",
    "anu",     "enu",       "inu",      "onu",      "amu",     "emu",      "imu",      "omu",      "ava",
    "eva",     "iva",       "ova",      "uva",      "aya",     "eya",      "oya",
};

}  // namespace Names::OrcWords
