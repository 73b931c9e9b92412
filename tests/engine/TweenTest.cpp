/*
 * Drives the tween scheduler by hand: the tests start fades and paths, feed time in through
 * Tweens::Update and compare what the callbacks recorded with exact values and orders. The
 * scheduler is static state shared by the whole process, so the fixture empties it around each
 * test. Nothing runs between updates, which lets a test choose the step sizes, from zero to far
 * past the end. The tests go from plain fades to paths along a curve, and then to callbacks that
 * throw, cancel or start tweens during an update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Tween.h"

namespace {

struct V {
    float x, y;
};

struct TweenTest : ::testing::Test {
    // Callbacks capture test locals by reference, so a tween that outlived its test would write
    // through dead references at the next Update.
    void SetUp() override { qe::Tweens::CancelAll(); }
    void TearDown() override { qe::Tweens::CancelAll(); }
};

TEST_F(TweenTest, FadeIsLinearAndEndsExactly) {
    std::vector<float> values;
    int ends = 0;
    int id = qe::Tweens::Fade([&](float v) { values.push_back(v); }, 0.0f, 0.33f, 10.0f, [&] { ++ends; });
    EXPECT_TRUE(values.empty()) << "nothing happens before the first update";
    // A zero step still delivers the start value. The next two bring the time to 5 and 7.5 of 10
    // seconds: 0.33 * 0.75 = 0.2475.
    qe::Tweens::Update(0);
    qe::Tweens::Update(5);
    qe::Tweens::Update(2.5f);
    EXPECT_TRUE(qe::Tweens::IsRunning(id));
    // Runs far past the end: one last value and one end call are due, and the Update(1) after it
    // must add neither.
    qe::Tweens::Update(100);
    qe::Tweens::Update(1);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    EXPECT_FLOAT_EQ(values[1], 0.165f);
    EXPECT_FLOAT_EQ(values[2], 0.2475f);
    // Compared bit for bit, unlike the values before it: the end value has to arrive as given,
    // without rounding from the interpolation.
    EXPECT_EQ(values[3], 0.33f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(qe::Tweens::IsRunning(id));

    float zero = -1;
    qe::Tweens::Fade([&](float v) { zero = v; }, 1, 2, 0);
    qe::Tweens::Update(0);
    EXPECT_EQ(zero, 2) << "a zero-length fade jumps to its end";
}

// Runs a path with the given steps and returns the callback trail.
std::vector<std::string> Trail(const std::vector<V>& points, float seconds, const std::vector<float>& steps,
                               std::vector<V>* moves = nullptr) {
    // The callbacks refer to this local, so a path that the steps did not finish must not be
    // updated again after Trail returns.
    std::vector<std::string> trail;
    qe::Tweens::Path(
        points, seconds,
        [&](V p) {
            if (moves) moves->push_back(p);
        },
        [&](int i) { trail.push_back("point " + std::to_string(i)); }, [&] { trail.push_back("end"); });
    for (float dt : steps) qe::Tweens::Update(dt);
    return trail;
}

TEST_F(TweenTest, PathReachesEveryPointInOrderWhateverTheStep) {
    std::vector<V> points = {{0, 0}, {1, 0}, {1, 1}, {3, 1}, {3, 3}};
    std::vector<std::string> all = {"point 0", "point 1", "point 2", "point 3", "point 4", "end"};
    // Each run adds up to well over the 2 seconds of the path, for example 200 * 0.02 = 4, so
    // rounding in the sum cannot leave it unfinished.
    const std::vector<std::pair<const char*, std::vector<float>>> runs = {
        {"small steps", std::vector<float>(200, 0.02f)},
        {"one huge step", {0, 1000}},
        {"huge first step", {1000, 1000}},
        {"uneven steps", {0.01f, 1.5f, 0.2f, 3}},
    };
    for (const auto& [name, steps] : runs) {
        SCOPED_TRACE(name);
        std::vector<V> moves;
        // Even a single step over the whole path has to report each point on its own and in order,
        // not just the last one.
        EXPECT_EQ(Trail(points, 2, steps, &moves), all);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back().x, 3);
        EXPECT_EQ(moves.back().y, 3);
        EXPECT_EQ(qe::Tweens::Count(), 0);
    }
    // With one point or none there is nothing to travel, so the path ends on a zero step although
    // it was given 1 second.
    EXPECT_EQ(Trail({{5, 5}}, 1, {0}), (std::vector<std::string>{"point 0", "end"}));
    EXPECT_EQ(Trail({}, 1, {0}), (std::vector<std::string>{"end"}));
    // Equal points have no distance between them, yet each is still reported once.
    EXPECT_EQ(Trail({{1, 1}, {1, 1}, {1, 1}}, 1, {0.5f, 0.5f}),
              (std::vector<std::string>{"point 0", "point 1", "point 2", "end"}));
}

TEST_F(TweenTest, PathFollowsTheCurveThroughThePoints) {
    std::vector<V> points = {{0, 0}, {10, 0}, {20, 0}};
    std::vector<V> moves;
    Trail(points, 2, std::vector<float>(20, 0.1f), &moves);
    // Evenly spaced collinear points: uniform speed along the line, never overshooting.
    for (const V& p : moves) {
        EXPECT_NEAR(p.y, 0, 1e-4);
        EXPECT_GE(p.x, -1e-4);
        EXPECT_LE(p.x, 20 + 1e-4);
    }
    // A curve through a corner passes each point exactly and bends smoothly in between.
    auto mid = qe::Tweens::CatmullRom({0, 0}, {0, 0}, {10, 0}, {10, 10}, 0.5f);
    // With the usual Catmull-Rom weights (-1, 9, 9, -1) / 16 at the middle, x is (90 - 10) / 16 =
    // 5 and y is -10 / 16 = -0.625.
    EXPECT_GT(mid.x, 4);
    EXPECT_LT(mid.x, 6);
    EXPECT_LT(mid.y, 0) << "the corner ahead pulls the curve outward";
    // The curve runs from the second control point at 0 to the third at 1; the outer two only
    // shape the bend.
    auto start = qe::Tweens::CatmullRom({0, 0}, {1, 2}, {3, 4}, {5, 6}, 0);
    auto end = qe::Tweens::CatmullRom({0, 0}, {1, 2}, {3, 4}, {5, 6}, 1);
    EXPECT_FLOAT_EQ(start.x, 1);
    EXPECT_FLOAT_EQ(start.y, 2);
    EXPECT_FLOAT_EQ(end.x, 3);
    EXPECT_FLOAT_EQ(end.y, 4);
}

TEST_F(TweenTest, SeveralAtOnceCancelAndThrowingCallbacks) {
    float a = 0, b = 0;
    // Started first, so an exception escaping from Update would keep the two fades below from
    // moving.
    int throwing = qe::Tweens::Fade([](float) { throw std::runtime_error("bad setter"); }, 0, 1, 1);
    int fa = qe::Tweens::Fade([&](float v) { a = v; }, 0, 1, 1);
    int fb = qe::Tweens::Fade([&](float v) { b = v; }, 0, 10, 2);
    qe::Log::ClearEntries();
    qe::Tweens::Update(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 2.5f);
    EXPECT_FALSE(qe::Tweens::IsRunning(throwing));
    ASSERT_EQ(qe::Log::Entries().size(), 1u);
    EXPECT_EQ(qe::Log::Entries()[0].level, qe::LogLevel::Error);
    EXPECT_NE(qe::Log::Entries()[0].text.find("bad setter"), std::string::npos);

    // After this b must stay at 2.5, its value at 0.5 of 2 seconds, while a goes on to 0.75.
    qe::Tweens::Cancel(fb);
    qe::Tweens::Update(0.25f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 2.5f);
    EXPECT_TRUE(qe::Tweens::IsRunning(fa));

    // Cancelling itself and another from a callback, and starting a new one.
    std::vector<std::string> trail;
    int other = 0;
    int started = 0;
    // Declared ahead of the call because the point callback needs the id; it reads it by reference
    // during Update, when it has been assigned.
    int self = 0;
    self = qe::Tweens::Path(
        std::vector<V>{{0, 0}, {1, 0}, {2, 0}}, 1, nullptr,
        [&](int i) {
            trail.push_back("point " + std::to_string(i));
            qe::Tweens::Cancel(self);
            qe::Tweens::Cancel(other);
            started = qe::Tweens::Fade([&](float) { trail.push_back("new"); }, 0, 1, 1);
        },
        [&] { trail.push_back("end"); });
    other = qe::Tweens::Fade([&](float) { trail.push_back("other"); }, 0, 1, 5);  // runs after the path
    // This step covers the whole path, but the cancel at point 0 must suppress the later points
    // and the end. A single "new" with its fade still running shows that a tween started in a
    // callback is not charged the 2 seconds of the current update.
    qe::Tweens::Update(2);
    qe::Tweens::Update(0);
    EXPECT_EQ(trail, (std::vector<std::string>{"point 0", "new"}));
    EXPECT_TRUE(qe::Tweens::IsRunning(started));
}

}  // namespace
