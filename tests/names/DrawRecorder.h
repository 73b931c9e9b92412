#pragma once
// Records every list draw of the name generators while it lives, so tests can see where a name came from.
#include "library/BaseNameGenerator.h"

#include <vector>

namespace NamesTest {

struct Draw {
    Names::WordList list;
    std::size_t index = 0;
    std::string_view Text() const { return list[index]; }
};

class DrawRecorder {
  public:
    DrawRecorder() = default;
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // The draws since the last call.
    std::vector<Draw> Take() {
        std::vector<Draw> taken;
        taken.swap(draws);
        return taken;
    }

  private:
    std::vector<Draw> draws;
    qe::ScopedSeam<void(Names::WordList, std::size_t)> probe_{Names::BaseNameGenerator::DrawProbe(),
                                                              [this](Names::WordList l, std::size_t i) {
                                                                  draws.push_back({l, i});
                                                              }};
};

}  // namespace NamesTest
