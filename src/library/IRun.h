#pragma once
// Code run by key: scenario scripts and option hooks.
#include <string>

namespace Libraries {

class IRun {
  public:
    virtual ~IRun() = default;
    virtual void Run() = 0;
    virtual std::string ID() const = 0;
};

}  // namespace Libraries
