#pragma once
// Reading JSON text from files the player can edit. Copying, comparing or writing a value recurses
// once per nesting level, so a document nested deeper than any file of the game is refused before
// it is parsed.
#include <nlohmann/json.hpp>

#include <string_view>

namespace qe {

constexpr int MaxJsonDepth = 256;

// The deepest nesting of arrays and objects in the text (brackets inside strings do not count);
// stops counting once past `limit`.
int JsonDepth(std::string_view text, int limit = MaxJsonDepth);

// The parsed value; discarded when the text is no JSON or nests deeper than MaxJsonDepth, and then
// `tooDeep` tells which. The large members of objects nested splitDepth deep (1: the outermost) are
// read side by side on threads of their own, large lists among them in pieces; 0 reads on this
// thread alone.
nlohmann::json ParseJson(std::string_view text, bool* tooDeep = nullptr, int splitDepth = 0);

}  // namespace qe
