#pragma once
// Small guards the kinds share: a check that needs a player, an acting element, a field or a running
// game says so by name instead of reading through a null pointer.
#include <optional>
#include <string>

#include "library/GameTypes.h"

namespace Libraries::Terrains {
class DataTerrain;
}

namespace reqs::support {

Players::Player& NeedPlayer(Players::Player* player, const std::string& key);
MapElements::MapElementInfo& NeedActing(MapElements::MapElementInfo* onMap, const std::string& key);
const Tools::KVector& NeedField(const Tools::KVector* pos, const std::string& key);
// The element id after ':' of a numeric setting.
const std::string& NeedId(const std::optional<std::string>& element, const std::string& key, const std::string& sett);
// Raises when no game runs: the map and its elements exist only then.
void NeedGame(const std::string& key);
// The field lies on a level of the running map.
bool OnMap(const Tools::KVector& pos);
// The summer terrain of a field of the running map; a field off the map raises.
const Libraries::Terrains::DataTerrain& TerrainAt(const Tools::KVector& pos, const std::string& key);
// key, or key + "Plural" when count is not 1 and the translations have it.
std::string PluralKey(const std::string& key, int count);

}  // namespace reqs::support
