#pragma once
// Byte positions in UTF-8 strings that never split a code point. Invalid bytes count as one
// character each, so a broken string can still be edited and never loops.
#include <cstddef>
#include <string>
#include <string_view>

namespace qe::ui::utf8 {

size_t Next(std::string_view s, size_t pos);  // start of the character after pos (<= size)
size_t Prev(std::string_view s, size_t pos);  // start of the character before pos (>= 0)
size_t Length(std::string_view s);            // characters
// Replaces invalid sequences by U+FFFD so the text renderer never sees broken input.
std::string Sanitize(std::string_view s);

}  // namespace qe::ui::utf8
