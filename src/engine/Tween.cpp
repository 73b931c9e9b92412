/*
 * Keeps the running tweens in one map by id and advances them from Update. Starting a fade or a
 * path only stores an object; its callbacks first run in a later Update, which adds the frame time
 * and lets the tween work out its value. The finished flag links the parts: a tween sets it at its
 * end, cancelling sets it from outside, and Update drops whatever carries it. Since callbacks may
 * cancel their own tween, the flag is looked at again after they return.
 */
#include "engine/Tween.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "engine/Log.h"

namespace qe {
namespace {

struct Tween {
    float elapsed = 0;
    bool finished = false;
    virtual ~Tween() = default;
    virtual void Advance() = 0;  // elapsed already updated; sets finished
};

struct FadeTween : Tween {
    std::function<void(float)> setter;
    float from = 0, to = 0, seconds = 0;
    std::function<void()> onEnd;

    void Advance() override {
        // A fade of zero seconds ends on its first Advance, so the division below never sees a
        // zero length.
        bool end = elapsed >= seconds;
        float value = end ? to : from + (to - from) * (elapsed / seconds);
        if (setter) setter(value);
        // If the setter cancelled this tween, finished is already set and onEnd is left out.
        if (end && !finished) {
            finished = true;
            if (onEnd) onEnd();
        }
    }
};

struct PathTween : Tween {
    std::vector<TweenPoint> points;
    std::vector<float> times;  // when each point is reached
    size_t next = 0;           // the first point not yet announced
    std::function<void(TweenPoint)> onMove;
    std::function<void(int)> onPoint;
    std::function<void()> onEnd;

    TweenPoint At(size_t i) const {
        // The curve's end tangents come from repeating the end points.
        if (i >= points.size()) return points.back();
        return points[i];
    }
    void Advance() override {
        // Catches up with each point passed since the last call. The first point has time 0, so
        // the first Advance announces it and next is at least 1 when the curve part below runs.
        while (next < points.size() && times[next] <= elapsed) {
            size_t i = next++;
            if (onMove) onMove(points[i]);
            if (finished) return;  // cancelled from the callback
            if (onPoint) onPoint(static_cast<int>(i));
            if (finished) return;
        }
        if (next >= points.size()) {
            // Set before onEnd, but the map entry goes only after Advance returns, so IsRunning
            // still reports true inside onEnd unless the callback cancels the tween.
            finished = true;
            if (onEnd) onEnd();
            return;
        }
        size_t s = next - 1;
        // The loop above stopped at a point later than elapsed, so the two times differ even when
        // neighbouring points coincide.
        float t = (elapsed - times[s]) / (times[s + 1] - times[s]);
        TweenPoint p0 = s == 0 ? points[0] : points[s - 1];
        if (onMove) onMove(Tweens::CatmullRom(p0, points[s], points[s + 1], At(s + 2), t));
    }
};

struct TweenState {
    std::map<int, std::shared_ptr<Tween>> tweens;
    int nextId = 1;
};

TweenState& State() {
    // Never destroyed: objects torn down at exit (scenes, sequences) may still call in.
    static TweenState* state = new TweenState;
    return *state;
}

// Ids count up from 1 and are not handed out again after a tween ends, so an old id cannot cancel
// a newer tween.
int Add(std::shared_ptr<Tween> tween) {
    TweenState& s = State();
    int id = s.nextId++;
    s.tweens[id] = std::move(tween);
    return id;
}

}  // namespace

// At t = 0 the terms leave p1 and at t = 1 they leave p2; p0 and p3 only shape the tangents. With
// 0, 0, 10, 10 on one axis, t = 0.5 gives 0.5 * (5 + 7.5 - 2.5) = 5.
TweenPoint Tweens::CatmullRom(TweenPoint p0, TweenPoint p1, TweenPoint p2, TweenPoint p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

int Tweens::Fade(std::function<void(float)> setter, float from, float to, float seconds, std::function<void()> onEnd) {
    auto t = std::make_shared<FadeTween>();
    t->setter = std::move(setter);
    t->from = from;
    t->to = to;
    t->seconds = seconds > 0 ? seconds : 0;
    t->onEnd = std::move(onEnd);
    return Add(std::move(t));
}

int Tweens::PathPoints(std::vector<TweenPoint> points, float seconds, std::function<void(TweenPoint)> onMove,
                       std::function<void(int)> onPoint, std::function<void()> onEnd) {
    auto t = std::make_shared<PathTween>();
    // Written as a negation so that NaN becomes 0 too, along with negative durations.
    if (!(seconds > 0)) seconds = 0;
    // Time shared out by distance keeps the speed even; points all in one place share it equally.
    std::vector<float> lengths(points.size(), 0.0f);
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        lengths[i] = total;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // Points (0,0), (3,4), (3,14) over 3 seconds have running lengths 0, 5, 15 and so times 0,
        // 1, 3. Three points in one place over 2 seconds get 0, 1, 2.
        float share = total > 0 ? lengths[i] / total : static_cast<float>(i) / static_cast<float>(points.size() - 1);
        // The last point takes seconds itself, free of rounding. A single point takes the first
        // branch, so its 0/0 share is not used.
        t->times.push_back(i == 0 ? 0 : i + 1 == points.size() ? seconds : seconds * share);
    }
    t->points = std::move(points);
    t->onMove = std::move(onMove);
    t->onPoint = std::move(onPoint);
    t->onEnd = std::move(onEnd);
    return Add(std::move(t));
}

void Tweens::Update(float dt) {
    // A negative, NaN or infinite step counts as 0; tweens still advance, so setters are called
    // with their current value.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    TweenState& s = State();
    // A snapshot, so callbacks may start and cancel tweens while we go.
    std::vector<std::pair<int, std::shared_ptr<Tween>>> running(s.tweens.begin(), s.tweens.end());
    for (auto& [id, tween] : running) {
        if (tween->finished) continue;
        tween->elapsed += dt;
        try {
            tween->Advance();
        } catch (const std::exception& e) {
            Log::Error(std::string("tween callback failed: ") + e.what());
            tween->finished = true;
        } catch (...) {
            Log::Error("tween callback failed");
            tween->finished = true;
        }
        if (tween->finished) {
            // Looked up afresh, because a callback may have removed this entry or emptied the map.
            auto it = s.tweens.find(id);
            if (it != s.tweens.end() && it->second == tween) s.tweens.erase(it);
        }
    }
}

void Tweens::Cancel(int id) {
    TweenState& s = State();
    auto it = s.tweens.find(id);
    if (it == s.tweens.end()) return;
    it->second->finished = true;  // a running Update skips it from now on
    s.tweens.erase(it);
}

void Tweens::CancelAll() {
    TweenState& s = State();
    // An Update in progress still holds these tweens in its snapshot; the flag is what makes it
    // skip them.
    for (auto& [id, t] : s.tweens) t->finished = true;
    s.tweens.clear();
}

bool Tweens::IsRunning(int id) { return State().tweens.count(id) > 0; }
int Tweens::Count() { return static_cast<int>(State().tweens.size()); }

}  // namespace qe
