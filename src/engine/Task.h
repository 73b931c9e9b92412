#pragma once
// A step sequence: a C++20 coroutine advanced one step per tick by its owner.
// `co_yield qe::NextFrame{}` ends the step; `co_await other` runs `other` to its end first.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace qe {

struct NextFrame {};

class Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Destroys the frames of this sequence and of whatever it awaits.
    ~Task();

    // True once the sequence has returned or thrown (an empty Task is done).
    bool Done() const;
    // Advances the innermost running sequence once; when a nested sequence ends, the one awaiting it
    // goes on in the same step. Rethrows an exception that escaped the outermost sequence.
    void Step();
    // True while the innermost sequence waits on an outside operation (e.g. an HTTP request).
    bool Waiting() const;
    // Steps until done (headless use); sleeps briefly between steps while waiting on an operation.
    static void RunToEnd(Task& task);

    struct promise_type {
        Handle parent;               // the sequence awaiting this one
        Handle child;                // the sequence this one awaits
        std::function<bool()> poll;  // set while waiting on an operation; true when it is finished
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (Handle parent = h.promise().parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(NextFrame) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct Awaiter;
    Awaiter operator co_await() &;
    Awaiter operator co_await() &&;

  private:
    friend struct Awaiter;
    explicit Task(Handle h) : handle_(h) {}
    Handle Innermost() const;
    Handle handle_;
};

// `co_await task` on a named Task (it stays owned by the caller) or on a temporary.
struct Task::Awaiter {
    Task owned;
    Task* task;
    Awaiter(Task* t) : task(t) {}
    Awaiter(Task&& t) : owned(std::move(t)), task(&owned) {}
    Awaiter(Awaiter&& other) noexcept;
    ~Awaiter();
    bool await_ready() const { return task->Done(); }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume();
};

inline Task::Awaiter Task::operator co_await() & { return Awaiter(this); }
inline Task::Awaiter Task::operator co_await() && { return Awaiter(std::move(*this)); }

// Awaits an outside operation: `co_await qe::WaitUntil{[&] { return finished; }};`
// The condition is checked at each Step() of the awaiting sequence (first right away).
struct WaitUntil {
    std::function<bool()> finished;
    bool await_ready() const { return finished(); }
    void await_suspend(Task::Handle caller) { caller.promise().poll = finished; }
    void await_resume() const noexcept {}
};

}  // namespace qe
