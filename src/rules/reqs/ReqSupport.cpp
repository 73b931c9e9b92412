/*
 * Guards and lookups shared by the requirement kinds. The Need functions turn a missing input into
 * an error that names the requirement, and otherwise return a reference the caller can use without
 * another test. The field lookup builds on them and on the bounds test.
 */
#include "rules/reqs/ReqSupport.h"

#include "library/Errors.h"
#include "library/KVector.h"
#include "library/LSys.h"
#include "library/Translation.h"
#include "library/terrain/DataTerrain.h"
#include "map/GameMapData.h"
#include "world/S.h"

namespace reqs::support {

Players::Player& NeedPlayer(Players::Player* player, const std::string& key) {
    if (!player) throw Tools::InvalidDataError("The requirement " + key + " needs a player");
    return *player;
}

MapElements::MapElementInfo& NeedActing(MapElements::MapElementInfo* onMap, const std::string& key) {
    if (!onMap) throw Tools::InvalidDataError("The requirement " + key + " needs an acting unit or building");
    return *onMap;
}

const Tools::KVector& NeedField(const Tools::KVector* pos, const std::string& key) {
    // Raises a not-implemented error, unlike the other guards: the kind cannot answer in the form
    // without a field.
    if (!pos) throw Tools::NotImplementedError("The requirement " + key + " needs a field");
    return *pos;
}

const std::string& NeedId(const std::optional<std::string>& element, const std::string& key, const std::string& sett) {
    if (!element) throw Tools::FormatError("The requirement " + key + " " + sett + " names no id after ':'");
    return *element;
}

void NeedGame(const std::string& key) {
    if (!Game::S::IsRunning()) throw Tools::InvalidDataError("The requirement " + key + " needs a running game");
}

bool OnMap(const Tools::KVector& pos) {
    if (!Game::S::IsRunning()) return false;
    auto& map = Game::S::Map();
    // The level has to be checked before it is used as an index below.
    if (pos.level < 0 || pos.level >= static_cast<int>(map.levels.size())) return false;
    auto& level = map.levels[static_cast<size_t>(pos.level)];
    // Coordinates count from zero, so a level of width 10 has x from 0 to 9.
    return pos.x >= 0 && pos.y >= 0 && pos.x < level.Width() && pos.y < level.Height();
}

const Libraries::Terrains::DataTerrain& TerrainAt(const Tools::KVector& pos, const std::string& key) {
    // OnMap is also false without a game, so this goes first to keep that case from being reported
    // as a field off the map.
    NeedGame(key);
    if (!OnMap(pos))
        throw Tools::IndexError("The requirement " + key + " asks for the field " + pos.ToString() +
                                ", which is not on the map");
    return Game::S::Map().Level(pos.level).Terrain(pos.x, pos.y, false);
}

std::string PluralKey(const std::string& key, int count) {
    auto* lib = Libraries::LSys::tem.get();
    // Before the system library or its translations are loaded, the key itself serves as the text
    // key.
    if (!lib || !lib->translations) return key;
    return lib->translations->GetPlural(key, Libraries::TArg(count));
}

}  // namespace reqs::support
