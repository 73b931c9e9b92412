/*
 * Holds the three lists a dwarf town name is made from, one entry of each joined in the order
 * initials, middles, endings. The generator uses the parts exactly as written and capitalises
 * nothing afterwards, so capitals and spaces have to be in the entries. An ending is either
 * lower-case and runs on, or starts with a space and a capital: "Gh" + "ol" + "dur" gives
 * "Gholdur", and "Gh" + "ol" + " Gate" gives "Ghol Gate". Each array takes its size from its
 * entries, so a list can grow without a count to update.
 */
#pragma once
// Dwarf town names: an initial, a syllable and an ending, such as "Kharbar" or "Dun Forge".
#include <string_view>

namespace Names::DwarfWords {

// Each entry is one or two consonants, the first in upper case, since this is where the name gets
// its opening capital. As every middle starts with a vowel, "B" and "Bh" cannot lead to the same
// stem: with "ar" they give "Bar" and "Bhar".
inline constexpr std::string_view initials[] = {
    "B", "D", "G", "K", "M", "T", "Z", "Th", "Kh", "Gh", "Dh", "Bh",
};

// Every entry starts with a vowel and ends in a consonant, so it can follow any initial. The 12
// initials and 35 middles make 420 stems. An ending that starts with a vowel runs straight on from
// the consonant: "K" + "ur" + "ak" gives "Kurak".
inline constexpr std::string_view middles[] = {
    "ar", "or", "ur", "ir", "er", "al", "ol", "ul", "an",  "on",  "un",  "in",  "am",  "om",  "um",  "ak",  "ok",  "uk",
    "ag", "og", "ug", "ad", "od", "ud", "az", "oz", "arn", "orn", "urn", "ald", "old", "uld", "ark", "ork", "und",
};

// An ending that starts with a space makes a second word.
inline constexpr std::string_view endings[] = {
    " Hold",   " Deep",   " Forge",  " Anvil",   " Delve",   " Halls",  " Mine",   " Gate",    " Keep",    " Hall",
    " Vault",  " Peak",   " Crag",   " Spire",   " Tower",   " Stone",  " Rock",   " Iron",    " Gold",    " Hammer",
    " Beard",  " Barrow", " Cavern", " Hollow",  " Shaft",   " Mount",  " Fort",   " Bastion", " Bulwark", " Rampart",
    " Tunnel", " Quarry", " Depths", " Heart",   " Throne",  " Crown",  " Helm",   " Shield",  " Rune",    " Runes",
    " Ember",  " Cinder", " Smelt",  " Furnace", " Bellows", " Tongs",  " Chisel", " Pick",    " Drill",   " Garnet",
    " Ruby",   " Opal",   " Jade",   " Onyx",    " Agate",   " Beryl",  " Topaz",  " Amber",   " Basalt",  " Granite",
    " Marble", " Slate",  " Flint",  " Cobble",  " Boulder", " Ridge",  " Summit", " Crest",   " Cliff",   " Ledge",
    " Shelf",  " Span",   " Bridge", " Arch",    " Pillar",  " Column", " Wall",   " Door",    " Portal",  " Steps",
    " Stair",  " Lode",   " Vein",   " Seam",    " Copper",  " Silver", " Bronze", " Steel",   " Mithral", " Brass",
    " Lead",   " Coal",   " Clay",   " Loam",    " Grotto",  " Warren", " Burrow", " Lair",    " Deeps",   " Chasm",
    " Bluff",  "heim",    "hold",    "dum",      "dun",      "gard",    "grim",    "bar",      "kar",      "zad",
    "gund",    "rak",     "rim",     "mar",      "dor",      "dur",     "thal",    "thul",     "khar",     "khaz",
    "bad",     "bur",     "din",     "dim",      "dok",      "drak",    "dram",    "drum",     "dal",      "dell",
    "fur",     "fell",    "gol",     "gor",      "grun",     "gron",    "hak",     "ham",      "hun",      "kor",
    "kul",     "kund",    "lok",     "lum",      "mok",      "mund",    "nar",     "nor",      "nur",      "rok",
    "rum",     "rund",    "tar",     "tor",      "tum",      "tun",     "uz",      "zar",      "zor",      "zum",
    "zin",     "ak",      "ek",      "ik",       "ok",       "uk",      "um",      "am",       "im",       "az",
    "oz",      "aldur",   "ingar",   "ungol",    "umbar",    "urdin",   "orak",    "agrim",    "ethor",    "odrum",
    "ithil",   "andur",   "ardum",   "onkar",    "ubrak",    "egund",   "ihold",   "ukar",     "orum",     "aduin",
    "amund",   "hammar",  "berg",    "borg",     "bergh",    "dolm",    "holm",    "stad",     "stein",    "kell",
    "kild",    "vorn",    "bran",    "brim",     "brok",     "brund",   "drin",    "dron",     "grak",     "grom",
    "gruk",    "krag",    "krom",    "krum",     "thrak",    "throm",   "thrun",   "skar",     "skor",     "stor",
    "stur",    "gath",    "goth",    "kath",     "koth",     "rath",    "roth",    "zath",     "zoth",     "nak",
    "nok",     "nuk",     "mek",     "mik",      "vak",      "vok",     "vuk",     "vald",     "vold",     "gar",
    "gir",     "gal",     "gil",     "gul",      "gun",      "gin",     "kir",     "kal",      "kil",      "kol",
    "kun",     "kin",     "nir",     "nal",      "nil",      "nol",     "nul",     "nun",      "nin",      "rar",
    "rir",     "ral",     "ril",     "rol",      "rul",      "run",     "rin",     "tir",      "tal",      "til",
    "tol",     "tul",     "tin",     "var",      "vir",      "val",     "vil",     "vol",      "vul",      "vun",
    "vin",     "bir",     "bal",     "bil",      "bol",
};

}  // namespace Names::DwarfWords
