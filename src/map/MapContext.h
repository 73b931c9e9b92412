#pragma once
// The map of the running game as map code reaches it. The game's accessor `S` forwards here;
// tests install a map and a world of their own and reset afterwards.
#include "engine/Seam.h"

namespace Tools {
class FieldBounds;
}

namespace Maps {

class GameMapData;
class GameMap;
class IMapWorld;

class MapContext {
  public:
    static GameMapData* Data();
    static void SetData(GameMapData* data);
    // The map on screen; none in headless use.
    static GameMap* Map();
    static void SetMap(GameMap* map);
    // The running game's world, installed by the game; Reset puts back the NoGameWorld.
    static IMapWorld& World();
    static qe::Seam<IMapWorld>& WorldSeam();

    static int Width();
    static int Height();
    // Inside the running map (false without a map).
    static bool Valid(int x, int y);
    static void Reset();
    // KVector::Valid for the map in play (false without one): what qm::Compose installs.
    static Tools::FieldBounds& Bounds();
};

}  // namespace Maps
