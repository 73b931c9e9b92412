#pragma once
// The game's translation entry point: a key and up to three arguments, in the current language.
#include <optional>
#include <string>
#include <vector>

#include "library/ConvertHelper.h"

namespace Libraries {

// One argument of a translation, in its text form; absent arguments fill in as empty texts.
struct TArg {
    std::optional<std::string> text;
    TArg() = default;
    TArg(std::nullopt_t) {}
    TArg(const std::string& s) : text(s) {}
    TArg(const char* s) : text(std::string(s)) {}
    TArg(int v) : text(std::to_string(v)) {}
    TArg(long v) : text(std::to_string(v)) {}
    TArg(long long v) : text(std::to_string(v)) {}
    TArg(double v) : text(Tools::ConvertHelper::ToText(v)) {}
    TArg(float v) : text(Tools::ConvertHelper::ToText(v)) {}
};

// The text of key, braces left as they are (no plural choice).
std::string T(const std::string& key);
// The plural-chosen text of key with {0}, {1}, {2} filled in.
std::string T(const std::string& key, TArg p0, TArg p1 = {}, TArg p2 = {});
// Any number of arguments; more than three translate nothing.
std::string T(const std::string& key, const std::vector<TArg>& args);

}  // namespace Libraries
