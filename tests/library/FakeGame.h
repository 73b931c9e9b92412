/*
 * Stands in for the running game: building one puts it into the GameContext seam, and the
 * library's calls then read and write its public fields, which a test sets and checks directly.
 */
#pragma once
// A running game as far as the library sees one: features, player features, a reset counter.
#include <map>

#include "library/GameContext.h"

namespace testlib {

class FakeGame : public Libraries::IGameContext {
  public:
    FakeGame() : installed_(Libraries::GameContext::Seam(), this) {}

    bool running = true;
    std::map<std::string, std::string> features, playerFeatures;
    int resets = 0;
    // Not owned; while it stays null, ActPlayer reports no acting player.
    Players::Player* player = nullptr;

    bool IsGameRunning() const override { return running; }
    std::optional<std::string> GameFeature(const std::string& id) const override { return Get(features, id); }
    void SetGameFeature(const std::string& id, const std::string& v) override { features[id] = v; }
    Players::Player* ActPlayer() const override { return player; }
    std::optional<std::string> PlayerFeature(const std::string& id) const override { return Get(playerFeatures, id); }
    void SetPlayerFeature(const std::string& id, const std::string& v) override { playerFeatures[id] = v; }
    MapElements::MapElementInfo* MapElementAt(const Tools::KVector&) const override { return nullptr; }
    void ResetRound() override { ++resets; }

  private:
    // Keeps a feature that was never set (nullopt) apart from one set to an empty text.
    static std::optional<std::string> Get(const std::map<std::string, std::string>& m, const std::string& id) {
        auto it = m.find(id);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
    // Declared last, so the other fields are ready before the game becomes reachable and still
    // exist when this member is destroyed.
    qe::ScopedSeam<Libraries::IGameContext> installed_;
};

}  // namespace testlib
