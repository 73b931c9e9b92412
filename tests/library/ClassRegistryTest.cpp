/*
 * Checks what LClass::Init puts behind the shared pointer LClass::s, so both tests call Init
 * before they read it. OptionRun and ElementRun answer an unknown key with null, while the lookups
 * in the case table throw MissingMemberError with a text that names both the registry and the key.
 * A second Init has to replace the objects yet keep the order of the keys.
 */
#include <gtest/gtest.h>

#include "LibTestSupport.h"
#include "library/BaseNameGenerator.h"
#include "library/Errors.h"
#include "library/LClass.h"

using namespace Libraries;

TEST(ClassRegistry, KeysFindTheirClassesAndMissingKeysNameTheRegistry) {
    testlib::TempHome home;
    LClass::Init();
    ASSERT_TRUE(LClass::s);
    EXPECT_FALSE(LClass::s->NameGenerator("underwater").empty());
    EXPECT_NE(LClass::s->OptionRun("language"), nullptr);
    EXPECT_EQ(LClass::s->OptionRun("autosave"), nullptr);
    EXPECT_NE(LClass::s->ElementRun("light"), nullptr);
    EXPECT_EQ(LClass::s->ElementRun("earth"), nullptr);

    struct Case {
        std::function<void()> lookup;
        const char* message;
    };
    // The texts are compared whole, so the full stop ending the first two, absent from the others,
    // counts.
    for (auto& c : std::vector<Case>{
             {[] { LClass::s->NameGenerator("klingon"); }, "nameGenerators klingon is missing."},
             {[] { LClass::s->Button("title"); }, "BaseGameButtonRun title is missing."},
             {[] { LClass::s->GetNewAction("fly"); }, "Action fly is missing"},
             {[] { LClass::s->ScenarioRun("nowhere"); }, "scenarioRuns nowhere is missing"},
             {[] { LClass::s->PlayerType("Alien"); }, "playerTypes Alien is missing"},
         }) {
        try {
            c.lookup();
            ADD_FAILURE() << c.message;
        } catch (const Tools::MissingMemberError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ClassRegistry, EachInitMakesNewObjects) {
    LClass::Init();
    // Kept only as an address to compare; it is not dereferenced after the second Init.
    IRun* before = LClass::s->OptionRun("language");
    auto names = LClass::s->_nameGenerators.Keys();
    LClass::Init();
    EXPECT_NE(LClass::s->OptionRun("language"), before);
    EXPECT_EQ(LClass::s->_nameGenerators.Keys(), names);  // same order every time
}
