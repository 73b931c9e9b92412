/*
 * Steps field animations through their pictures and keeps the running ones in one shared list.
 * Create adds to the list, Tick updates its members and then removes the dead, and OnChange
 * reports a new animation, a new picture or a death to whoever draws.
 */
#include "map/AnimationObject.h"

#include <algorithm>

namespace Maps {

std::vector<std::unique_ptr<AnimationObject>>& AnimationObject::Running() {
    static std::vector<std::unique_ptr<AnimationObject>> list;
    return list;
}

qe::Seam<void(AnimationObject&)>& AnimationObject::OnChange() {
    static qe::Seam<void(AnimationObject&)> seam("Maps::AnimationObject::OnChange");
    return seam;
}

namespace {
void DropDead() {
    auto& list = AnimationObject::Running();
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& a) { return a->destroyed; }), list.end());
}
}  // namespace

AnimationObject& AnimationObject::Create(const Tools::KVector& pos) {
    DropDead();
    auto& list = Running();
    list.push_back(std::make_unique<AnimationObject>());
    list.back()->pos = pos;
    OnChange()(*list.back());
    return *list.back();
}

void AnimationObject::Show(int index) {
    act = index;
    shown = sprites && index < static_cast<int>(sprites->size()) ? (*sprites)[index] : std::string();
    OnChange()(*this);
}

void AnimationObject::Update() {
    if (destroyed) return;
    // With countMax 3 the first two calls only count and the third moves on to the next picture.
    // An animation without pictures ends at that first move.
    if (++count < countMax) return;
    count = 0;
    ++act;
    if (!sprites || act >= static_cast<int>(sprites->size())) {
        destroyed = true;
        shown.clear();
        OnChange()(*this);
        return;
    }
    Show(act);
}

void AnimationObject::Tick() {
    auto& list = Running();
    for (size_t i = 0; i < list.size(); ++i) list[i]->Update();
    DropDead();
}

}  // namespace Maps
