#pragma once
// One running field animation: shows the pictures of its record one after another, each for
// countMax frames, and removes itself after the last.
#include <memory>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace Maps {

class AnimationObject {
  public:
    int count = 0;
    int countMax = 1;
    int act = 0;
    const std::vector<std::string>* sprites = nullptr;  // shared with the record
    Tools::KVector pos;
    bool destroyed = false;
    std::string shown;  // the picture on screen; empty for none

    // Made on the field, under the level's units; the scene side draws it.
    static AnimationObject& Create(const Tools::KVector& pos);
    // Called once per frame.
    void Update();
    void Show(int index);

    // The animations alive (headless and on screen); dead ones are dropped at the next Create or Tick.
    static std::vector<std::unique_ptr<AnimationObject>>& Running();
    // Advances every running animation once (the game scene calls it per frame).
    static void Tick();
    // The scene side's drawing of an animation: called when it is made, changes picture or dies.
    // Undrawn (installed by qm::Compose) where no map is on screen.
    static qe::Seam<void(AnimationObject&)>& OnChange();
    static void Undrawn(AnimationObject&) {}
};

}  // namespace Maps
