#pragma once
// Number text both ways, independent of the system locale: '.' is the decimal point everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tools {

// A fraction kept in exact hundredths (30% is 30 hundredths), so percentages never drift.
struct Hundredths {
    int64_t value = 0;
    double AsDouble() const { return static_cast<double>(value) / 100.0; }
    bool operator==(const Hundredths&) const = default;
};

class ConvertHelper {
  public:
    // A decimal 32-bit integer, optional sign, blanks around ignored; anything else logs
    // "Can not parse number <data>." and gives 0.
    static int Int(std::string_view data);
    // A whole percentage with or without a trailing '%': 30% and 30 both give 0.30.
    static Hundredths Proc(std::string_view s);
    // val limited to max from above and then to min from below (min wins).
    static int Between(int val, int min, int max);

    // Strict readers for callers that raise or log themselves: nullopt for anything but a number.
    static std::optional<int> ParseInt(std::string_view data);
    static std::optional<float> ParseFloat(std::string_view data);
    static std::optional<double> ParseDouble(std::string_view data);
    static std::optional<bool> ParseBool(std::string_view data);

    // The shortest text that reads back to the same number, no trailing zeros: 1.0 gives "1".
    static std::string ToText(double value);
    static std::string ToText(float value);
    static std::string ToText(int value) { return std::to_string(value); }
    static std::string ToText(int64_t value) { return std::to_string(value); }
};

// Blanks (space, tab, line ends) cut from both ends.
std::string_view Trim(std::string_view s);
// ASCII lower case; the game's letter-case comparisons are ASCII only.
std::string Lower(std::string_view s);

}  // namespace Tools
