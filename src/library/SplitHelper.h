#pragma once
// The small syntax of data cells: ';' separates list items, ':' joins a pair, '=' a key and its value.
// Splitting never trims: blanks around separators stay part of the texts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/ConvertHelper.h"

namespace Tools {

class SplitHelper {
  public:
    static constexpr char SplitK = ':';
    static constexpr char Sep = ';';
    static constexpr char Del = '=';

    // Every part between ';' (empty parts kept: "" gives one empty part).
    static std::vector<std::string> Separator(std::string_view data);
    // Separator() with every part read strictly as an integer; a part that is none raises a FormatError.
    static std::vector<int> SeparatorInt(std::string_view data);
    // The halves of "a:b". Any other count of parts logs "Can not parse <data>"; with more the first
    // two are used; without ':' an IndexError follows the log.
    static std::pair<std::string, std::string> Split(std::string_view data);
    static std::pair<std::string, int> SplitInt(std::string_view data);
    // "key:value" with the value in its text form.
    static std::string BuildSplit(const std::string& key, const std::string& value) { return key + SplitK + value; }
    static std::string BuildSplit(const std::string& key, const char* value) { return key + SplitK + value; }
    template <class N> static std::string BuildSplit(const std::string& key, N value) {
        return key + SplitK + ConvertHelper::ToText(value);
    }
    // "key=value" -> (key, value); no '=' -> (data, ""); two or more raise "Not valid formed: <data>".
    static std::pair<std::string, std::string> Delimiter(std::string_view data);
    static std::pair<std::string, int> DelimiterInt(std::string_view data);

    // Splits at every occurrence of sep, empty parts kept.
    static std::vector<std::string> SplitAll(std::string_view data, char sep);
};

}  // namespace Tools
