/*
 * Drives the app frame by frame without a real screen and checks scene loading, quitting,
 * sequences and the clock. The helpers supply scenes that count their builds, a component that
 * asks for loads from Update, and coroutines that leave a counter or a trace behind. A test
 * usually starts something, runs a known number of frames and compares the counts, so the expected
 * numbers depend on which work happens at once, per tick or at the frame end.
 */
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Task.h"
#include "support/HeadlessApp.h"

using qe::SceneObject;

namespace {

// Scenes that count how often they were built and drop a marker object.
qmtest::HeadlessApp::Options CountingScenes(std::map<int, int>& built) {
    // The setup function keeps a reference to the map, so the tests declare the map before the app
    // and it outlives it.
    qmtest::HeadlessApp::Options o;
    o.setup = [&built](qe::App& app) {
        // Scenes 0 to 3 exist, and any other index is unknown to the app. The inner lambda copies
        // i because it runs after the loop has ended.
        for (int i = 0; i < 4; ++i)
            app.RegisterScene(i, [&built, i](SceneObject& root) {
                ++built[i];
                root.AddChild("Scene" + std::to_string(i));
            });
    };
    o.firstScene = 0;
    return o;
}

// Makes its load requests in the middle of a frame, where the caller belongs to the scene being
// replaced. Both fields must be set before the next frame, since Update writes through the pointer
// without a check.
struct LoadFromUpdate : qe::Component {
    std::vector<int> targets;
    bool* stillHereAfterAsk = nullptr;
    void Update() override {
        for (int t : targets) qe::App::Get().LoadScene(t);
        // The old scene stays until the frame ends.
        *stillHereAfterAsk = qe::App::Get().Find("Scene0") != nullptr;
    }
};

// Counts before it yields, so the counter shows how many steps have begun. After the last count
// one more resume is needed to leave the loop and finish.
qe::Task CountTicks(int& steps, int total) {
    for (int i = 0; i < total; ++i) {
        ++steps;
        co_yield qe::NextFrame{};
    }
}

// Yields before it throws, so the exception arises in a resumed step and not while the awaiting
// coroutine is still making its first call.
qe::Task Inner(std::vector<std::string>& trace) {
    trace.push_back("inner start");
    co_yield qe::NextFrame{};
    trace.push_back("inner throws");
    throw std::runtime_error("inner failed");
}

qe::Task Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    try {
        co_await Inner(trace);
    } catch (const std::exception& e) {
        trace.push_back(std::string("outer caught ") + e.what());
    }
    // Yielding once more after the catch shows that the outer coroutine can still be suspended and
    // resumed once a nested one has failed.
    co_yield qe::NextFrame{};
    trace.push_back("outer end");
}

qe::Task Throws() {
    co_yield qe::NextFrame{};
    throw std::runtime_error("sequence broke");
}

}  // namespace

TEST(AppScenes, LoadIsDeferredToTheFrameEndAndTheLastAskWins) {
    std::map<int, int> built;
    qmtest::HeadlessApp app(CountingScenes(built));
    ASSERT_EQ(built[0], 1);
    auto& asker = app.Root().AddChild("asker").AddComponent<LoadFromUpdate>();
    // Scene 2 is asked for three times and scene 3 in between. Only the final 2 counts, so scene 2
    // is built once and scene 3 not at all.
    asker.targets = {2, 2, 3, 2};
    bool stillHere = false;  // the asker goes with the old scene
    asker.stillHereAfterAsk = &stillHere;
    app.Frames(1);
    EXPECT_TRUE(stillHere);
    EXPECT_EQ(app.App().SceneIndex(), 2);
    EXPECT_EQ(built[2], 1);
    EXPECT_EQ(built[3], 0);
    EXPECT_NE(app.App().Find("Scene2"), nullptr);
    EXPECT_EQ(app.App().Find("Scene0"), nullptr);
    app.Frames(3);
    EXPECT_EQ(built[2], 1);
}

TEST(AppScenes, AnImmediateLoadFromASequenceWaitsForTheFrameEnd) {
    std::map<int, int> built;
    qmtest::HeadlessApp app(CountingScenes(built));
    SceneObject& owner = app.Root().AddChild("owner");
    bool resumed = false;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // closure object. A temporary one would be gone by the time the step after the yield runs.
    auto loader = [&]() -> qe::Task {
        co_yield qe::NextFrame{};
        qe::App::Get().LoadSceneNow(1);
        resumed = true;  // still running: the owner and this frame are alive until the frame ends
    };
    app.App().StartSequence(loader(), &owner);
    // One frame is enough: the part up to the yield ran inside StartSequence, and this frame's
    // tick resumes it at the load.
    app.Frames(1);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(app.App().SceneIndex(), 1);
    EXPECT_EQ(built[1], 1);
}

TEST(AppScenes, UnknownSceneIsLoggedAndIgnored) {
    std::map<int, int> built;
    qmtest::HeadlessApp app(CountingScenes(built));
    app.App().LoadScene(9);
    app.Frames(1);
    EXPECT_EQ(app.App().SceneIndex(), 0);
    EXPECT_TRUE(app.Logged("no scene 9", qe::LogLevel::Error));
}

TEST(AppScenes, QuitIsDeferredIdempotentAndWinsOverALoad) {
    std::map<int, int> built;
    qmtest::HeadlessApp app(CountingScenes(built));
    app.App().Quit();
    app.App().Quit();
    // Asked for after both quits, yet scene 1 is never built, so a later load does not replace a
    // pending quit.
    app.App().LoadScene(1);
    EXPECT_FALSE(app.App().QuitRequested());
    app.Frames(1);
    EXPECT_TRUE(app.App().QuitRequested());
    EXPECT_EQ(built[1], 0);
}

TEST(AppScenes, RunEndsWithOnDestroyOfEveryObject) {
    struct Saver : qe::Component {
        int* calls;
        void Update() override {
            // The count is still 2 during the third frame, which runs to its end, so Run returns
            // with a count of 3. Both components ask to quit in that frame, and the second request
            // changes nothing.
            if (qe::App::Get().FrameCount() == 2) qe::App::Get().Quit();
        }
        void OnDestroy() override { ++*calls; }
    };
    int calls = 0;
    qmtest::HeadlessApp app;
    app.Root().AddChild("game").AddComponent<Saver>().calls = &calls;
    // Placed under the persistent root so that the total of 2 covers both trees, not just the
    // current scene.
    app.App().PersistentRoot().AddChild("music").AddComponent<Saver>().calls = &calls;
    EXPECT_EQ(app.App().Run(), 0);
    EXPECT_EQ(app.App().FrameCount(), 3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(app.App().Root().ChildCount(), 0u);
}

TEST(AppScenes, ScreenServicesReachTheBackend) {
    qmtest::HeadlessApp app;
    app.Backend().SetScreenSize({1920, 1080});
    app.Backend().SetDpi(144);
    EXPECT_EQ(qe::Services::ScreenWidth(), 1920);
    EXPECT_FLOAT_EQ(qe::Services::ScreenDpi(), 144);
    qe::Services::SetFullscreen(true);
    EXPECT_TRUE(app.Backend().IsFullscreen());
    EXPECT_TRUE(qe::Services::IsFullscreen());
    // The services above answer straight away, while the size held by Input is read only after a
    // frame has run.
    app.Frames(1);
    EXPECT_EQ(qe::Input::ScreenSize(), (qe::Vec2i{1920, 1080}));
}

TEST(AppScenes, PersistentObjectsSurviveALoad) {
    std::map<int, int> built;
    qmtest::HeadlessApp app(CountingScenes(built));
    SceneObject& console = app.App().PersistentRoot().AddChild("LogConsole");
    // A handle turns false once its object is destroyed, so it can be tested after the load where
    // a plain pointer would dangle.
    qe::Handle<SceneObject> kept(&console), scene(app.App().Find("Scene0"));
    app.App().LoadScene(1);
    app.Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(scene);
    EXPECT_EQ(app.App().Find("LogConsole"), &console);
}

TEST(AppSequences, OneStepAtStartThenOnePerTick) {
    qmtest::HeadlessApp app;
    int steps = 0;
    qe::SequenceId id = app.App().StartSequence(CountTicks(steps, 5));
    EXPECT_EQ(steps, 1);
    app.Frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(app.App().TickCount(), 2);
    // Two more ticks bring the count from 3 to 5, and one further tick lets the loop end, after
    // which the sequence no longer runs.
    EXPECT_TRUE(app.RunUntil([&] { return !app.App().SequenceRunning(id); }, 10));
    EXPECT_EQ(steps, 5);
}

TEST(AppSequences, StopWithTheirOwnerAndOwnerlessOnesSurviveASceneLoad) {
    std::map<int, int> built;
    qmtest::HeadlessApp app(CountingScenes(built));
    int ownedSteps = 0, freeSteps = 0, childSteps = 0;
    SceneObject& window = app.Root().AddChild("Window");
    SceneObject& inner = window.AddChild("Inner");
    qe::SequenceId owned = app.App().StartSequence(CountTicks(ownedSteps, 100), &window);
    qe::SequenceId child = app.App().StartSequence(CountTicks(childSteps, 100), &inner);
    qe::SequenceId free = app.App().StartSequence(CountTicks(freeSteps, 100));
    app.Frames(2);
    window.Destroy();
    // Stopped at once: no step after the destroy.
    EXPECT_FALSE(app.App().SequenceRunning(owned));
    // The owner of this one is a child of the destroyed window, so destroying a parent also stops
    // the sequences of the objects below it.
    EXPECT_FALSE(app.App().SequenceRunning(child));
    app.Frames(3);
    // One step at the start and two from the frames make 3. The three frames after the destroy add
    // none.
    EXPECT_EQ(ownedSteps, 3);
    EXPECT_EQ(childSteps, 3);

    SceneObject& other = app.Root().AddChild("Other");
    int otherSteps = 0;
    qe::SequenceId inScene = app.App().StartSequence(CountTicks(otherSteps, 100), &other);
    app.App().LoadScene(1);
    app.Frames(2);
    EXPECT_FALSE(app.App().SequenceRunning(inScene));
    EXPECT_TRUE(app.App().SequenceRunning(free));
    // One step at the start plus 2, 3 and 2 frames gives 8, so the frame that swaps the scene
    // costs an ownerless sequence no step.
    EXPECT_EQ(freeSteps, 8);
    // An owner that is already gone never runs its sequence.
    int lateSteps = 0;
    SceneObject& closed = app.Root().AddChild("Closed");
    closed.Destroy();
    EXPECT_FALSE(app.App().SequenceRunning(app.App().StartSequence(CountTicks(lateSteps, 5), &closed)));
    // A live owner would have given 1 here, as the first step runs inside StartSequence.
    EXPECT_EQ(lateSteps, 0);
}

TEST(AppSequences, NestedExceptionReachesTheAwaiterAndAnEscapingOneIsLogged) {
    qmtest::HeadlessApp app;
    std::vector<std::string> trace;
    EXPECT_TRUE(app.RunSequence(Outer(trace)));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner throws",
                                               "outer caught inner failed", "outer end"}));
    // An exception caught by the awaiting coroutine counts as handled and leaves no error in the
    // log.
    EXPECT_TRUE(app.Errors().empty());

    EXPECT_TRUE(app.RunSequence(Throws()));
    EXPECT_TRUE(app.Logged("sequence broke", qe::LogLevel::Error));
    app.Frames(2);  // the app goes on
}

TEST(AppSequences, ASequenceMayStopItselfOrDestroyItsOwner) {
    qmtest::HeadlessApp app;
    SceneObject& owner = app.Root().AddChild("Owner");
    int after = 0;
    qe::SequenceId self = 0;
    auto stopper = [&]() -> qe::Task {
        // This yield has to come first: self gets its value only when StartSequence returns, and
        // the first step runs before that. Without it the stop would be asked for id 0.
        co_yield qe::NextFrame{};
        qe::App::Get().StopSequence(self);
        owner.Destroy();
        ++after;  // the rest of this step still runs
        co_yield qe::NextFrame{};
        ++after;
    };
    self = app.App().StartSequence(stopper(), &owner);
    app.Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(app.App().SequenceRunning(self));
}

TEST(AppTime, HeadlessClockIsFixedAndTheLimiterDoesNotSlowIt) {
    qmtest::HeadlessApp app;
    app.App().SetTargetFrameRate(30);
    app.Frames(50);
    EXPECT_EQ(app.App().FrameCount(), 50);
    // 50 frames of 0.02 s make one second, although a limit of 30 frames a second was set.
    EXPECT_NEAR(app.App().Time(), 1.0, 1e-9);
    EXPECT_NEAR(app.App().DeltaTime(), 0.02, 1e-12);
    EXPECT_EQ(app.App().TickCount(), 50);
    // A slower frame time gives more ticks per frame, capped so that a stall cannot snowball.
    app.Backend().SetFrameTime(0.05);
    // Ticks are 0.02 s long, so two frames of 0.05 s hold 0.1 s, or 5 ticks, and the count goes
    // from 50 to 55.
    app.Frames(2);
    EXPECT_EQ(app.App().TickCount(), 55);
    app.Backend().SetFrameTime(1.0);
    app.Frames(1);
    // A full second would be 50 ticks, but the frame adds only 5, taking 55 to 60.
    EXPECT_EQ(app.App().TickCount(), 60);
}
