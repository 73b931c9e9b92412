/*
 * Supplies the two halves of an elf town name; the generator draws one entry from each list and
 * joins them with nothing between. Neither half is changed on the way, so the first list has to
 * carry the capital and the second has to stay lower-case: "Silver" + "dale" gives "Silverdale".
 * The entries are views of string literals, which last as long as the program, so text is copied
 * only when the name is built.
 */
#pragma once
// Elf town names: a craft, tool, metal, soot or weather word and a place ending, such as "Anvilford".
#include <string_view>

namespace Names::ElfWords {

// The 200 entries here and the 50 endings make 10,000 pairs. No letters are dropped where the
// halves meet: "Kettle" + "ley" gives "Kettleley". An entry in lower case would leave the whole
// name without a capital.
inline constexpr std::string_view firstParts[] = {
    "Weave",    "Loom",    "Spin",    "Knit",    "Carve",    "Whittle",  "Forge",   "Smith",    "Tan",     "Dye",
    "Glaze",    "Potter",  "Kiln",    "Mason",   "Joiner",   "Cooper",   "Wright",  "Turner",   "Fletch",  "Bower",
    "Thatch",   "Cobble",  "Tinker",  "Glass",   "Brew",     "Mill",     "Saddle",  "Weaver",   "Carder",  "Felter",
    "Gilder",   "Etcher",  "Bind",    "Stitch",  "Quilt",    "Braid",    "Rope",    "Basket",   "Wicker",  "Lathe",
    "Hammer",   "Anvil",   "Tongs",   "Chisel",  "Awl",      "Adze",     "Auger",   "Axe",      "Saw",     "Plane",
    "File",     "Rasp",    "Gouge",   "Mallet",  "Drill",    "Wedge",    "Lever",   "Pulley",   "Spindle", "Shuttle",
    "Needle",   "Thimble", "Shears",  "Sickle",  "Scythe",   "Hoe",      "Rake",    "Spade",    "Shovel",  "Pick",
    "Trowel",   "Plumb",   "Level",   "Square",  "Compass",  "Gimlet",   "Bradawl", "Vise",     "Clamp",   "Bellows",
    "Crucible", "Ladle",   "Mould",   "Ingot",   "Rivet",    "Nail",     "Bolt",    "Hinge",    "Latch",   "Buckle",
    "Clasp",    "Chain",   "Wire",    "Spring",  "Gear",     "Cog",      "Wheel",   "Axle",     "Spoke",   "Crank",
    "Piston",   "Valve",   "Iron",    "Copper",  "Tin",      "Brass",    "Bronze",  "Steel",    "Silver",  "Gold",
    "Lead",     "Zinc",    "Nickel",  "Cobalt",  "Pewter",   "Alloy",    "Ore",     "Slag",     "Smelt",   "Foundry",
    "Temper",   "Quench",  "Anneal",  "Solder",  "Gild",     "Plate",    "Foil",    "Filigree", "Soot",    "Smoke",
    "Ash",      "Cinder",  "Ember",   "Char",    "Coal",     "Coke",     "Tar",     "Pitch",    "Grime",   "Smudge",
    "Fume",     "Reek",    "Flue",    "Chimney", "Hearth",   "Stoke",    "Blaze",   "Spark",    "Flint",   "Tinder",
    "Rain",     "Mist",    "Fog",     "Hail",    "Sleet",    "Snow",     "Frost",   "Rime",     "Dew",     "Gale",
    "Storm",    "Thunder", "Squall",  "Breeze",  "Gust",     "Drizzle",  "Cloud",   "Haze",     "Sun",     "Wind",
    "Tempest",  "Monsoon", "Drought", "Thaw",    "Flurry",   "Blizzard", "Rainbow", "Bench",    "Vat",     "Barrel",
    "Cask",     "Stave",   "Hoop",    "Kettle",  "Cauldron", "Griddle",  "Skillet", "Tankard",  "Flagon",  "Lantern",
    "Wick",     "Candle",  "Tallow",  "Wax",     "Resin",    "Lacquer",  "Varnish", "Enamel",   "Ochre",   "Umber",
};

// No entry in either list holds a space, so each name is a single word. A capital here would land
// in the middle of the name: "Ford" after "Anvil" would give "AnvilFord".
inline constexpr std::string_view endings[] = {
    "wick",  "ford",   "ton",   "ham",     "stead", "bury",    "dale",  "well",  "wood",  "worth",
    "field", "thorpe", "stow",  "hurst",   "combe", "shaw",    "ley",   "mere",  "moor",  "bank",
    "ridge", "hill",   "gate",  "bridge",  "mill",  "pool",    "brook", "holme", "dene",  "cott",
    "haven", "port",   "marsh", "fell",    "mouth", "stone",   "croft", "garth", "heath", "minster",
    "shire", "vale",   "ville", "borough", "burgh", "thwaite", "royd",  "wold",  "rigg",  "hythe",
};

}  // namespace Names::ElfWords
