// The three tutorials. Each creates one human player, prepares the map and fills the quest list with
// a win quest and a chain of teaching quests; every link opens the next through "questFinish".
#include "library/BuildingUnitRecords.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/T.h"
#include "library/terrain/TerrainMgmt.h"
#include "rules/actions/BasePerformAction.h"
#include "scenarios/QuestHelper.h"
#include "scenarios/ScenarioScripts.h"
#include "scenarios/ScenarioSteps.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Scenarios {

using Libraries::T;
using namespace Steps;

namespace {

// A teaching quest with its own id, name and icon.
Players::Quest Teach(const std::string& id, const std::string& name, const std::string& icon, bool main,
                     const std::string& desc) {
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
    q.desc = lines + ";;" + q.desc;
    return q;
}

std::string VersionLine() { return QuestHelper::Version("0.24").value_or(""); }

const std::string kQuests = "!Icons/base:quests";
const std::string kMove = "!Icons/base:move";
const std::string kRound = "!Icons/base:nextRound";

}  // namespace

void Tutorial1LightScenario::Run() {
    // Towns neither demand goods nor grow while the player learns the first steps.
    SetGameOption("usageTown", "false");
    SetGameOption("inhabitantGrow", "false");
    auto& terrains = Libraries::Terrains::TerrainLib();
    auto& forest = terrains.Get("forest");
    auto& hills = terrains.Get("hills");
    auto& water = terrains.Get("water");
    SetTile({17, 9, 1}, "forest");
    SetTile({17, 10, 1}, "forest");

    auto& p = Human("north");
    Develop(p, {"light"});
    Unit(p.id, "light", {16, 10, 1}, false);

    std::string light = UnitName("light"), lightIcon = UnitIcon("light");
    std::string worker = UnitName("worker"), hall = BuildingName("hallLight");
    std::string village = BuildingName("hallVillage");

    auto win = QuestHelper::Win().AddReq("building", ">1:hallVillage");
    win.desc = Lines({T("tut1WinDesc", village), VersionLine(), T("tut1WinMore")});
    p.quests.Add(win);

    p.quests.Add(Teach("menu", T("tut1Menu"), kQuests, true,
                       Lines({T("tut1MenuDesc"), Header(T("tutTask")), IconLabel(kQuests, T("tut1MenuTask"))})));
    p.quests.Add(Teach("moveCamera", T("tut1Camera"), "map", false,
                       Lines({T("tut1CameraDesc"), Header(T("tutTask")), IconLabel("map", T("tut1CameraTask"))})));
    p.quests.Add(Teach("moveLight", T("tut1MoveLight", light), kMove, false,
                       Lines({T("tut1MoveLightDesc", light), Header(T("tutTasks")),
                              IconLabel(lightIcon, T("tut1MoveLightSelect", light)),
                              IconLabel(kMove, T("tut1MoveLightMove", light)), IconLabel(kRound, T("tutRound"))}))
                     .AddReq("fogField", "1;16;7"));
    p.quests.Add(Teach("found", T("tut1Found"), "foundTown", true,
                       Lines({T("tut1FoundDesc", village), Header(T("tutTasks")), IconLabel("foundTown", T("tut1FoundTask")),
                              IconLabel(kRound, T("tutRound"))}))
                     .AddReq("townCount", ">1")
                     .AddReq("questFinish", "moveLight"));
    p.quests.Add(Teach("worker", T("tut1Worker"), UnitIcon("worker"), true,
                       Lines({T("tut1WorkerDesc", light, worker), Header(T("tutTasks")),
                              IconLabel(lightIcon, T("tut1WorkerAway", light)), IconLabel("train", T("tut1WorkerTrain", hall)),
                              IconLabel(UnitIcon("worker"), T("tutTrainA", worker))}))
                     .AddReq("unit", ">1:worker")
                     .AddReq("questFinish", "found"));
    p.quests.Add(Before(QuestHelper::Build("farm"),
                        Lines({T("tut1FarmDesc", light, worker, BuildingName("farm")), Header(T("tutTasks")),
                               IconLabel(water.Icon, T("tut1FarmMove", water.Name()))}))
                     .AddReq("questFinish", "worker"));
    p.quests.Add(Before(QuestHelper::Build("lumberjack"),
                        Lines({T("tut1LumberDesc", BuildingName("lumberjack")), Header(T("tutTasks")),
                               IconLabel(forest.Icon, T("tutMoveTo", forest.Name()))}))
                     .AddReq("questFinish", "farm"));
    p.quests.Add(Before(QuestHelper::Build("house"),
                        Lines({T("tut1HouseDesc", BuildingName("house"), hills.Name()), Header(T("tutTasks")),
                               IconLabel(hills.Icon, T("tut1HouseHills", hills.Name()))}))
                     .AddReq("questFinish", "lumberjack"));
    p.quests.Add(Before(QuestHelper::Build("library"),
                        Lines({T("tut1LibraryDesc", BuildingName("library"), hall), Header(T("tutTasks"))}))
                     .AddReq("questFinish", "house"));
    p.quests.Add(Teach("hallVillage", T("tut1Village", village), "research", true,
                       Lines({T("tut1VillageDesc", village, BuildingName("library")), Header(T("tutTasks")),
                              IconLabel(BuildingIcon("library"), T("tut1VillageWait", BuildingName("library"))),
                              IconLabel("research", T("tut1VillageResearch")),
                              IconLabel(Game::Lib::Elements()["light"].Icon, T("tut1VillageArea")),
                              IconLabel(BuildingIcon("hallVillage"), T("tut1VillageUpgrade", hall, village))}))
                     .AddReq("questFinish", "library")
                     .AddReq("building", ">1:hallVillage"));
}

void Tutorial2ShadowScenario::Run() {
    auto& p = Human("deep");
    Develop(p, {"shadow"});
    Unit(p.id, "shadow", {14, 10, 0}, false);

    std::string shadow = UnitName("shadow"), worker = UnitName("worker"), scout = UnitName("scout");
    std::string village = BuildingName("hallVillage"), hall = BuildingName("hallShadow");
    auto& earth = Game::Lib::Elements()["earth"];

    auto win = QuestHelper::Win().AddReq("element", "earth");
    win.desc = Lines({T("tut2WinDesc", earth.Name()), VersionLine()});
    p.quests.Add(win);
    p.quests.Add(Teach("foundTown", T("tut2Found"), "foundTown", true,
                       Lines({T("tut2FoundDesc", shadow), Header(T("tutTask")), IconLabel("foundTown", T("tut2FoundTask"))}))
                     .AddReq("building", ">1:hallShadow"));
    p.quests.Add(Teach("unit", worker + " & " + scout, "train", true,
                       Lines({T("tut2UnitDesc", scout, worker), Header(T("tutTasks")),
                              IconLabel(UnitIcon("worker"), T("tutTrainA", worker)),
                              IconLabel(UnitIcon("scout"), T("tutTrainA", scout))}))
                     .AddReq("unit", ">1:worker")
                     .AddReq("unit", ">1:scout")
                     .AddReq("questFinish", "foundTown"));
    std::string lumber = BuildingName("lumberjack"), mine = BuildingName("mine"), house = BuildingName("house");
    p.quests.Add(Teach("building", T("tut2Build"), "build", true,
                       Lines({T("tut2BuildDesc", lumber, mine, house), T("tut2BuildClaim", scout), Header(T("tutTasks")),
                              IconLabel(BuildingIcon("lumberjack"), T("tutBuildA", lumber)),
                              IconLabel(BuildingIcon("mine"), T("tutBuildA", mine)),
                              IconLabel(BuildingIcon("house"), T("tutBuildA", house))}))
                     .AddReq("building", ">1:lumberjack")
                     .AddReq("building", ">1:mine")
                     .AddReq("building", ">1:house")
                     .AddReq("questFinish", "unit"));
    p.quests.Add(Teach("hallVillage", T("tut2Village", village), BuildingIcon("hallVillage"), true,
                       Lines({T("tut2VillageDesc", hall, village), Header(T("tutTasks")),
                              IconLabel(BuildingIcon("hallVillage"), T("tut2VillageTask", hall, village))}))
                     .AddReq("questFinish", "building")
                     .AddReq("building", ">1:hallVillage"));
    std::string palisade = BuildingName("palisade");
    p.quests.Add(Teach("need", T("tut2Need"), "town", true,
                       Lines({T("tut2NeedDesc", village), Header(T("tutTasks")), IconLabel("town", T("tut2NeedTown")),
                              IconLabel("!Icons/base:food", T("tut2NeedUsage")),
                              IconLabel(BuildingIcon("palisade"), T("tutBuildA", palisade))}))
                     .AddReq("questFinish", "hallVillage")
                     .AddReq("building", ">1:palisade"));
    p.quests.Add(Teach("religion", T("tut2Religion"), earth.Icon, true,
                       Lines({T("tut2ReligionDesc", earth.Name()), Header(T("tutTasks")),
                              IconLabel("!Icons/base:element", T("tutEvolve"))}))
                     .AddReq("questFinish", "need")
                     .AddReq("element", "earth"));
}

void Tutorial3Earth::Swamp(Players::Player& p, const Tools::KVector& pos) {
    SetTile(pos, "swamp");
    p.fog.Clear(pos);
}

Buildings::BuildingInfo& Tutorial3Earth::Build(int tid, const std::string& id, const Tools::KVector& pos, bool remove) {
    if (remove) SetTile(pos, "");
    return Building(tid, id, pos, true);
}

Units::UnitInfo& Tutorial3Earth::Unit(int pid, const std::string& id, const Tools::KVector& pos) {
    SetTile(pos, "");
    return Steps::Unit(pid, id, pos, true);
}

void Tutorial3Earth::Run() {
    auto& p = Human("deep");
    Develop(p, {"shadow", "earth"});

    // This game's own records: a rare flower that grows only in a nursery on swamp.
    auto& flower = Game::Lib::Res().GetOrCreate("flower");
    flower.Icon = "!Icons/base:herbs";
    Swamp(p, {17, 11, 1});
    Swamp(p, {17, 12, 1});
    Swamp(p, {16, 11, 1});
    auto& nursery = Game::Lib::Buildings().GetOrCreate("nursery");
    nursery.Icon = "!Buildings/farm";
    nursery.req.Add("terrain", "swamp");
    nursery.action.Add("produce", "turn;flower:1");
    nursery.cost.Set("wood", 5);
    nursery.cost.Set("stone", 2);
    nursery.buildTime = 4;
    nursery.category = "earth";
    // Evolving is cheap here, so the first attempts at the shrine do not take whole rounds.
    Classes::Actions::ActionLib()["evolve"].cost = 15;

    int tid = Game::S::Towns().Create(Libraries::LClass::s->NameGenerator("dwarf"), p.id, {20, 15, 0}, false);
    Build(tid, "hallVillage", {20, 15, 0}, true);
    Build(tid, "tower", {18, 15, 0}, true);
    if (auto* evolve = Game::Lib::Buildings()["tower"].action.Get("evolve")) evolve->cost = 15;
    Building(tid, "farm", {20, 17, 0}, true);
    Building(tid, "quarry", {20, 13, 0}, true);
    Build(tid, "mill", {21, 16, 0}, true);
    Build(tid, "lumberjack", {22, 16, 0}, true);
    Build(tid, "house", {18, 16, 0}, true);
    Gift(tid, {{"worker", 7}, {"bread", 5}, {"tools", 20}});
    Unit(p.id, "scout", {20, 15, 0});
    Unit(p.id, "worker", {19, 15, 0});
    // The set-up's own notices would bury the first task.
    p.info.infos.clear();

    std::string mine = BuildingName("mine"), settler = UnitName("settler");
    auto win = QuestHelper::Win().AddReq("res", ">1:flower");
    win.desc = Lines({T("tut3WinDesc", flower.Name()), VersionLine()});
    p.quests.Add(win);
    p.quests.Add(Teach("earth", T("tut3Earth"), "!Icons/base:element", true,
                       Lines({T("tut3EarthDesc"), Header(T("tutTasks")),
                              IconLabel("!Icons/base:element", T("tutEvolve"))})));
    auto mineQuest = Before(QuestHelper::Build("mine"), Lines({T("tut3MineDesc", mine), Header(T("tutTasks")),
                                                               IconLabel("!Icons/base:examine", T("tut3MineExamine"))}));
    mineQuest.main = true;
    p.quests.Add(mineQuest.AddReq("element", "earth").AddReq("questFinish", "earth"));
    p.quests.Add(Before(QuestHelper::Res("iron", 1), Lines({T("tut3IronDesc", mine), Header(T("tutTasks")),
                                                            IconLabel("!Icons/base:craft", T("tut3IronCraft", mine))}))
                     .AddReq("questFinish", "mine"));
    p.quests.Add(Before(QuestHelper::Unit("settler"), Lines({T("tut3SettlerDesc", settler), Header(T("tutTasks"))}))
                     .AddReq("questFinish", "iron"));
    p.quests.Add(Teach("town", T("tut3Town"), "foundTown", true,
                       Lines({T("tut3TownDesc", settler, Libraries::Terrains::TerrainLib().Get("swamp").Name()), Header(T("tutTasks")),
                              IconLabel("foundTown", T("tut3Town"))}))
                     .AddReq("townCount", ">2")
                     .AddReq("questFinish", "settler"));
    p.quests.Add(Before(QuestHelper::Build("nursery"), Lines({T("tut3NurseryDesc", BuildingName("nursery"), flower.Name()),
                                                              Header(T("tutTasks"))}))
                     .AddReq("questFinish", "town"));
}

}  // namespace Scenarios
