#pragma once
// A way of generating a level from the standard level: a registered generator and the terrain
// each standard terrain becomes.
#include <string>

#include "library/BaseData.h"
#include "library/BaseMgmt.h"
#include "library/OrderedMap.h"

namespace Libraries::MapGenerations {

class MapGeneration : public BaseData {
  public:
    Tools::OrderedMap<std::string, std::string> terrains;  // standard terrain id -> generated terrain id
    std::string generator;                                 // "mountain" or "underground"

    QM_SAVED_FIELDS(BaseData, terrains, generator)
};

class MapGenerationMgmt : public BaseMgmt<MapGeneration> {
  public:
    MapGenerationMgmt();
    ~MapGenerationMgmt() override;

  protected:
    void ParseElement(MapGeneration& ele, const std::string& header, const std::string& data) override;
};

MapGenerationMgmt& MapGenerationLib();

}  // namespace Libraries::MapGenerations
