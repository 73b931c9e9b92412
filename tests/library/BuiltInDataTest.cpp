/*
 * Loads the built-in data from QM_TEST_DATA_DIR and checks that it holds the ids and texts the
 * code counts on. The BuiltInData fixture loads the libraries once for its whole suite, first
 * LSys::tem and then L::b, and its tests only look things up in them. The test of clashing texts
 * stands outside the fixture because it has to watch the cells during a load of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LibTestSupport.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/ReadContext.h"
#include "scenarios/Campaign.h"

using namespace Libraries;

namespace {

class BuiltInData : public ::testing::Test {
  protected:
    // The root must point at the data before a library is read, and UpdateLang goes through
    // LSys::tem, which has to be filled by then. The tests share the result, so one that changed a
    // record would change it for those after it.
    static void SetUpTestSuite() {
        home = new testlib::TempHome;
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        LClass::Init();
        testlib::Run(LSys::Init(nullptr));
        testlib::Run(L::Init());
        LSys::tem->translations->UpdateLang();
    }
    static void TearDownTestSuite() {
        // Both libraries are globals that would outlive the suite, so they are dropped here,
        // before the temporary home they were loaded under.
        LSys::tem.reset();
        L::b.reset();
        delete home;
    }
    static inline testlib::TempHome* home = nullptr;
};

}  // namespace

TEST_F(BuiltInData, TheIdsTheCodeNamesExist) {
    // EXPECT and not ASSERT, so that one run names all the missing ids.
    for (const char* id :
         {"saveonexit", "centermouse", "debug", "fullscreen", "showLog", "uiScale", "night", "language", "audioMusic",
          "audioSound", "advanced", "autosave", "showaction", "updateCheck", "modFolder"})
        EXPECT_TRUE(LSys::tem->options->ContainsKey(id)) << id;
    for (const char* id : {"chestGen", "fog", "inhabitantGrow", "usageTown"})
        EXPECT_TRUE(L::b->gameOptions->ContainsKey(id)) << id;
    EXPECT_TRUE(L::b->playerOptions->ContainsKey("overlay"));
    for (const char* id : {"logo", "yes", "no", "lexicon", "help"})
        EXPECT_TRUE(LSys::tem->icons->ContainsKey(id)) << id;
    for (const char* id : {"debug", "endless", "tutorial1", "tutorial2", "tutorial3", "pantheon", "screenshot"})
        EXPECT_TRUE(LSys::tem->scenarios->ContainsKey(id)) << id;
    for (const char* id : {"endGameWin", "endGameLose"}) EXPECT_TRUE(L::b->actions->ContainsKey(id)) << id;
    EXPECT_TRUE(L::b->res->ContainsKey("gold"));
    EXPECT_TRUE(L::b->nations->ContainsKey("north"));
    // An exact count, as is the 7 below: adding or removing such a record in the data means
    // changing the number here.
    EXPECT_EQ(L::b->gameButtons->Length(), 21);
    // The start hooks run in library order: only options of category "start".
    EXPECT_EQ(LSys::tem->options->GetAllByCategory("start").size(), 7u);
}

TEST_F(BuiltInData, OneLanguageIsStandardAndEveryKeyHasAnEnglishText) {
    int standard = 0;
    // The flag adds 0 or 1, so the sum is the number of languages marked as standard.
    for (Language* l : LSys::tem->languages->Values()) standard += l->standard;
    EXPECT_EQ(standard, 1);
    EXPECT_EQ(LSys::tem->translations->lang, "english");
    std::vector<std::string> keys{"close", "reset", "endless", "plural", "separator", "debugName", "requirement"};
    // The casts bring the two library types to one base so that a single list can hold them. The
    // names of their managers are text keys too.
    for (LBase* lib : {static_cast<LBase*>(LSys::tem.get()), static_cast<LBase*>(L::b.get())})
        for (auto& [id, mgmt] : lib->mgmts) keys.push_back(id);
    for (IRead* m : {static_cast<IRead*>(LSys::tem->options), static_cast<IRead*>(L::b->gameOptions),
                     static_cast<IRead*>(L::b->playerOptions), static_cast<IRead*>(LSys::tem->languages),
                     static_cast<IRead*>(LSys::tem->scenarios), static_cast<IRead*>(L::b->gameButtons)})
        for (BaseData* r : m->BaseValues()) keys.push_back(r->id);
    for (auto& key : keys) {
        // ASSERT keeps the lookup on the next line from running with a key that is missing.
        ASSERT_TRUE(LSys::tem->translations->ContainsKey(key)) << key;
        EXPECT_TRUE((*LSys::tem->translations)[key].trans.Contains("english")) << key;
    }
}

TEST(BuiltInTexts, NoKeyIsGivenTwoDifferentTexts) {
    // A key written twice keeps the text read last, so the first meaning would show the other's text.
    testlib::TempHome home;
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    LClass::Init();
    // Holds the first cell met for each key, kept whole so that a clash can name both files.
    std::map<std::string, ReadCell> seen;
    std::vector<std::string> clashes;
    int read = 0;
    // Optional so that the watcher can be taken off before the scope ends. The variables it
    // captures are declared earlier and outlive it.
    std::optional<qe::ScopedSeam<void(const ReadCellView&)>> watching;
    watching.emplace(CellWatcher(), [&](const ReadCellView& view) {
        if (view.library != "translation" || view.column != "english") return;
        ++read;
        // The map outlives this call, so it stores the cell made by Keep and not the view.
        ReadCell c = view.Keep();
        // An entry already there is left alone, so each later text is compared with the first one.
        // The same text written twice is no clash.
        auto [it, fresh] = seen.emplace(c.id, c);
        if (!fresh && it->second.value != c.value)
            clashes.push_back(c.id + " in " + it->second.file + " and " + c.file);
    });
    testlib::Run(LSys::Init(nullptr));
    watching.reset();
    LSys::tem.reset();
    // Without this the test would also pass if the filter above let no cell through, for instance
    // after the column was renamed.
    EXPECT_GT(read, 500);
    EXPECT_TRUE(clashes.empty()) << ::testing::PrintToString(clashes);
}

TEST_F(BuiltInData, RecordsSharingAnIdEachShowTheirOwnDescription) {
    // One id can occur in several libraries, as debug does in options, game buttons and scenarios.
    // Descriptions found by the id alone would give all three the same text.
    struct Case {
        BaseData* record;
        const char* text;
    };
    for (auto& c :
         std::vector<Case>{{&(*LSys::tem->options)["debug"], "Show ids and the debug tools."},
                           {&(*L::b->gameButtons)["debug"], "Tools for testing the game."},
                           {&(*LSys::tem->scenarios)["debug"], "A prepared town with one of everything for testing."},
                           {&(*L::b->playerOptions)["overlay"], "The overlay shown on the map."},
                           {&(*L::b->gameButtons)["overlay"], "Show extra information over the map."},
                           {&(*L::b->actions)["moveLevel"], "Take the stairs to another level of the map."},
                           {&(*L::b->gameButtons)["moveLevel"], "Show another level of the map."},
                           {&(*L::b->res)["research"], "Research points made in your towns."},
                           {&(*L::b->gameButtons)["research"],
                            "Research new knowledge in the elements your nation has developed."}}) {
        // A record without a description shows up as "(none)" in the failure instead of ending the
        // loop.
        EXPECT_EQ(c.record->Desc().value_or("(none)"), c.text) << c.record->id;
    }
}
