#pragma once
// What a text drawn frame after frame keeps of its last draw, so the backend finds its picture
// again without a key or a hash. Owned by the caller (one per line of a text widget); read and
// written only by the backend's DrawKeptText.
#include <cstdint>
#include <string>

namespace qe {

struct TextSlot {
    uint64_t generation = 0;  // the backend's text cache it was filled from; 0 = empty
    int font = 0;
    int px = 0;
    std::string text;
    void* entry = nullptr;
};

}  // namespace qe
