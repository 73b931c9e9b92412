#pragma once
// What the map needs of the resource records: the overlay icon for an amount (the greatest
// threshold not above it; empty below the first) and the record's icon. Read from the game
// library's resource records unless a lookup is installed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Maps {

// The "icon=threshold" entries of a resource's overlay list, in order.
std::function<std::vector<std::string>(const std::string& resId)>& ResourceOverlayList();
std::function<std::string(const std::string& resId)>& ResourceIconLookup();
std::string ResourceOverlayIcon(const std::string& resId, int amount);

}  // namespace Maps
