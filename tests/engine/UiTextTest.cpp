/*
 * Checks text editing and line wrapping without a widget or a font. TextEdit counts its caret in
 * bytes but moves and deletes by whole characters, and WrapLines takes its widths from the
 * function passed to it.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextEdit.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace {

using qe::ui::TextEdit;

// Every character is one unit wide, so widths read as character counts.
float Chars(std::string_view s) { return static_cast<float>(qe::ui::utf8::Length(s)); }

TEST(UiTextEdit, EditsNeverSplitMultiByteCharacters) {
    TextEdit e;
    e.SetText("Kö");  // 'ö' is two bytes
    EXPECT_EQ(e.Caret(), 3u);
    e.Left();
    EXPECT_EQ(e.Caret(), 1u);
    // Goes in between K and ö and leaves the caret behind it, or the Backspace below would take
    // the K.
    EXPECT_TRUE(e.Insert("€"));  // three bytes
    EXPECT_EQ(e.Text(), "K€ö");
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ(e.Text(), "Kö");
    e.End();
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ(e.Text(), "K");
    e.Home();
    EXPECT_FALSE(e.Backspace());
    EXPECT_TRUE(e.Delete());
    EXPECT_EQ(e.Text(), "");
    EXPECT_FALSE(e.Delete());
    e.Left();  // at the start: stays
    EXPECT_EQ(e.Caret(), 0u);
}

TEST(UiTextEdit, RejectsControlCharactersAndBrokenBytesAndHonoursMaxLength) {
    TextEdit e;
    EXPECT_FALSE(e.Insert("\n\t\x7f"));
    // The literal is split because a b right after \xff would be read as part of the hex escape.
    EXPECT_TRUE(e.Insert("a\xff"
                         "b"));  // a stray byte becomes a replacement character
    EXPECT_EQ(e.Text(), "a\xEF\xBF\xBD"
                        "b");
    e.SetText("");
    // Counts characters, not bytes: äbc has four bytes and fits. A longer insert is cut and still
    // returns true.
    e.maxLength = 3;
    EXPECT_TRUE(e.Insert("äbcd"));
    EXPECT_EQ(e.Text(), "äbc");
    EXPECT_FALSE(e.Insert("x"));
}

TEST(UiTextLayout, WrapsAtSpacesKeepsBreaksAndCutsLongWords) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // The space at a break is dropped, an empty text still gives one line, and width 0 turns
    // wrapping off.
    const Case cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 100, {"one two three"}},
        {"line\nnext", 100, {"line", "next"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a ääääää b", 3, {"a", "äää", "äää", "b"}},
        {"", 10, {""}},
        {"no wrap at zero width", 0, {"no wrap at zero width"}},
    };
    for (const Case& c : cases) EXPECT_EQ(qe::ui::WrapLines(c.text, c.width, Chars), c.lines) << c.text;
}

}  // namespace
