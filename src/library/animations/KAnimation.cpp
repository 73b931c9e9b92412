/*
 * Turns an animation record into its list of pictures and starts it on a field. Create gets the
 * record, lets Sprites build or reuse the list, and passes it with speed and sound to the
 * installed Stage. Sprites asks the same Stage which pictures exist, so a stage has to be
 * installed before an animation is created.
 */
#include "library/animations/KAnimation.h"

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/animations/AnimationStage.h"

namespace Libraries::Animations {

namespace {
AnimationMgmt* gCurrent = nullptr;

std::string Frame(const std::string& icon, int i) {
    std::string out = icon;
    const std::string rep = "_" + std::to_string(i);
    // Each "_0" in the icon is replaced: Frame("fire_0", 2) gives "fire_2".
    for (size_t at = out.find("_0"); at != std::string::npos; at = out.find("_0", at + rep.size()))
        out.replace(at, 2, rep);
    return out;
}
}  // namespace

AnimationMgmt::AnimationMgmt() : BaseMgmt<KAnimation>("animation") { gCurrent = this; }
AnimationMgmt::~AnimationMgmt() {
    // A newer AnimationMgmt may have taken over gCurrent; destroying the older one must not clear
    // it.
    if (gCurrent == this) gCurrent = nullptr;
}

qe::Seam<AnimationStage>& StageSeam() {
    static qe::Seam<AnimationStage> seam("Libraries::Animations::Stage");
    return seam;
}
AnimationStage& Stage() { return StageSeam().Get(); }

AnimationMgmt& AnimationLib() {
    // The library in L::b takes precedence; gCurrent serves while L::b has none.
    if (L::b && L::b->animations) return *L::b->animations;
    if (!gCurrent) throw Tools::MissingMemberError("Mgmt animation is missing");
    return *gCurrent;
}

const std::vector<std::string>* KAnimation::Sprites() {
    if (_malformed) {
        qe::Log::Error(Icon + " is wrong formed");
        return nullptr;
    }
    // Once built, the list no longer follows changes to Icon or repeat. The pointer leads into
    // this record and must not outlive it.
    if (_sprites) return &*_sprites;
    std::vector<std::string> list;
    std::string n = Icon;
    for (int i = 1; Stage().SpriteExists(n); ++i) {
        list.push_back(n);
        n = Frame(Icon, i);
        if (n == Icon) {
            // Without the first-frame marker the list would never end; refuse it the same way every time.
            qe::Log::Error(Icon + " is wrong formed");
            _malformed = true;
            return nullptr;
        }
    }
    std::vector<std::string> all = list;
    // Three pictures with repeat 2 give six entries. The copy in all is needed because a vector
    // must not insert its own range into itself.
    for (int r = 1; r < repeat; ++r) all.insert(all.end(), list.begin(), list.end());
    _sprites = std::move(all);
    return &*_sprites;
}

void AnimationMgmt::ParseElement(KAnimation& ele, const std::string& header, const std::string& data) {
    if (header == "speed")
        ele.speed = Int(data);
    else if (header == "repeat")
        ele.repeat = Int(data);
    else if (header == "sound")
        ele.sound = data;
    else
        BaseMgmt<KAnimation>::ParseElement(ele, header, data);
}

void AnimationMgmt::Create(const std::string& id, const Tools::KVector& pos) {
    KAnimation& record = (*this)[id];
    const std::vector<std::string>* sprites = record.Sprites();
    // A wrong formed animation still gets its (empty) object, as a right one does.
    if (!sprites)
        qe::Log::Error(record.Icon + " is wrong formed");
    else
        qe::Log::Info(record.Icon + " found animation " + std::to_string(sprites->size()));
    Stage().Start(pos, sprites, record.speed, record.sound);
}

}  // namespace Libraries::Animations
