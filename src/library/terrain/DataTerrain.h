#pragma once
// A kind of ground: how it is drawn (icon pattern and tile number), what it turns into in winter,
// what entering it costs per movement type, its modifiers and the deposits its fields may hold.
#include <string>
#include <utility>

#include "library/BaseData.h"
#include "library/OrderedMap.h"

namespace Libraries::Terrains {

class DataTerrain : public BaseData {
  public:
    int defaultTile = -1;  // number in map layers; -1 = never placed in a layer
    std::string winter;    // terrain id shown in winter; empty = stays the same
    Tools::OrderedMap<std::string, std::string> modi;
    Tools::OrderedMap<std::string, int> movement;     // 0 = impassable for that type
    Tools::OrderedMap<std::string, std::string> res;  // resource -> "min-max" or "min-max;NN%"

    // Own cost, else the movement type's default (an unknown movement is the lookup error).
    int MoveCost(const std::string& movementId) const;
    // Some movement type of the library can enter it.
    bool Passable() const;
    std::pair<int, int> ResRange(const std::string& resId) const;
    int ResChance(const std::string& resId) const;
    bool HasChancePart(const std::string& resId) const;

    // The icon with every "4" replaced by the part number.
    std::string TilePath(int part) const;
    void AppendTilePath(int part, std::string& out) const;

    void ShowLexicon(UI::PanelBuilder& panel) override;
    void ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) override;
    // Deposits of the field (examined) or of the terrain.
    void ShowRes(UI::PanelBuilder& panel, int player, const Tools::KVector* pos);

    QM_SAVED_FIELDS(BaseData, defaultTile, winter, modi, movement, res)
};

}  // namespace Libraries::Terrains
