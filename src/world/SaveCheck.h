#pragma once
// Checks a game read from a save against itself and against the library it was played with, before
// it may replace the running game: everything later code takes for granted of a game it made itself.
#include <nlohmann/json.hpp>

namespace Libraries {
class L;
}

namespace Game {

class GameData;

// Raises a FormatError naming the first fault: a map without levels, a fog grid that is not the size
// of its level, a position off its level, negative action or hit points, an id the library lacks.
void CheckSavedGame(const GameData& g, const Libraries::L& lib);

// Raises a FormatError when a number of the stored value is not finite or does not fit an int.
void CheckSavedNumbers(const nlohmann::json& j);

}  // namespace Game
