#pragma once
// A short picture sequence played once on a field (a spell taking effect, "broken", "sandClock").
#include <optional>
#include <string>
#include <vector>

#include "library/BaseData.h"
#include "library/BaseMgmt.h"
#include "library/KVector.h"

namespace Libraries::Animations {

class KAnimation : public BaseData {
  public:
    int speed = 1;   // frames per picture
    int repeat = 1;  // plays in a row
    std::string sound;

    // Pictures: the icon (with "_0") and "_1", "_2"... while they exist, repeat times in a row.
    // None for an icon without "_0", at every call.
    const std::vector<std::string>* Sprites();

    QM_SAVED_FIELDS(BaseData, speed, repeat, sound)

  private:
    std::optional<std::vector<std::string>> _sprites;  // built on first use; not saved
    bool _malformed = false;
};

class AnimationMgmt : public BaseMgmt<KAnimation> {
  public:
    AnimationMgmt();
    ~AnimationMgmt() override;
    // Plays the animation on the field.
    void Create(const std::string& id, const Tools::KVector& pos);

  protected:
    void ParseElement(KAnimation& ele, const std::string& header, const std::string& data) override;
};

AnimationMgmt& AnimationLib();

}  // namespace Libraries::Animations
