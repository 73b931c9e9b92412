#pragma once
// A start for looking at the field actions on screen: with --show-field NAME the game scene sets up
// the first player's scene for one of them (explore, terraform, equip) right after the start.
#include <string>

namespace UI {

class FieldDemo {
  public:
    // Empty: none.
    static std::string& Name();
    static void Run(const std::string& name);
};

}  // namespace UI
