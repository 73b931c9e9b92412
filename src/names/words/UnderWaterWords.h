/*
 * Holds a list of capitalised stems and a list of lower-case endings that make a one-word name
 * when put side by side, as "Cora" and "lis" make "Coralis".
 */
#pragma once
// Underwater town names: a sea or sea-creature stem and an ending, such as "Coralis".
#include <string_view>

namespace Names::UnderWaterWords {

// Some stems come in a short and a long form, such as "Cor" and "Cora" or "Thal" and "Thala", so
// that both kinds of ending find a smooth partner: "Cor" with "ina", "Cora" with "lis".
inline constexpr std::string_view firstParts[] = {
    "Aqua",  "Mar",   "Mari",  "Cor",   "Cora",  "Kelp",  "Reef",  "Tide",  "Wave",  "Shel", "Pearl", "Crab",  "Eel",
    "Squid", "Orca",  "Nar",   "Sel",   "Seal",  "Brin",  "Brine", "Salt",  "Surf",  "Foam", "Spray", "Drift", "Deep",
    "Abys",  "Gulf",  "Bay",   "Cove",  "Lagu",  "Atol",  "Sire",  "Mer",   "Nere",  "Thal", "Thala", "Pela",  "Ocea",
    "Neri",  "Urch",  "Whal",  "Dolph", "Porp",  "Shark", "Ray",   "Skate", "Manta", "Octo", "Ceph",  "Nauti", "Kril",
    "Plank", "Clam",  "Oyst",  "Conch", "Shrim", "Prawn", "Cod",   "Hake",  "Tuna",  "Sard", "Hali",  "Salm",  "Gill",
    "Fin",   "Scale", "Tent",  "Anem",  "Polyp", "Medu",  "Jelly", "Krak",  "Levi",  "Serp", "Hydr",  "Wash",  "Mist",
    "Flo",   "Fjor",  "Sund",  "Strom", "Mere",  "Isl",   "Sand",  "Glim",  "Curr",  "Eddy", "Swell", "Loch",  "Ebb",
    "Wrack", "Sponn", "Lobst", "Turt",  "Otter", "Grot",  "Murk",  "Bub",   "Silt",
};

// No entry has a space or a capital, so the result stays one word whichever stem comes before it.
inline constexpr std::string_view endings[] = {
    "ia",   "is",    "on",   "os",   "ara", "era", "ora", "ina", "una", "heim", "polis", "mar", "mere", "deep", "vale",
    "holm", "mouth", "port", "ton",  "dor", "dal", "lis", "lon", "ria", "rea",  "rin",   "ros", "thys", "tis",  "nia",
    "nis",  "lla",   "lia",  "eth",  "oth", "ith", "ea",  "ys",  "ul",  "ium",  "ena",   "ona", "ossa", "ine",  "ande",
    "mund", "wick",  "sby",  "fell", "eda", "ula", "ant", "ost", "urn", "ari",  "eon",   "ova",
};

}  // namespace Names::UnderWaterWords
