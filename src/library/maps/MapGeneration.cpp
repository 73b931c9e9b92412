/*
 * Reads the map generation records, in which nearly every entry maps a standard terrain to the one
 * generated in its place, and finds the library that holds them.
 */
#include "library/maps/MapGeneration.h"

#include "library/LSys.h"

namespace Libraries::MapGenerations {

namespace {
MapGenerationMgmt* gCurrent = nullptr;
}

MapGenerationMgmt::MapGenerationMgmt() : BaseMgmt<MapGeneration>("mapgeneration") { gCurrent = this; }
MapGenerationMgmt::~MapGenerationMgmt() {
    if (gCurrent == this) gCurrent = nullptr;
}

MapGenerationMgmt& MapGenerationLib() {
    if (LSys::tem && LSys::tem->mapGeneration) return *LSys::tem->mapGeneration;
    if (!gCurrent) throw Tools::MissingMemberError("Mgmt mapgeneration is missing");
    return *gCurrent;
}

// An unknown header does not go to the base class: it is taken as a terrain id, so a misspelt
// "generator" would become a terrain. Entries with empty data under such a header are ignored.
void MapGenerationMgmt::ParseElement(MapGeneration& ele, const std::string& header, const std::string& data) {
    if (header == "generator")
        ele.generator = data;
    else if (header == "name")
        BaseMgmt<MapGeneration>::ParseElement(ele, header, data);
    else if (!data.empty())
        ele.terrains.Add(header, data);
}

}  // namespace Libraries::MapGenerations

namespace Maps {
const Libraries::MapGenerations::MapGeneration& LSysMapGeneration(const std::string& id) {
    return Libraries::MapGenerations::MapGenerationLib()[id];
}
}  // namespace Maps
