#pragma once
// Texts of the game's rich text and labels. Counting and upper-casing work on UTF-8 characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

class TextHelper {
  public:
    // First character upper-cased; a text shorter than two characters is returned unchanged.
    static std::string Cap(std::string_view name);
    static std::string IconLabel(const std::string& icon, const std::string& text) {
        return "@IL@" + icon + "@" + text;
    }
    static std::string Header(const std::string& h) { return "# " + h; }
    static std::string CommaSep(const std::vector<std::string>& l);
    // Every from in text replaced by to, left to right; a replacement is not searched again.
    static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
    // act of max as a whole percentage, halves to the even neighbour: 1 of 8 gives "12%".
    static std::string Proc(double act, double max);
    static bool IsNull(std::optional<float> value);

    // Number of UTF-8 characters (a broken byte counts as one).
    static size_t Length(std::string_view text);
    // Replaces every byte that is not part of a valid UTF-8 sequence by U+FFFD; false when it had to.
    static bool MakeValidUtf8(std::string& text);
    // Upper case of one code point: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
    static char32_t Upper(char32_t c);
};

}  // namespace Tools
