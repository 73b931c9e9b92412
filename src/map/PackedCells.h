#pragma once
// The compact text of a map grid in a save: whole numbers as runs of equal values, each run a
// variable-length number pair, the bytes written in base64. A level of the built-in continent holds
// tens of thousands of fields; as json numbers they were most of a save's file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Maps::Packed {

// Appends and reads variable-length numbers (7 bits a byte); signed ones zig-zag encoded.
class Writer {
  public:
    void Unsigned(uint64_t v);
    void Signed(int64_t v) { Unsigned((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    // The bytes so far in base64.
    std::string Text() const;

  private:
    std::string bytes_;
};

// Raises a FormatError naming what when the text is no base64 or a number runs past its end.
class Reader {
  public:
    Reader(std::string_view text, std::string what);
    bool AtEnd() const { return at_ >= bytes_.size(); }
    uint64_t Unsigned();
    int64_t Signed() {
        uint64_t u = Unsigned();
        return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    // A number that must fit below limit (a count or an index into a table).
    size_t Below(uint64_t limit);
    [[noreturn]] void Fail(const std::string& why) const;

  private:
    std::string bytes_;
    std::string what_;
    size_t at_ = 0;
};

// Cells as runs [value, count]; read back they must give exactly size cells.
std::string Ints(const std::vector<int>& cells);
std::vector<int> ReadInts(std::string_view text, size_t size, const std::string& what);

}  // namespace Maps::Packed
