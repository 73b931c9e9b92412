/*
 * Pins down the small helpers for splitting, reading and printing text and numbers, and also the
 * random pick and the ordered map. The tests feed them literal inputs, edge cases above all, and
 * compare the results. Bad input is met in two ways: some helpers log an error and carry on with 0
 * or with what they could read, others throw. Callers depend on which of the two happens, so both
 * are checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "LibTestSupport.h"
#include "engine/Random.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/KRandom.h"
#include "library/OrderedMap.h"
#include "library/SplitHelper.h"
#include "library/TextHelper.h"

using namespace Tools;
using testlib::Errors;

// Tests such as SplitLogsWhatIsNotOnePair rely on an empty log at their start.
class Tools_ : public ::testing::Test {
  protected:
    testlib::TempHome home;
};

TEST_F(Tools_, DelimiterSplitsKeyAndValueAndRefusesASecondEquals) {
    // Without "=" the whole text is the key and the value is empty.
    EXPECT_EQ(SplitHelper::Delimiter("modi"), std::make_pair(std::string("modi"), std::string("")));
    EXPECT_EQ(SplitHelper::Delimiter("a=b"), std::make_pair(std::string("a"), std::string("b")));
    // Only "=" is looked at. The signs ":", ">" and ";" stay in the value for a later split.
    EXPECT_EQ(SplitHelper::Delimiter("req=res:>3;x"), std::make_pair(std::string("req"), std::string("res:>3;x")));
    try {
        SplitHelper::Delimiter("a=b=c");
        FAIL();
    } catch (const MissingMemberError& e) {
        EXPECT_STREQ(e.what(), "Not valid formed: a=b=c");
    }
    EXPECT_EQ(SplitHelper::DelimiterInt("gold=7").second, 7);
    // The absent value is an empty text, which is no number: it logs an error and counts as 0.
    // That is why nothing stands between "number" and the full stop in the message below.
    EXPECT_EQ(SplitHelper::DelimiterInt("gold").second, 0);
    EXPECT_TRUE(testlib::Contains(Errors(), "Can not parse number ."));
}

TEST_F(Tools_, SplitLogsWhatIsNotOnePair) {
    EXPECT_EQ(SplitHelper::Split("gold:5"), std::make_pair(std::string("gold"), std::string("5")));
    EXPECT_TRUE(Errors().empty());
    // With three parts the first two are still returned, and the error is only logged.
    EXPECT_EQ(SplitHelper::Split("a:b:c"), std::make_pair(std::string("a"), std::string("b")));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can not parse a:b:c"});
    // Without ":" there is no second part to return, so this throws where the case above could go
    // on.
    EXPECT_THROW(SplitHelper::Split("gold"), IndexError);
    EXPECT_EQ(SplitHelper::SplitInt(" gold: 12 ").second, 12);
    EXPECT_EQ(SplitHelper::SplitInt(" gold: 12 ").first, " gold");  // never trimmed
}

TEST_F(Tools_, SeparatorKeepsEmptyParts) {
    using V = std::vector<std::string>;
    // Empty text gives one empty part, not an empty list, and a ";" at the end opens one more
    // part.
    EXPECT_EQ(SplitHelper::Separator(""), V{""});
    EXPECT_EQ(SplitHelper::Separator("a;"), (V{"a", ""}));
    EXPECT_EQ(SplitHelper::Separator("a;;b"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitHelper::SeparatorInt("1;-2; 3"), (std::vector<int>{1, -2, 3}));
    // A bad number in a list throws, while a single one read by ConvertHelper::Int is logged and
    // becomes 0.
    EXPECT_THROW(SplitHelper::SeparatorInt("1;x"), FormatError);
    EXPECT_EQ(SplitHelper::BuildSplit("gold", 5), "gold:5");
    EXPECT_EQ(SplitHelper::BuildSplit("speed", 1.0), "speed:1");
}

TEST_F(Tools_, IntReadsDecimalIntegersOnly) {
    struct Case {
        const char* text;
        int value;
        bool logged;
    };
    // Blanks around the number and one sign are accepted. 2147483647 is the largest 32-bit int;
    // one more does not wrap round but is refused like a fraction, a second sign, hex digits or a
    // blank inside.
    for (const Case& c : {Case{" 12 ", 12, false}, Case{"+7", 7, false}, Case{"-3", -3, false},
                          Case{"2147483647", 2147483647, false}, Case{"2147483648", 0, true}, Case{"1.5", 0, true},
                          Case{"", 0, true}, Case{"+-1", 0, true}, Case{"0x10", 0, true}, Case{"1 2", 0, true}}) {
        // Cleared for each case, so that the error of one case is not counted for the next.
        qe::Log::ClearEntries();
        EXPECT_EQ(ConvertHelper::Int(c.text), c.value) << c.text;
        EXPECT_EQ(!Errors().empty(), c.logged) << c.text;
        if (c.logged) {
            EXPECT_EQ(Errors()[0], std::string("Can not parse number ") + c.text + ".");
        }
    }
}

TEST_F(Tools_, ProcKeepsExactHundredths) {
    // The value is kept as a whole number of hundredths, so "30%" and "30" are equal and neither
    // is rounded.
    EXPECT_EQ(ConvertHelper::Proc("100%").value, 100);
    EXPECT_EQ(ConvertHelper::Proc("30%"), ConvertHelper::Proc("30"));
    EXPECT_DOUBLE_EQ(ConvertHelper::Proc("30").AsDouble(), 0.30);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(ConvertHelper::Proc("7.5%").value, 0);
    EXPECT_EQ(ConvertHelper::Proc("").value, 0);
    // One error for "7.5%" and one for the empty text. The log was still empty after the good
    // values.
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(ConvertHelper::Between(5, 10, 3), 10);
    EXPECT_EQ(ConvertHelper::Between(5, 1, 3), 3);
    EXPECT_EQ(ConvertHelper::Between(2, 1, 3), 2);
}

TEST_F(Tools_, NumbersPrintShortestAndReadWithoutLocale) {
    EXPECT_EQ(ConvertHelper::ToText(1.0), "1");
    EXPECT_EQ(ConvertHelper::ToText(1.0f), "1");
    EXPECT_EQ(ConvertHelper::ToText(2.5), "2.5");
    // A float has to be printed as a float: widened to double, 0.1f would show as 0.10000000149.
    EXPECT_EQ(ConvertHelper::ToText(0.1f), "0.1");
    // Negative zero loses its sign, so that no "-0" is shown.
    EXPECT_EQ(ConvertHelper::ToText(-0.0), "0");
    EXPECT_EQ(ConvertHelper::ParseFloat(" 0.25 ").value(), 0.25f);
    EXPECT_EQ(ConvertHelper::ParseFloat("+2").value(), 2.0f);
    // A comma is not taken as a decimal point. On the next line "nan" is refused too, although
    // common number parsers accept it.
    EXPECT_FALSE(ConvertHelper::ParseFloat("0,25"));
    EXPECT_FALSE(ConvertHelper::ParseFloat("nan"));
    EXPECT_EQ(ConvertHelper::ParseBool(" TRUE "), true);
    EXPECT_FALSE(ConvertHelper::ParseBool("yes"));
}

TEST_F(Tools_, TextHelpers) {
    // A text of a single character is left alone. Characters are counted, not bytes, which is why
    // "ü" further down stays small as well.
    EXPECT_EQ(TextHelper::Cap("a"), "a");
    EXPECT_EQ(TextHelper::Cap("ab"), "Ab");
    EXPECT_EQ(TextHelper::Cap(""), "");
    EXPECT_EQ(TextHelper::Cap("élan"), "Élan");
    EXPECT_EQ(TextHelper::Cap("ü"), "ü");  // one character, two bytes
    // "ß" has no one-letter capital in the usual case mapping and stays as it is.
    EXPECT_EQ(TextHelper::Cap("ßa"), "ßa");
    EXPECT_EQ(TextHelper::Cap("жук"), "Жук");
    EXPECT_EQ(TextHelper::Length("Straße"), 6u);
    EXPECT_EQ(TextHelper::IconLabel("gold", "Gold"), "@IL@gold@Gold");
    EXPECT_EQ(TextHelper::Header("Units"), "# Units");
    EXPECT_EQ(TextHelper::CommaSep({"a", "b", "c"}), "a, b, c");
    struct Case {
        double act, max;
        const char* text;
    };
    // Exact halves go to the even number: 1 of 200 is 0.5 and gives 0%, 3 of 200 is 1.5 and gives
    // 2%, 1 of 8 is 12.5 and gives 12%, 7 of 200 is 3.5 and gives 4%.
    for (const Case& c : {Case{1, 2, "50%"}, Case{1, 200, "0%"}, Case{3, 200, "2%"}, Case{1, 8, "12%"},
                          Case{1, 3, "33%"}, Case{5, 8, "62%"}, Case{5, 200, "2%"}, Case{7, 200, "4%"}})
        EXPECT_EQ(TextHelper::Proc(c.act, c.max), c.text) << c.act << "/" << c.max;
    EXPECT_TRUE(TextHelper::IsNull(std::nullopt));
    // Values close to zero count as null. -0.02 is far enough away, although it is negative.
    EXPECT_TRUE(TextHelper::IsNull(0.005f));
    EXPECT_FALSE(TextHelper::IsNull(-0.02f));
}

TEST_F(Tools_, RandReachesEveryEntry) {
    qe::Random::Seed(7);
    std::vector<std::string> two{"a", "b"};
    std::set<std::string> seen;
    // The last entry must be reachable too, which a bound that is one too small would prevent.
    // With even odds, 100 draws would miss one of two entries about once in 2^99 runs.
    for (int i = 0; i < 100; ++i) seen.insert(KRandom<std::string>::Rand(two));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(KRandom<std::string>::Rand({"only"}), "only");
}

TEST_F(Tools_, OrderedMapFindsKeysInOrderAtEverySize) {
    // Grown past the size where it starts to index its keys, then shrunk below it again.
    Tools::OrderedMap<std::string, int> m;
    std::vector<std::string> order;
    for (int i = 0; i < 20; ++i) {
        // 7 and 20 share no factor, so the twenty keys are all different but not sorted: k0, k7,
        // k14, k1 and so on. A map that sorted its keys would fail here.
        order.push_back("k" + std::to_string((i * 7) % 20));
        m.Add(order.back(), i);
        // Looks up each key added so far after each step, so a position lost at the change to the
        // index shows at once.
        for (int j = 0; j <= i; ++j) ASSERT_EQ(m.IndexOf(order[static_cast<size_t>(j)]), j);
        EXPECT_FALSE(m.Contains("absent"));
    }
    EXPECT_THROW(m.Add("k7", 0), DuplicateKeyError);
    m.Set("k7", 99);
    EXPECT_EQ(*m.Find("k7"), 99);
    while (m.size() > 2) {
        // Taking the first entry moves all the others down by one, so every remembered position
        // has to change. The second Erase finds nothing and says so.
        EXPECT_TRUE(m.Erase(order.front()));
        EXPECT_FALSE(m.Erase(order.front()));
        order.erase(order.begin());
        EXPECT_EQ(m.Keys(), order);
        for (size_t j = 0; j < order.size(); ++j) ASSERT_EQ(m.IndexOf(order[j]), static_cast<int>(j));
    }
    auto copy = m;
    // Two entries are left, so the new key gets position 2. It must not be found in m, which shows
    // that the copy does its lookups on its own.
    copy["new"] = 1;
    EXPECT_EQ(copy.IndexOf("new"), 2);
    EXPECT_EQ(m.IndexOf("new"), -1);
}
