#pragma once
// The map of the running game as map code reaches it. The game's accessor `S` forwards here;
// tests install a map and a world of their own and reset afterwards.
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
    // Never none: a neutral world stands in until the game installs its own.
    static IMapWorld& World();
    static void SetWorld(IMapWorld* world);

    static int Width();
    static int Height();
    // Inside the running map (false without a map).
    static bool Valid(int x, int y);
    static void Reset();
};

}  // namespace Maps
