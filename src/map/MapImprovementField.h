#pragma once
// Improvement cells and pictures on the running map.
#include "library/improvements/ImprovementField.h"

namespace Maps {

class MapImprovementField : public Libraries::Improvements::ImprovementField {
  public:
    Libraries::Improvements::ImprovementId* Cell(const Tools::KVector& pos) override;
    const Libraries::Improvements::ImprovementId* Column(int level, int x, int height) override;
    bool Shown() const override;
    void Draw(const Tools::KVector& pos, const std::string& sprite, bool resetPaths) override;
};

}  // namespace Maps
