#pragma once
// A field of the map: column x (0 = left), row y (0 = bottom) and the index of its level.
// Offsets make new positions; validity is against the running map's width and height, which the
// map tells through FieldBounds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Seam.h"

namespace Tools {

// What the running map answers for KVector::Valid; the map layer implements it.
class FieldBounds {
  public:
    virtual ~FieldBounds() = default;
    virtual bool Inside(int x, int y) const = 0;
};

class KVector {
  public:
    int x = 0;
    int y = 0;
    int level = 0;

    KVector() = default;
    KVector(int x, int y, int level) : x(x), y(y), level(level) {}
    // Reads the text form "level;x;y"; fewer than three parts is a FormatError.
    explicit KVector(const std::string& text);
    // The same for settings read from data: none when the text is not three whole numbers, so a
    // caller can log its record and skip the setting instead of using the field (0, 0, 0).
    static std::optional<KVector> TryParse(const std::string& text);

    // Inside the running map's width and height; the level is not tested.
    bool Valid() const;
    // The map layer's bounds, installed by qm::Compose.
    static qe::Seam<FieldBounds>& Bounds();

    KVector Diff(int dx, int dy, int dlevel) const { return {x + dx, y + dy, level + dlevel}; }
    KVector DiffX(int dx) const { return {x + dx, y, level}; }
    KVector DiffY(int dy) const { return {x, y + dy, level}; }
    KVector DiffLevel(int dlevel) const { return {x, y, level + dlevel}; }
    KVector Clone() const { return *this; }

    bool Equals(const KVector& other) const { return *this == other; }
    bool operator==(const KVector& other) const = default;
    // ((x * 397) ^ y) * 397 ^ level, wrapping in 32 bits.
    int32_t GetHashCode() const;
    // "level;x;y"
    std::string ToString() const;
};

}  // namespace Tools

template <> struct std::hash<Tools::KVector> {
    // GetHashCode written out here, so a lookup per field of the map is not a call per chain node.
    size_t operator()(const Tools::KVector& v) const noexcept {
        uint32_t h = static_cast<uint32_t>(v.x) * 397u;
        h ^= static_cast<uint32_t>(v.y);
        h *= 397u;
        return h ^ static_cast<uint32_t>(v.level);
    }
};
