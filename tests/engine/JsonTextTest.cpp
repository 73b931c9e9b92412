#include <gtest/gtest.h>

#include <string>

#include "engine/JsonText.h"

TEST(JsonText, DepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"{}", 1},
        {"[[1],[[2]]]", 3},
        {R"({"a":"[[[[", "b":[1]})", 2},
        {R"(["\"[[[", "\\", [0]])", 2},      // an escaped quote stays in the string, an escaped backslash ends it
        {R"(["\\\"[[", [[]]])", 3},
        {R"(["unterminated [[[)", 1},
        {"]]]][", 1},
    };
    for (auto& c : cases) EXPECT_EQ(qe::JsonDepth(c.text), c.depth) << c.text;
}

TEST(JsonText, ParseRefusesTextNestedPastTheLimit) {
    auto nested = [](int n) { return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']'); };
    bool tooDeep = true;
    EXPECT_EQ(qe::ParseJson(nested(qe::MaxJsonDepth), &tooDeep).size(), 1u);
    EXPECT_FALSE(tooDeep);
    EXPECT_TRUE(qe::ParseJson(nested(qe::MaxJsonDepth + 1), &tooDeep).is_discarded());
    EXPECT_TRUE(tooDeep);
    EXPECT_TRUE(qe::ParseJson("{\"a\":", &tooDeep).is_discarded());
    EXPECT_FALSE(tooDeep);
}
