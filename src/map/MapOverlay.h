#pragma once
// Integer grids per map level that a player or a town keeps under overlay ids
// ("frontier", "boundary", "res"). An unset value is 0; an id gets its grids at its first Set.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "library/OrderedMap.h"
#include "map/Grid.h"
#include "library/KVector.h"

namespace Maps {

class MapOverlay {
public:
    Tools::OrderedMap<std::string, std::vector<Grid<int>>> data;

    void Set(const std::string& id, const Tools::KVector& pos, int val);
    int Get(const std::string& id, const Tools::KVector& pos) const;
    // Counts never drop below 0, so an extra removal cannot leave a debt behind.
    void Add(const std::string& id, const Tools::KVector& pos, int val);
    void Add(const std::string& id, const std::vector<Tools::KVector>& positions, int val);
    // A claim makes the field at least 1 and never lowers a stronger count.
    void Claim(const std::string& id, const Tools::KVector& pos);

    // Shows the overlay picture with that id (empty: none) for the acting player on the shown level.
    void ViewOverlay(const std::string& id);
    // Draws the overlay with that id on the shown level without storing the choice.
    static void ShowOverlay(const std::string& id);

    // Index of the keeper with the highest value above 0 (the first on a tie), -1 for none.
    static int Highest(const std::vector<MapOverlay*>& keepers, const std::string& id, const Tools::KVector& pos);
};

void to_json(nlohmann::json& j, const MapOverlay& o);
void from_json(const nlohmann::json& j, MapOverlay& o);

}  // namespace Maps
