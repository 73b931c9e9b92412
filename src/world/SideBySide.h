#pragma once
// Work over many independent entries of a large game (reading or writing a save), spread over a
// few threads when there are enough of them.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <vector>

namespace Game {

// Calls each(i) for every i below count, in four parts side by side from `many` entries on. A fault
// is raised for the lowest i that has one, as a plain loop would.
template <class Each> void ForEachSideBySide(size_t count, size_t many, const Each& each) {
    const size_t parts = count >= many ? 4 : 1, step = (count + parts - 1) / parts;
    auto run = [&](size_t from) {
        for (size_t i = from; i < std::min(count, from + step); ++i) each(i);
    };
    std::vector<std::future<void>> others;
    for (size_t p = 1; p < parts; ++p) others.push_back(std::async(std::launch::async, run, p * step));
    std::exception_ptr first;
    try {
        run(0);
    } catch (...) {
        first = std::current_exception();
    }
    for (auto& o : others) {
        try {
            o.get();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Game
