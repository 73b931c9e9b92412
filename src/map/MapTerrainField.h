#pragma once
// The map's side of a terrain's page: the running map's player, path costs and deposits.
#include "library/terrain/TerrainField.h"

namespace Maps {

class MapTerrainField : public Libraries::Terrains::TerrainField {
  public:
    int ActivePlayer() override;
    std::optional<int> CostAt(int player, const std::string& movement, const Tools::KVector& pos) override;
    bool ShowDeposits(UI::PanelBuilder& panel, int player, const Tools::KVector& pos) override;
    std::string ResourceIcon(const std::string& resId) override;
};

}  // namespace Maps
