// A holder keeps the action class it found for its id, and finds it anew in a registry built since:
// the registry is built at each start of the title and the game scene, while the library and its
// holders live on.
#include <gtest/gtest.h>

#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/LClass.h"
#include "rules/actions/ActionFramework.h"
#include "world/LoadSave.h"
#include "world/WorldFixture.h"

using namespace worldtest;

TEST_F(WorldTest, AHolderFindsItsActionClassInEveryRegistryFromTitleToGameToTitleToALoad) {
    Start();
    LoadSave::LoadSaveMgmt::UpdateSave("1", "before");
    auto& farm = Game::Lib::Buildings()["farm"];
    ASSERT_FALSE(farm.action.actions.empty());
    // A copy lives on as the library's own holders do; it carries what it found.
    const Actions::ActionHolders kept = farm.action;
    auto classesAreTheRegistrys = [&](const char* when) {
        SCOPED_TRACE(when);
        const Actions::ActionHolders* now = &Game::Lib::Buildings()["farm"].action;
        for (auto* list : {&kept, now})
            for (auto& h : list->actions) {
                auto* action = &Libraries::LClass::s->GetNewAction(h.id);
                EXPECT_EQ(&Actions::PerformAction(h), action) << h.id;
                EXPECT_EQ(h.found.generation, Libraries::LClass::s->generation);
                // Asked again in the same registry, the holder answers what it kept.
                EXPECT_EQ(&Actions::PerformAction(h), action) << h.id;
            }
    };
    classesAreTheRegistrys("game");
    Libraries::LClass::Init();
    classesAreTheRegistrys("title");
    Restart();
    classesAreTheRegistrys("game again");
    Libraries::LClass::Init();
    classesAreTheRegistrys("title again");
    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("1"));
    Restart();
    classesAreTheRegistrys("loaded");

    // A key the registry lacks still fails where it did, also after the holder had found a class.
    Actions::ActionHolder renamed = kept.actions.front();
    renamed.id = "teleport9";
    try {
        Actions::PerformAction(renamed);
        ADD_FAILURE() << "a missing action was found";
    } catch (const Tools::MissingMemberError& e) {
        EXPECT_STREQ(e.what(), "Action teleport9 is missing");
    }
    // Not saved: a holder written and read back is the holder, and finds its class again.
    nlohmann::json j = kept.actions.front();
    EXPECT_FALSE(j.dump().find("generation") != std::string::npos);
    auto read = j.get<Actions::ActionHolder>();
    EXPECT_EQ(read, kept.actions.front());
    EXPECT_EQ(&Actions::PerformAction(read), &Libraries::LClass::s->GetNewAction(read.id));
}
