#pragma once
// Time-driven animations ticked by the app with the frame's delta time: linear fades and moves
// along a Catmull-Rom curve through given points. Several run at once; all are main-thread only.
#include <functional>
#include <type_traits>
#include <vector>

namespace qe {

struct TweenPoint {
    float x = 0;
    float y = 0;
};

class Tweens {
  public:
    // Calls setter with a value going linearly from `from` to `to` over `seconds`, first on the
    // next Update; ends with exactly `to`, then calls onEnd.
    static int Fade(std::function<void(float)> setter, float from, float to, float seconds,
                    std::function<void()> onEnd = {});

    // Moves through `points` along a Catmull-Rom curve in `seconds` (time shared out by distance).
    // onMove gets every position; onPoint(i) is called for each point in order as it is reached,
    // also when one Update jumps past several; onEnd is called once at the end.
    // P is any point type with float members x and y (the scene's Vec2).
    template <class P>
    static int Path(const std::vector<P>& points, float seconds, std::type_identity_t<std::function<void(P)>> onMove,
                    std::function<void(int)> onPoint = {}, std::function<void()> onEnd = {}) {
        std::vector<TweenPoint> pts;
        for (const P& p : points) pts.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        std::function<void(TweenPoint)> move;
        if (onMove) move = [onMove](TweenPoint p) { onMove(P{p.x, p.y}); };
        return PathPoints(std::move(pts), seconds, std::move(move), std::move(onPoint), std::move(onEnd));
    }
    static int PathPoints(std::vector<TweenPoint> points, float seconds, std::function<void(TweenPoint)> onMove,
                          std::function<void(int)> onPoint, std::function<void()> onEnd);

    // Advances every tween. A callback that throws is logged and its tween stopped; the others go on.
    // Tweens started from a callback begin with the next Update.
    static void Update(float dt);
    // Stops a tween without calling onEnd; safe from inside any callback.
    static void Cancel(int id);
    static void CancelAll();
    static bool IsRunning(int id);
    static int Count();

    // The point at t in [0, 1] of the uniform Catmull-Rom segment from p1 to p2.
    static TweenPoint CatmullRom(TweenPoint p0, TweenPoint p1, TweenPoint p2, TweenPoint p3, float t);
};

}  // namespace qe
