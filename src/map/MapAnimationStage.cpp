/*
 * Answers sprite lookups from the sprite keys and plays a field animation as an animation object,
 * with its sound going through the current world.
 */
#include "map/MapAnimationStage.h"

#include "map/AnimationObject.h"
#include "map/MapContext.h"
#include "map/MapWorld.h"
#include "map/SpriteKeys.h"

namespace Maps {

bool MapAnimationStage::SpriteExists(const std::string& key) const { return SpriteKeys::Exist(key); }

void MapAnimationStage::Start(const Tools::KVector& pos, const std::vector<std::string>* sprites, int speed,
                              const std::string& sound) {
    AnimationObject& obj = AnimationObject::Create(pos);
    if (!sprites) return;
    obj.sprites = sprites;
    if (!sound.empty()) MapContext::World().PlaySound(sound);
    obj.countMax = speed;
    // Shown last, once the sprites and countMax are set.
    obj.Show(0);
}

}  // namespace Maps
