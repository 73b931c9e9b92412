#pragma once
// The spell book of a building or unit: the spells it knows, how often it cast each, and casting.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "library/KVector.h"
#include "library/OrderedMap.h"
#include "library/SavedFields.h"

namespace Libraries::Spells {
class Spell;
}
namespace Players {
class Player;
}
namespace MapElements {
class MapElementInfo;
}

namespace MapElements {

class MapElementSpells {
  public:
    int total = 0;                              // casts of all spells, successful or not
    Tools::OrderedMap<std::string, int> count;  // casts per known spell
    std::vector<std::string> known;             // in the order learnt

    // Learning again appends once more and resets the count.
    void Learn(const std::string& spell);
    bool Know(const std::string& spell) const;
    // The spell must be in the book.
    void Cast(const std::string& spell);
    // Whole percent, 0..100, of the next cast.
    int CalcChance(const std::string& spell) const;

    bool operator==(const MapElementSpells&) const = default;
};

// The cast of a spell by a caster at a field; the price in AP was paid when the spell was chosen.
// Returns whether the cast succeeded.
bool PerformSpell(Libraries::Spells::Spell& spell, Players::Player* player, MapElementInfo& caster,
                  const Tools::KVector& pos, bool ani);

void to_json(nlohmann::json& j, const MapElementSpells& s);
void from_json(const nlohmann::json& j, MapElementSpells& s);

}  // namespace MapElements

template <> struct Tools::Saved::Fields<MapElements::MapElementSpells> {
    using S = MapElements::MapElementSpells;
    static constexpr auto all = std::tuple{F("total", &S::total), F("count", &S::count), F("known", &S::known)};
};

namespace Players {

// A player-level spell list; nothing reads or fills it yet, but it is kept with the player.
class PlayerSpells {
  public:
    Tools::OrderedMap<std::string, bool> spells;
    bool operator==(const PlayerSpells&) const = default;
};

inline void to_json(nlohmann::json& j, const PlayerSpells& s) { j = s.spells; }
inline void from_json(const nlohmann::json& j, PlayerSpells& s) { j.get_to(s.spells); }

}  // namespace Players
