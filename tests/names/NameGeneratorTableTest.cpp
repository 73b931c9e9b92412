/*
 * Builds every generator from the factory table and checks that it carries the id of its key and
 * gives fifty non-empty names without an include.
 */
#include "names/NameGeneratorTable.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

using namespace Names;

TEST(NameGeneratorTable, EachFactoryMakesAGeneratorOfItsKeyThatNamesSomething) {
    qe::Random::Seed(7);
    for (const auto& [key, make] : GeneratorTable()) {
        auto generator = make();
        ASSERT_NE(generator, nullptr) << key;
        EXPECT_EQ(generator->id, key);
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(generator->Gen("").empty()) << key;
    }
}
