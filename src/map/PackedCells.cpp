/*
 * Packs a grid of ints into base64 text and unpacks it again. Ints feeds runs to a Writer as value
 * and count, and ReadInts takes them back from a Reader in the same order, as the bytes carry no
 * marks of type. The Reader decodes the whole text on construction and then hands out numbers from
 * a moving position; bad input ends in the exception thrown by Fail.
 */
#include "map/PackedCells.h"

#include <array>
#include <limits>

#include "library/Errors.h"

namespace Maps::Packed {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of Alphabet, built at compile time. Characters outside it stay -1, '=' among them, so
// the Reader must test for padding before it tests for a negative value.
constexpr std::array<int8_t, 256> Decoding() {
    std::array<int8_t, 256> d{};
    for (auto& v : d) v = -1;
    for (int i = 0; i < 64; ++i) d[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    return d;
}
constexpr auto Decode = Decoding();

}  // namespace

// Lowest seven bits first, the high bit meaning that more follow: 300 becomes the bytes 0xAC 0x02.
// Zero still writes one byte.
void Writer::Unsigned(uint64_t v) {
    while (v >= 0x80) {
        bytes_ += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    bytes_ += static_cast<char>(v);
}

std::string Writer::Text() const {
    std::string out;
    out.reserve((bytes_.size() + 2) / 3 * 4);
    size_t i = 0;
    auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes_[k])); };
    for (; i + 3 <= bytes_.size(); i += 3) {
        uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        for (int s = 18; s >= 0; s -= 6) out += Alphabet[(n >> s) & 63];
    }
    // One byte left over gives two letters and "==", two bytes give three letters and "=".
    if (size_t rest = bytes_.size() - i) {
        uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Reader::Reader(std::string_view text, std::string what) : what_(std::move(what)) {
    if (text.size() % 4 != 0) Fail("is no packed text");
    bytes_.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            unsigned char c = static_cast<unsigned char>(text[i + k]);
            int v = Decode[c];
            // '=' only closes the last group, at most twice.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v = 0;
                ++pad;
            } else if (v < 0 || pad > 0) {
                // The pad test also refuses a letter after '=', as in "AB=C".
                Fail("is no packed text");
            }
            n = n << 6 | static_cast<uint32_t>(v);
        }
        bytes_ += static_cast<char>(n >> 16);
        if (pad < 2) bytes_ += static_cast<char>(n >> 8);
        if (pad < 1) bytes_ += static_cast<char>(n);
    }
}

uint64_t Reader::Unsigned() {
    uint64_t v = 0;
    // Shifts 0 to 63 allow ten bytes; if the tenth still announces another, the number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
        if (AtEnd()) Fail("ends inside a number");
        auto b = static_cast<unsigned char>(bytes_[at_++]);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    Fail("holds a number that is too long");
}

size_t Reader::Below(uint64_t limit) {
    uint64_t v = Unsigned();
    if (v >= limit)
        Fail("holds the number " + std::to_string(v) + " where less than " + std::to_string(limit) + " fits");
    return static_cast<size_t>(v);
}

void Reader::Fail(const std::string& why) const { throw Tools::FormatError(what_ + " " + why); }

std::string Ints(const std::vector<int>& cells) {
    Writer w;
    for (size_t i = 0; i < cells.size();) {
        // A run has at least one cell. The cells 5, 5, 5, 0 give the pairs (5, 3) and (0, 1),
        // stored as the bytes 10, 3, 0, 1 because zig-zag doubles 5.
        size_t n = 1;
        while (i + n < cells.size() && cells[i + n] == cells[i]) ++n;
        w.Signed(cells[i]);
        w.Unsigned(n);
        i += n;
    }
    return w.Text();
}

std::vector<int> ReadInts(std::string_view text, size_t size, const std::string& what) {
    Reader r(text, what);
    std::vector<int> out;
    out.reserve(size);
    while (!r.AtEnd()) {
        int64_t v = r.Signed();
        // Checked while still 64 bits wide, since the cast to int below would silently change a
        // larger value.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            r.Fail("holds the number " + std::to_string(v) + ", which is too large");
        // The count may at most fill what is left: with size 10 and 7 cells read, the limit is 4
        // and 3 still passes. This stops a huge count before the insert and keeps the subtraction
        // from wrapping.
        size_t n = r.Below(size - out.size() + 1);
        if (n == 0) r.Fail("holds an empty run");
        out.insert(out.end(), n, static_cast<int>(v));
    }
    // Only too few cells can get here, as a surplus already failed in Below.
    if (out.size() != size) r.Fail("has " + std::to_string(out.size()) + " fields instead of " + std::to_string(size));
    return out;
}

}  // namespace Maps::Packed
