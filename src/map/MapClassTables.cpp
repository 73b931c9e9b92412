/*
 * Hands out one shared instance of a generator or overlay class per string key. A lookup goes to
 * the class registry while that exists; otherwise the instance is built from the static tables on
 * first request and kept until the program ends. GeneratorFor and OverlayRun start the same lookup
 * from a library record.
 */
#include "map/MapClassTables.h"

#include <map>

#include "library/Errors.h"
#include "library/LClass.h"
#include "library/maps/MapGeneration.h"
#include "library/overlays/Overlay.h"
#include "map/MapGenerators.h"
#include "map/overlays/Overlays.h"

namespace Maps {

using namespace Classes::MapGenerator;
using namespace Classes::Overlays;

const std::vector<std::pair<std::string, MapGeneratorFactory>>& MapGeneratorTable() {
    static const std::vector<std::pair<std::string, MapGeneratorFactory>> table = {
        {"underground", [] { return std::make_unique<UndergroundMapGenerator>(); }},
        {"mountain", [] { return std::make_unique<BaseMapGenerator>(); }},
    };
    return table;
}

const std::vector<std::pair<std::string, OverlayFactory>>& OverlayTable() {
    static const std::vector<std::pair<std::string, OverlayFactory>> table = {
        {"owner", [] { return std::make_unique<OwnerOverlay>(); }},
        {"boundary", [] { return std::make_unique<BoundaryOverlay>(); }},
        {"frontier", [] { return std::make_unique<FrontierOverlay>(); }},
        {"res", [] { return std::make_unique<ResOverlay>(); }},
    };
    return table;
}

namespace {
// The static cache exists once per instantiation, so generators and overlays keep separate
// instances even under equal keys. An unknown key throws and leaves nothing in the cache.
template <class T, class Table> T& FromTable(const Table& table, const std::string& key, const char* registry) {
    static std::map<std::string, std::unique_ptr<T>> built;
    auto it = built.find(key);
    if (it != built.end()) return *it->second;
    for (auto& [k, make] : table)
        if (k == key) return *(built[key] = make());
    throw Tools::MissingMemberError(std::string(registry) + " " + key + " is missing");
}
}  // namespace

BaseMapGenerator& MapGenerator(const std::string& key) {
    if (Libraries::LClass::s) return Libraries::LClass::s->MapGenerator(key);
    return FromTable<BaseMapGenerator>(MapGeneratorTable(), key, "mapGenerators");
}

BaseOverlay& Overlay(const std::string& key) {
    if (Libraries::LClass::s) return Libraries::LClass::s->Overlay(key);
    return FromTable<BaseOverlay>(OverlayTable(), key, "overlaysRuns");
}

BaseMapGenerator& GeneratorFor(const Libraries::MapGenerations::MapGeneration& generation) {
    BaseMapGenerator& gen = MapGenerator(generation.generator);
    // The instance is shared, so this replaces the record of an earlier call for the same
    // generator. Finish one run before preparing the next, and keep the record alive meanwhile, as
    // only its address is held.
    gen.mapGeneration = &generation;
    return gen;
}

BaseOverlay& OverlayRun(const Libraries::Overlays::Overlay& overlay) { return Overlay(overlay.id); }

}  // namespace Maps
