#pragma once
// The pictures on the map that change by themselves (walking units, animated buildings) and the
// component that steps them, once per frame only while they do.
#include <string>
#include <vector>

#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/SceneObject.h"
#include "ui/start/SpriteHelper.h"
#include "world/BuildingMgmt.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace UI {

// Pictures that change by themselves, stepped once per frame only while they do.
class SteppedPictures : public qe::Component {
  public:
    bool ticking = false;
    // One frame; false once the picture stands.
    virtual bool Step() = 0;
};

// Shows the walking and gesture pictures of a unit's animator, one step per frame while it runs.
class UnitPictures : public SteppedPictures {
  public:
    int64_t uid = -1;
    bool Step() override {
        auto* unit = Game::S::IsRunning() ? Game::S::Unit().ByUid(uid) : nullptr;
        if (!unit) return false;
        // A hidden unit's animator waits, as its frames would not be seen.
        if (IsActiveAndEnabled()) unit->animator.Update(unit->DataUnit());
        const std::string& shown = unit->animator.shown;
        if (!shown.empty() && shown != applied_) {
            applied_ = shown;
            if (auto* r = Object().GetComponent<qe::SpriteRenderer>())
                if (auto sprite = SpriteHelper::Load(shown)) {
                    r->sprite = sprite;
                    qe::RequestRedraw();
                }
        }
        return unit->animator.running;
    }

  private:
    std::string applied_;
};

// Cycles the pictures of a building whose (winter) icon is an animation, each held six frames.
class BuildingPictures : public SteppedPictures {
  public:
    // The building's icon was set: a new icon (built, winter or spring) runs its own frames from
    // the first. True when it is an animation, to be stepped.
    bool Shown(Buildings::BuildingInfo& b) {
        if (b.Sprite() != key_) {
            key_ = b.Sprite();
            frames_ = b.CreateAnimation();
            count_ = 0;
            act_ = 0;
        }
        return frames_.size() >= 2;
    }
    bool Step() override {
        if (frames_.size() < 2) return false;
        if (!IsActiveAndEnabled()) return true;  // hidden in the fog: waits, its frames unseen
        if (++count_ < 6) return true;
        count_ = 0;
        act_ = (act_ + 1) % frames_.size();
        if (auto* r = Object().GetComponent<qe::SpriteRenderer>())
            if (auto sprite = SpriteHelper::Load(frames_[act_])) {
                r->sprite = sprite;
                qe::RequestRedraw();
            }
        return true;
    }

  private:
    std::string key_;
    std::vector<std::string> frames_;
    int count_ = 0;
    size_t act_ = 0;
};

// Ticks only the units whose animator runs (or has just stopped) and the animated buildings, so
// standing pictures cost nothing.
class PictureTicker : public qe::Component {
  public:
    void Add(SteppedPictures& p) {
        if (p.ticking) return;
        p.ticking = true;
        active_.emplace_back(&p);
    }
    void Update() override {
        // Indexed: a step may stop an animator, which adds nothing new but may call Add.
        for (size_t i = 0; i < active_.size();) {
            SteppedPictures* p = active_[i].Get();
            if (p && p->Step()) {
                ++i;
                continue;
            }
            if (p) p->ticking = false;
            active_[i] = active_.back();
            active_.pop_back();
        }
    }

  private:
    std::vector<qe::Handle<SteppedPictures>> active_;
};

}  // namespace UI
