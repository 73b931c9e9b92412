// The three tutorials. Each creates one human player, prepares the map and fills the quest list with
// a win quest and a chain of teaching quests; every link opens the next through "questFinish".
#include "engine/Services.h"
#include "library/BuildingUnitRecords.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/NationRecords.h"
#include "library/T.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "rules/actions/BasePerformAction.h"
#include "scenarios/QuestHelper.h"
#include "scenarios/ScenarioScripts.h"
#include "scenarios/ScenarioSteps.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Scenarios {

using Libraries::T;
using namespace Steps;

namespace {

// A teaching quest with its own id, name and icon.
Players::Quest Teach(const std::string& id, const std::string& name, const std::string& icon, bool main,
                     const std::string& desc) {
    // The description arrives as finished text, already translated. No requirement is set here;
    // callers chain theirs with AddReq, and a quest left without one has nothing to wait for.
    Players::Quest q;
    q.id = id;
    q.name = name;
    q.icon = icon;
    q.main = main;
    q.desc = desc;
    return q;
}

// The lines in front of a builder's own line.
Players::Quest Before(Players::Quest q, const std::string& lines) {
    // The builder's own line ends up last, so a farm card closes with its icon and Build a farm
    // line. The separator is the one Lines uses, and the text in front must not be empty or the
    // card would begin with a separator.
    q.desc = lines + ";;" + q.desc;
    return q;
}

// One paragraph of several sentences: a translation takes at most three arguments, so a card that
// names more records says it in more sentences.
std::string Para(std::initializer_list<std::string> sentences) {
    std::string out;
    // A blank goes in front of every sentence except at the start: A. and B. become A. B. as one
    // paragraph, where Lines would make two lines of them.
    for (auto& t : sentences) out += (out.empty() ? "" : " ") + t;
    return out;
}

// The tutorials are written for the game they ship with.
std::string VersionLine() { return QuestHelper::Version(qe::Services::Version()).value_or(""); }

// Icon names shared by the cards and kept in one place; kRound and kEvolve, for example, are each
// used on more than one card.
const std::string kQuests = "!Icons/base:quests";
const std::string kMove = "!Icons/base:move";
const std::string kRound = "!Icons/base:nextRound";
const std::string kEvolve = "religion";

// Reads the name from the record at the time of the call, so the library must be loaded and any
// record a script adds must exist before its name is asked for.
std::string ResearchName(const std::string& id) { return Game::Lib::Researches()[id].Name(); }
std::string ActionName(const std::string& id) { return Classes::Actions::ActionLib()[id].Name(); }

// The cheaper attempt of the earth tutorial: the shrine's action points of one round.
constexpr int kTutorialEvolveCost = 5;

}  // namespace

// Changes options, terrain and library records first, then creates the player and the unit, and
// fills the quest list last. The menu, moveCamera and moveLight cards wait for no other quest.
// From moveLight on, the chain runs through found, worker, farm, lumberjack, quarry, house,
// library and hallVillage, linked by quest id, so renaming an id means changing the card that
// follows it.
void Tutorial1LightScenario::Run() {
    // Towns neither demand goods nor grow while the player learns the first steps.
    SetGameOption("usageTown", "false");
    SetGameOption("inhabitantGrow", "false");
    // The terrain records supply the names and icons on the cards below, so the texts follow the
    // library.
    auto& terrains = Libraries::Terrains::TerrainLib();
    auto& forest = terrains.Get("forest");
    auto& hills = terrains.Get("hills");
    auto& water = terrains.Get("water");
    // Puts forest on two fields close to the unit's start at {16, 10, 1}, so the lumberjack lesson
    // finds some nearby whatever the map holds.
    SetTile({17, 9, 1}, "forest");
    SetTile({17, 10, 1}, "forest");
    // The bigger hall waits for the first research here.
    Game::Lib::Buildings()["hallVillage"].req.Add("research", "lore");

    auto& p = Human("north");
    Develop(p, {"light"});
    // Created with finished false, so the step leaves the unit as Create returns it.
    Unit(p.id, "light", {16, 10, 1}, false);

    std::string light = UnitName("light"), lightIcon = UnitIcon("light");
    std::string worker = UnitName("worker"), hall = BuildingName("hallLight");
    std::string village = BuildingName("hallVillage"), library = BuildingName("library");
    // Read from the unit record, so the number of action points on the moveLight card follows the
    // library.
    std::string lightAp = std::to_string(Game::Lib::Units()["light"].ap);

    // Asks for the same building as the last teaching quest, so one finished hall can satisfy the
    // building requirement of both. The win quest has no link to the chain and does not wait for
    // the lessons.
    auto win = QuestHelper::Win().AddReq("building", ">1:hallVillage");
    // VersionLine compares the game's version with itself and so yields an empty text, which Lines
    // leaves out; the card shows the two translated parts.
    win.desc = Lines({T("tut1WinDesc", village), VersionLine(), T("tut1WinMore")});
    p.quests.Add(win);

    // No other quest names menu in a questFinish, so this card holds nothing up. The same goes for
    // moveCamera below.
    p.quests.Add(Teach("menu", T("tut1Menu"), kQuests, true,
                       Lines({T("tut1MenuDesc"), Header(T("tutTask")), IconLabel(kQuests, T("tut1MenuTask"))})));
    p.quests.Add(Teach("moveCamera", T("tut1Camera"), "map", false,
                       Lines({T("tut1CameraDesc"), Header(T("tutTask")), IconLabel("map", T("tut1CameraTask"))})));
    // The quest asks for the field one past the walk's goal to be uncovered; its requirement names that
    // field's terrain until then, so the card says where it is.
    p.quests.Add(Teach("moveLight", T("tut1MoveLight", light), kMove, false,
                       Lines({Para({T("tut1MoveLightDesc", light, lightAp),
                                    T("tut1MoveLightField", Game::TerrainName({16, 7, 1}))}),
                              Header(T("tutTasks")), IconLabel(lightIcon, T("tut1MoveLightSelect", light)),
                              IconLabel(kMove, T("tut1MoveLightMove", light)), IconLabel(kRound, T("tutRound"))}))
                     .AddReq("fogField", "1;16;7"));
    // Measured by the number of towns and not by a certain hall, unlike the founding quest of the
    // second tutorial.
    p.quests.Add(Teach("found", T("tut1Found"), "foundTown", true,
                       Lines({T("tut1FoundDesc", light, village), Header(T("tutTasks")),
                              IconLabel("foundTown", T("tut1FoundTask")), IconLabel(kRound, T("tutRound"))}))
                     .AddReq("townCount", ">1")
                     .AddReq("questFinish", "moveLight"));
    // Being linked to found, this card comes after the town that trains the worker.
    p.quests.Add(
        Teach("worker", T("tut1Worker"), UnitIcon("worker"), true,
              Lines({T("tut1WorkerDesc", hall, light, worker), Header(T("tutTasks")),
                     IconLabel(lightIcon, T("tut1WorkerAway", light)), IconLabel("train", T("tut1WorkerTrain", hall)),
                     IconLabel(UnitIcon("worker"), T("tutTrainA", worker))}))
            .AddReq("unit", ">1:worker")
            .AddReq("questFinish", "found"));
    // Build already supplies the id, the main flag and the building requirement. Before puts the
    // lesson in front of its line, and AddReq adds the link. The quest id is the building id,
    // which is why the next quest can wait for farm.
    p.quests.Add(
        Before(QuestHelper::Build("farm"),
               Lines({Para({T("tut1FarmDesc", light, worker, water.Name()), T("tut1FarmBuild", BuildingName("farm"))}),
                      Header(T("tutTasks")), IconLabel(water.Icon, T("tut1FarmMove", water.Name()))}))
            .AddReq("questFinish", "worker"));
    // Forest name and icon come from the terrain record, so the task line shows the same terrain
    // that was placed on the map above.
    p.quests.Add(Before(QuestHelper::Build("lumberjack"),
                        Lines({T("tut1LumberDesc", BuildingName("lumberjack"), forest.Name()), Header(T("tutTasks")),
                               IconLabel(forest.Icon, T("tutMoveTo", forest.Name()))}))
                     .AddReq("questFinish", "farm"));
    p.quests.Add(Before(QuestHelper::Build("quarry"),
                        Lines({T("tut1QuarryDesc", hills.Name(), BuildingName("quarry")), Header(T("tutTasks")),
                               IconLabel(hills.Icon, T("tut1QuarryHills", hills.Name()))}))
                     .AddReq("questFinish", "lumberjack"));
    // The text ends with the task heading on purpose: the builder's own Build a house line follows
    // as the task beneath it. The library card is put together in the same way.
    p.quests.Add(
        Before(QuestHelper::Build("house"), Lines({T("tut1HouseDesc", BuildingName("house")), Header(T("tutTasks"))}))
            .AddReq("questFinish", "quarry"));
    p.quests.Add(
        Before(QuestHelper::Build("library"), Lines({T("tut1LibraryDesc", library, hall), Header(T("tutTasks"))}))
            .AddReq("questFinish", "house"));
    // Read once because the card names the research twice, in the explanation and in its task
    // line. It is the research that hallVillage was made to require at the start of this script.
    std::string lore = ResearchName("lore");
    // The end of the chain: it needs both the finished library quest and the hall itself. The card
    // spells out the whole way there, from the library through the research to the upgrade.
    p.quests.Add(Teach("hallVillage", T("tut1Village", village), "research", true,
                       Lines({Para({T("tut1VillageDesc", library), T("tut1VillageUpgradeDesc", lore, hall, village)}),
                              Header(T("tutTasks")), IconLabel(BuildingIcon("library"), T("tut1VillageWait", library)),
                              IconLabel("research", T("tut1VillageResearch")),
                              IconLabel(Game::Lib::Elements()["light"].Icon,
                                        T("tut1VillageArea", Game::Lib::Elements()["light"].Name())),
                              IconLabel("research", T("tut1VillageFinish", lore)),
                              IconLabel(BuildingIcon("hallVillage"), T("tut1VillageUpgrade", village))}))
                     .AddReq("questFinish", "library")
                     .AddReq("building", ">1:hallVillage"));
}

// Plays on level 0 with one unit of shadow and no prepared town. The quests run from foundTown
// through unit, building, hallVillage and need to religion, while the win quest stands outside
// this chain and watches for the element earth.
void Tutorial2ShadowScenario::Run() {
    auto& p = Human("deep");
    Develop(p, {"shadow"});
    Unit(p.id, "shadow", {14, 10, 0}, false);

    std::string shadow = UnitName("shadow"), worker = UnitName("worker"), scout = UnitName("scout");
    std::string village = BuildingName("hallVillage"), hall = BuildingName("hallShadow");
    std::string shrine = BuildingName("tower");
    // A reference to the library record; its name and icon appear on several cards below.
    auto& earth = Game::Lib::Elements()["earth"];

    // Develop added just shadow above, so earth has to be gained in play. The teaching quests lead
    // there but are not themselves required for the win.
    auto win = QuestHelper::Win().AddReq("element", "earth");
    win.desc = Lines({T("tut2WinDesc", earth.Name()), VersionLine()});
    p.quests.Add(win);
    // The first foundTown is the quest id that the next card waits for; the third argument is an
    // icon name that happens to read the same. The requirement looks for the hall building instead
    // of counting towns.
    p.quests.Add(
        Teach("foundTown", T("tut2Found"), "foundTown", true,
              Lines({T("tut2FoundDesc", shadow), Header(T("tutTask")), IconLabel("foundTown", T("tut2FoundTask"))}))
            .AddReq("building", ">1:hallShadow"));
    // Worker and scout are separate requirements on one quest, so training just one of them does
    // not complete it.
    p.quests.Add(Teach("unit", worker + " & " + scout, "train", true,
                       Lines({T("tut2UnitDesc", scout, worker, hall), Header(T("tutTasks")),
                              IconLabel(UnitIcon("worker"), T("tutTrainA", worker)),
                              IconLabel(UnitIcon("scout"), T("tutTrainA", scout))}))
                     .AddReq("unit", ">1:worker")
                     .AddReq("unit", ">1:scout")
                     .AddReq("questFinish", "foundTown"));
    std::string quarry = BuildingName("quarry"), lumber = BuildingName("lumberjack"), house = BuildingName("house");
    // Bundles three buildings into one card, where the first tutorial gives each its own. The
    // requirements set no order among them, and the card after this one waits for all three
    // through the id building.
    p.quests.Add(Teach("building", T("tut2Build"), "build", true,
                       Lines({Para({T("tut2BuildDesc", quarry, lumber, house), T("tut2BuildFood", hall)}),
                              Header(T("tutTasks")), IconLabel(BuildingIcon("quarry"), T("tutBuildA", quarry)),
                              IconLabel(BuildingIcon("lumberjack"), T("tutBuildA", lumber)),
                              IconLabel(BuildingIcon("house"), T("tutBuildA", house))}))
                     .AddReq("building", ">1:quarry")
                     .AddReq("building", ">1:lumberjack")
                     .AddReq("building", ">1:house")
                     .AddReq("questFinish", "unit"));
    // Done when the upgraded hall is complete, not when its construction starts.
    p.quests.Add(Teach("hallVillage", T("tut2Village", village), BuildingIcon("hallVillage"), true,
                       Lines({T("tut2VillageDesc", hall, village), Header(T("tutTasks")),
                              IconLabel(BuildingIcon("hallVillage"), T("tut2VillageTask", village))}))
                     .AddReq("questFinish", "building")
                     .AddReq("building", ">1:hallVillage:true"));
    // The cost is taken from the action definition while the cards are being written, so both
    // cards that use it show the same number. A later change of the definition would not reach
    // these finished texts.
    int evolveCost = Classes::Actions::ActionLib()["evolve"].cost;
    // The flag of the player's coat serves as icon of the need card, both in its title and in one
    // of its task lines.
    std::string evolve = ActionName("evolve"), flag = p.Coat().flag;
    // The goal of the tutorial stands on the last card the player sees before the win.
    p.quests.Add(
        Teach("need", T("tut2Need"), flag, true,
              Lines({T("tut2NeedDesc", shrine),
                     Para({T("tut2NeedGoal", shrine, evolve, earth.Name()), T("tut2EvolveCost", evolveCost, shrine)}),
                     Header(T("tutTasks")), IconLabel(flag, T("tut2NeedKingdom")),
                     IconLabel("foundTown", T("tut2NeedTown")), IconLabel("!Icons/base:food", T("tut2NeedUsage")),
                     IconLabel(BuildingIcon("tower"), T("tutBuildA", shrine))}))
            .AddReq("questFinish", "hallVillage")
            .AddReq("building", ">1:tower"));
    // Starts only in the turn start that develops earth, after the win quest: its card is not seen.
    p.quests.Add(Teach("religion", T("tut2Religion"), earth.Icon, true,
                       Lines({Para({T("tut2ReligionDesc", shrine, evolve, earth.Name()),
                                    T("tut2EvolveCost", evolveCost, shrine)}),
                              Header(T("tutTasks")), IconLabel(kEvolve, T("tutEvolve"))}))
                     .AddReq("questFinish", "need")
                     .AddReq("element", "earth"));
}

// The tile is set first: a field that SetTile refuses raises before the fog is touched.
void Tutorial3Earth::Swamp(Players::Player& p, const Tools::KVector& pos) {
    SetTile(pos, "swamp");
    p.fog.Clear(pos);
}

Buildings::BuildingInfo& Tutorial3Earth::Build(int tid, const std::string& id, const Tools::KVector& pos, bool remove) {
    // The empty id clears tile layer 1 before the building is created there. The farm and the
    // quarry in Run call Building directly instead and so keep the tile that lies on their fields.
    if (remove) SetTile(pos, "");
    return Building(tid, id, pos, true);
}

Units::UnitInfo& Tutorial3Earth::Unit(int pid, const std::string& id, const Tools::KVector& pos) {
    SetTile(pos, "");
    // The qualifier is needed: inside this class a plain Unit means this very method, which hides
    // the four-argument step.
    return Steps::Unit(pid, id, pos, true);
}

// Works in three stages whose order matters: first it adds and changes library records, then it
// places the town and units made from them, and last it writes the quests that name them. The
// chain runs earth, library, smithy, iron, hallTown, bread, settler, town, nursery.
void Tutorial3Earth::Run() {
    auto& p = Human("deep");
    Develop(p, {"shadow", "earth"});

    // This game's own records: a rare flower that grows only in a nursery on swamp.
    auto& flower = Game::Lib::Res().GetOrCreate("flower");
    // GetOrCreate may return a record the library already has, in which case its icon is
    // overwritten here. The same holds for the nursery below.
    flower.Icon = "!Icons/base:herbs";
    // The swamp lies on level 1 while the old town is built on level 0, which is why the later
    // cards teach the staircase and a second town.
    Swamp(p, {17, 11, 1});
    Swamp(p, {17, 12, 1});
    Swamp(p, {16, 11, 1});
    auto& nursery = Game::Lib::Buildings().GetOrCreate("nursery");
    nursery.Icon = "!Buildings/farm";
    // Ties the nursery to swamp such as the three fields just made; the record must be complete
    // before quests ask for its name and icon.
    nursery.req.Add("terrain", "swamp");
    // This action is what links the nursery to the win quest, which asks for the resource flower.
    Actions::Add(nursery.action, "produce", "turn;flower:1");
    nursery.cost.Set("wood", 5);
    nursery.cost.Set("stone", 2);
    nursery.buildTime = 4;
    nursery.category = "earth";
    // The earth studies: the town hall waits for its first research.
    Game::Lib::Buildings()["hallTown"].req.Add("research", "masonry");
    // Evolving is cheap here: the shrine can try every round.
    Classes::Actions::ActionLib()["evolve"].cost = kTutorialEvolveCost;

    // The last argument is false here, where the other prepared towns pass true; the script places
    // the hall itself in the next step, on the town's own field.
    int tid = Game::S::Towns().Create(Libraries::LClass::s->NameGenerator("dwarf"), p.id, {20, 15, 0}, false);
    Build(tid, "hallVillage", {20, 15, 0}, true);
    // Each element keeps its own copy of its type's actions: the shrine placed here evolves as cheaply
    // as every later one only when the type's cost is set first.
    if (auto* evolve = Game::Lib::Buildings()["tower"].action.Get("evolve")) evolve->cost = kTutorialEvolveCost;
    Build(tid, "tower", {18, 15, 0}, true);
    // Placed with the plain step, not with Build, so whatever tile the map has on this field
    // stays. The quarry is placed likewise, on the field that gets the extra stone below.
    Building(tid, "farm", {20, 17, 0}, true);
    Building(tid, "quarry", {20, 13, 0}, true);
    // The hold's quarry stands on a rich vein, so the old town still has stone to send to the new one.
    Game::S::Map().ResGenAdd({20, 13, 0}, "stone", 100);
    Build(tid, "mill", {21, 16, 0}, true);
    Build(tid, "lumberjack", {22, 16, 0}, true);
    Build(tid, "house", {18, 16, 0}, true);
    Gift(tid, {{"worker", 7}, {"wheat", 5}, {"tools", 20}});
    // This is the class's own Unit with three arguments: it empties tile layer 1 and finishes the
    // unit. The scout's field is that of the hall, which Build had already emptied.
    Unit(p.id, "scout", {20, 15, 0});
    Unit(p.id, "worker", {19, 15, 0});
    // The set-up's own notices would bury the first task.
    p.info.infos.clear();

    // The names are collected up front because several cards share them; they come from the
    // records, so a renamed building shows its new name on every card that uses these strings.
    std::string shrine = BuildingName("tower"), mine = BuildingName("mine"), smithy = BuildingName("smithy");
    std::string workerName = UnitName("worker"), settler = UnitName("settler"), libraryName = BuildingName("library");
    std::string village = BuildingName("hallVillage"), townHall = BuildingName("hallTown"), mill = BuildingName("mill");
    std::string bread = Game::Lib::Res()["bread"].Name(), masonry = ResearchName("masonry");

    // Looks for the flower itself, while the last teaching quest is done with the nursery
    // building. The lessons can therefore be finished some time before the game is won.
    auto win = QuestHelper::Win().AddReq("res", ">1:flower");
    win.desc = Lines({T("tut3WinDesc", flower.Name()), VersionLine()});
    p.quests.Add(win);
    // Starts the chain without a requirement. The cost on the card comes from the same constant
    // that was written into the evolve action above, so text and game agree.
    p.quests.Add(Teach("earth", T("tut3Earth"), "religion", true,
                       Lines({T("tut3EarthDesc", shrine, std::to_string(kTutorialEvolveCost)), Header(T("tutTasks")),
                              IconLabel(kEvolve, T("tutEvolve"))})));
    // The word earth means two things here: the element requirement names the element, while
    // questFinish names the quest with that id.
    p.quests.Add(
        Before(QuestHelper::Build("library"), Lines({T("tut3LibraryDesc", libraryName), Header(T("tutTasks"))}))
            .AddReq("element", "earth")
            .AddReq("questFinish", "earth"));
    // The builder asks for the smithy, and the mine is added as a second requirement, so one card
    // covers both buildings. The quest id is still smithy, which is what the iron quest waits for.
    p.quests.Add(
        Before(QuestHelper::Build("smithy"), Lines({T("tut3MineDesc", mine, smithy, workerName), Header(T("tutTasks")),
                                                    IconLabel("!Icons/base:examine", T("tut3MineExamine", workerName)),
                                                    IconLabel("!Icons/base:overlay", T("tut3MineOverlay")),
                                                    IconLabel(BuildingIcon("mine"), T("tutBuildA", mine))}))
            .AddReq("building", ">1:mine")
            .AddReq("questFinish", "library"));
    // Res gives the quest the id iron and the setting >1:iron; the town hall card refers to it by
    // that id.
    p.quests.Add(
        Before(QuestHelper::Res("iron", 1), Lines({T("tut3IronDesc", mine, smithy), Header(T("tutTasks")),
                                                   IconLabel("!Icons/base:craft", T("tut3IronCraft", smithy))}))
            .AddReq("questFinish", "smithy"));
    // The building was made to require the research masonry earlier in this script, so the card
    // explains the research before the upgrade. Its three sentences go through Para to stand as
    // one paragraph.
    p.quests.Add(Before(QuestHelper::Build("hallTown"),
                        Lines({Para({T("tut3HallDesc"), T("tut3HallResearchDesc", masonry, libraryName),
                                     T("tut3HallUpgradeDesc", village, townHall)}),
                               Header(T("tutTasks")), IconLabel("research", T("tut3HallResearch", masonry))}))
                     .AddReq("questFinish", "iron"));
    // Follows the town hall and takes the id bread from the resource record, which the settler
    // quest then names.
    p.quests.Add(
        Before(QuestHelper::Res("bread", 1), Lines({T("tut3BreadDesc", townHall, mill, bread), Header(T("tutTasks")),
                                                    IconLabel("!Icons/base:craft", T("tut3BreadCraft", bread, mill))}))
            .AddReq("questFinish", "hallTown"));
    // QuestHelper::Unit builds a quest about a unit; without the qualifier the call would mean the
    // method of this class that places one on the map.
    p.quests.Add(
        Before(QuestHelper::Unit("settler"), Lines({T("tut3SettlerDesc", settler, townHall), Header(T("tutTasks"))}))
            .AddReq("questFinish", "bread"));
    auto& swamp = Libraries::Terrains::TerrainLib().Get("swamp");
    // The nursery's name can be read only because its record was created at the start of this
    // script.
    std::string stairs = BuildingName("staircase"), nurseryName = BuildingName("nursery");
    // The old town already counts, so the threshold is >2 here, one higher than the >1 of the
    // first tutorial, where the player begins without a town.
    p.quests.Add(Teach("town", T("tut3Town"), "foundTown", true,
                       Lines({Para({T("tut3TownDesc", settler, swamp.Name()), T("tut3TownStairs", workerName, stairs),
                                    T("tut3TownClimb", stairs), T("tut3TownLevels")}),
                              Header(T("tutTasks")), IconLabel(BuildingIcon("staircase"), T("tutBuildA", stairs)),
                              IconLabel("foundTown", T("tut3Town"))}))
                     .AddReq("townCount", ">2")
                     .AddReq("questFinish", "settler"));
    // The fields by the stairs belong to the old town, whose building the stairs are.
    p.quests.Add(Before(QuestHelper::Build("nursery"),
                        Lines({Para({T("tut3NurseryDesc", nurseryName, swamp.Name(), flower.Name()),
                                     T("tut3NurseryWhere", stairs, nurseryName),
                                     T("tut3NurseryRoads", townHall, ActionName("sendRes")),
                                     T("tut3NurseryIndustry", BuildingName("lumberjack"), BuildingName("quarry"))}),
                               Header(T("tutTasks"))}))
                     .AddReq("questFinish", "town"));
}

}  // namespace Scenarios
