/*
 * Runs the program with --check-data on real data folders and compares its exit code and printed
 * lines with what is expected: code 0 and "0 errors, 0 warnings" for good data, code 1 and exact
 * error lines for broken data. Mods come from the source tree or are written by Write below a
 * temporary home, then passed with --mod after the game's own --data folder. Files and links must
 * be on disk before RunExe starts the program, since its output is all the tests look at. Each
 * test makes its own TempHome, so no mod written by one test reaches another. HasLine asks for a
 * whole line, while a plain find on the output is used for parts of a line and for text that must
 * be absent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "LibTestSupport.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {

using Result = qmtest::ExeRun;

// Puts --check-data before the given arguments, so callers pass just the folders. A test that
// wants to play a game has to call RunQuellmark itself.
Result RunExe(const std::string& args, const testlib::TempHome& home) {
    return qmtest::RunQuellmark("--check-data " + args, home.root);
}

// Parent folders are made on demand, so a name such as "maps/a.ini" needs no step of its own. An
// existing file of that name is overwritten.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, which the rows with a zero byte, control bytes or a
    // lone \xe9 depend on. The unnamed stream is destroyed at the end of this statement, so the
    // text is flushed and the file closed before the program starts.
    std::ofstream(file, std::ios::binary) << text;
}

// Splits at "\n" and drops it. A final newline adds no empty entry: "a\nb\n" gives "a" and "b",
// and empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Compares for equality and not for a part, so a message with extra words at either end, or with
// another line number, does not count as found.
bool HasLine(const std::string& out, const std::string& line) {
    for (auto& l : Lines(out))
        if (l == line) return true;
    return false;
}

// Replaces every occurrence, as an expected line can hold "<mod>" twice. The search goes on behind
// the inserted text, so a replacement that itself contains the searched text is not replaced
// again. The searched text must not be empty: it would be found at the end of the string each time
// and the loop would never stop.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
        s.replace(i, from.size(), to);
    return s;
}

// One small broken mod: its files, and the whole line the check prints for it ("<mod>" is its folder).
struct BrokenMod {
    // Becomes the folder name below mods/, so it must be unique in the table: two rows with one
    // name would write into the same folder. The program also prints it in some messages, such as
    // "Mod dotdot: ...", where the expected line spells it out.
    std::string name;
    // Path relative to the mod folder, mapped to the whole content of that file.
    std::map<std::string, std::string> files;
    // Must match a printed line from its first to its last character once "<mod>" is filled in.
    std::string line;
};

}  // namespace

// The baseline for the other tests: they load this same data folder below their mods, so an error
// in it would also spoil the clean runs further down.
TEST(CheckData, TheBuiltInDataReadsWithoutErrors) {
    testlib::TempHome home;
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR), home);
    EXPECT_EQ(r.code, 0) << r.out;
    // The summary "0 errors, 0 warnings" does not contain "error: " with its colon and space, so
    // this search finds error lines and not the summary.
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out;
    // A run that read nothing could also end without errors. These three searches make sure that
    // both the system and the game part were listed, with a library line below.
    EXPECT_NE(r.out.find("system: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  option: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("game: "), std::string::npos) << r.out;
    // The leading newline ties the 0 to the start of a line. Without it "10 errors, 0 warnings"
    // would match too.
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
}

// Uses a mod folder kept among the fixtures, so the expected lines depend on the content and the
// line numbers of the files there.
TEST(CheckData, ABrokenModFailsAndNamesTheFileAndTheRecord) {
    testlib::TempHome home;
    std::string mod = std::string(QM_FIXTURES_DIR) + "/library/broken/bad";
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod, home);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(HasLine(
        r.out, "error: " + mod + "/terrain.csv:2: terrain badland column hidden: Can not parse bool maybe for terrain"))
        << r.out;
    // A second error from the same row: the check must go on to the next column after the first
    // bad cell.
    EXPECT_TRUE(HasLine(r.out, "error: " + mod + "/terrain.csv:2: terrain badland column req: Not valid formed: a=b=c"))
        << r.out;
    // Checks that the place in the ini file is named and leaves the wording of the message open.
    EXPECT_NE(r.out.find(mod + "/resource.ini:3"), std::string::npos) << r.out;
}

// Looks at the example mod in three ways: the check finds nothing, the record counts grow as
// expected, and a short game with it runs through.
TEST(CheckData, TheExampleModReadsCleanly) {
    testlib::TempHome home;
    std::string data = QM_TEST_DATA_DIR;
    Result r = RunExe("--data " + data + " --mod " + data + "/mods/example", home);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
    // It adds a building and a unit to the game's, and a game with it plays.
    Result plain = RunExe("--data " + data, home);
    // Reads the number behind a library's name in the listing. The 5 is the length of the newline,
    // two spaces, colon and space around the name: for "unit" the number starts 4 + 5 = 9
    // characters after the match. stoi stops at the first character that is no digit. The newline
    // and the two spaces keep a longer name that ends in the same letters from matching.
    auto count = [](const std::string& out, const std::string& library) {
        auto at = out.find("\n  " + library + ": ");
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + library.size() + 5));
    };
    // Compares with a run without the mod instead of a fixed number, so new records in the game's
    // data do not break the test. If the listing lacked the library in both runs, count would give
    // -1 twice, and -1 is not -1 + 1, so the test would still fail.
    EXPECT_EQ(count(r.out, "building"), count(plain.out, "building") + 1) << r.out;
    EXPECT_EQ(count(r.out, "unit"), count(plain.out, "unit") + 1) << r.out;
    // Calls RunQuellmark directly, because RunExe would add --check-data and no game would start.
    Result game = qmtest::RunQuellmark(
        "--data " + data + " --mod " + data + "/mods/example --start-endless island --rounds 3", home.root);
    EXPECT_EQ(game.code, 0) << game.out;
    // The game run is searched for "[error]", not for the "error: " that the check prints.
    EXPECT_EQ(game.out.find("[error]"), std::string::npos) << game.out;
}

// The negative control of the table below: every valid form of every requirement kind and every kind
// of column, in a mod with both index files, gives no error and no warning line.
TEST(CheckData, AModOfEveryValidFormReadsWithoutAnyFinding) {
    // Each entry is one req cell. The first "=" ends the kind and the rest is its value, so
    // "ap=>1" is the kind ap with the value ">1", and "ap=<5" has the value "<5". The entries with
    // a comma in their value bring their own quotes, as the csv row would otherwise fall into
    // three cells.
    const std::vector<std::string> reqs = {"ap=>1",
                                           "ap=<5",
                                           "hp=>1",
                                           "building=>1:hallVillage",
                                           "building=>1:hallVillage:true",
                                           "building=>1:hallVillage:false",
                                           "unit=>1:scout",
                                           "unit=<0:light",
                                           "res=>5:gold",
                                           "res=>50%:gold",
                                           "terrainRes=>10:gold",
                                           "round=>2",
                                           "elementCount=>1",
                                           "mapLevel=>0",
                                           "questCount=>1",
                                           "saveFileCount=>0",
                                           "townCount=>1",
                                           "townLevel=>1",
                                           "unitCount=>1",
                                           "spellCount=>1",
                                           "stat=>2:atk",
                                           "stat=<9:def",
                                           "element=light",
                                           "element=light;earth",
                                           "research=masonry",
                                           "terrain=grass;forest",
                                           "upgradeField=hallVillage",
                                           "nation=north",
                                           "empty=unit",
                                           "notEmpty=building",
                                           "windowOpen=true",
                                           "gameActiveElement=unit",
                                           "unitDest=own",
                                           "unitOwn=!enemy",
                                           "frontier=near",
                                           "frontier=!enemy",
                                           "\"field=building,hallCamp\"",
                                           "featureP=tutorial:1",
                                           "gameOption=fog:true",
                                           "option=debug:true",
                                           "fightElement=light:shadow",
                                           "fightMovementType=walk:float",
                                           "fightNationEthos=order:trade",
                                           "fightUnitType=civil:spirit",
                                           "fogField=1;0;0",
                                           "\"maxUnitPlayer=light,3\"",
                                           "upgrade=hallVillage",
                                           "season=winter",
                                           "daytime=night",
                                           "platform=linux",
                                           "questFinish=first",
                                           "terrainCategory=land",
                                           "terrainNear=water",
                                           "buildingCategory=chest",
                                           "disabled",
                                           "dummy",
                                           "game",
                                           "townNear",
                                           "update"};
    std::string research = "id,req\n";
    for (size_t i = 0; i < reqs.size(); ++i) research += "rule" + std::to_string(i) + "," + reqs[i] + "\n";
    testlib::TempHome home;
    fs::path mod = home.root / "mods" / "valid";
    // The index maps a library to a data file, one per line. The file names are relative to the
    // mod folder and free to choose; the key on the left decides how the file is read.
    Write(mod / "game.txt", "research=r.csv\nterrain=t.csv\nbuilding=b.csv\nunit=u.csv\nitem=i.ini\nresource=res.csv\n"
                            "gameoption=g.ini\n");
    // Options, input keys and translations are listed in system.txt, the other libraries of this
    // mod in game.txt.
    Write(mod / "system.txt", "option=o.csv\ninput=k.csv\ntranslation=tr.csv\n");
    Write(mod / "r.csv", research);
    // Columns may repeat to hold several values: movement, res and modi each stand twice in the
    // header, and the row has the same ten cells. The values touch the limits: float=0 is the
    // lowest move cost, as the next test has -1 refused, and the deposits show a range with a
    // chance (5-20;30%) and one without (0-3).
    Write(mod / "t.csv",
          "id,tile,winter,movement,movement,res,res,modi,modi,icon\n"
          "moor,-1,snow,walk=2,float=0,gold=5-20;30%,stone=0-3,view=-1,moveCost=50%,!Terrain/grass:grass_4\n");
    // The string pieces join to one header and one row of 22 cells each, so a cell added to one
    // must be added to the other at the same place. There are six action columns, with actionreq
    // right after the first: "res=>1:wood" falls there and "building=>1:hallVillage:true" under
    // the last column, req. In "view=1;t;hills" the part after t must be a known terrain.
    Write(mod / "b.csv",
          "id,icon,category,buildtime,visible,hp,ap,atk,def,worker,width,height,cost,modi,action,actionreq,action,"
          "action,action,action,action,req\n"
          "tower,!Buildings/hallCamp,light,2,3,10,0,1,2,-2,1,1,wood:4,view=1;t;hills,produce=turn;gold:1;wood:-1,"
          "res=>1:wood,upgrade=hallVillage,modi=view:1,stat=atk:1,gameButton=lexicon,improvement=way:kill,"
          "building=>1:hallVillage:true\n");
    // dammin and dammax are both 2, the edge that is still allowed, since a dammin above dammax is
    // an error. The upgrade to scout must not lead back to ranger, as a loop would be reported.
    Write(mod / "u.csv",
          "id,icon,category,buildtime,visible,hp,ap,atk,def,dammin,dammax,movement,type,animation,cost,action,action\n"
          "ranger,!Units/scout:walk_1,light,1,3,4,8,1,1,2,2,walk,civil,!Units/scout:gesture_1,wood:1,"
          "terraform=forest:remove;swamp:grass,upgrade=scout\n");
    // In an ini file the section name is the id, and the keys stand for the columns.
    Write(mod / "i.ini", "[charm]\nicon = !Icons/base:star\ncategory = hand\naction = stat=def:1\n");
    // The literal is split inside the icon, which reads "!Icons/base:star" once joined. Weight and
    // ap hold fractions, to show that these columns take them for a resource.
    Write(mod / "res.csv", "id,icon,category,price,weight,hp,ap,special,modi\namber,!Icons/"
                           "base:star,precious,2,0.5,1,0.1,false,buildTime=50%\n");
    Write(mod / "g.ini", "[fog]\nstandard = false\n");
    // The standard 7 lies within the scale from 0 to 10. A standard outside the form its type asks
    // for is an error in the next test.
    Write(mod / "o.csv", "id,standard,type,category\nbrightness,7,scale=0;10,graphics\n");
    // With the type gameButton the id itself has to be a known game button, here lexicon; an id
    // such as soar is reported.
    Write(mod / "k.csv", "id,key,type\nlexicon,F9,gameButton\n");
    Write(mod / "tr.csv", "id,english\nbrightness,Brightness\n");
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod.string(), home);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out;
    // Warnings are searched for on their own, because the exit code and the search above speak of
    // errors alone.
    EXPECT_EQ(r.out.find("warning: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
}

TEST(CheckData, EveryBrokenReferenceIsOneErrorLineNamingFileRowIdColumnAndValue) {
    // Some rows depend on exact bytes. The binary one gives the length 11 (8 for "id,icon\n" and 3
    // more), as the string would otherwise end at its zero byte. The controlByte literals are
    // split because "\x01be" would be read as one longer hex number. The id of blankId is three
    // spaces, which with the spaces around it makes the five in its expected line. As all mods
    // share one run, no row may define an id that another needs to be unknown, such as moor,
    // mithril or castle.
    const std::vector<BrokenMod> mods = {
        {"nationTerrain",
         {{"game.txt", "nation=n.csv\n"}, {"n.csv", "id,terrain\nelfs,lava2\n"}},
         "error: <mod>/n.csv:2: nation elfs column terrain: unknown terrain 'lava2'"},
        {"nationNames",
         {{"game.txt", "nation=n.csv\n"}, {"n.csv", "id,townNameGenerator\nelfs,nogen\n"}},
         "error: <mod>/n.csv:2: nation elfs column townNameGenerator: unknown name generator 'nogen'"},
        {"nationElement",
         {{"game.txt", "nation=n.csv\n"}, {"n.csv", "id,element\nelfs,fire2\n"}},
         "error: <mod>/n.csv:2: nation elfs column element: unknown element 'fire2'"},
        {"winter",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,winter\nmarsh,snowy\n"}},
         "error: <mod>/t.csv:2: terrain marsh column winter: unknown terrain 'snowy'"},
        {"usageGain",
         {{"game.txt", "usage=u.csv\n"}, {"u.csv", "id,rate\nfood,0.5\ngold,0.5\n"}},
         "error: <mod>/u.csv:2: usage food column rate: '0.5' is a gain of the combined resource food, which a town "
         "holding none of its members can not take; a rate of 0 or below uses it up"},
        {"movement",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,movement\nmarsh,hover=1\n"}},
         "error: <mod>/t.csv:2: terrain marsh column movement: unknown movement 'hover'"},
        {"deposit",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,res\nmarsh,mithril=5-9\n"}},
         "error: <mod>/t.csv:2: terrain marsh column res: unknown resource 'mithril'"},
        {"modifier",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,modi\nmarsh,speed=+1\n"}},
         "error: <mod>/t.csv:2: terrain marsh column modi: unknown modifier 'speed'"},
        {"modifierTerrain",
         {{"game.txt", "round=r.csv\n"}, {"r.csv", "id,modi\n0,view=1;t;moor\n"}},
         "error: <mod>/r.csv:2: round 0 column modi: unknown terrain 'moor'"},
        {"modifierCalculator",
         {{"game.txt", "improvement=i.csv\n"}, {"i.csv", "id,modi\nmoss,view=1;q;x\n"}},
         "error: <mod>/i.csv:2: improvement moss column modi: unknown modifier calculator 'q'"},
        {"cost",
         {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,cost\nhut,mithril:5\n"}},
         "error: <mod>/b.csv:2: building hut column cost: unknown resource 'mithril'"},
        {"action",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action\nscout,fly\n"}},
         "error: <mod>/u.csv:2: unit scout column action: Action fly is missing"},
        {"upgrade",
         {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action\nhut,upgrade=castle\n"}},
         "error: <mod>/b.csv:2: building hut column action: unknown building 'castle'"},
        {"production",
         {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action\nhut,produce=turn;mithril:1\n"}},
         "error: <mod>/b.csv:2: building hut column action: unknown resource 'mithril'"},
        {"terraform",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action\nscout,terraform=forest:moor\n"}},
         "error: <mod>/u.csv:2: unit scout column action: unknown terrain 'moor'"},
        {"unitMovement",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,movement\nscout,hover\n"}},
         "error: <mod>/u.csv:2: unit scout column movement: unknown movement 'hover'"},
        {"townhall",
         {{"game.txt", "element=e.csv\n"}, {"e.csv", "id,townhall\nice,igloo\n"}},
         "error: <mod>/e.csv:2: element ice column townhall: unknown building 'igloo'"},
        {"craft",
         {{"game.txt", "craft=c.csv\n"}, {"c.csv", "id,craft\nring,mithril:-1\n"}},
         "error: <mod>/c.csv:2: craft ring column craft: unknown resource 'mithril'"},
        {"item",
         {{"game.txt", "item=i.csv\n"}, {"i.csv", "id,action\nring,glow=1\n"}},
         "error: <mod>/i.csv:2: item ring column action: Action glow is missing"},
        {"coat",
         {{"game.txt", "coat=c.csv\n"}, {"c.csv", "id,flag\nlion,!Icons/base:nothing\n"}},
         "error: <mod>/c.csv:2: coat lion column flag: unknown icon '!Icons/base:nothing'"},
        {"icon",
         {{"game.txt", "resource=r.ini\n"}, {"r.ini", "[amber]\nicon = !Icons/none\n"}},
         "error: <mod>/r.ini:2: resource amber column icon: unknown icon '!Icons/none'"},
        {"sound",
         {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id,sound\namber,ping\n"}},
         "error: <mod>/r.csv:2: resource amber column sound: unknown sound 'ping'"},
        {"animation",
         {{"game.txt", "spell=s.csv\n"}, {"s.csv", "id,animation\nglow,glitter\n"}},
         "error: <mod>/s.csv:2: spell glow column animation: unknown animation 'glitter'"},
        {"gameButton",
         {{"game.txt", "gamebutton=g.csv\n"}, {"g.csv", "id,category\nfly,top\n"}},
         "error: <mod>/g.csv:2: gamebutton fly column id: unknown game button code 'fly'"},
        {"optionRun",
         {{"system.txt", "option=o.csv\n"}, {"o.csv", "id,standard,type,category\nglow,1,text,start\n"}},
         "error: <mod>/o.csv:2: option glow column id: unknown option run 'glow'"},
        {"scenarioScript",
         {{"system.txt", "scenario=s.csv\n"}, {"s.csv", "id,map\nquest9,island\n"}},
         "error: <mod>/s.csv:2: scenario quest9 column id: unknown scenario script 'quest9'"},
        {"scenarioMap",
         {{"system.txt", "scenario=s.csv\n"}, {"s.csv", "id,map\ntutorial1,atlantis\n"}},
         "error: <mod>/s.csv:2: scenario tutorial1 column map: unknown map 'atlantis'"},
        {"generator",
         {{"system.txt", "mapgeneration=g.csv\n"}, {"g.csv", "id,generator,grass\nodd,volcano,moor\n"}},
         "error: <mod>/g.csv:2: mapgeneration odd column generator: unknown map generator 'volcano'"},
        {"generatedTerrain",
         {{"system.txt", "mapgeneration=g.csv\n"}, {"g.csv", "id,grass\nodd,moor\n"}},
         "error: <mod>/g.csv:2: mapgeneration odd column grass: unknown terrain 'moor'"},
        {"mapFile",
         {{"system.txt", "map=m.csv\n"}, {"m.csv", "id,file,width,height\natlas1,maps/none.ini,4,4\n"}},
         "error: <mod>/m.csv:2: map atlas1 column file: Map atlas1: the map file <mod>/maps/none.ini is missing"},
        {"mapLayer",
         {{"system.txt", "map=m.csv\n"},
          {"m.csv", "id,file,width,height\natlas2,maps/a.ini,4,4\n"},
          {"maps/a.ini", "[surface]\nlayer = 1\nformat = ground\n"}},
         "error: <mod>/m.csv:2: map atlas2 column file: Map atlas2: the layer file <mod>/maps/ground0.csv is missing"},
        {"mapLayerOut",
         {{"system.txt", "map=m.csv\n"},
          {"m.csv", "id,file,width,height\natlas3,maps/a.ini,4,4\n"},
          {"maps/a.ini", "[surface]\nlayer = 1\nformat = ../../ground\n"}},
         "error: <mod>/m.csv:2: map atlas3 column file: Map atlas3: the layer file <mod>/maps/../../ground0.csv "
         "leaves the folder with .. and is not read"},
        {"mapFileOut",
         {{"system.txt", "map=m.csv\n"}, {"m.csv", "id,file,width,height\natlas4,../a.ini,4,4\n"}},
         "error: <mod>/m.csv:2: map atlas4 column file: the map file ../a.ini leaves the folder with .. and is not "
         "read"},
        {"reqKind",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,terain=grass\n"}},
         "error: <mod>/r.csv:2: research fire column req: unknown requirement kind 'terain'"},
        {"reqNumber",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,building=>x:farm\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement building: '>x:farm' has no whole amount after "
         "its operator"},
        {"reqNumberId",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,building=>1:castle\n"}},
         "error: <mod>/r.csv:2: research fire column req: unknown building 'castle'"},
        {"reqField",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,field=farm\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement field: 'farm' needs unit or building, ',' and a "
         "type"},
        {"reqWindow",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,windowOpen=maybe\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement windowOpen: 'maybe' is neither true nor false"},
        {"actionReq",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action,actionreq\nscout,destroy,empty=tree\n"}},
         "error: <mod>/u.csv:2: unit scout column actionreq: requirement empty: 'tree' is none of building, unit"},
        {"spellTarget",
         {{"game.txt", "spell=s.csv\n"}, {"s.csv", "id,reqTarget\nglow,frontier=mine\n"}},
         "error: <mod>/s.csv:2: spell glow column reqTarget: requirement frontier: 'mine' is none of near, own, enemy, "
         "none"},
        {"spellAction",
         {{"game.txt", "spell=s.csv\n"}, {"s.csv", "id,cost\nhush,2\n"}},
         "error: <mod>/s.csv:2: spell hush column id: the spell names no action"},
        {"winterCycle",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,winter\nice,frost\nfrost,ice\n"}},
         "error: <mod>/t.csv:3: terrain frost column winter: the winter terrain leads back to itself: frost > ice > "
         "frost"},
        {"upgradeCycle",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action\npage,upgrade=knight\nknight,upgrade=page\n"}},
         "error: <mod>/u.csv:3: unit knight column action: the upgrade leads back to itself: knight > page > knight"},
        // A mod that closes a loop of the built-in data is named, not the built-in cell.
        {"upgradeCycleClosed",
         {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action\nhallVillage,upgrade=hallCamp\n"}},
         "error: <mod>/b.csv:2: building hallVillage column action: the upgrade leads back to itself: hallVillage > "
         "hallCamp > hallVillage"},
        {"failedAction",
         {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action,actiondata\nhut,fly,range=2\n"}},
         "error: <mod>/b.csv:2: building hut column actiondata: actiondata range=2 of hut in building is dropped: its "
         "action fly could not be made"},
        {"unclosedQuote",
         {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id,category\namber,\"gems\n"}},
         "error: <mod>/r.csv:2: resource amber: a quote is not closed; the row is not read"},
        {"binary",
         {{"game.txt", "resource=r.csv\n"}, {"r.csv", std::string("id,icon\n\0\x01\x02", 11)}},
         "error: <mod>/game.txt:1: <mod>/r.csv is a binary file, not a data file, and is not read"},
        {"latin1",
         {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id\nbl\xe9\n"}},
         "error: <mod>/game.txt:1: <mod>/r.csv is not UTF-8 text and is not read"},
        {"dotdot",
         {{"game.txt", "resource=../r.csv\n"}},
         "error: <mod>/game.txt:1: Mod dotdot: the file ../r.csv leaves the folder with .. and is not read"},
        {"absolute",
         {{"game.txt", "resource=/etc/hostname\n"}},
         "error: <mod>/game.txt:1: Mod absolute: the file /etc/hostname is an absolute path and is not read"},
        // Cells the game parses after start-up, read now with its own parsers.
        {"depositNoRange",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,res\nmarsh,gold=5\n"}},
         "error: <mod>/t.csv:2: terrain marsh column res: The deposit gold of marsh has no range: 5"},
        {"depositNumber",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,res\nbog,gold=5-x\n"}},
         "error: <mod>/t.csv:2: terrain bog column res: Can not parse number x."},
        {"depositChance",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,res\nfen,gold=5-9;x%\n"}},
         "error: <mod>/t.csv:2: terrain fen column res: Can not parse the chance 5-9;x% of gold for terrain fen"},
        {"moveCost",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,movement\nmarsh,walk=-1\n"}},
         "error: <mod>/t.csv:2: terrain marsh column movement: the move cost '-1' is below 0"},
        {"modiValue",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,modi\nmarsh,view=x\n"}},
         "error: <mod>/t.csv:2: terrain marsh column modi: Modifier value x is not a whole number"},
        {"actionModi",
         {{"game.txt", "item=i.csv\n"}, {"i.csv", "id,action\nring,modi=speed:1\n"}},
         "error: <mod>/i.csv:2: item ring column action: unknown modifier 'speed'"},
        {"actionGameButton",
         {{"game.txt", "item=i.csv\n"}, {"i.csv", "id,action\nring,gameButton=soar\n"}},
         "error: <mod>/i.csv:2: item ring column action: unknown gamebutton 'soar'"},
        {"actionStat",
         {{"game.txt", "item=i.csv\n"}, {"i.csv", "id,action\nring,stat=luck:1\n"}},
         "error: <mod>/i.csv:2: item ring column action: the action stat needs one of ap, apMax, hp, hpMax, atk, def, "
         "':' and an amount, not 'luck:1'"},
        {"reqStat",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,stat=>1:luck\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement stat: '>1:luck' needs ':' and atk or def"},
        {"reqMaxUnit",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,\"maxUnitPlayer=golem,2\"\n"}},
         "error: <mod>/r.csv:2: research fire column req: unknown unit 'golem'"},
        {"reqFight",
         {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,fightElement=light\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement fightElement: 'light' needs the own part, ':' "
         "and "
         "the enemy part"},
        {"unitAnimation",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,animation\nscout,!Units/none:gesture_1\n"}},
         "error: <mod>/u.csv:2: unit scout column animation: unknown icon '!Units/none:gesture_1'"},
        {"tilePattern",
         {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,icon\nmarsh,!Terrain/grass:grass_4x\n"}},
         "error: <mod>/t.csv:2: terrain marsh column icon: the picture pattern '!Terrain/grass:grass_4x' has no frame "
         "'!Terrain/grass:grass_2x'"},
        {"inputKey",
         {{"system.txt", "input=k.csv\n"}, {"k.csv", "id,key,type\nlexicon,Hyper,gameButton\n"}},
         "error: <mod>/k.csv:2: input lexicon column key: unknown key 'Hyper'"},
        {"inputButton",
         {{"system.txt", "input=k.csv\n"}, {"k.csv", "id,key,type\nsoar,F9,gameButton\n"}},
         "error: <mod>/k.csv:2: input soar column type: the key soar runs no game button: unknown gamebutton 'soar'"},
        {"optionBool",
         {{"game.txt", "gameoption=o.ini\n"}, {"o.ini", "[fog]\nstandard = maybe\n"}},
         "error: <mod>/o.ini:2: gameoption fog column standard: the option fog has the standard 'maybe', which is no "
         "bool"},
        {"optionRange",
         {{"system.txt", "option=o.csv\n"}, {"o.csv", "id,type\naudioMusic,scale=40;5\n"}},
         "error: <mod>/o.csv:2: option audioMusic column type: the option audioMusic has the type 'scale=40;5', which "
         "needs scale=min;max"},
        {"optionNumber",
         {{"system.txt", "option=o.csv\n"}, {"o.csv", "id,standard\nuiScale,abc\n"}},
         "error: <mod>/o.csv:2: option uiScale column standard: the option uiScale has the standard 'abc', which is "
         "no scale=5;40"},
        {"countFits",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,ap\nscout,2147483647\n"}},
         "error: <mod>/u.csv:2: unit scout column ap: '2147483647' is above 1000000, more than the game counts"},
        {"negativeHp",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,hp\nscout,-3\n"}},
         "error: <mod>/u.csv:2: unit scout column hp: '-3' is below 0"},
        {"damage",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,dammin,dammax\nscout,5,2\n"}},
         "error: <mod>/u.csv:2: unit scout column dammax: dammin 5 is above dammax 2"},
        {"blankId",
         {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id,category\n   ,gems\n"}},
         "error: <mod>/r.csv:2: resource     column id: the id is empty"},
        {"controlByte",
         {{"game.txt", "resource=r.csv\n"},
          {"r.csv", "id,icon\nam\x01"
                    "ber,!Icons/no\x02"
                    "ne\n"}},
         "error: <mod>/r.csv:2: resource am\\x01ber column icon: unknown icon '!Icons/no\\x02ne'"},
        {"iniLine",
         {{"game.txt", "resource=r.ini\n"}, {"r.ini", "[amber]\nicon = !Icons/base:star\nbroken\n"}},
         "error: <mod>/r.ini:3: line is neither a section, a key nor a comment"},
        {"nothingRead",
         {{"readme.txt", "my mod\n"}},
         "error: Mod <mod>: nothing of it is read, as it has neither system.txt nor game.txt"},
        {"laidOutLikeData",
         {{"game.txt", "terrain=terrain\n"}},
         "error: Mod <mod>: nothing of it is read, as its index files name no data file that reads"},
    };
    // All mods are written into one home and checked in a single run, so the program starts once
    // and not once per row. This also shows that an error in one mod does not keep the check from
    // reading the next.
    testlib::TempHome home;
    std::string args = "--data " + std::string(QM_TEST_DATA_DIR);
    for (auto& mod : mods) {
        // The inner name is the file's path and the text its content; mod.name is the folder.
        for (auto& [name, text] : mod.files) Write(home.root / "mods" / mod.name / name, text);
        args += " --mod " + (home.root / "mods" / mod.name).string();
    }
    // Has to come after the loop, when all files are written and the argument list is complete.
    Result r = RunExe(args, home);
    // The code is 1 however many errors there are; it is not their count.
    EXPECT_EQ(r.code, 1);
    // Fills in the folder in the same form that was passed to --mod, so the paths match the
    // printed ones. EXPECT lets the loop go on after a miss, so one run shows all rows that
    // differ.
    for (auto& mod : mods)
        EXPECT_TRUE(HasLine(r.out, Replace(mod.line, "<mod>", (home.root / "mods" / mod.name).string())))
            << mod.name << ": " << mod.line << "\n"
            << r.out;
    // Each fault is one line: the unknown action, the refused map file.
    EXPECT_EQ(r.out.find("unknown action"), std::string::npos) << r.out;
    // Beginnings of a message without its end, so a second report about the same cell in slightly
    // different words would be counted as well.
    for (const char* once : {"unit scout column action: Action fly", "map atlas4 column file"}) {
        int n = 0;
        // The comparison adds 1 for a line that holds the text and 0 otherwise, so n counts lines,
        // not occurrences.
        for (auto& l : Lines(r.out)) n += l.find(once) != std::string::npos;
        EXPECT_EQ(n, 1) << once << "\n" << r.out;
    }
    // The failed action's data went nowhere, and the unclosed row made no record.
    EXPECT_EQ(r.out.find("resource amber column category"), std::string::npos) << r.out;
}

// Covers three kinds of link: a data file that is a link to the outside, a link that points to
// itself, and a folder link in the middle of a map file's path.
TEST(CheckData, ALinkOutOfAModFolderIsRefusedAndNothingBehindItIsRead) {
    testlib::TempHome home;
    // The outside folder is a sibling of mods, so it is in the temporary home but not below the
    // mod folder.
    fs::path outside = home.root / "outside", mod = home.root / "mods" / "linked";
    // Read, these would be records with broken pictures: the check would name them.
    Write(outside / "secret.csv", "id,icon\nsecretgem,!Icons/secret\n");
    // If this were read, the check would miss the layer file secretlayer0.csv, named from the
    // format and the layer number as in the mapLayer row above, and the name would show up in the
    // output.
    Write(outside / "maps" / "map.ini", "[surface]\nlayer = 1\nformat = secretlayer\n");
    Write(mod / "game.txt", "resource=gems.csv\nresource=loop.csv\n");
    Write(mod / "system.txt", "map=maps.csv\n");
    // The path looks like an ordinary one inside the mod, since just its folder part is a link.
    Write(mod / "maps.csv", "id,file,width,height\nsecretmap,maps/map.ini,4,4\n");
    // The first argument is the target, the second the link to make. The mod folder must exist by
    // now, which the Write calls above see to, and none of them may have written to gems.csv,
    // loop.csv or maps, or making the link would throw.
    fs::create_symlink(outside / "secret.csv", mod / "gems.csv");
    fs::create_symlink(outside / "maps", mod / "maps");
    // A relative target is resolved from the link's own folder, so this link points to itself and
    // never ends at a file.
    fs::create_symlink("loop.csv", mod / "loop.csv");
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod.string(), home);
    EXPECT_EQ(r.code, 1);
    // A refused data file is reported at the index line that names it, as there is no row of its
    // own to point to.
    EXPECT_TRUE(HasLine(r.out, "error: " + (mod / "game.txt").string() +
                                   ":1: Mod linked: the file gems.csv is a link out of the folder and is not read"))
        << r.out;
    EXPECT_TRUE(HasLine(r.out, "error: " + (mod / "game.txt").string() +
                                   ":2: Mod linked: the file loop.csv is a link loop and is not read"))
        << r.out;
    // A refused map file is reported at the map's row in maps.csv, because that cell names the
    // path. The row itself is read, so the id secretmap may appear.
    EXPECT_TRUE(HasLine(r.out, "error: " + (mod / "maps.csv").string() +
                                   ":2: map secretmap column file: the map file maps/map.ini is a link out of the "
                                   "folder and is not read"))
        << r.out;
    // The messages name the link and not what is behind it, so these two words could come only
    // from the content of the outside files.
    EXPECT_EQ(r.out.find("secretgem"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("secretlayer"), std::string::npos) << r.out;
}
