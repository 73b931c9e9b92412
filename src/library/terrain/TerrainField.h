#pragma once
// What a terrain's page needs of the map: the acting player, the move cost at a field, a field's
// examined deposits and the icon of a resource. The map implements it; the composition root installs it.
#include <optional>
#include <string>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace UI {
class PanelBuilder;
}

namespace Libraries::Terrains {

class TerrainField {
  public:
    virtual ~TerrainField() = default;
    // The player whose view the map shows.
    virtual int ActivePlayer() = 0;
    // The cost of entering the field for that movement, through the modifiers; none without map data.
    virtual std::optional<int> CostAt(int player, const std::string& movement, const Tools::KVector& pos) = 0;
    // Shows the deposits of the field when the player has examined it; false when it shows nothing.
    virtual bool ShowDeposits(UI::PanelBuilder& panel, int player, const Tools::KVector& pos) = 0;
    virtual std::string ResourceIcon(const std::string& resId) = 0;
};

// The installed field (qm::Compose).
TerrainField& Field();
qe::Seam<TerrainField>& FieldSeam();

}  // namespace Libraries::Terrains
