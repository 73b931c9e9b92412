#pragma once
// What the map needs of the resource records: the overlay icon for an amount (the greatest
// threshold not above it; empty below the first) and the record's icon, read from the game
// library's resource records.
#include <string>

namespace Maps {

std::string ResourceOverlayIcon(const std::string& resId, int amount);

}  // namespace Maps
