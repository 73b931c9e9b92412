/*
 * Checks the registry of name generators that LClass::Init builds: its keys and their order, a
 * non-empty name from each key, the error for an unknown key, and how "town" passes its include on
 * to the style it draws. The fixture builds the registry before each test and drops it afterwards,
 * so a generator replaced in one test does not reach the next.
 */
#include "library/BaseNameGenerator.h"
#include "library/Errors.h"
#include "library/LClass.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <memory>

using Libraries::LClass;

namespace {
// Stands under a style's key to show which generator "town" reached and what it handed on.
class MarkerGenerator : public Names::BaseNameGenerator {
  public:
    MarkerGenerator() : BaseNameGenerator("viking") {}
    std::string Gen(const std::string& include) const override { return "Marker[" + include + "]"; }
};

struct RegistryTest : ::testing::Test {
    void SetUp() override { LClass::Init(); }
    void TearDown() override { LClass::s.reset(); }
};
}  // namespace

TEST_F(RegistryTest, HoldsTheElevenGeneratorsInOrderAndRefusesAnUnknownKey) {
    std::vector<std::string> keys;
    for (const auto& entry : LClass::s->_nameGenerators) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"underwater", "ghost", "dwarf", "elf", "sky", "orc", "steam", "fantasy",
                                              "viking", "town", "unit"}));
    qe::Random::Seed(29);
    for (const std::string& key : keys) EXPECT_FALSE(LClass::s->NameGenerator(key).empty()) << key;
    try {
        LClass::s->NameGenerator("mermaid");
        FAIL() << "no error for an unknown key";
    } catch (const Tools::GameError& error) {
        EXPECT_STREQ(error.what(), "nameGenerators mermaid is missing.");
    }
}

TEST_F(RegistryTest, TownAsksTheRegistryForTheDrawnStyleAndHandsOnItsInclude) {
    LClass::Put<Names::BaseNameGenerator>(LClass::s->_nameGenerators, "viking", std::make_shared<MarkerGenerator>());
    qe::Random::Seed(31);
    int marked = 0;
    for (int i = 0; i < 900; ++i) {
        std::string name = LClass::s->NameGenerator("town", "Hal");
        if (name.starts_with("Marker")) {
            EXPECT_EQ(name, "Marker[Hal]");
            ++marked;
        }
    }
    // 900 draws over nine styles give 900 / 9 = 100 expected hits. The standard deviation is about
    // 9.4, so a margin of 40 only fails when the draw is clearly uneven.
    EXPECT_NEAR(marked, 100, 40);  // one style in nine
}
