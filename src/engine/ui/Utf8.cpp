/*
 * Steps through and repairs UTF-8 text, with a single validity check deciding what counts as one
 * character for moving, counting and replacing alike. Where that check fails, exactly one byte is
 * consumed, so every loop moves forward.
 */
#include "engine/ui/Utf8.h"

namespace qe::ui::utf8 {
namespace {

// Length of a valid sequence starting at pos, 0 when invalid.
size_t SeqLen(std::string_view s, size_t pos) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    // The lead byte gives the length: 0xC3 has the top bits 110, so 2. A stray continuation byte
    // such as 0xA9 matches no pattern and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // Checked before the loop below, which would otherwise read past the end of a cut-off
    // sequence.
    if (n == 0 || pos + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[pos + i]) & 0xc0) != 0x80) return 0;
    if (n == 2 && c < 0xc2) return 0;  // overlong
    return n;
}

}  // namespace

size_t Next(std::string_view s, size_t pos) {
    if (pos >= s.size()) return s.size();
    size_t n = SeqLen(s, pos);
    return pos + (n ? n : 1);
}

size_t Prev(std::string_view s, size_t pos) {
    if (pos == 0) return 0;
    if (pos > s.size()) pos = s.size();
    // Walk back over at most three continuation bytes and accept the start if it spans to pos.
    for (size_t back = 1; back <= 4 && back <= pos; ++back) {
        size_t start = pos - back;
        unsigned char c = static_cast<unsigned char>(s[start]);
        if ((c & 0xc0) != 0x80) {
            size_t n = SeqLen(s, start);
            // For C3 A9 with pos 2, the start is found at back 2 and spans 2 bytes, so 0 is
            // returned. With another A9 behind it and pos 3, the span of 2 misses back 3, so only
            // the stray byte is stepped over.
            return n == back ? start : pos - 1;
        }
    }
    return pos - 1;
}

size_t Length(std::string_view s) {
    size_t n = 0;
    for (size_t p = 0; p < s.size(); p = Next(s, p)) ++n;
    return n;
}

std::string Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t p = 0; p < s.size();) {
        size_t n = SeqLen(s, p);
        if (n) {
            out.append(s.substr(p, n));
            p += n;
        } else {
            // One U+FFFD for each bad byte, so Length gives the same count before and after.
            out += "\xEF\xBF\xBD";
            ++p;
        }
    }
    return out;
}

}  // namespace qe::ui::utf8
