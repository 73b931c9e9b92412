#pragma once
// The hook of the system option "language": choose the translation language again.
#include "library/IRun.h"

namespace Libraries {

class OptionLanguage : public IRun {
  public:
    void Run() override;
    std::string ID() const override { return "language"; }
};

}  // namespace Libraries
