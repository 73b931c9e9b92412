/*
 * Holds three pairs of lists, a title list and the list of words that may follow it. A name takes
 * both halves from the same pair, which keeps a king from ruling tariffs and a clerk from ruling
 * the stars. The joining word " of " stands in none of the lists, so whoever builds the name has
 * to put it between the halves: "Grand Duke", " of " and "the North". Titles may themselves hold a
 * space, so a finished name is split at " of " and not at its first space.
 */
#pragma once
// Leader names: a title and what it rules, such as "Grand Duke of the North".
#include <string_view>

namespace Names::UnitWords {

// Ruler titles take realm words, office titles portfolio words, clergy titles faith words.
inline constexpr std::string_view rulerTitles[] = {
    "King",      "Queen",     "Emperor",   "Empress", "Prince",  "Princess",   "Duke",     "Duchess",
    "Archduke",  "Count",     "Countess",  "Earl",    "Baron",   "Baroness",   "Marquis",  "Viscount",
    "Lord",      "Lady",      "Sovereign", "Monarch", "Regent",  "Tsar",       "Khan",     "Sultan",
    "Shah",      "Rajah",     "Chieftain", "Chief",   "Jarl",    "Thane",      "Warlord",  "General",
    "Marshal",   "Commander", "Captain",   "Colonel", "Admiral", "Overlord",   "Highlord", "Margrave",
    "Landgrave", "Elector",   "Satrap",    "Tribune", "Voivode", "Grand Duke",
};

// The second half for the ruler titles. Entries that need an article carry it in lower case, as in
// "the North", while peoples, colours and virtues go without: "King of Elves", but "King of the
// Isles". An article added by the caller would come out double.
inline constexpr std::string_view realmWords[] = {
    "Elves",         "Dwarves",      "Men",          "Orcs",        "Giants",     "Trolls",        "Goblins",
    "Halflings",     "Nomads",       "Dragons",      "Wolves",      "Lions",      "Eagles",        "Ravens",
    "Bears",         "Serpents",     "Griffins",     "Stags",       "Fire",       "Water",         "Earth",
    "Air",           "Ice",          "Storms",       "Thunder",     "Stone",      "Red",           "Blue",
    "Green",         "White",        "Black",        "Gold",        "Silver",     "Iron",          "Copper",
    "Bronze",        "Steel",        "Tin",          "Honour",      "Valour",     "Courage",       "Justice",
    "Mercy",         "Wisdom",       "Truth",        "Glory",       "Hope",       "Loyalty",       "Temperance",
    "Fortitude",     "Prudence",     "Constancy",    "Patience",    "Diligence",  "Humility",      "Sea Folk",
    "the North",     "the South",    "the East",     "the West",    "the Isles",  "the Mountains", "the Plains",
    "the Realm",     "the Crown",    "the Throne",   "the Marches", "the Sea",    "the Deep",      "the Sky",
    "the Woods",     "the Hills",    "the Vale",     "the Coast",   "the Desert", "the Steppe",    "the Tundra",
    "the Highlands", "the Lowlands", "the Frontier", "the Wilds",   "the Rivers", "the Lakes",     "the Fens",
    "the Moors",     "the Reach",    "the Sun",      "the Moon",    "the Stars",  "the Dawn",      "the Dusk",
    "the Storm",     "the Dominion", "the Empire",   "the Kingdom", "the Clans",  "the Tribes",
};

// Titles of appointed posts, paired with portfolioWords: "Minister" and "Trade" give "Minister of
// Trade". A title added here should read well before every portfolio, since the pair is not
// narrowed any further by these lists.
inline constexpr std::string_view officeTitles[] = {
    "Chancellor",    "Minister", "Secretary",  "Treasurer",   "Steward",        "Chamberlain", "Magistrate", "Governor",
    "Prefect",       "Consul",   "Senator",    "Bailiff",     "Sheriff",        "Reeve",       "Provost",    "Mayor",
    "Alderman",      "Clerk",    "Registrar",  "Comptroller", "Commissioner",   "Inspector",   "Director",   "Overseer",
    "Quartermaster", "Envoy",    "Ambassador", "Auditor",     "Superintendent", "Castellan",
};

// Fields of work for the office titles. Nearly the whole list goes without an article; "the
// Exchequer" and "the Watch" bring their own, which gives "Chancellor of the Exchequer". Entries
// of two words, such as "Foreign Affairs", are one choice.
inline constexpr std::string_view portfolioWords[] = {
    "Finance",       "Trade",         "Commerce",       "Agriculture", "Fisheries", "Forestry",  "Mining",
    "Industry",      "Roads",         "Bridges",        "Harbours",    "Canals",    "Taxes",     "Tariffs",
    "Customs",       "Coin",          "Mint",           "Grain",       "Wool",      "Salt",      "Timber",
    "Horses",        "Cavalry",       "Infantry",       "Artillery",   "Archers",   "Fleet",     "Navy",
    "War",           "Defence",       "Fortifications", "Sieges",      "Supply",    "Logistics", "Arms",
    "Armour",        "Law",           "Courts",         "Prisons",     "Health",    "Education", "Schools",
    "Records",       "Archives",      "Letters",        "Census",      "Weights",   "Measures",  "Markets",
    "Guilds",        "Labour",        "Works",          "Buildings",   "Waters",    "Wells",     "Granaries",
    "Stores",        "Provisions",    "Intelligence",   "Spies",       "Diplomacy", "Caravans",  "Shipping",
    "Ports",         "Banking",       "Lending",        "Exports",     "Imports",   "Levies",    "Recruits",
    "Garrisons",     "Scouts",        "Maps",           "Walls",       "Beacons",   "Stables",   "Foreign Affairs",
    "Ship-Building", "the Exchequer", "the Watch",
};

// Titles of priests, seers and casters, paired with faithWords, as in "High Priest of the Flame".
// Male and female forms are separate entries, so "Priest" and "Priestess" are two choices.
inline constexpr std::string_view clergyTitles[] = {
    "Priest",   "Priestess", "Bishop",      "Archbishop",  "Cardinal", "Abbot",      "Abbess",      "Prior",
    "Prioress", "Deacon",    "Archdeacon",  "Vicar",       "Curate",   "Parson",     "Chaplain",    "Canon",
    "Monk",     "Nun",       "Friar",       "Hermit",      "Oracle",   "Seer",       "Prophet",     "Prophetess",
    "Druid",    "Shaman",    "Mage",        "Magus",       "Wizard",   "Sorcerer",   "Sorceress",   "Warlock",
    "Witch",    "Enchanter", "Enchantress", "Necromancer", "Archmage", "Alchemist",  "Augur",       "Diviner",
    "Mystic",   "Sage",      "Templar",     "Paladin",     "Cleric",   "Hierophant", "High Priest", "Grand Master",
};

// The second half for the clergy titles. "the Dawn" and "the Moon" stand in realmWords too, so the
// words after " of " do not tell which kind of title a name has; only the title does. "Flame" and
// "the Flame" are two entries and give two different names.
inline constexpr std::string_view faithWords[] = {
    "Light",         "Darkness",    "Faith",        "Charity",   "Grace",      "Purity",     "Silence",
    "Solitude",      "Harmony",     "Balance",      "Chaos",     "Order",      "Fate",       "Destiny",
    "Eternity",      "Death",       "Life",         "Rebirth",   "Dreams",     "Secrets",    "Mysteries",
    "Visions",       "Prophecy",    "Magic",        "Arcana",    "Shadows",    "Flame",      "Moonlight",
    "Winds",         "Tides",       "Stillness",    "Devotion",  "Penance",    "Redemption", "Salvation",
    "Serenity",      "Inner Light", "the Dawn",     "the Void",  "the Veil",   "the Gods",   "the Spirits",
    "the Ancestors", "the Temple",  "the Shrine",   "the Altar", "the Circle", "the Grove",  "the Flame",
    "the Word",      "the Path",    "the Way",      "the Oath",  "the Rune",   "the Tome",   "the Chalice",
    "the Eye",       "the Hand",    "the Heart",    "the Star",  "the Moon",   "the Depths", "the Heavens",
    "the Elements",  "the Seasons", "the Mountain",
};

}  // namespace Names::UnitWords
