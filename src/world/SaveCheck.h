#pragma once
// Checks a game read from a save against itself and against the library it was played with, before
// it may replace the running game: everything later code takes for granted of a game it made itself.
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <vector>

namespace Libraries {
class L;
}

namespace Game {

class GameData;

// Raises a FormatError naming the first fault: a map without levels, a fog grid that is not the size
// of its level, a position off its level, negative action or hit points, an id the library lacks.
// The fields of a level marked in `checkedLevels` (unchanged since they passed against the same
// library) are not walked again.
void CheckSavedGame(const GameData& g, const Libraries::L& lib, const std::vector<bool>& checkedLevels = {});

// The same check in parts, for a save taken over frames: the game must stay as it is meanwhile.
class SaveChecker {
  public:
    SaveChecker(const GameData& g, const Libraries::L& lib, std::vector<bool> checkedLevels = {});
    ~SaveChecker();
    SaveChecker(const SaveChecker&) = delete;
    SaveChecker& operator=(const SaveChecker&) = delete;
    // Checks parts until the budget is spent, at least one; false once all is checked. Raises as
    // CheckSavedGame.
    bool Step(std::chrono::steady_clock::duration budget);

  private:
    struct State;
    std::vector<bool> levels_;
    std::unique_ptr<State> state_;
};

// Raises a FormatError when a number of the stored value is not finite or does not fit an int.
void CheckSavedNumbers(const nlohmann::json& j);

}  // namespace Game
