#include "engine/Task.h"

#include <chrono>
#include <thread>

namespace qe {

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    // Destroying a frame destroys its locals, among them the Awaiter owning an awaited temporary,
    // so a whole nested chain goes with its outermost Task.
    if (handle_) handle_.destroy();
}

bool Task::Done() const { return !handle_ || handle_.done(); }

Task::Handle Task::Innermost() const {
    Handle h = handle_;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Task::Waiting() const { return !Done() && Innermost().promise().poll != nullptr; }

void Task::Step() {
    if (Done()) return;
    Handle leaf = Innermost();
    auto& promise = leaf.promise();
    if (promise.poll) {
        if (!promise.poll()) return;
        promise.poll = nullptr;
    }
    leaf.resume();
    if (handle_.done() && handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
}

void Task::RunToEnd(Task& task) {
    while (!task.Done()) {
        task.Step();
        if (task.Waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Task::Awaiter::Awaiter(Awaiter&& other) noexcept : owned(std::move(other.owned)) {
    task = other.task == &other.owned ? &owned : other.task;
    other.task = &other.owned;
}

Task::Awaiter::~Awaiter() {
    // A named Task may outlive the sequence that awaited it; it must not resume a dead frame.
    if (task && task->handle_ && !task->handle_.done()) task->handle_.promise().parent = {};
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle caller) {
    caller.promise().child = task->handle_;
    task->handle_.promise().parent = caller;
    // The nested sequence starts (or goes on) right away, unless it waits on an operation:
    // then the next Step() finds it innermost and checks that first.
    if (task->handle_.promise().poll) return std::noop_coroutine();
    return task->handle_;
}

void Task::Awaiter::await_resume() {
    if (!task->handle_) return;
    auto& promise = task->handle_.promise();
    if (promise.parent) {
        promise.parent.promise().child = {};
        promise.parent = {};
    }
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, {}));
}

}  // namespace qe
