#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "LibTestSupport.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {

using Result = qmtest::ExeRun;

Result RunExe(const std::string& args, const testlib::TempHome& home) {
    return qmtest::RunQuellmark("--check-data " + args, home.root);
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool HasLine(const std::string& out, const std::string& line) {
    for (auto& l : Lines(out))
        if (l == line) return true;
    return false;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size())) s.replace(i, from.size(), to);
    return s;
}

// One small broken mod: its files, and the whole line the check prints for it ("<mod>" is its folder).
struct BrokenMod {
    std::string name;
    std::map<std::string, std::string> files;
    std::string line;
};

}  // namespace

TEST(CheckData, TheBuiltInDataReadsWithoutErrors) {
    testlib::TempHome home;
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR), home);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("system: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  option: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("game: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
}

TEST(CheckData, ABrokenModFailsAndNamesTheFileAndTheRecord) {
    testlib::TempHome home;
    std::string mod = std::string(QM_FIXTURES_DIR) + "/library/broken/bad";
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod, home);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(HasLine(r.out, "error: " + mod + "/terrain.csv:2: terrain badland column hidden: Can not parse bool maybe for terrain"))
        << r.out;
    EXPECT_TRUE(HasLine(r.out, "error: " + mod + "/terrain.csv:2: terrain badland column req: Not valid formed: a=b=c"))
        << r.out;
    EXPECT_NE(r.out.find(mod + "/resource.ini:3"), std::string::npos) << r.out;
}

TEST(CheckData, TheExampleModReadsCleanly) {
    testlib::TempHome home;
    std::string data = QM_TEST_DATA_DIR;
    Result r = RunExe("--data " + data + " --mod " + data + "/mods/example", home);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
}

TEST(CheckData, EveryBrokenReferenceIsOneErrorLineNamingFileRowIdColumnAndValue) {
    const std::vector<BrokenMod> mods = {
        {"nationTerrain", {{"game.txt", "nation=n.csv\n"}, {"n.csv", "id,terrain\nelfs,lava2\n"}},
         "error: <mod>/n.csv:2: nation elfs column terrain: unknown terrain 'lava2'"},
        {"nationNames", {{"game.txt", "nation=n.csv\n"}, {"n.csv", "id,townNameGenerator\nelfs,nogen\n"}},
         "error: <mod>/n.csv:2: nation elfs column townNameGenerator: unknown name generator 'nogen'"},
        {"nationElement", {{"game.txt", "nation=n.csv\n"}, {"n.csv", "id,element\nelfs,fire2\n"}},
         "error: <mod>/n.csv:2: nation elfs column element: unknown element 'fire2'"},
        {"winter", {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,winter\nmarsh,snowy\n"}},
         "error: <mod>/t.csv:2: terrain marsh column winter: unknown terrain 'snowy'"},
        {"movement", {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,movement\nmarsh,hover=1\n"}},
         "error: <mod>/t.csv:2: terrain marsh column movement: unknown movement 'hover'"},
        {"deposit", {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,res\nmarsh,mithril=5-9\n"}},
         "error: <mod>/t.csv:2: terrain marsh column res: unknown resource 'mithril'"},
        {"modifier", {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,modi\nmarsh,speed=+1\n"}},
         "error: <mod>/t.csv:2: terrain marsh column modi: unknown modifier 'speed'"},
        {"modifierTerrain", {{"game.txt", "round=r.csv\n"}, {"r.csv", "id,modi\n0,view=1;t;moor\n"}},
         "error: <mod>/r.csv:2: round 0 column modi: unknown terrain 'moor'"},
        {"modifierCalculator", {{"game.txt", "improvement=i.csv\n"}, {"i.csv", "id,modi\nmoss,view=1;q;x\n"}},
         "error: <mod>/i.csv:2: improvement moss column modi: unknown modifier calculator 'q'"},
        {"cost", {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,cost\nhut,mithril:5\n"}},
         "error: <mod>/b.csv:2: building hut column cost: unknown resource 'mithril'"},
        {"action", {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action\nscout,fly\n"}},
         "error: <mod>/u.csv:2: unit scout column action: unknown action 'fly'"},
        {"upgrade", {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action\nhut,upgrade=castle\n"}},
         "error: <mod>/b.csv:2: building hut column action: unknown building 'castle'"},
        {"production", {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action\nhut,produce=turn;mithril:1\n"}},
         "error: <mod>/b.csv:2: building hut column action: unknown resource 'mithril'"},
        {"terraform", {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action\nscout,terraform=forest:moor\n"}},
         "error: <mod>/u.csv:2: unit scout column action: unknown terrain 'moor'"},
        {"unitMovement", {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,movement\nscout,hover\n"}},
         "error: <mod>/u.csv:2: unit scout column movement: unknown movement 'hover'"},
        {"townhall", {{"game.txt", "element=e.csv\n"}, {"e.csv", "id,townhall\nice,igloo\n"}},
         "error: <mod>/e.csv:2: element ice column townhall: unknown building 'igloo'"},
        {"craft", {{"game.txt", "craft=c.csv\n"}, {"c.csv", "id,craft\nring,mithril:-1\n"}},
         "error: <mod>/c.csv:2: craft ring column craft: unknown resource 'mithril'"},
        {"item", {{"game.txt", "item=i.csv\n"}, {"i.csv", "id,action\nring,glow=1\n"}},
         "error: <mod>/i.csv:2: item ring column action: unknown action 'glow'"},
        {"coat", {{"game.txt", "coat=c.csv\n"}, {"c.csv", "id,flag\nlion,!Icons/base:nothing\n"}},
         "error: <mod>/c.csv:2: coat lion column flag: unknown icon '!Icons/base:nothing'"},
        {"icon", {{"game.txt", "resource=r.ini\n"}, {"r.ini", "[amber]\nicon = !Icons/none\n"}},
         "error: <mod>/r.ini:2: resource amber column icon: unknown icon '!Icons/none'"},
        {"sound", {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id,sound\namber,ping\n"}},
         "error: <mod>/r.csv:2: resource amber column sound: unknown sound 'ping'"},
        {"animation", {{"game.txt", "spell=s.csv\n"}, {"s.csv", "id,animation\nglow,glitter\n"}},
         "error: <mod>/s.csv:2: spell glow column animation: unknown animation 'glitter'"},
        {"gameButton", {{"game.txt", "gamebutton=g.csv\n"}, {"g.csv", "id,category\nfly,top\n"}},
         "error: <mod>/g.csv:2: gamebutton fly column id: unknown game button code 'fly'"},
        {"optionRun", {{"system.txt", "option=o.csv\n"}, {"o.csv", "id,standard,type,category\nglow,1,text,start\n"}},
         "error: <mod>/o.csv:2: option glow column id: unknown option run 'glow'"},
        {"scenarioScript", {{"system.txt", "scenario=s.csv\n"}, {"s.csv", "id,map\nquest9,island\n"}},
         "error: <mod>/s.csv:2: scenario quest9 column id: unknown scenario script 'quest9'"},
        {"scenarioMap", {{"system.txt", "scenario=s.csv\n"}, {"s.csv", "id,map\ntutorial1,atlantis\n"}},
         "error: <mod>/s.csv:2: scenario tutorial1 column map: unknown map 'atlantis'"},
        {"generator", {{"system.txt", "mapgeneration=g.csv\n"}, {"g.csv", "id,generator,grass\nodd,volcano,moor\n"}},
         "error: <mod>/g.csv:2: mapgeneration odd column generator: unknown map generator 'volcano'"},
        {"generatedTerrain", {{"system.txt", "mapgeneration=g.csv\n"}, {"g.csv", "id,grass\nodd,moor\n"}},
         "error: <mod>/g.csv:2: mapgeneration odd column grass: unknown terrain 'moor'"},
        {"mapFile", {{"system.txt", "map=m.csv\n"}, {"m.csv", "id,file,width,height\natlas1,maps/none.ini,4,4\n"}},
         "error: <mod>/m.csv:2: map atlas1 column file: Map atlas1: the map file <mod>/maps/none.ini is missing"},
        {"mapLayer",
         {{"system.txt", "map=m.csv\n"}, {"m.csv", "id,file,width,height\natlas2,maps/a.ini,4,4\n"},
          {"maps/a.ini", "[surface]\nlayer = 1\nformat = ground\n"}},
         "error: <mod>/m.csv:2: map atlas2 column file: Map atlas2: the layer file <mod>/maps/ground0.csv is missing"},
        {"mapLayerOut",
         {{"system.txt", "map=m.csv\n"}, {"m.csv", "id,file,width,height\natlas3,maps/a.ini,4,4\n"},
          {"maps/a.ini", "[surface]\nlayer = 1\nformat = ../../ground\n"}},
         "error: <mod>/m.csv:2: map atlas3 column file: Map atlas3: the layer file <mod>/maps/../../ground0.csv "
         "leaves the folder with .. and is not read"},
        {"mapFileOut", {{"system.txt", "map=m.csv\n"}, {"m.csv", "id,file,width,height\natlas4,../a.ini,4,4\n"}},
         "error: <mod>/m.csv:2: map atlas4 column file: the map file ../a.ini leaves the folder with .. and is not read"},
        {"reqKind", {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,terain=grass\n"}},
         "error: <mod>/r.csv:2: research fire column req: unknown requirement kind 'terain'"},
        {"reqNumber", {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,building=>x:farm\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement building: '>x:farm' has no whole amount after "
         "its operator"},
        {"reqNumberId", {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,building=>1:castle\n"}},
         "error: <mod>/r.csv:2: research fire column req: unknown building 'castle'"},
        {"reqField", {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,field=farm\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement field: 'farm' needs unit or building, ',' and a "
         "type"},
        {"reqWindow", {{"game.txt", "research=r.csv\n"}, {"r.csv", "id,req\nfire,windowOpen=maybe\n"}},
         "error: <mod>/r.csv:2: research fire column req: requirement windowOpen: 'maybe' is neither true nor false"},
        {"actionReq", {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action,actionreq\nscout,destroy,empty=tree\n"}},
         "error: <mod>/u.csv:2: unit scout column actionreq: requirement empty: 'tree' is none of building, unit"},
        {"spellTarget", {{"game.txt", "spell=s.csv\n"}, {"s.csv", "id,reqTarget\nglow,frontier=mine\n"}},
         "error: <mod>/s.csv:2: spell glow column reqTarget: requirement frontier: 'mine' is none of near, own, enemy, "
         "none"},
        {"spellAction", {{"game.txt", "spell=s.csv\n"}, {"s.csv", "id,cost\nhush,2\n"}},
         "error: <mod>/s.csv:2: spell hush column id: the spell names no action"},
        {"winterCycle", {{"game.txt", "terrain=t.csv\n"}, {"t.csv", "id,winter\nice,frost\nfrost,ice\n"}},
         "error: <mod>/t.csv:2: terrain ice column winter: the winter terrain leads back to itself: ice > frost > ice"},
        {"upgradeCycle",
         {{"game.txt", "unit=u.csv\n"}, {"u.csv", "id,action\npage,upgrade=knight\nknight,upgrade=page\n"}},
         "error: <mod>/u.csv:2: unit page column action: the upgrade leads back to itself: page > knight > page"},
        {"failedAction", {{"game.txt", "building=b.csv\n"}, {"b.csv", "id,action,actiondata\nhut,fly,range=2\n"}},
         "error: <mod>/b.csv:2: building hut column actiondata: actiondata range=2 of hut in building is dropped: its "
         "action fly could not be made"},
        {"unclosedQuote", {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id,category\namber,\"gems\n"}},
         "error: <mod>/r.csv:2: resource amber: a quote is not closed; the row is not read"},
        {"binary", {{"game.txt", "resource=r.csv\n"}, {"r.csv", std::string("id,icon\n\0\x01\x02", 11)}},
         "error: <mod>/game.txt:1: <mod>/r.csv is a binary file, not a data file, and is not read"},
        {"latin1", {{"game.txt", "resource=r.csv\n"}, {"r.csv", "id\nbl\xe9\n"}},
         "error: <mod>/game.txt:1: <mod>/r.csv is not UTF-8 text and is not read"},
        {"dotdot", {{"game.txt", "resource=../r.csv\n"}},
         "error: <mod>/game.txt:1: Mod dotdot: the file ../r.csv leaves the folder with .. and is not read"},
        {"absolute", {{"game.txt", "resource=/etc/hostname\n"}},
         "error: <mod>/game.txt:1: Mod absolute: the file /etc/hostname is an absolute path and is not read"},
    };
    testlib::TempHome home;
    std::string args = "--data " + std::string(QM_TEST_DATA_DIR);
    for (auto& mod : mods) {
        for (auto& [name, text] : mod.files) Write(home.root / "mods" / mod.name / name, text);
        args += " --mod " + (home.root / "mods" / mod.name).string();
    }
    Result r = RunExe(args, home);
    EXPECT_EQ(r.code, 1);
    for (auto& mod : mods)
        EXPECT_TRUE(HasLine(r.out, Replace(mod.line, "<mod>", (home.root / "mods" / mod.name).string())))
            << mod.name << ": " << mod.line << "\n" << r.out;
    // The failed action's data went nowhere, and the unclosed row made no record.
    EXPECT_EQ(r.out.find("resource amber column category"), std::string::npos) << r.out;
}

TEST(CheckData, ALinkOutOfAModFolderIsRefusedAndNothingBehindItIsRead) {
    testlib::TempHome home;
    fs::path outside = home.root / "outside", mod = home.root / "mods" / "linked";
    // Read, these would be records with broken pictures: the check would name them.
    Write(outside / "secret.csv", "id,icon\nsecretgem,!Icons/secret\n");
    Write(outside / "maps" / "map.ini", "[surface]\nlayer = 1\nformat = secretlayer\n");
    Write(mod / "game.txt", "resource=gems.csv\n");
    Write(mod / "system.txt", "map=maps.csv\n");
    Write(mod / "maps.csv", "id,file,width,height\nsecretmap,maps/map.ini,4,4\n");
    fs::create_symlink(outside / "secret.csv", mod / "gems.csv");
    fs::create_symlink(outside / "maps", mod / "maps");
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod.string(), home);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(HasLine(r.out, "error: " + (mod / "game.txt").string() +
                                   ":1: Mod linked: the file gems.csv is a link out of the folder and is not read"))
        << r.out;
    EXPECT_TRUE(HasLine(r.out, "error: " + (mod / "maps.csv").string() +
                                   ":2: map secretmap column file: the map file maps/map.ini is a link out of the "
                                   "folder and is not read"))
        << r.out;
    EXPECT_EQ(r.out.find("secretgem"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("secretlayer"), std::string::npos) << r.out;
}
