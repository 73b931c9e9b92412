/*
 * Converts map positions to and from the text "level;x;y", hashes them and tests them against the
 * installed bounds. The text puts the level first while the three-number constructor takes it
 * last, so both readers reorder the parts. The constructor from text is lenient about single
 * numbers, whereas TryParse refuses anything doubtful.
 */
#include "library/KVector.h"

#include <charconv>

#include "engine/Log.h"
#include "library/Errors.h"

namespace Tools {

namespace {

// Does not raise: text that is no whole number, or one beyond 32 bits, is logged and read as 0. A
// leading '+' is cut off first because std::from_chars does not accept one.
int ReadInt(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    std::string_view t = b == std::string_view::npos ? std::string_view{} : s.substr(b, e - b + 1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        qe::Log::Error("Can not parse number " + std::string(s));
        return 0;
    }
    return v;
}
}  // namespace

KVector::KVector(const std::string& text) {
    std::string_view s = text;
    std::string_view parts[3];
    int n = 0;
    size_t start = 0;
    // Stops after three parts and ignores what follows: "0;4;7;9" reads as level 0, x 4, y 7.
    while (n < 3) {
        size_t cut = s.find(';', start);
        parts[n++] = s.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    if (n < 3) throw FormatError("Can not read the field " + text);
    level = ReadInt(parts[0]);
    x = ReadInt(parts[1]);
    y = ReadInt(parts[2]);
}

std::optional<KVector> KVector::TryParse(const std::string& text) {
    int v[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last part runs to the end of the text, so in "0;4;7;9" it is "7;9"; from_chars stops
        // at the ';' and the whole text is refused.
        size_t cut = i < 2 ? text.find(';', start) : text.size();
        if (cut == std::string::npos) return std::nullopt;
        std::string_view part(text.data() + start, cut - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v[i]);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
        start = cut + 1;
    }
    return KVector(v[1], v[2], v[0]);
}

bool KVector::Valid() const { return Bounds().Get().Inside(x, y); }
qe::Seam<FieldBounds>& KVector::Bounds() {
    static qe::Seam<FieldBounds> seam("Tools::KVector::Bounds");
    return seam;
}

int32_t KVector::GetHashCode() const {
    // Unsigned arithmetic makes the wrap well defined. For x 1, y 2, level 3: 397 ^ 2 is 399,
    // times 397 is 158403, ^ 3 is 158400. std::hash in the header repeats these steps, so change
    // both together.
    uint32_t h = static_cast<uint32_t>(x) * 397u;
    h ^= static_cast<uint32_t>(y);
    h *= 397u;
    h ^= static_cast<uint32_t>(level);
    return static_cast<int32_t>(h);
}

std::string KVector::ToString() const {
    return std::to_string(level) + ";" + std::to_string(x) + ";" + std::to_string(y);
}

}  // namespace Tools
