/*
 * Runs coroutines as sequences that advance one step at a time. A step goes on until the innermost
 * sequence yields NextFrame or waits for a condition; co_await runs another sequence inside the
 * current one, and its end lets the outer one go on within the same step. The cases write to logs,
 * flags and counters owned by the test, which the sequences hold by reference, so these must
 * outlive the tasks. They also check who frees a sequence that is dropped before its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Task.h"

namespace {

using qe::NextFrame;
using qe::Task;

// The name is taken by value, so it lives in the coroutine's own frame; a reference to the
// caller's temporary string could dangle after the first yield.
Task Inner(std::vector<std::string>& log, std::string name, int frames) {
    log.push_back(name + " start");
    for (int i = 0; i < frames; ++i) {
        co_yield NextFrame{};
        log.push_back(name + " " + std::to_string(i));
    }
    log.push_back(name + " end");
}

Task Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await Inner(log, "a", 2);
    log.push_back("outer between");
    // With 0 frames this never yields, so it starts and ends within the step that reaches it.
    co_await Inner(log, "b", 0);
    co_yield NextFrame{};
    log.push_back("outer end");
}

TEST(TaskTest, NestedSequencesRunInOrderOneStepAtATime) {
    std::vector<std::string> log;
    Task task = Outer(log);
    EXPECT_TRUE(log.empty()) << "a sequence starts on its first step";
    std::vector<std::vector<std::string>> perStep = {
        {"outer start", "a start"},
        {"a 0"},
        {"a 1", "a end", "outer between", "b start", "b end"},
        {"outer end"},
    };
    for (const auto& expected : perStep) {
        ASSERT_FALSE(task.Done());
        log.clear();
        task.Step();
        EXPECT_EQ(log, expected);
    }
    EXPECT_TRUE(task.Done());
    task.Step();  // stepping a finished sequence does nothing
}

// Only the deepest level yields; the others just wait for the one below.
Task Deep(std::vector<std::string>& log, int depth) {
    if (depth == 0) {
        co_yield NextFrame{};
        log.push_back("leaf");
        co_return;
    }
    co_await Deep(log, depth - 1);
    log.push_back("level " + std::to_string(depth));
}

TEST(TaskTest, DeepNestingAdvancesTheInnermost) {
    std::vector<std::string> log;
    Task task = Deep(log, 3);
    task.Step();
    // The first step goes down through all levels to the yield at depth 0, before anything is
    // logged. The second unwinds them all.
    EXPECT_TRUE(log.empty());
    task.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "level 1", "level 2", "level 3"}));
    EXPECT_TRUE(task.Done());
}

Task Thrower(int frames) {
    for (int i = 0; i < frames; ++i) co_yield NextFrame{};
    throw std::runtime_error("boom");
}

Task Catcher(std::string& caught, bool& after) {
    try {
        // The first step ends at the yield in Thrower; the second throws there, and the exception
        // comes out of this co_await.
        co_await Thrower(1);
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    co_yield NextFrame{};
    after = true;
}

TEST(TaskTest, ExceptionInNestedSequenceIsCaughtByTheAwaitingOne) {
    std::string caught;
    bool after = false;
    Task task = Catcher(caught, after);
    task.Step();
    EXPECT_EQ(caught, "");
    task.Step();
    EXPECT_EQ(caught, "boom");
    // The handler has run, but the yield after it ends the step before the flag is set.
    EXPECT_FALSE(after);
    task.Step();
    EXPECT_TRUE(after);
    EXPECT_TRUE(task.Done());
}

Task Passer() { co_await Thrower(0); }

TEST(TaskTest, UncaughtExceptionLeavesStepOnce) {
    Task task = Passer();
    EXPECT_THROW(task.Step(), std::runtime_error);
    // An exception that leaves Step also finishes the task, so the next Step does nothing instead
    // of throwing again.
    EXPECT_TRUE(task.Done());
    EXPECT_NO_THROW(task.Step());

    Task direct = Thrower(2);
    EXPECT_THROW(Task::RunToEnd(direct), std::runtime_error);
}

// Counts living coroutine frames: as a local of the sequence, it goes away only when its frame
// ends or is destroyed.
struct Counted {
    int& alive;
    explicit Counted(int& a) : alive(a) { ++alive; }
    ~Counted() { --alive; }
};

// Never finishes. Depth n keeps n + 1 frames alive, each waiting for the one below, so depth 3
// gives 4.
Task Holder(int& alive, int depth) {
    Counted c(alive);
    if (depth > 0) co_await Holder(alive, depth - 1);
    for (;;) co_yield NextFrame{};
}

TEST(TaskTest, DestroyingASequenceMidwayFreesAllItsFrames) {
    int alive = 0;
    {
        Task task = Holder(alive, 3);
        task.Step();
        task.Step();
        EXPECT_EQ(alive, 4);
    }
    EXPECT_EQ(alive, 0);

    // Moving and reassigning hand the frames over or destroy them, never both.
    Task a = Holder(alive, 1);
    // Needed before counting, since the body, and with it the counter, does not run until the
    // first step.
    a.Step();
    Task b = std::move(a);
    // A moved-from task holds no sequence and counts as done.
    EXPECT_TRUE(a.Done());
    b.Step();
    EXPECT_EQ(alive, 2);
    // Assigning destroys the two frames b held.
    b = Task();
    EXPECT_EQ(alive, 0);
}

// Awaits a task passed by reference, so its frames still belong to the caller.
Task AwaitNamed(Task& other, bool& resumed) {
    co_await other;
    resumed = true;
}

TEST(TaskTest, AwaitingANamedTaskLeavesItWithItsOwner) {
    int alive = 0;
    Task child = Holder(alive, 0);
    bool resumed = false;
    {
        Task parent = AwaitNamed(child, resumed);
        parent.Step();
        parent.Step();
        EXPECT_EQ(alive, 1);
    }
    // The awaiting sequence is gone; the child still runs safely on its own.
    child.Step();
    EXPECT_FALSE(child.Done());
    EXPECT_FALSE(resumed);
    // Only now does the child's frame go, as its owner lets it go.
    child = Task();
    EXPECT_EQ(alive, 0);
}

TEST(TaskTest, AwaitingAWaitingTaskDoesNotSkipItsWait) {
    bool ready = false;
    bool childDone = false;
    // Takes its state as parameters: those references are kept in the coroutine frame, while
    // captures would live in the lambda object.
    auto waiter = [](bool& ready, bool& done) -> Task {
        co_await qe::WaitUntil{[&ready] { return ready; }};
        done = true;
    };
    Task child = waiter(ready, childDone);
    // Brings the child to its wait before anyone awaits it. The parent must take over that wait,
    // not resume the child past it.
    child.Step();
    ASSERT_TRUE(child.Waiting());
    bool resumed = false;
    Task parent = AwaitNamed(child, resumed);
    parent.Step();
    parent.Step();
    EXPECT_FALSE(childDone);
    EXPECT_TRUE(parent.Waiting());
    ready = true;
    // One step is enough: the condition holds, the child ends, and the parent runs on to its own
    // end.
    parent.Step();
    EXPECT_TRUE(childDone);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(parent.Done());
}

TEST(TaskTest, RunToEndAndWaitUntil) {
    int polls = 0;
    bool finished = false;
    auto seq = [](int& polls, bool& finished) -> Task {
        co_await qe::WaitUntil{[&polls] { return ++polls >= 3; }};
        co_yield NextFrame{};
        finished = true;
    };
    Task task = seq(polls, finished);
    task.Step();
    EXPECT_TRUE(task.Waiting());
    Task::RunToEnd(task);
    EXPECT_TRUE(finished);
    // The condition is not asked again once it has held, so the count stops at 3.
    EXPECT_EQ(polls, 3);
    // A task without a sequence is done from the start, so RunToEnd returns at once.
    Task empty;
    EXPECT_TRUE(empty.Done());
    Task::RunToEnd(empty);
}

}  // namespace
