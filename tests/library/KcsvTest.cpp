/*
 * Pins down the table format of the data files, from text to rows with Csv2ArrayOwn, to lines with
 * StringToList, and to integers with Read followed by Convert.
 */
#include <gtest/gtest.h>

#include "library/Errors.h"
#include "library/Kcsv.h"

using Tools::Kcsv;
using Rows = Kcsv::Table;

TEST(Kcsv, DataFileDialect) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // A closing quote already ends its cell, so the comma after it ends another, empty one:
    // a,"b",c gives a, b, "", c. A comma at the end of a line adds no cell, so a,b, gives just a
    // and b.
    const std::vector<Case> cases = {
        {"crlf", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"final break", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"quoted middle gives an extra cell", "a,\"b\",c", {{"a", "b", "", "c"}}},
        {"quoted comma", "x,\"a,b\",c", {{"x", "a,b", "", "c"}}},
        {"quoted last", "a,\"b\"", {{"a", "b"}}},
        {"doubled quotes stay", "\"x\"\"y\",z", {{"x\"\"y", "", "z"}}},
        {"empty middle", "a,,b", {{"a", "", "b"}}},
        {"trailing comma", "a,b,", {{"a", "b"}}},
        {"only comma", ",", {{""}}},
        {"blanks kept", " a , b ", {{" a ", " b "}}},
        {"only quote", "\"", {{}}},
        {"quote inside a cell", "a\"b,c", {{"a\"b", "c"}}},
        {"quoted runs on", "\"a\"b,c\",d", {{"a\"b,c", "", "d"}}},
        {"empty", "", {}},
        {"utf8", "id,english\nhello,Grüße", {{"id", "english"}, {"hello", "Grüße"}}},
    };
    for (auto& c : cases) EXPECT_EQ(Kcsv::Csv2ArrayOwn(c.text), c.rows) << c.name;
}

TEST(Kcsv, LinesEndAtEveryBreak) {
    // Here \r and \n each end a line, whereas Csv2ArrayOwn takes the pair as one row end.
    EXPECT_EQ(Kcsv::StringToList("a\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Kcsv::StringToList("a\n"), (std::vector<std::string>{"a", ""}));
}

TEST(Kcsv, IntegerTables) {
    // The empty last line gives no row and the blank before 3 is accepted, but an empty cell is an
    // error.
    auto rows = Kcsv::Read("1,2\n-1, 3\n\n");
    EXPECT_EQ(Kcsv::Convert(rows), (std::vector<std::vector<int>>{{1, 2}, {-1, 3}}));
    EXPECT_THROW(Kcsv::Convert(Kcsv::Read("1,,2")), Tools::FormatError);
    EXPECT_THROW(Kcsv::Convert(Kcsv::Read("1,x")), Tools::FormatError);
}
