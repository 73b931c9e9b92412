/*
 * Runs tables of INI texts through the parser. Accepted texts are compared section by section with
 * the expected pairs, rejected ones by their exact message, including file name and line number.
 * The expected values are vectors, not maps, so the order of sections and keys is part of each
 * comparison.
 */
#include <gtest/gtest.h>

#include "engine/Ini.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct IniGood {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, Pairs>> sections;
    // Keys that stand before the first section header. The empty default lets a row leave this
    // out.
    Pairs global = {};
};

TEST(IniTest, AcceptedInputs) {
    // Only the first '=' separates, so "k=a=b==" gives the key "k" and the value "a=b==". A ';'
    // opens a comment only as the first non-blank character of a line, and a section without keys
    // still appears in the result.
    const std::vector<IniGood> cases = {
        {"empty", "", {}},
        {"blank lines only", "\n  \n\t\n", {}},
        {"basic", "[A]\nx=1\ny=2\n", {{"A", {{"x", "1"}, {"y", "2"}}}}},
        {"trims lines, keys and values", "  [A]  \n  key  =  some value  \n", {{"A", {{"key", "some value"}}}}},
        {"first '=' splits", "[A]\nk=a=b==\n", {{"A", {{"k", "a=b=="}}}}},
        {"empty value", "[A]\nk=\nj =   \n", {{"A", {{"k", ""}, {"j", ""}}}}},
        {"comment only at line start",
         "; top\n[A]\n  ; indented comment\nk = v ; not a comment\n",
         {{"A", {{"k", "v ; not a comment"}}}}},
        {"case-sensitive keys and sections",
         "[A]\nk=1\nK=2\n[a]\nk=3\n",
         {{"A", {{"k", "1"}, {"K", "2"}}}, {"a", {{"k", "3"}}}}},
        {"same key in two sections", "[A]\nk=1\n[B]\nk=2\n", {{"A", {{"k", "1"}}}, {"B", {{"k", "2"}}}}},
        {"order kept", "[Z]\nb=1\na=2\n[Y]\n", {{"Z", {{"b", "1"}, {"a", "2"}}}, {"Y", {}}}},
        {"CR LF and BOM", "\xEF\xBB\xBF[A]\r\nk=v\r\n\r\n", {{"A", {{"k", "v"}}}}},
        {"no final newline", "[A]\nk=v", {{"A", {{"k", "v"}}}}},
        {"keys before the first section", "g=1\n[A]\nk=2\n", {{"A", {{"k", "2"}}}}, {{"g", "1"}}},
        {"section name trimmed, brackets in value", "[ A B ]\nk=[x]\n", {{"A B", {{"k", "[x]"}}}}},
        {"UTF-8 text", "[Ärger]\nname=Zwölf ☃\n", {{"Ärger", {{"name", "Zwölf ☃"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qe::IniFile ini;
        // The variable is declared outside the macro, since one declared in its statement would be
        // out of scope afterwards.
        ASSERT_NO_THROW(ini = qe::ParseIni(c.text, "t.ini"));
        // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(ini.sections.size(), c.sections.size());
        for (size_t i = 0; i < c.sections.size(); ++i) {
            EXPECT_EQ(ini.sections[i].name, c.sections[i].first);
            EXPECT_EQ(ini.sections[i].pairs, c.sections[i].second);
        }
        EXPECT_EQ(ini.global.pairs, c.global);
    }
}

TEST(IniTest, RejectedInputsNameFileAndLine) {
    // Line numbers start at 1 and count blank lines, so "just words" after an empty line is
    // reported at 3. For a repeated key or section the number is that of the second occurrence,
    // and neither a BOM nor CR LF endings shift it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[A]\nk=1\nk=2\n", "data/t.ini:3: repeated key 'k' in [A]"},
        {"[A]\nk=1\n[B]\n[A]\n", "data/t.ini:4: repeated section [A]"},
        {"[A]\n\njust words\n", "data/t.ini:3: line is neither a section, a key nor a comment"},
        {"[A]\n=v\n", "data/t.ini:2: missing key before '='"},
        {"[A\nk=v\n", "data/t.ini:1: section line must end with ']'"},
        {"[A]x\n", "data/t.ini:1: section line must end with ']'"},
        {"[]\n", "data/t.ini:1: empty section name"},
        {"g=1\ng=2\n", "data/t.ini:2: repeated key 'g'"},
        {"\xEF\xBB\xBF[A]\r\nk=1\r\nk = 2\r\n", "data/t.ini:3: repeated key 'k' in [A]"},
        {"# hash is no comment\n", "data/t.ini:1: line is neither a section, a key nor a comment"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        try {
            qe::ParseIni(text, "data/t.ini");
            // Reached only when ParseIni returned normally; an exception of another type than
            // IniError would escape the handler and fail the test too.
            ADD_FAILURE() << "accepted";
        } catch (const qe::IniError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(IniTest, LookupHelpers) {
    auto ini = qe::ParseIni("[A]\nk=v\n[B]\n", "t.ini");
    // Asserted, because Find returns null for an unknown section and the next lines dereference
    // the result.
    ASSERT_NE(ini.Find("A"), nullptr);
    EXPECT_EQ(ini.Find("A")->Get("k"), "v");
    EXPECT_EQ(ini.Find("A")->Get("missing", "def"), "def");
    EXPECT_TRUE(ini.Find("A")->Has("k"));
    EXPECT_EQ(ini.Find("C"), nullptr);
}

}  // namespace
