/*
 * Reads the fixture libraries from disk, the system one first and the game one behind it, and
 * checks which managers, records and log lines come out. The tests run LSys::Init and L::Init as
 * tasks and then look at the globals LSys::tem and L::b. Mods reach the reading in two ways,
 * through the modFolder preference and through the command line list, so a test sets these before
 * it reads. The globals and the list outlive a single test, which is why the fixture clears them
 * both before and after.
 */
#include <gtest/gtest.h>

#include "LibTestSupport.h"
#include "engine/ModHost.h"
#include "engine/Paths.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"

using namespace Libraries;
using testlib::Contains;
using testlib::Errors;
using testlib::Warnings;
namespace fs = std::filesystem;

namespace {

const fs::path Fixtures = fs::path(QM_FIXTURES_DIR) / "library";

class Libraries_ : public ::testing::Test {
  protected:
    void SetUp() override {
        qe::Resources::SetRoot(Fixtures / "basic");
        LSys::tem.reset();
        L::b.reset();
        LBase::CommandLineMods().clear();
    }
    void TearDown() override {
        LSys::tem.reset();
        L::b.reset();
        LBase::CommandLineMods().clear();
    }
    // The system library comes first, then the game library. A second call in the same test reads
    // again with the preferences as they are by then.
    void ReadBoth() {
        testlib::Run(LSys::Init(&screen));
        testlib::Run(L::Init());
    }
    // Flattens the requirements of a terrain to "key=value" in stored order. A comparison sign
    // belongs to the value, so the key round with the value ">1" comes out as "round=>1".
    std::vector<std::string> Reqs(const std::string& terrain) {
        std::vector<std::string> out;
        for (auto& [k, v] : (*L::b->terrains)[terrain].req.reqs) out.push_back(k + "=" + v);
        return out;
    }
    testlib::TempHome home;
    // After Init the library still hands out this very object through LSys::LoadScreen(), so it
    // has to live as long as the library does. TearDown drops LSys::tem before the members go.
    UI::LoadingScreen screen;
};

}  // namespace

TEST_F(Libraries_, ManagersAreRegisteredInTheirOrder) {
    ReadBoth();
    // Keys() is compared as a whole list, so a manager that is added, dropped or moved fails here,
    // not just a wrong name.
    EXPECT_EQ(LSys::tem->mgmts.Keys(),
              (std::vector<std::string>{"map", "mapgeneration", "campaign", "scenario", "input", "option", "icon",
                                        "help", "language", "translation"}));
    EXPECT_EQ(L::b->mgmts.Keys(), (std::vector<std::string>{
                                      "terrain",  "modifier",   "nation",    "improvement", "element",      "round",
                                      "building", "unit",       "usage",     "resource",    "action",       "research",
                                      "movement", "gamebutton", "fightmodi", "gameoption",  "playeroption", "craft",
                                      "overlay",  "coat",       "item",      "spell",       "animation"}));
    EXPECT_EQ(L::b->buildings->icon, "build");
    EXPECT_EQ(L::b->units->icon, "train");
    EXPECT_EQ(L::b->res->icon, "res");
    EXPECT_EQ(LSys::tem->helps->icon, "help");
    try {
        // An unknown name throws instead of giving back null. FAIL() is reached only when nothing
        // was thrown.
        L::b->GetMgmt("nosuch");
        FAIL();
    } catch (const Tools::MissingMemberError& e) {
        EXPECT_STREQ(e.what(), "Mgmt nosuch is missing");
    }
    // ReadBoth has already registered a manager called terrain, so a second one under that name is
    // refused and does not replace the first.
    EXPECT_THROW(L::b->Add(std::make_unique<BaseMgmt<BaseData>>("terrain")), Tools::DuplicateKeyError);
}

TEST_F(Libraries_, TheIndexIsReadInOrderAndBrokenLinesAreSkipped) {
    ReadBoth();
    // CR LF line ends in the system index, a BOM in option.csv: every file read once.
    EXPECT_EQ(LSys::tem->options->Keys(), (std::vector<std::string>{"language", "modFolder", "debug", "uiScale"}));
    EXPECT_EQ(LSys::tem->languages->Length(), 2);
    // terrain on two lines: the second file changes the first, new ids behind.
    EXPECT_EQ(L::b->terrains->Keys(), (std::vector<std::string>{"grass", "water", "hills"}));
    EXPECT_EQ((*L::b->terrains)["grass"].Icon, "!Terrain/grass:grass_0");
    EXPECT_EQ(Reqs("grass"), (std::vector<std::string>{"round=>1", "hp=>2"}));
    EXPECT_EQ(L::b->gameOptions->Length(), 1);  // read after the broken lines
    EXPECT_TRUE(Contains(Errors(), "Data/game:2: Mgmt nosuch is missing"));
    EXPECT_TRUE(Contains(Errors(), "Data/game:5: Can not read the data file !Data/missing"));
    EXPECT_TRUE(Contains(Errors(), "Data/game:6: the line nation has no '='"));
}

// Steps the task by hand instead of running it through, because the main line can only be watched
// between two steps.
TEST_F(Libraries_, ReadingPostsItsStepsOnTheLoadingScreen) {
    std::vector<std::string> mains;
    qe::Task task = LSys::Init(&screen);
    std::string last;
    while (!task.Done()) {
        task.Step();
        // Several steps may share one main line, so only a change is noted. As last starts out
        // empty, an empty line before the first post is not noted either.
        if (screen.MainLine() != last) mains.push_back(last = screen.MainLine());
    }
    EXPECT_EQ(mains, (std::vector<std::string>{"Loading system", "Loading Option", "Loading Language",
                                               "Loading Translation", "Loading mods"}));
    EXPECT_EQ(&LSys::LoadScreen(), &screen);
}

TEST_F(Libraries_, ModsChangeAndAddRecordsAndStayInsideTheirFolder) {
    qe::Prefs::SetString("modFolder", (Fixtures / "mods").string());
    ReadBoth();
    // alpha (INI and CSV), then beta, then empty: the folders in name order.
    EXPECT_EQ(L::b->terrains->Keys(), (std::vector<std::string>{"grass", "water", "hills", "swamp"}));
    EXPECT_EQ((*L::b->terrains)["grass"].category, "land;green");
    // The first two entries are those of the basic library. The requirement from the mods is put
    // behind them and does not replace the list.
    EXPECT_EQ(Reqs("grass"), (std::vector<std::string>{"round=>1", "hp=>2", "unit=>1"}));
    EXPECT_EQ((*L::b->terrains)["hills"].category, "mountain");
    EXPECT_EQ((*L::b->res)["gold"].Icon, "!Icons/base:gold");
    auto warnings = Warnings();
    // Refused paths are errors: the mod is broken, not merely untidy.
    EXPECT_TRUE(Contains(Errors(),
                         "Mod beta: the file ../../basic/Data/terrain.csv leaves the folder with .. and is not read"));
    EXPECT_TRUE(Contains(Errors(), "Mod beta: the file /etc/passwd is an absolute path and is not read"));
    // A mod folder without its game.txt is only a warning, and the other mods are still read.
    EXPECT_TRUE(Contains(warnings, "Mod file " + (Fixtures / "mods" / "empty" / "game.txt").string() + " is missing."));
    EXPECT_TRUE(Contains(Errors(), "game.txt:4: the line terrain has no '='"));
    EXPECT_TRUE(Contains(Errors(), "game.txt:5: Mgmt nosuch is missing"));
    EXPECT_TRUE(Contains(Errors(), "game.txt:6: Can not read the data file"));
    EXPECT_EQ(Reqs("grass").size(), 3u);  // the refused path read nothing
}

// gamma is enabled as an installed mod, and modFolder points at the folder that holds it, so two
// ways lead to the same files. The requirement must still be in the list just once.
TEST_F(Libraries_, AModFolderIsReadOnceAndAMissingOneIsLogged) {
    fs::copy(Fixtures / "installed" / "gamma", qe::Paths::ModsDir() / "gamma", fs::copy_options::recursive);
    qe::ModHost::SetEnabled("gamma", true);
    qe::Prefs::SetString("modFolder", qe::Paths::ModsDir().string());
    ReadBoth();
    EXPECT_EQ(Reqs("forest"), std::vector<std::string>{"round=>2"});

    // Second half: modFolder names a folder that was not created, and gamma is disabled so that
    // forest cannot come in the other way. The log is cleared so that the error checked below
    // stems from this reading.
    qe::Prefs::SetString("modFolder", (home.root / "nowhere").string());
    qe::ModHost::SetEnabled("gamma", false);
    qe::Log::ClearEntries();
    ReadBoth();
    // The forest of the first reading is gone as well: reading again starts from new libraries and
    // does not add to the old ones.
    EXPECT_FALSE(L::b->terrains->ContainsKey("forest"));
    EXPECT_TRUE(Contains(Errors(), "nowhere, which is no folder"));
}

TEST_F(Libraries_, CommandLineModsAreReadAfterTheOthers) {
    // The folder is named directly, without being copied to the mods folder or enabled. forest can
    // come only from there, as modFolder is not set here.
    LBase::CommandLineMods().push_back(Fixtures / "installed" / "gamma");
    ReadBoth();
    EXPECT_TRUE(L::b->terrains->ContainsKey("forest"));
}

TEST_F(Libraries_, ReloadReadsIntoAFreshLibrary) {
    ReadBoth();
    // Reqs returns its own strings, so this list stays valid when Reload replaces the library.
    auto before = Reqs("grass");
    testlib::Run(L::Reload());
    EXPECT_EQ(Reqs("grass"), before);  // lists are not doubled
    // Reload is given no screen of its own. The one handed to LSys::Init is the one that ends up
    // finished.
    EXPECT_TRUE(screen.Finished());
}

TEST_F(Libraries_, TheGameLibrarySurvivesASave) {
    qe::Prefs::SetString("modFolder", (Fixtures / "mods").string());
    ReadBoth();
    // Goes through text and back, so the library is rebuilt from what a written save can hold and
    // not from the JSON object in memory.
    nlohmann::json stored = nlohmann::json::parse(L::b->Save().dump());
    // back stands beside L::b, which stays loaded, so the two can be compared part by part.
    auto back = L::FromSave(stored);
    EXPECT_EQ(back->mgmts.Keys(), L::b->mgmts.Keys());
    EXPECT_EQ(back->terrains->Keys(), L::b->terrains->Keys());
    EXPECT_EQ((*back->terrains)["grass"].req, (*L::b->terrains)["grass"].req);
    EXPECT_EQ((*back->gameOptions)["fog"].standard, "true");
    // Saving the restored library must give the same JSON again, otherwise a game would change a
    // little with each load and save.
    EXPECT_EQ(back->Save(), L::b->Save());
    EXPECT_EQ(back->Records(), L::b->Records());
}
