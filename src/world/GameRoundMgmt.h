#pragma once
// The round counter of the running game, the calendar questions, and the round update that advances
// every town, building, unit, the map and every player in that order.
#include <string>

#include "engine/Task.h"
#include "library/OrderedMap.h"

namespace Libraries::Rounds {
class Round;
}

namespace Game {

class GameRoundMgmt {
  public:
    int Round() const { return _round; }
    // Takes the counter from the loaded GameData.
    void Load();

    // Round n uses calendar record n modulo the number of records.
    Libraries::Rounds::Round& GetRound(int round) const;
    Libraries::Rounds::Round& GetRound() const { return GetRound(_round); }
    // "{season} {daytime}, year {n}" as stored in the record.
    std::string GetRoundString(int round) const;
    std::string GetRoundString() const { return GetRoundString(_round); }
    std::string GetSeasonString() const;
    bool IsSeason(const std::string& s) const;
    bool IsDayTime(const std::string& d) const;
    std::string Icon() const;
    const Tools::OrderedMap<std::string, std::string>& Modi() const;

    // The round update.
    qe::Task NextRound();

  private:
    int _round = 0;
};

}  // namespace Game
