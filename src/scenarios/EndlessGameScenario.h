#pragma once
// The endless game: one human player per configured player with the win and lose quests chosen in
// the set-up. The whole configuration is checked before the first player is made.
#include <string>

#include "library/IRun.h"

namespace Scenarios {

class EndlessGameScenario : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "endless"; }

    // Raises an error naming the key of the first entry that cannot start a game.
    static void Validate();
    // "true" or "false" in any letter case, blanks around allowed; anything else raises a FormatError.
    static bool ReadBool(const std::string& key, const std::string& value);
};

}  // namespace Scenarios
