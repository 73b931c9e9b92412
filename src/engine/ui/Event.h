#pragma once
// An ordered list of listeners. Listeners run in the order they were added; one that throws stops
// the rest (a failing action must not be followed by its click sound), and the widget that raised
// the event catches and logs the error so the game goes on.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qe::ui {

template <class... Args> class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    // Listeners added or removed while running take effect on the next call.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

// Runs fn; any exception is logged at error level with `what` ("click on OK") and swallowed.
// Returns false when fn threw.
bool Guarded(const std::string& what, const std::function<void()>& fn);

}  // namespace qe::ui
