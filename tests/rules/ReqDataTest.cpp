// The requirements the built-in records carry name kinds that exist and describe themselves.
#include <gtest/gtest.h>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LibTestSupport.h"
#include "library/RoundSpellRecords.h"
#include "library/Translation.h"
#include "rules/reqs/OLib.h"

using namespace Libraries;

namespace {

// One requirement together with the place it was found, which lets a failure name the record to
// correct.
struct Pair {
    std::string where, key, sett;
};

void Collect(const std::string& where, const reqs::ReqHolder& h, std::vector<Pair>& out) {
    for (auto& [key, sett] : h.reqs) out.push_back({where, key, sett});
}
// Goes one level deeper: each action has its own requirements, and its id is added to the place.
void Collect(const std::string& where, const Actions::ActionHolders& list, std::vector<Pair>& out) {
    for (auto& a : list.actions) Collect(where + " action " + a.id, a.req, out);
}

}  // namespace

// Loads the real game data, gathers the requirements of the records and their actions, and checks
// each against the registered kinds.
TEST(ReqData, BuiltInRecordsUseKindsThatExistAndDescribeWithoutAPlayer) {
    testlib::TempHome home;
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    LClass::Init();
    testlib::Run(LSys::Init(nullptr));
    testlib::Run(L::Init());
    LSys::tem->translations->UpdateLang();
    OLib::Init();

    std::vector<Pair> pairs;
    // The casts give both libraries one pointer type, which the braced list needs.
    for (LBase* lib : {static_cast<LBase*>(LSys::tem.get()), static_cast<LBase*>(L::b.get())})
        for (auto& [libId, mgmt] : lib->mgmts)
            for (BaseData* rec : mgmt->BaseValues()) {
                std::string where = libId + " " + rec->Id();
                Collect(where, rec->req, pairs);
                // Units and buildings share this base. The cast gives null for other records, so
                // each record adds only the lists it has.
                if (auto* type = dynamic_cast<Buildings::BaseDataBuildingUnit*>(rec))
                    Collect(where, type->action, pairs);
                if (auto* item = dynamic_cast<Items::Item*>(rec)) Collect(where, item->action, pairs);
                if (auto* spell = dynamic_cast<Spells::Spell*>(rec)) {
                    Collect(where, spell->action, pairs);
                    Collect(where, spell->actionFail, pairs);
                    Collect(where + " target", spell->reqTarget, pairs);
                }
            }
    // With no pairs the loop below would pass without checking anything.
    EXPECT_FALSE(pairs.empty());
    for (auto& p : pairs) {
        // EXPECT lets the loop go on, so one run names every faulty record.
        EXPECT_TRUE(OLib::Get().Has(p.key)) << p.where << ": " << p.key << "=" << p.sett;
        // A lexicon page without a player describes every pair; the upgrade kind needs one.
        if (OLib::Get().Has(p.key) && p.key != "upgrade") {
            EXPECT_NO_THROW(OLib::Get().GetReq(p.key).Desc(nullptr, p.sett))
                << p.where << ": " << p.key << "=" << p.sett;
        }
    }
    // The texts the kinds translate.
    for (const char* key :
         {"reqElement", "reqTerrain", "reqUpgradeFieldPlural", "reqBuildingCategory", "reqBuildingCategoryNone",
          "reqBuildingCategoryHere", "frontierNear", "frontierOwn", "frontierEnemy", "frontierNone", "frontierOwnHere",
          "frontierEnemyHere", "frontierNoneHere", "spellKnown", "atk", "def"})
        EXPECT_TRUE(LSys::tem->translations->ContainsKey(key)) << key;
    // Both libraries are global. They are released here so that later tests do not find them
    // loaded.
    LSys::tem.reset();
    L::b.reset();
}
