/*
 * Holds ParseJson to the behaviour of nlohmann's own parser: fixed edge cases and randomly damaged
 * documents must be accepted or refused alike and give the same values. The nesting limit is
 * tested apart, as there ParseJson refuses text for its depth alone. The last test uses a large
 * document and varies the third argument, which must not change the result. The random generators
 * have fixed seeds, so a failing input comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/JsonText.h"

// The depth is the largest number of brackets open at once, and the text need not be valid JSON.
// Closing brackets without a partner do not push the count below zero, so "]]]][" gives 1. After
// an unterminated quote the rest counts as string, so the brackets there add nothing.
TEST(JsonText, DepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"{}", 1},
        {"[[1],[[2]]]", 3},
        {R"({"a":"[[[[", "b":[1]})", 2},
        {R"(["\"[[[", "\\", [0]])", 2},  // an escaped quote stays in the string, an escaped backslash ends it
        {R"(["\\\"[[", [[]]])", 3},
        {R"(["unterminated [[[)", 1},
        {"]]]][", 1},
    };
    for (auto& c : cases) EXPECT_EQ(qe::JsonDepth(c.text), c.depth) << c.text;
}

TEST(JsonText, ParseRefusesTextNestedPastTheLimit) {
    // Builds n arrays inside each other: nested(3) is "[[[]]]".
    auto nested = [](int n) {
        return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']');
    };
    // Starts as true so that the first call has to clear it, which shows that the flag is written
    // on success too.
    bool tooDeep = true;
    EXPECT_EQ(qe::ParseJson(nested(qe::MaxJsonDepth), &tooDeep).size(), 1u);
    EXPECT_FALSE(tooDeep);
    EXPECT_TRUE(qe::ParseJson(nested(qe::MaxJsonDepth + 1), &tooDeep).is_discarded());
    EXPECT_TRUE(tooDeep);
    // Broken syntax is discarded as well, but the flag tells it apart from excessive nesting. It
    // is still true from the call before and must be reset here.
    EXPECT_TRUE(qe::ParseJson("{\"a\":", &tooDeep).is_discarded());
    EXPECT_FALSE(tooDeep);
}

namespace {

// What nlohmann's own parser makes of the text: the same value and type, or discarded.
void ExpectParsedAsNlohmann(const std::string& text) {
    // The null callback and the false ask nlohmann for a discarded value instead of an exception
    // on bad input.
    auto expected = nlohmann::json::parse(text, nullptr, false);
    auto got = qe::ParseJson(text);
    ASSERT_EQ(got.is_discarded(), expected.is_discarded()) << text;
    if (expected.is_discarded()) return;
    EXPECT_EQ(got, expected) << text;
    // Equal values of different number types compare equal; the type is kept too.
    EXPECT_EQ(got.dump(), expected.dump()) << text;
    // A std::function, because the lambda calls itself and an auto variable cannot be used in its
    // own initializer. Both trees are walked in step; objects iterate in key order, so equal
    // objects pair up the same members.
    std::function<void(const nlohmann::json&, const nlohmann::json&)> same = [&](const nlohmann::json& a,
                                                                                 const nlohmann::json& b) {
        ASSERT_EQ(a.type(), b.type()) << text;
        if (a.is_structured())
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) same(*ia, *ib);
    };
    same(got, expected);
}

}  // namespace

TEST(JsonText, ParsesAndRefusesWhatNlohmannDoes) {
    // Many entries sit on a border. 18446744073709551615 is the largest unsigned 64-bit value and
    // -9223372036854775808 the smallest signed one, so their neighbours no longer fit an integer.
    // Others hold halves of surrogate pairs, cut-off or overlong UTF-8, and control characters
    // inside strings.
    const char* cases[] = {
        "",
        " ",
        "0",
        "-0",
        "-0.0",
        "01",
        "1.",
        ".5",
        "1e",
        "1e+",
        "2E-3",
        "1.5e300",
        "1e999",
        "-1e999",
        "1e-999",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "- 1",
        "3.141592653589793238462643383279",
        "0.1",
        "123456789012345678901234567890",
        "true",
        "false",
        "null",
        "tru",
        "nulls",
        "True",
        R"("")",
        R"("a\"b\\c\/d\b\f\n\r\t")",
        R"("\u0041\u00e9\u20AC\uD83D\uDE00")",
        R"("\u0000x")",
        R"("\uD83D")",
        R"("\uDE00")",
        R"("\uD83Dx")",
        R"("\u12G4")",
        R"("\x")",
        "\"tab\there\"",
        "\"unterminated",
        "\"caf\xC3\xA9\"",
        "\"\xC3\"",
        "\"\xE0\x80\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF0\x9F\x98\x80\"",
        "\"\xFF\"",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        "[]",
        "[1,]",
        "[,1]",
        "[1 2]",
        "[1,[2,[3]]]",
        " [ 1 , { } ] ",
        "{}",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "{\"b\":1,\"a\":[true,null]}",
        "{\"a\":1,\"a\":2}",
        "{\"a\":1}x",
        "{\"a\":{\"b\":{}}}",
        "[1]\n",
        "\t\r\n[]\t",
        "[1]\x01",
        "[\"a\x01\"]",
        "{\"k\":-12.5e-1}",
        "[0.0000001, 1E+2, -0, 9007199254740993]",
    };
    for (const char* text : cases) ExpectParsedAsNlohmann(text);
}

TEST(JsonText, ParsesMutatedDocumentsAsNlohmannDoes) {
    const std::string doc =
        R"({"units":[{"hp":6,"name":"Worker","pos":[2,1,0],"res":[["wood",1.5]]},{"name":"Sc\u00f6ut","x":-3}],)"
        R"("map":{"h":128,"runs":["",16384,true,null]},"note":"a \"quoted\" \\ line\n"})";
    ExpectParsedAsNlohmann(doc);
    std::mt19937 random(7);
    // Mostly structural characters, digits and letters of the literals, so that an edit tends to
    // hit the grammar; the last two bytes can break the UTF-8.
    const std::string alphabet = "{}[],:\"\\-+.eE0123456789tfnul \x80\xC3";
    for (int i = 0; i < 3000; ++i) {
        std::string text = doc;
        // One to three edits for each text. The document is far longer than three bytes, so the
        // text never becomes empty and the modulo below never divides by zero.
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
            size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text[at] = alphabet[random() % alphabet.size()]; break;
            case 1: text.erase(at, 1); break;
            default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            }
        }
        ExpectParsedAsNlohmann(text);
    }
}

TEST(JsonText, LargePartsReadSideBySideGiveTheSameValue) {
    // Large enough to be cut into pieces: a long list of records, a large object, a repeated key.
    std::string units = "[";
    // Each name holds a quote and an opening bracket, which dump escapes where needed. Looking for
    // brackets without tracking strings would cut these records in the wrong place.
    for (int i = 0; i < 3000; ++i)
        units += (i ? ", " : " ") +
                 nlohmann::json{{"hp", i}, {"name", "W\"[" + std::to_string(i)}, {"pos", {i, -i, 0}}}.dump();
    units += " ]";
    std::string map = "{";
    for (int i = 0; i < 2000; ++i)
        map += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":[" + std::to_string(i) + ",\"}\"]";
    map += "}";
    // The key "units" occurs twice, so the result must hold one such member, as nlohmann's does.
    const std::string doc = R"({"game":{"content":{"empty":[ ],"map":)" + map + R"(,"n":1,"units":)" + units +
                            R"(,"units":)" + units + R"(},"format":3}})";
    auto whole = nlohmann::json::parse(doc);
    // The reference is parsed once, and each of the four settings must give an equal value.
    for (int depth = 1; depth <= 4; ++depth) EXPECT_EQ(qe::ParseJson(doc, nullptr, depth), whole) << depth;
    std::mt19937 random(11);
    const std::string alphabet = "{}[],:\"\\-1 x";
    for (int i = 0; i < 100; ++i) {
        std::string text = doc;
        size_t at = random() % text.size();
        if (random() % 2)
            text[at] = alphabet[random() % alphabet.size()];
        else
            text.erase(at, 1);
        auto expected = nlohmann::json::parse(text, nullptr, false);
        auto got = qe::ParseJson(text, nullptr, 3);
        // The message gives the position of the edit instead of the very long text.
        ASSERT_EQ(got.is_discarded(), expected.is_discarded()) << at;
        if (!expected.is_discarded()) EXPECT_EQ(got, expected) << at;
    }
}
