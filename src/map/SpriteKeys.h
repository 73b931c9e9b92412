#pragma once
// Whether a picture key names something that exists: "!Folder/name" (a PNG) or
// "!Folder/sheet:sprite" (a sprite of a sheet). The interface's sprite loader can take over.
#include <functional>
#include <string>

namespace Maps {

struct SpriteKeys {
    static bool Exist(const std::string& key);
    // Installed by the user interface so the map asks its sprite cache.
    static std::function<bool(const std::string&)>& Lookup();
};

}  // namespace Maps
