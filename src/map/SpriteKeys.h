#pragma once
// Whether a picture key names something that exists: "!Folder/name" (a PNG) or
// "!Folder/sheet:sprite" (a sprite of a sheet), among the resources.
#include <string>

namespace Maps {

struct SpriteKeys {
    static bool Exist(const std::string& key);
};

}  // namespace Maps
