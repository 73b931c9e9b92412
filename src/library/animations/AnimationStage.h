#pragma once
// What a field animation needs of the map: which pictures exist, and an animation object on a field.
// The map implements it; the composition root installs it.
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace Libraries::Animations {

class AnimationStage {
  public:
    virtual ~AnimationStage() = default;
    virtual bool SpriteExists(const std::string& key) const = 0;
    // A new animation on the field; it stays empty (it shows nothing) without sprites. The sound, when
    // given, plays as it starts.
    virtual void Start(const Tools::KVector& pos, const std::vector<std::string>* sprites, int speed,
                       const std::string& sound) = 0;
};

// The installed stage (qm::Compose).
AnimationStage& Stage();
qe::Seam<AnimationStage>& StageSeam();

}  // namespace Libraries::Animations
