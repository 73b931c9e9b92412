/*
 * Tells whether a picture key can be found, after dropping a leading '!'. A key without a colon
 * must resolve to a PNG; otherwise the name after the colon must stand in the sheet's text file,
 * whose names are kept for later calls.
 */
#include "map/SpriteKeys.h"

#include <map>
#include <set>
#include <sstream>

#include "engine/Resources.h"

namespace Maps {

bool SpriteKeys::Exist(const std::string& key) {
    std::string path = !key.empty() && key[0] == '!' ? key.substr(1) : key;
    size_t colon = path.find(':');
    if (colon == std::string::npos) return qe::Resources::Resolve(path, {".png"}).has_value();
    // Sheets are read once per process; their names do not change while the game runs.
    static std::map<std::string, std::set<std::string>> sheets;
    std::string sheet = path.substr(0, colon);
    auto it = sheets.find(sheet);
    if (it == sheets.end()) {
        // Without a text file the set stays empty and is stored too, so later questions about that
        // sheet answer false without another read.
        std::set<std::string> names;
        if (auto text = qe::Resources::Text(sheet + ".txt")) {
            std::istringstream in(*text);
            std::string name;
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream l(line);
                // Only the first word of a line is the name; blank lines add none.
                if (l >> name) names.insert(name);
            }
        }
        it = sheets.emplace(sheet, std::move(names)).first;
    }
    return it->second.count(path.substr(colon + 1)) > 0;
}

}  // namespace Maps
