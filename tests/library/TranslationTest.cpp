/*
 * Checks how T turns a key and its arguments into a text: it takes the text of the current
 * language, or the one of the plural partner for a count, and fills the numbered braces. Where a
 * text or a language is lacking, a warning is logged and something readable is still returned. The
 * fixture applies a small table directly to the translation manager, and the tests then change the
 * language, the records or the preference and compare texts and warnings.
 */
#include <gtest/gtest.h>

#include "LibTestSupport.h"
#include "library/LSys.h"
#include "library/RecordingPanelBuilder.h"
#include "library/T.h"

using namespace Libraries;
using testlib::Contains;
using testlib::Warnings;

namespace {

class Translations_ : public ::testing::Test {
  protected:
    void SetUp() override {
        LSys::tem = std::make_unique<LSys>();
        LSys::tem->Register();
        tr = LSys::tem->translations;
        // Some cells are left open on purpose: unitPlural has no german text, and empty has none
        // in either language.
        tr->ApplyCsv("id,english,german\nunit,{0} unit,{0} Einheit\nunitPlural,{0} units,\n"
                     "braces,{0} of {1} {2},\nodd,{3} and {,\nplural,{1}x {0},\nonly,just english,\n"
                     "empty,,\n",
                     "t.csv");
        // Neither language is marked as standard, which the fallback test starts from.
        LSys::tem->languages->ApplyCsv("id,standard\nenglish,\ngerman,\n", "l.csv");
        qe::Log::ClearEntries();
    }
    void TearDown() override { LSys::tem.reset(); }
    testlib::TempHome home;
    // Belongs to LSys::tem and must not be used after the reset in TearDown.
    TranslationMgmt* tr = nullptr;
};

}  // namespace

TEST_F(Translations_, PluralPartnersAndArguments) {
    EXPECT_EQ(T("unit", 1), "1 unit");
    EXPECT_EQ(T("unit", 3), "3 units");
    // Whole numbers other than 1 take the plural, 0 and -1 included.
    EXPECT_EQ(T("unit", 0), "0 units");
    EXPECT_EQ(T("unit", -1), "-1 units");
    EXPECT_EQ(T("unit", "1"), "1 unit");
    EXPECT_EQ(T("unit", 1.0f), "1 unit");   // a float 1 prints as "1"
    EXPECT_EQ(T("unit", 2.5), "2.5 unit");  // not a whole number: no plural
    EXPECT_EQ(T("unit"), "{0} unit");       // no argument: braces stay
    EXPECT_EQ(T("braces", "a"), "a of  ");  // absent arguments fill in empty
    // There is no plural partner and no brace to fill, so the number changes nothing and no
    // warning is logged.
    EXPECT_EQ(T("only", 4), "just english");
    EXPECT_TRUE(Warnings().empty());
    tr->Data.Erase("unitPlural");
    // With the partner gone, the singular text is filled instead.
    EXPECT_EQ(T("unit", 3), "3 unit");
    // Four arguments are too many. The message, with the arguments joined by ";", is returned as
    // the text.
    EXPECT_EQ(T("x", std::vector<TArg>{1, 2, 3, "d"}), "x hast to much to translate in 1;2;3;d");
}

TEST_F(Translations_, MissingTextsWarnAndShowSomething) {
    // With no record at all, the key itself is shown.
    EXPECT_EQ(T("nothing"), "nothing");
    EXPECT_EQ(Warnings(), std::vector<std::string>{"No translation for nothing exist"});
    tr->lang = "german";
    qe::Log::ClearEntries();
    EXPECT_EQ(T("unit", 2), "2 units");  // plural only in English: the first text
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Can not find translated unitPlural for german"});
    EXPECT_EQ(T("empty"), "empty");
    EXPECT_TRUE(Contains(Warnings(), "Can not find any translation empty for german"));
    // Placeholders that do not fit: the text unfilled, with a warning, never an exception.
    EXPECT_EQ(T("odd", 1), "{3} and {");
    EXPECT_TRUE(Contains(Warnings(), "Can not translate odd"));
}

TEST_F(Translations_, TheLanguageFallsBackToTheStandardOneThenTheFirst) {
    qe::Prefs::SetString("language", "klingon");
    // The preference was written directly, so no hook has run and the language has to be updated
    // by hand.
    tr->UpdateLang();
    EXPECT_EQ(tr->lang, "english");  // no standard marked: the first language, with a warning
    EXPECT_TRUE(Contains(Warnings(), "No language is marked as standard"));
    (*LSys::tem->languages)["german"].standard = true;
    // klingon is still stored and still unknown, but now a language is marked as standard and is
    // taken before the first one.
    tr->UpdateLang();
    EXPECT_EQ(tr->lang, "german");
    qe::Prefs::SetString("language", "english");
    // A stored language that has a record wins over the standard one, which is still german.
    tr->UpdateLang();
    EXPECT_EQ(tr->lang, "english");
}

TEST_F(Translations_, ALaterFileReplacesATextAndKeepsTheLanguageOrder) {
    // The columns are the other way round than in the first file, so a text has to be matched to
    // its language by the header and not by its position.
    tr->ApplyCsv("id,german,english\nunit,{0} Krieger,{0} soldier\nnew,neu,new\n", "mod.csv");
    EXPECT_EQ(T("unit", 1), "1 soldier");
    // unit existed before and keeps its order, english first. new is created by this file and
    // takes over its order, german first.
    EXPECT_EQ((*tr)["unit"].trans.Keys(), (std::vector<std::string>{"english", "german"}));
    EXPECT_EQ((*tr)["new"].trans.Keys(), (std::vector<std::string>{"german", "english"}));
    EXPECT_EQ(tr->Data.front().first, "language");  // the two keys a new table holds
    UI::RecordingPanelBuilder panel;
    (*tr)["new"].ShowLexicon(panel);
    EXPECT_EQ(panel.Texts(), (std::vector<std::string>{"image:new@logo", "header:German", "label:Neu", "header:English",
                                                       "label:New"}));
}
