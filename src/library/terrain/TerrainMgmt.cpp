/*
 * Keeps the terrains by id and by the number that map layers use, and gives the rest of the
 * program its terrain library and movement types. Load reads the records and then runs AfterLoad,
 * which enters each numbered terrain in the table behind the lookup by number. Several libraries
 * may exist at once, so the ones alive are kept in the order they were made.
 */
#include "library/terrain/TerrainMgmt.h"

#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/terrain/MovementLookup.h"

namespace Libraries::Terrains {

namespace {
TerrainMgmt* gCurrent = nullptr;
// So the one made before takes over again when a newer one goes. Never freed: the static game
// library is torn down after this file's statics at exit.
std::vector<TerrainMgmt*>& Made() {
    static auto* made = new std::vector<TerrainMgmt*>();
    return *made;
}
}  // namespace

qe::Seam<std::vector<MovementType>()>& MovementTypes() {
    static qe::Seam<std::vector<MovementType>()> seam("Libraries::Terrains::MovementTypes");
    return seam;
}

// The first call gets the seam and the second asks the lookup installed in it, so callers receive
// a list of their own each time.
std::vector<MovementType> Movements() { return MovementTypes()(); }

TerrainMgmt::TerrainMgmt() : BaseMgmt<DataTerrain>("terrain") {
    Made().push_back(this);
    gCurrent = this;
}
TerrainMgmt::~TerrainMgmt() {
    std::erase(Made(), this);
    // With A, B and C made in turn, C going makes B current again. If B goes first, C stays
    // current and A follows it.
    if (gCurrent == this) gCurrent = Made().empty() ? nullptr : Made().back();
}

TerrainMgmt& TerrainLib() {
    // The library held by L::b is preferred even when a newer one has been constructed.
    if (L::b && L::b->terrains) return *L::b->terrains;
    if (!gCurrent) throw Tools::MissingMemberError("Mgmt terrain is missing");
    return *gCurrent;
}

DataTerrain* TerrainMgmt::operator[](int tile) const {
    if (tile < 0 || tile >= Slots)
        throw Tools::IndexError("Terrain number " + std::to_string(tile) + " is outside 0.." +
                                std::to_string(Slots - 1));
    return ids[tile];
}

void TerrainMgmt::AfterLoad() {
    BaseMgmt<DataTerrain>::AfterLoad();
    for (DataTerrain* t : Values()) {
        if (t->defaultTile == -1) continue;
        // Checked before the number is used as an index. Only -1 means that a terrain has no
        // number; anything lower is an error.
        if (t->defaultTile < -1 || t->defaultTile >= Slots)
            throw Tools::IndexError("Terrain " + t->id + " has the number " + std::to_string(t->defaultTile) +
                                    ", outside 0.." + std::to_string(Slots - 1));
        // If two terrains share a number, the one that comes later in Values() takes the slot.
        ids[t->defaultTile] = t;
    }
}

void TerrainMgmt::Load(const nlohmann::json& records) {
    BaseMgmt<DataTerrain>::Load(records);
    // Has to follow the base class's Load, because it walks the terrains that were just read.
    AfterLoad();
}

void TerrainMgmt::ParseElement(DataTerrain& ele, const std::string& header, const std::string& data) {
    if (header == "movement")
        Delimiter(ele.movement, data);
    else if (header == "tile")
        ele.defaultTile = Int(data);
    else if (header == "winter")
        ele.winter = data;
    else if (header == "modi")
        Delimiter(ele.modi, data);
    else if (header == "res")
        Delimiter(ele.res, data);
    else
        BaseMgmt<DataTerrain>::ParseElement(ele, header, data);
}

// The first match wins, so each bound is the lowest count of the next word: 9 is "some", 10 is
// "several" and 1000 is "numerous". Negative counts also come out as "some".
std::string TerrainMgmt::GenDesc(int count) {
    const char* word = count == 0     ? "none"
                       : count < 10   ? "some"
                       : count < 25   ? "several"
                       : count < 60   ? "multiple"
                       : count < 100  ? "more"
                       : count < 500  ? "much"
                       : count < 1000 ? "much more"
                                      : "numerous";
    std::string text = word;
    if (GameContext::Get().Debug()) text += " (" + std::to_string(count) + ")";
    return text;
}

}  // namespace Libraries::Terrains
