// The requirement kinds against a running game on the small valley map.
#include <gtest/gtest.h>

#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/LSys.h"
#include "library/LibTestSupport.h"
#include "library/Option.h"
#include "library/ReqHolder.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "rules/reqs/OLib.h"
#include "world/BuildingMgmt.h"
#include "world/GameData.h"
#include "world/GameRoundMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;
using reqs::BaseReq;
using testlib::Warnings;

namespace {

// Checks what the requirement kinds answer in a running game: whether a setting string is met, how
// it is put into words and, in places, whether its answer is final. The tests fetch a kind by key
// and call it in one of two forms. The player form takes a player and a setting, and the map form
// adds an acting element and a field, either of which may be null. SetUp starts the game,
// registers the kinds and removes all units, so counts and occupied fields come from what a test
// places itself. Helpers then create units and towns through the game's own managers.
class ReqKinds : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Start();
        OLib::Init();
        // Every starting unit goes, so each test places what it needs.
        for (auto* u : S::Unit().GetAll()) u->Kill();
        S::Unit().CollectDead();
        // The valley's terrains get categories of their own.
        auto& terrains = Libraries::Terrains::TerrainLib();
        // Grass, forest and mountain get category names that differ from their ids, so a category
        // test on them cannot pass by comparing terrain ids.
        terrains.Get("grass").category = "plain";
        terrains.Get("forest").category = "wood";
        terrains.Get("mountain").category = "rock";
        terrains.Get("water").category = "water";
        // Some tests compare the complete list of warnings or errors, so nothing logged during
        // start-up may be left in it.
        qe::Log::ClearEntries();
    }
    // Looks the kind up in the registry that SetUp fills, so it works only after OLib::Init.
    static BaseReq& K(const std::string& key) { return OLib::Get().GetReq(key); }
    Players::Player* Ada() { return &P(1); }
    Players::Player* Bo() { return &P(2); }
    Units::UnitInfo& Unit(int player, const std::string& type, Tools::KVector pos) {
        return S::Unit().Create(player, type, pos);
    }
    // A unit that belongs to no town.
    Units::UnitInfo& Stray(int player, Tools::KVector pos) {
        auto& u = Unit(player, "warrior", pos);
        u.data->townId = -1;
        return u;
    }
    // Create hands back an id, which is resolved to the town itself so that tests can change its
    // level or stock directly.
    Towns::Town& NewTown(int player, Tools::KVector pos) { return S::Town(S::Towns().Create("T", player, pos, false)); }
    // Writes the round into the saved game data and then lets the round manager load it, because
    // changing the data alone would not go through the manager that the time kinds depend on.
    void SetRound(int round) {
        game->data->round = round;
        S::Round().Load();
    }
};

}  // namespace

// Pins the complete key list and, through one number, how many kinds call their answer final.
TEST_F(ReqKinds, EveryKeyIsRegisteredInTableOrder) {
    const std::vector<std::string> keys = {"ap",
                                           "building",
                                           "daytime",
                                           "disabled",
                                           "dummy",
                                           "element",
                                           "elementCount",
                                           "empty",
                                           "gameOption",
                                           "option",
                                           "featureP",
                                           "field",
                                           "fightElement",
                                           "fightMovementType",
                                           "fightNationEthos",
                                           "fightUnitType",
                                           "fogField",
                                           "hp",
                                           "game",
                                           "windowOpen",
                                           "gameActiveElement",
                                           "mapLevel",
                                           "maxUnitPlayer",
                                           "nation",
                                           "notEmpty",
                                           "platform",
                                           "questCount",
                                           "questFinish",
                                           "res",
                                           "research",
                                           "round",
                                           "saveFileCount",
                                           "season",
                                           "terrain",
                                           "terrainCategory",
                                           "terrainNear",
                                           "terrainRes",
                                           "townCount",
                                           "townLevel",
                                           "townNear",
                                           "unit",
                                           "unitCount",
                                           "unitDest",
                                           "unitOwn",
                                           "update",
                                           "upgrade",
                                           "upgradeField",
                                           "frontier",
                                           "stat",
                                           "spellCount",
                                           "buildingCategory"};
    // Compares vectors, so the order counts as well as the content: a new kind has to be entered
    // here at the same place as in the registry.
    EXPECT_EQ(OLib::Get().Keys(), keys);
    int finals = 0;
    for (auto& k : keys) {
        BaseReq& kind = K(k);
        EXPECT_EQ(kind.id, k);
        // The value of Final of a map-only kind is that of its map form.
        finals += kind.Final(Ada(), nullptr, "", nullptr) ? 1 : 0;
    }
    // This is only a total. It shows that some kind changed its Final answer but not which one,
    // and two opposite changes would cancel out.
    EXPECT_EQ(finals, 17);
}

// Covers the kinds that read a number from the acting unit. The values are written straight into
// the unit, so each comparison can be worked out by hand.
TEST_F(ReqKinds, ValuesOfTheActingElement) {
    auto& u = Unit(2, "warrior", {12, 2, 0});
    u.data->ap = 5;
    u.data->apMax = 6;
    u.data->hp = 3;
    u.data->hpMax = 6;
    u.data->atk = 4;
    u.data->def = 1;
    struct Case {
        const char* key;
        const char* sett;
        bool met;
    };
    // Both signs include the limit: ">" means at least and "<" means at most. With 5 of 6 AP, ">5"
    // holds and "<4" does not. Percentages are taken of the maximum: 5 of 6 is about 83%, so
    // ">80%" holds and ">90%" fails, and 3 of 6 HP just meets ">50%". For stat, the part after the
    // colon picks the value.
    for (const Case& c : {Case{"ap", ">5", true}, Case{"ap", "<4", false}, Case{"ap", ">80%", true},
                          Case{"ap", ">90%", false}, Case{"hp", ">50%", true}, Case{"hp", ">4", false},
                          Case{"stat", ">4:atk", true}, Case{"stat", ">2:def", false}, Case{"stat", "<10%:def", true},
                          Case{"spellCount", "<0", true}, Case{"spellCount", ">1", false}}) {
        EXPECT_EQ(K(c.key).Check(Bo(), &u, c.sett, &u.Pos()), c.met) << c.key << "=" << c.sett;
    }
    // With 6 AP the "at most 5" setting must fail, which shows that the value is read afresh at
    // each call.
    u.data->ap = 6;
    EXPECT_FALSE(K("ap").Check(Bo(), &u, "<5", &u.Pos()));
    u.data->spells.Learn("addAP");
    u.data->spells.Learn("addAP");  // learnt twice, known once
    EXPECT_TRUE(K("spellCount").Check(Bo(), &u, ">1", &u.Pos()));
    EXPECT_FALSE(K("spellCount").Check(Bo(), &u, ">2", &u.Pos()));

    // Given an element, the text adds the present value. Without one, as in the next two checks,
    // only the demand is described.
    EXPECT_EQ(K("hp").Desc(Bo(), &u, ">5", &u.Pos()), "Need at least 5x HP. You have 3x HP.");
    EXPECT_EQ(K("stat").Desc(nullptr, "<2:def"), "Need maximal 2x Defence.");
    EXPECT_EQ(K("ap").Desc(nullptr, ">3"), "Need at least 3x AP.");  // the player form describes
    try {
        // A try block is used instead of EXPECT_THROW because the message is checked too. FAIL
        // catches the case where nothing is thrown.
        K("stat").Check(Bo(), &u, ">1:speed", &u.Pos());
        FAIL();
    } catch (const Tools::MissingMemberError& e) {
        EXPECT_STREQ(e.what(), "Argument >1:speed is missing");
    }
    // Without an element these kinds have no value.
    for (const char* key : {"ap", "hp", "stat", "spellCount", "terrainRes"})
        EXPECT_THROW(K(key).Check(Bo(), ">1:atk"), Tools::NotImplementedError) << key;
    // The map form with a null element is reported as invalid data, while the player form above
    // counts as not implemented. Callers see two different error types.
    EXPECT_THROW(K("ap").Check(Bo(), nullptr, ">1", nullptr), Tools::InvalidDataError);
}

// Follows one farm from building site to finished building and asks for it through the player, a
// unit without a town and a bare field. The second half counts units.
TEST_F(ReqKinds, BuildingAndUnitCounts) {
    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("wood", 20);
    auto& farm = S::Building().Create(t.id, "farm", {4, 3, 0});
    // The checks on ":true" further down mean something only while the farm is unfinished, so the
    // test stops here if it is not.
    ASSERT_TRUE(farm.IsUnderConstruction());
    EXPECT_TRUE(K("building").Check(Ada(), ">1:farm"));  // under construction counts
    // A unit far from every town counts all of its player's farms.
    auto& far = Stray(1, {14, 10, 0});
    ASSERT_EQ(far.Town(), nullptr);
    EXPECT_TRUE(K("building").Check(Ada(), &far, ">1:farm", &far.Pos()));
    // Without an element the nearest town counts.
    Tools::KVector nearTown{3, 4, 0};
    // The field {3, 4} lies right beside the town at {3, 3}, so that town is the one whose farms
    // are counted.
    EXPECT_TRUE(K("building").Check(Ada(), nullptr, ">1:farm", &nearTown));
    EXPECT_FALSE(K("building").Check(Bo(), nullptr, ">1:farm", &nearTown));  // Bo has no town
    // An unknown type is simply counted as 0, and 0 is at most 0, so the setting is met without an
    // error.
    EXPECT_TRUE(K("building").Check(Ada(), "<0:nosuchtype"));                // ids are only compared
    // A number of buildings has no maximum to take a share of, so a percentage is refused.
    EXPECT_THROW(K("building").Check(Ada(), ">50%:farm"), Tools::NotImplementedError);
    // The text needs the type's name and has to look it up, so an unknown id throws here although
    // Check accepts it.
    EXPECT_THROW(K("building").Desc(Ada(), ">1:nosuchtype"), Tools::MissingMemberError);
    // With ":true" only a finished building counts.
    EXPECT_FALSE(K("building").Check(Ada(), ">1:farm:true"));
    EXPECT_FALSE(K("building").Check(Ada(), &far, ">1:farm:true", &far.Pos()));
    EXPECT_EQ(K("building").Desc(Ada(), ">1:farm:true"), "Need at least 1x finished Farm.");
    // Nothing but the building's state changes here, so the next two checks turn to met because of
    // the construction alone.
    farm.FinishConstruct();
    EXPECT_TRUE(K("building").Check(Ada(), ">1:farm:true"));
    EXPECT_TRUE(K("building").Check(Ada(), nullptr, ">1:farm:true", &nearTown));
    // The colon promises a type; an empty one is a format error and is not read as "any building".
    EXPECT_THROW(K("building").Check(Ada(), ">1:"), Tools::FormatError);

    Unit(1, "warrior", {14, 8, 0});
    // The stray unit placed above is a warrior as well, so together with the new one Ada has
    // exactly 2. A unit without a town still counts for its player.
    EXPECT_TRUE(K("unit").Check(Ada(), ">2:warrior"));
    EXPECT_FALSE(K("unit").Check(Bo(), ">1:warrior"));
    Unit(2, "warrior", {12, 2, 0});
    EXPECT_EQ(K("unit").Desc(Bo(), nullptr, ">2:warrior", nullptr), "Need at least 2x Warrior. You have 1x Warrior.");
    EXPECT_THROW(K("unit").Check(Ada(), "<10%:warrior"), Tools::NotImplementedError);
}

// Checks levels and counts, including which town is asked when a player, a field or a unit is
// given.
TEST_F(ReqKinds, TownsLevelsQuestsAndMapCounts) {
    // No town: level 0.
    EXPECT_FALSE(K("townLevel").Check(Ada(), ">1"));
    EXPECT_TRUE(K("townLevel").Check(Ada(), "<1"));
    auto& t = NewTown(1, {3, 3, 0});
    t.level = 3;
    EXPECT_TRUE(K("townLevel").Check(Ada(), ">3"));
    // Level 3 is at least 60% of any highest level up to 5.
    EXPECT_TRUE(K("townLevel").Check(Ada(), ">60%"));
    Tools::KVector near{3, 4, 0};
    EXPECT_TRUE(K("townLevel").Check(Ada(), nullptr, ">3", &near));  // the nearest town
    auto& far = Stray(1, {14, 10, 0});
    // Ada does own a town of level 3, but the acting unit has none, so its level is 0 and "at most
    // 0" holds. The building kind differs: for such a unit it falls back to all of the player's
    // buildings.
    EXPECT_TRUE(K("townLevel").Check(Ada(), &far, "<0", &far.Pos()));  // the element's own: none

    // Together with the next check this places the level at its maximum: it reaches 100% and is
    // not at most 99%. These kinds need no player.
    EXPECT_TRUE(K("mapLevel").Check(nullptr, ">100%"));
    EXPECT_FALSE(K("mapLevel").Check(nullptr, "<99%"));
    EXPECT_TRUE(K("mapLevel").Check(nullptr, ">1"));
    // Compared with the player's real quest list, so the check holds whether or not the game
    // started with quests.
    EXPECT_EQ(K("questCount").Check(Ada(), ">1"), !P(1).quests.quests.empty());
    EXPECT_TRUE(K("elementCount").Check(Ada(), "<100%"));
    EXPECT_TRUE(K("saveFileCount").Check(nullptr, "<0"));
    EXPECT_EQ(K("elementCount").Desc(nullptr, ">2"), "Need at least 2x element.");
}

// Covers the deposit of one field, where a missing deposit is stored as -1 and not as 0.
TEST_F(ReqKinds, DepositsOfAField) {
    Tools::KVector grass{4, 5, 0};
    ASSERT_EQ(S::Map().ResGen(grass, "iron"), -1);
    // Because -1 is below 0, ">0" fails where there is no deposit at all. A deposit that stands at
    // 0 would still pass, as the limit is included.
    EXPECT_FALSE(K("terrainRes").Check(Ada(), nullptr, ">0:iron", &grass));
    EXPECT_TRUE(K("terrainRes").Check(Ada(), nullptr, "<0:iron", &grass));
    // The text shows the stored number as it is, so a field without a deposit reads as -1.
    EXPECT_EQ(K("terrainRes").Desc(Ada(), nullptr, ">0:iron", &grass), "Need at least 0x iron. You have -1x iron.");
    Tools::KVector off{40, 5, 0};
    // The x value 40 lies beyond the map, and that is an error, not an unmet requirement.
    EXPECT_THROW(K("terrainRes").Check(Ada(), nullptr, ">0:iron", &off), Tools::IndexError);
}

// Asks what stands on a field. The same unit acts in all cases, but the field passed in decides
// the answer.
TEST_F(ReqKinds, OccupationAndTheElementOnAField) {
    auto& u = Unit(1, "warrior", {5, 5, 0});
    Tools::KVector unitOnly{5, 5, 0}, empty{6, 6, 0};
    struct Case {
        const char* key;
        const char* sett;
        const Tools::KVector* pos;
        bool met;
        const char* desc;
    };
    // The text names what was found only if something of the requested sort is there. A field with
    // just a unit counts as empty of buildings, so the first case has no "Here is" part.
    for (const Case& c : {
             Case{"empty", "building", &unitOnly, true, "Needs an empty field with no building"},
             Case{"empty", "unit", &unitOnly, false, "Needs an empty field with no unit Here is Warrior"},
             Case{"notEmpty", "unit", &empty, false, "Needs a not empty field with unit"},
             Case{"notEmpty", "unit", &unitOnly, true, "Needs a not empty field with unit Here is Warrior"},
             Case{"field", "building,farm", &unitOnly, false, "Needs the building Farm on this field. Here is nothing"},
             Case{"field", "unit,warrior", &unitOnly, true, "Needs the unit Warrior on this field. Here is Warrior"},
         }) {
        EXPECT_EQ(K(c.key).Check(Ada(), &u, c.sett, c.pos), c.met) << c.key << "=" << c.sett;
        EXPECT_EQ(K(c.key).Desc(Ada(), &u, c.sett, c.pos), c.desc);
    }
    // The setting needs the sort and the type, parted by a comma. "farm" alone does not say
    // whether a building or a unit is meant.
    EXPECT_THROW(K("field").Check(Ada(), &u, "farm", &unitOnly), Tools::FormatError);
    // The player form counts as unmet and says why.
    EXPECT_FALSE(K("notEmpty").Check(Ada(), "unit"));
    EXPECT_FALSE(K("field").Check(Ada(), "unit,warrior"));
    // There is one warning for each of the two calls above. Unlike other kinds that need a field,
    // these do not throw in the player form.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Not implemented", "Not implemented"}));
}

// Compares the field's own terrain, its category and the terrains around it.
TEST_F(ReqKinds, TerrainOfAFieldAndItsNeighbours) {
    Tools::KVector forest{1, 5, 0}, grass{4, 5, 0}, corner{0, 11, 0}, edge{15, 0, 0};
    // A semicolon parts alternatives and one match is enough: the field is forest, so
    // "water;forest" holds although water does not.
    EXPECT_TRUE(K("terrain").Check(Ada(), nullptr, "water;forest", &forest));
    EXPECT_FALSE(K("terrain").Check(Ada(), nullptr, "water", &forest));
    EXPECT_EQ(K("terrain").Desc(Ada(), nullptr, "water", &forest), "Needs the terrain Water. Here is Forest");
    EXPECT_EQ(K("terrain").Desc(nullptr, "grass;forest"), "Needs one of the terrains Grassland, Forest.");
    // Matches the category set in SetUp, where grass is "plain", and not the terrain id.
    EXPECT_TRUE(K("terrainCategory").Check(Ada(), nullptr, "water;plain", &grass));
    EXPECT_EQ(K("terrainCategory").Desc(Ada(), nullptr, "rock", &grass), "Needs the base terrain rock. Here is plain");
    // The field itself never counts, a neighbour off the map matches nothing.
    EXPECT_FALSE(K("terrainNear").Check(Ada(), nullptr, "wood", &forest));
    // This kind takes its alternatives parted by a comma. The corner has fewer neighbours than an
    // inner field, and one of those on the map is enough.
    EXPECT_TRUE(K("terrainNear").Check(Ada(), nullptr, "water,rock", &corner));
    EXPECT_FALSE(K("terrainNear").Check(Ada(), nullptr, "wood", &edge));
    // The text names the terrain of the field itself, although the check looks only at its
    // neighbours.
    EXPECT_EQ(K("terrainNear").Desc(Ada(), nullptr, "rock", &grass), "Needs near the terrain rock. Here is Grassland");
    EXPECT_THROW(K("terrain").Check(Ada(), nullptr, "grass", nullptr), Tools::NotImplementedError);
}

// Separates being near a town from having a certain building on the exact field, and shows whose
// building counts for a category.
TEST_F(ReqKinds, TownsAndBuildingsNearAField) {
    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("wood", 20);
    auto& farm = S::Building().Create(t.id, "farm", {4, 3, 0});
    Tools::KVector onFarm{4, 3, 0}, nextToFarm{5, 3, 0}, far{12, 9, 0};
    EXPECT_TRUE(K("townNear").Check(Ada(), nullptr, "", &nextToFarm));
    EXPECT_FALSE(K("townNear").Check(Ada(), nullptr, "", &far));
    // The same field that suits Ada fails for Bo, so only a town of the asking player counts.
    EXPECT_FALSE(K("townNear").Check(Bo(), nullptr, "", &nextToFarm));

    EXPECT_TRUE(K("upgradeField").Check(Ada(), nullptr, "house;farm", &onFarm));
    // The farm is one field away, which is not enough: the building must stand on the very field.
    EXPECT_FALSE(K("upgradeField").Check(Ada(), nullptr, "farm", &nextToFarm));
    EXPECT_EQ(K("upgradeField").Desc(nullptr, "farm"), "Needs the building Farm on this field.");
    EXPECT_EQ(K("upgradeField").Desc(nullptr, "house;farm"), "Needs one of the buildings House, Farm on this field.");

    // A building can have several categories in one string, parted by semicolons. The requested
    // one has to match one part, not the whole string.
    farm.DataBuilding().category = "light;earth";
    // The acting element is itself a building, so it is judged directly and no field is needed.
    EXPECT_TRUE(K("buildingCategory").Check(Ada(), &farm, "earth", nullptr));
    EXPECT_FALSE(K("buildingCategory").Check(Ada(), nullptr, "earth", &nextToFarm));
    auto& u = Unit(1, "warrior", {4, 3, 0});
    EXPECT_TRUE(K("buildingCategory").Check(Ada(), &u, "earth", &onFarm));  // a unit acts: the building there
    EXPECT_EQ(K("buildingCategory").Desc(Ada(), &u, "earth", &nextToFarm),
              "Needs a building for Earth. Here is no building.");
    // The demanded category appears under its display name, while the categories found are printed
    // as they are stored, separators included.
    EXPECT_EQ(K("buildingCategory").Desc(Ada(), &u, "earth", &onFarm),
              "Needs a building for Earth. Here is a building for light;earth.");
}

// First the ownership of land, then the ownership of units. Both use the words "own" and "enemy",
// and a leading "!" turns the answer round.
TEST_F(ReqKinds, FrontierAndTheOwnerOfAUnit) {
    Tools::KVector adas{5, 5, 0}, bos{10, 5, 0}, nobodys{13, 9, 0}, nextToAdas{6, 5, 0};
    // The overlay holds the number of the owning player, here 1 for Ada and 2 for Bo. Fields left
    // unset belong to nobody.
    P(1).overlay.Set("frontier", adas, 1);
    P(2).overlay.Set("frontier", bos, 2);
    struct Case {
        const char* sett;
        const Tools::KVector* pos;
        bool met;
    };
    // Land without an owner is not enemy land, so "enemy" fails there and "none" holds. "near" is
    // met at {6, 5}, which is unowned itself but touches Ada's field {5, 5}.
    for (const Case& c : {Case{"own", &adas, true}, Case{"own", &bos, false}, Case{"!own", &bos, true},
                          Case{"enemy", &bos, true}, Case{"enemy", &nobodys, false}, Case{"none", &nobodys, true},
                          Case{"near", &nextToAdas, true}, Case{"near", &nobodys, false}}) {
        EXPECT_EQ(K("frontier").Check(Ada(), nullptr, c.sett, c.pos), c.met) << c.sett;
    }
    // A negated setting keeps the normal sentence and only puts "Not" in front of it.
    EXPECT_EQ(K("frontier").Desc(Ada(), nullptr, "!own", &bos),
              "Not Needs land inside your frontier. This field belongs to another nation.");
    EXPECT_EQ(K("frontier").Desc(Ada(), "none"), "Needs land outside every frontier.");
    EXPECT_THROW(K("frontier").Check(Ada(), nullptr, "far", &adas), Tools::FormatError);
    EXPECT_THROW(K("frontier").Check(Ada(), "own"), Tools::NotImplementedError);

    auto& wild = Unit(0, "warrior", {10, 6, 0});
    auto& mine = Unit(1, "warrior", {5, 6, 0});
    Tools::KVector noUnit{13, 9, 0};
    EXPECT_TRUE(K("unitDest").Check(Ada(), &mine, "enemy", &wild.Pos()));  // the nature player's unit
    EXPECT_FALSE(K("unitDest").Check(Ada(), &mine, "own", &noUnit));
    // With no unit on the field "own" is false, so its negation is true. "!own" therefore does not
    // prove that a unit is there.
    EXPECT_TRUE(K("unitDest").Check(Ada(), &mine, "!own", &noUnit));
    EXPECT_TRUE(K("unitOwn").Check(Ada(), &mine, "own", &wild.Pos()));  // the acting element counts
    // Without an acting element the answer is unmet, even though the field given does hold a unit.
    EXPECT_FALSE(K("unitOwn").Check(Ada(), nullptr, "own", &wild.Pos()));
    EXPECT_EQ(K("unitDest").Desc(Ada(), &mine, "own", &mine.Pos()),
              "The unit muss be your own unit. Warrior is  your own unit");
    EXPECT_EQ(K("unitDest").Desc(Ada(), &mine, "enemy", &noUnit),
              "The unit muss not be your own unit. Here is no unit.");
    // Desc answers an unknown word with a text, while Check throws for the same word on the next
    // line.
    EXPECT_EQ(K("unitDest").Desc(Ada(), "ally"), "ally is unknown.");
    EXPECT_THROW(K("unitDest").Check(Ada(), &mine, "ally", &noUnit), Tools::FormatError);
    EXPECT_THROW(K("unitOwn").Check(Ada(), "own"), Tools::NotImplementedError);
}

// A fight setting has two parts: before the colon what the attacker must be, after it what stands
// on the target field must be. Both have to match.
TEST_F(ReqKinds, FightsCompareAttackerAndDefender) {
    auto& t = NewTown(2, {12, 3, 0});
    auto& hall = S::Building().Create(t.id, "hallCamp", {12, 3, 0});
    auto& attacker = Unit(1, "warrior", {11, 4, 0});
    auto& defender = Unit(2, "scout", {12, 4, 0});
    // Movement and type are read from the unit data, so the test does not depend on the values
    // chosen for warrior and scout.
    const std::string walk = attacker.DataUnit().movement;
    const std::string kind = defender.DataUnit().type;
    // A building is never a unit of a movement type; a wrong own part ends the test.
    EXPECT_FALSE(K("fightMovementType").Check(Ada(), &attacker, walk + ":" + walk, &hall.Pos()));
    EXPECT_TRUE(
        K("fightMovementType").Check(Ada(), &attacker, walk + ":" + defender.DataUnit().movement, &defender.Pos()));
    // The defender's part does match, so it is the attacker's part alone that makes this fail.
    EXPECT_FALSE(K("fightUnitType").Check(Ada(), &attacker, "dragon:" + kind, &defender.Pos()));
    EXPECT_TRUE(K("fightUnitType").Check(Ada(), &attacker, attacker.DataUnit().type + ":" + kind, &defender.Pos()));
    // The target here is a building. For the ethos its owner's nation counts, so no enemy unit is
    // needed.
    EXPECT_TRUE(K("fightNationEthos").Check(Ada(), &attacker, "order:order", &hall.Pos()));
    P(1).elements.Develop("light");
    P(2).elements.Develop("shadow");
    EXPECT_TRUE(K("fightElement").Check(Ada(), &attacker, "light:shadow", &defender.Pos()));
    // The attacker has light but the defender's side developed shadow, so the second part fails.
    EXPECT_FALSE(K("fightElement").Check(Ada(), &attacker, "light:light", &defender.Pos()));
    Tools::KVector nothing{13, 9, 0};
    // An empty target field has no opponent to compare, which means unmet and not an error. The
    // next check adds a missing attacker with the same result.
    EXPECT_FALSE(K("fightNationEthos").Check(Ada(), &attacker, "order:order", &nothing));
    EXPECT_FALSE(K("fightNationEthos").Check(Ada(), nullptr, "order:order", &nothing));
    EXPECT_EQ(K("fightUnitType").Desc(Ada(), "spirit:human"), "You needs the unit type spirit and your enemy human.");
}

// Covers what belongs to a player's nation: research, elements and the nation itself.
TEST_F(ReqKinds, NationDevelopmentAndResearch) {
    P(1).research.Set("b", true);
    // Only "b" is researched, and one entry of the list is enough.
    EXPECT_TRUE(K("research").Check(Ada(), "a;b"));
    EXPECT_FALSE(K("research").Check(Ada(), "a"));
    EXPECT_EQ(K("research").Desc(nullptr, "a;b"), "Need the research a;b.");
    // The expected name is taken from the library, so renaming the research does not break the
    // test.
    EXPECT_EQ(K("research").Desc(nullptr, "lore"), "Need the research " + Game::Lib::Researches()["lore"].Name() + ".");
    P(1).elements.Develop("earth");
    EXPECT_TRUE(K("element").Check(Ada(), "shadow;earth"));
    EXPECT_FALSE(K("element").Check(Bo(), "nosuch"));  // ids are only compared
    EXPECT_EQ(K("element").Desc(nullptr, "earth"), "Needs the nation element Earth.");
    EXPECT_EQ(K("element").Desc(nullptr, "light;earth"), "Needs one of the nation elements Light, Earth.");
    EXPECT_TRUE(K("nation").Check(Ada(), "north"));
    EXPECT_EQ(K("nation").Desc(nullptr, "north"), "Can only build from the nation Northmen.");
    // As with buildings, describing needs the name, so an unknown nation throws.
    EXPECT_THROW(K("nation").Desc(nullptr, "atlantis"), Tools::MissingMemberError);
    // Research is stored with the player, so a null player is an error and does not count as
    // "nothing researched".
    EXPECT_THROW(K("research").Check(nullptr, "a"), Tools::InvalidDataError);
}

// Settings here have the form "name:value" and are compared with a player feature, a game feature
// or a program option.
TEST_F(ReqKinds, FeaturesAndOptions) {
    P(1).SetFeature("research", "false");
    EXPECT_TRUE(K("featureP").Check(Ada(), "research:false"));
    // Bo never set the feature, so his answer comes from the default, which is not "false".
    EXPECT_FALSE(K("featureP").Check(Bo(), "research:false"));  // the player option's standard
    EXPECT_EQ(K("featureP").Desc(nullptr, "research:false"), "Need the feature research.");
    EXPECT_THROW(K("featureP").Check(Ada(), "tax:high"), Tools::MissingMemberError);
    // The stored value is lower-cased, the setting is not.
    Libraries::GameContext::Get().SetGameFeature("fog", "True");
    EXPECT_TRUE(K("gameOption").Check(nullptr, "fog:true"));
    EXPECT_FALSE(K("gameOption").Check(nullptr, "fog:True"));
    EXPECT_EQ(K("gameOption").Desc(nullptr, "fog:true"), "Need the game feature fog.");
    EXPECT_THROW(K("gameOption").Check(nullptr, "nosuch:true"), Tools::MissingMemberError);
    EXPECT_THROW(K("option").Check(nullptr, "debug"), Tools::IndexError);  // no ':'
    // The setting is built from the option's current value in lower case, so the check passes
    // whichever way debug is set.
    EXPECT_TRUE(K("option").Check(nullptr, "debug:" + Tools::Lower((*Libraries::LSys::tem->options)["debug"].Value())));
}

// Follows a quest from unknown to finished, then shows that the upgrade kind asks only whether a
// type is blocked for good.
TEST_F(ReqKinds, QuestsAndUpgrades) {
    // A quest the player does not have is merely unfinished, and its id stands in for the name in
    // the text below.
    EXPECT_FALSE(K("questFinish").Check(Ada(), "nosuch"));
    EXPECT_EQ(K("questFinish").Desc(Ada(), "nosuch"), "Finish the quest nosuch");
    Players::Quest q;
    q.id = "hunt";
    q.name = "The hunt";
    P(1).quests.Add(q);
    EXPECT_EQ(K("questFinish").Desc(Ada(), "hunt"), "Finish the quest The hunt. Status: In Progress");
    // Add put the quest at the end of the list, so back() is "hunt". Status 2 is what counts as
    // finished.
    P(1).quests.quests.back().status = 2;
    EXPECT_TRUE(K("questFinish").Check(Ada(), "hunt"));
    // Without a player there is no quest list to search, so the text falls back to the id and
    // leaves out the status.
    EXPECT_EQ(K("questFinish").Desc(nullptr, "hunt"), "Finish the quest hunt");

    auto& farm = Game::Lib::Buildings()["farm"];
    // The farm's own requirements are cleared first, so only those added here decide the result.
    farm.req.reqs.clear();
    farm.req.Add("season", "winter");
    EXPECT_TRUE(K("upgrade").Check(Ada(), "farm"));  // a season does not block for good
    // Desc still names the season that is not met at present, although Check has just passed.
    EXPECT_EQ(K("upgrade").Desc(Ada(), "farm"),
              "Need to known Farm. Actual:Can only used in the season winter. At the moment it is spring.");
    farm.req.Add("disabled", "");
    // "disabled" cannot change with time, so in contrast to the season it blocks the upgrade.
    EXPECT_FALSE(K("upgrade").Check(Ada(), "farm"));
    EXPECT_TRUE(K("upgrade").Check(Ada(), "warrior"));  // not a building: the unit type
    // The name is looked up among buildings and then among unit types. If neither has it, that is
    // an error.
    EXPECT_THROW(K("upgrade").Check(Ada(), "dragon"), Tools::MissingMemberError);
}

// Farm needs house and house needs farm. The kind marks the types it is working on, so meeting a
// marked one ends the walk.
TEST_F(ReqKinds, ATypeNeedingItselfEndsInsteadOfAskingForever) {
    auto& farm = Game::Lib::Buildings()["farm"];
    auto& house = Game::Lib::Buildings()["house"];
    farm.req.Add("upgrade", "house");
    house.req.Add("upgrade", "farm");
    // The walk goes from farm to house and back to farm, which is already marked. That step counts
    // as unmet and makes the whole answer false.
    EXPECT_FALSE(K("upgrade").Check(Ada(), "farm"));
    // Exactly one error is expected for the whole walk, naming the type at which the circle
    // closed.
    EXPECT_EQ(testlib::Errors(),
              (std::vector<std::string>{"The requirements of farm lead back to farm through upgrade requirements"}));
    // The text nests one level for each step, house, farm, house, and ends with the message about
    // the circle in place of a further level.
    EXPECT_EQ(K("upgrade").Desc(Ada(), "house"),
              "Need to known House. Actual:Need to known Farm. Actual:Need to known House. Actual:The requirements of "
              "house lead back to house through upgrade requirements");
    farm.req.reqs.clear();
    // With the farm's requirements gone the circle is open. A mark left over from the calls above
    // would make this fail.
    EXPECT_TRUE(K("upgrade").Check(Ada(), "house"));  // nothing is left marked
}

// The field is written into the setting itself, so the player form is enough for this kind.
TEST_F(ReqKinds, ExploredFields) {
    Tools::KVector seen{5, 5, 0}, unseen{15, 11, 0};
    P(1).fog.Clear(seen);
    ASSERT_FALSE(P(1).fog.Visible(unseen));
    // The setting starts with the layer: "0;5;5" means layer 0, x 5, y 5, while the vector {5, 5,
    // 0} has the layer last.
    EXPECT_TRUE(K("fogField").Check(Ada(), "0;5;5"));
    EXPECT_FALSE(K("fogField").Check(Ada(), "0;15;11"));
    EXPECT_EQ(K("fogField").Desc(Ada(), "0;5;5"), "You need to explore a Grassland. Status: Found");
    // The terrain is named even though the field has not been explored.
    EXPECT_EQ(K("fogField").Desc(Ada(), "0;15;11"), "You need to explore a Grassland. Status: Not found");
    // Without a player the text stays general and names neither terrain nor status.
    EXPECT_EQ(K("fogField").Desc(nullptr, "0;5;5"), "Explore a field");
    EXPECT_THROW(K("fogField").Check(Ada(), "5;5"), Tools::FormatError);
    EXPECT_THROW(K("fogField").Check(Ada(), "0;99;5"), Tools::IndexError);  // off the map, not a crash
}

// Moves the game to chosen rounds and asks for the time of day and the season, in plain and
// negated form.
TEST_F(ReqKinds, DayTimeAndSeason) {
    struct Case {
        int round;  // 0 spring day, 1 spring night, 6 winter day
        const char* key;
        const char* sett;
        bool met;
    };
    // "not-" negates the name that follows, and that name ends at the next dash: "not-day-light"
    // means "not day" and so fails on the day of round 0. A list such as "day;dusk" holds if one
    // entry fits.
    for (const Case& c : {Case{0, "daytime", "day;dusk", true}, Case{1, "daytime", "day;dusk", false},
                          Case{0, "daytime", "not-night", true}, Case{1, "daytime", "not-night", false},
                          Case{0, "daytime", "not-day-light", false}, Case{0, "season", "spring", true},
                          Case{6, "season", "spring", false}, Case{6, "season", "not-winter", false},
                          Case{0, "season", "not-winter", true}}) {
        SetRound(c.round);
        EXPECT_EQ(K(c.key).Check(Ada(), c.sett), c.met) << c.round << " " << c.key << "=" << c.sett;
    }
    SetRound(2);
    EXPECT_EQ(K("season").Desc(Ada(), "not-winter"),
              "Can only not used in the season winter. At the moment it is summer.");
    EXPECT_EQ(K("season").Desc(nullptr, "winter"), "Can only used in the season winter.");
    EXPECT_EQ(K("daytime").Desc(nullptr, "not-day-light"), "Can only not used in the day time day.");
    EXPECT_EQ(K("daytime").Desc(nullptr, "day;dusk"), "Can only used in the day time day;dusk.");
    // A holder with a season passes with final and fails without while it is not winter.
    reqs::ReqHolder h;
    h.Add("season", "winter");
    // It is still summer from round 2. With final set, the holder asks only about lasting
    // obstacles, and a season passes; without it the present season counts.
    EXPECT_TRUE(reqs::Check(h, Ada(), true));
    EXPECT_FALSE(reqs::Check(h, Ada(), false));
}

// Covers the kinds that depend on a unit limit, on the machine the program runs on or on the state
// of the user interface.
TEST_F(ReqKinds, UnitLimitsPlatformSceneAndWindows) {
    EXPECT_TRUE(K("maxUnitPlayer").Check(Ada(), "warrior,0"));
    Unit(1, "warrior", {5, 5, 0});
    // The limit is a highest allowed count: 0 warriors fit "warrior,0", but the one just created
    // makes 1, which is over it. Bo's count is separate.
    EXPECT_FALSE(K("maxUnitPlayer").Check(Ada(), "warrior,0"));
    EXPECT_TRUE(K("maxUnitPlayer").Check(Bo(), "warrior,0"));
    EXPECT_EQ(K("maxUnitPlayer").Desc(Ada(), "warrior,0"), "Need max 0x Warrior. You have 1x.");
    EXPECT_EQ(K("maxUnitPlayer").Desc(nullptr, "warrior,2"), "Need max 2x Warrior.");
    EXPECT_THROW(K("maxUnitPlayer").Check(Ada(), "warrior"), Tools::FormatError);
    EXPECT_THROW(K("maxUnitPlayer").Check(Ada(), "warrior,many"), Tools::FormatError);

    // Upper and lower case do not matter for the platform name. This check and the two after it
    // expect the tests to run on Linux.
    EXPECT_TRUE(K("platform").Check(nullptr, "Linux"));
    EXPECT_FALSE(K("platform").Check(nullptr, "!linux"));
    EXPECT_TRUE(K("platform").Check(nullptr, "!windows"));
    // The platform cannot change while the program runs, so the answer is final.
    EXPECT_TRUE(K("platform").Final(nullptr, "!linux"));
    EXPECT_EQ(K("platform").Desc(nullptr, "!linux"), "Not Need the platform linux");
    EXPECT_THROW(K("platform").Check(nullptr, "amiga"), Tools::MissingMemberError);

    EXPECT_TRUE(K("game").Check(nullptr, ""));
    EXPECT_FALSE(K("gameActiveElement").Check(nullptr, "unit"));  // nothing selected
    EXPECT_EQ(K("gameActiveElement").Desc(nullptr, "building"), "Need a selected building.");
    EXPECT_THROW(K("gameActiveElement").Check(nullptr, "town"), Tools::FormatError);
    // Here Desc refuses an unknown word just as Check does, so a bad setting also shows up when it
    // is only described.
    EXPECT_THROW(K("gameActiveElement").Desc(nullptr, "town"), Tools::FormatError);

    // Blanks around the word and its case are ignored. "false" demands that no window is open, so
    // it is met here.
    EXPECT_TRUE(K("windowOpen").Check(nullptr, " FALSE "));  // no window is open
    EXPECT_FALSE(K("windowOpen").Check(nullptr, "true"));
    EXPECT_EQ(K("windowOpen").Desc(nullptr, "false"), "No window allowed to open");
    EXPECT_EQ(K("windowOpen").Desc(nullptr, "true"), "Need a open window");
    EXPECT_THROW(K("windowOpen").Check(nullptr, "open"), Tools::FormatError);
}
