#pragma once
// Field animations as the map plays them: sprite keys and animation objects.
#include "library/animations/AnimationStage.h"

namespace Maps {

class MapAnimationStage : public Libraries::Animations::AnimationStage {
  public:
    bool SpriteExists(const std::string& key) const override;
    void Start(const Tools::KVector& pos, const std::vector<std::string>* sprites, int speed,
               const std::string& sound) override;
};

}  // namespace Maps
