/*
 * Converts text to numbers and back with std::from_chars and std::to_chars, which ignore the
 * locale. The Parse functions share ParseWith, which trims, drops a plus sign and demands that the
 * whole text is used up; ParseBool compares words instead. Int and Proc build on ParseInt and
 * replace a failure by a logged error and 0, while the Parse functions leave it to the caller.
 */
#include "library/ConvertHelper.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace Tools {

std::string_view Trim(std::string_view s) {
    // A fixed list instead of std::isspace, whose answer depends on the locale.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// from_chars takes no leading '+'; a sign followed by another sign is not a number.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" stays whole and fails in from_chars instead of reading as -5.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

template <class T> std::optional<T> ParseWith(std::string_view data, auto... fmt) {
    std::string_view s = DropPlus(Trim(data));
    if (s.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, fmt...);
    // from_chars stops at the first character it cannot use, so "12a" would read as 12 without the
    // end test. A value out of range is refused through ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

template <class T> std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

}  // namespace

std::optional<int> ConvertHelper::ParseInt(std::string_view data) { return ParseWith<int>(data, 10); }

std::optional<float> ConvertHelper::ParseFloat(std::string_view data) {
    auto v = ParseWith<float>(data, std::chars_format::fixed);
    // from_chars also accepts "inf" and "nan", which are refused here. The fixed format leaves the
    // exponent of "1e5" unread, so that fails as well.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<double> ConvertHelper::ParseDouble(std::string_view data) {
    auto v = ParseWith<double>(data, std::chars_format::fixed);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> ConvertHelper::ParseBool(std::string_view data) {
    std::string s = Lower(Trim(data));
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

int ConvertHelper::Int(std::string_view data) {
    // A caller cannot tell a failed text from a real "0"; use ParseInt where that matters.
    if (auto v = ParseInt(data)) return *v;
    qe::Log::Error("Can not parse number " + std::string(data) + ".");
    return 0;
}

Hundredths ConvertHelper::Proc(std::string_view s) {
    // Only one '%' is cut. Int ignores the blank left over from "30 %", giving 30 hundredths.
    if (!s.empty() && s.back() == '%') s.remove_suffix(1);
    return Hundredths{Int(s)};
}

int ConvertHelper::Between(int val, int min, int max) {
    if (val > max) val = max;
    // Tested last, so with min 10 and max 3 the value 5 first becomes 3 and then 10.
    if (val < min) val = min;
    return val;
}

std::string ConvertHelper::ToText(double value) { return ShortestText(value); }
std::string ConvertHelper::ToText(float value) { return ShortestText(value); }

}  // namespace Tools
