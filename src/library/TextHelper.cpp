/*
 * Counts, upper-cases, repairs and formats texts, reading std::string as UTF-8 bytes where
 * characters matter. Length and Cap walk the text through Decode, which moves on by at least one
 * byte and so ends on broken input too. MakeValidUtf8 has its own stricter check, since Decode
 * lets overlong forms and surrogates pass.
 */
#include "library/TextHelper.h"

#include <cmath>
#include <cstdio>

#include "engine/Utf8.h"

namespace Tools {

namespace {

// Decodes one code point at s[i]; advances i. A broken sequence gives the byte itself.
char32_t Decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits tell how many bytes follow: 110 one, 1110 two, 11110 three; -1 marks a byte
    // that cannot start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return c;
    }
    // The mask drops the length bits. For 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is
    // 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the first byte is consumed here, so the byte that broke the sequence is decoded on
        // its own next.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void Encode(char32_t cp, std::string& out) { qe::AppendUtf8(out, cp); }

}  // namespace

char32_t TextHelper::Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, not a letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, except the stretch 0x139-0x148 and 0x179-0x17E
        bool oddLower = !((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E));
        if (oddLower ? (c % 2 == 1) : (c % 2 == 0)) return c - 1;
        return c;
    }
    // 0x3C2 is the final sigma, which has no capital 32 places below.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

bool TextHelper::MakeValidUtf8(std::string& text) {
    auto validAt = [&](size_t i) -> size_t {  // length of the valid sequence at i, or 0
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) return 1;
        size_t n = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return 0;
        char32_t cp = c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. 0xC0
        // 0x80 decodes to 0, below 0x80, and is refused as overlong.
        static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return n;
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t n = validAt(i);
        if (n == 0) break;
        i += n;
    }
    // Valid text is left untouched; otherwise out starts with the valid prefix and only the
    // remainder is checked again.
    if (i == text.size()) return true;
    std::string out = text.substr(0, i);
    while (i < text.size()) {
        size_t n = validAt(i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    text = std::move(out);
    return false;
}

size_t TextHelper::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Decode(text, i);
    return n;
}

std::string TextHelper::Cap(std::string_view name) {
    if (Length(name) < 2) return std::string(name);
    size_t i = 0;
    char32_t first = Decode(name, i);
    std::string out;
    Encode(Upper(first), out);
    out.append(name.substr(i));
    return out;
}

std::string TextHelper::CommaSep(const std::vector<std::string>& l) {
    std::string out;
    for (size_t i = 0; i < l.size(); ++i) {
        if (i) out += ", ";
        out += l[i];
    }
    return out;
}

std::string TextHelper::Proc(double act, double max) {
    double x = act * 100.0 / max;
    double lower = std::floor(x);
    double frac = x - lower;
    // 3 of 8 is 37.5: lower is 37, which is odd, so the result is 38.
    double r = frac > 0.5 ? lower + 1 : frac < 0.5 ? lower : (std::fmod(lower, 2.0) == 0 ? lower : lower + 1);
    if (r == 0) r = 0;  // no "-0%"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f%%", r);
    return buf;
}

bool TextHelper::IsNull(std::optional<float> value) { return !value || std::fabs(*value) < 0.01f; }

std::string TextHelper::ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so replacing "a" by "aa" comes to an end.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

}  // namespace Tools
