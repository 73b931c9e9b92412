#pragma once
// The map's code classes by key, in registration order, for the class registry to build from:
// the map generators ("underground", "mountain"; added, never replaced) and the overlays.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/LClassTypes.h"

namespace Libraries::MapGenerations {
class MapGeneration;
}
namespace Libraries::Overlays {
class Overlay;
}

namespace Maps {

using MapGeneratorFactory = std::function<std::unique_ptr<Classes::MapGenerator::BaseMapGenerator>()>;
using OverlayFactory = std::function<std::unique_ptr<Classes::Overlays::BaseOverlay>()>;

const std::vector<std::pair<std::string, MapGeneratorFactory>>& MapGeneratorTable();
const std::vector<std::pair<std::string, OverlayFactory>>& OverlayTable();

// The registered instance for a key: the class registry's when it is built, else one of our own.
Classes::MapGenerator::BaseMapGenerator& MapGenerator(const std::string& key);
Classes::Overlays::BaseOverlay& Overlay(const std::string& key);

// The registered generator of the record, holding the record for the run that follows.
Classes::MapGenerator::BaseMapGenerator& GeneratorFor(const Libraries::MapGenerations::MapGeneration& generation);
// The code class of an overlay record.
Classes::Overlays::BaseOverlay& OverlayRun(const Libraries::Overlays::Overlay& overlay);

}  // namespace Maps
