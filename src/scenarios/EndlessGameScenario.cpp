/*
 * Creates the players of an endless game from numbered text entries in the shared start
 * configuration. The keys begin with the player's number, as in 0name, 0nation, 0coat, 0winGold
 * and 0loseKing. Validate walks the same entries as Run and raises on the first bad one, and Run
 * calls it before creating anybody, so the two loops must agree on the keys.
 */
#include "scenarios/EndlessGameScenario.h"

#include <algorithm>
#include <cctype>

#include "library/CoatCraftItemRecords.h"
#include "library/Errors.h"
#include "library/NationRecords.h"
#include "scenarios/QuestHelper.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"

namespace Scenarios {

namespace {

const Game::StartConfig& Config() {
    if (!Game::GameMgmt::startConfig) throw Tools::MissingMemberError("There is no start configuration");
    return *Game::GameMgmt::startConfig;
}

// The result refers into the configuration itself, so it is good only until that configuration is
// replaced.
const std::string& Need(const Game::StartConfig& cfg, const std::string& key) {
    if (auto* v = cfg.Find(key)) return *v;
    throw Tools::MissingMemberError("The start configuration has no " + key);
}

}  // namespace

bool EndlessGameScenario::ReadBool(const std::string& key, const std::string& value) {
    auto b = value.find_first_not_of(" \t\r\n");
    auto e = value.find_last_not_of(" \t\r\n");
    // Only the ends are trimmed: a blank followed by True becomes True, while a value of nothing
    // but blanks becomes empty and raises below.
    std::string t = b == std::string::npos ? "" : value.substr(b, e - b + 1);
    // The lambda takes unsigned char because tolower is undefined for negative character values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    throw Tools::FormatError("The start configuration " + key + " = " + value + " is not true or false");
}

void EndlessGameScenario::Validate() {
    auto& cfg = Config();
    // Counting stops at the first number without a name: with 0name and 2name but no 1name, just
    // player 0 is read. Without 0name there is no player at all.
    for (int n = 0; cfg.Contains(std::to_string(n) + "name"); ++n) {
        std::string k = std::to_string(n);
        auto& nation = Need(cfg, k + "nation");
        if (!Game::Lib::Nations().ContainsKey(nation))
            throw Tools::MissingMemberError("The start configuration " + k + "nation names the nation " + nation +
                                            ", which the library nation lacks");
        auto& coat = Need(cfg, k + "coat");
        if (!Game::Lib::Coats().ContainsKey(coat))
            throw Tools::MissingMemberError("The start configuration " + k + "coat names the coat " + coat +
                                            ", which the library coat lacks");
        // The answer is dropped; the call is made for the error it raises on a bad value.
        ReadBool(k + "winGold", Need(cfg, k + "winGold"));
        ReadBool(k + "loseKing", Need(cfg, k + "loseKing"));
    }
}

void EndlessGameScenario::Run() {
    // Checked first, so a bad entry leaves no half-made game behind.
    Validate();
    auto& cfg = Config();
    for (int n = 0; cfg.Contains(std::to_string(n) + "name"); ++n) {
        std::string k = std::to_string(n);
        int id =
            Game::S::Players().CreatePlayer(Need(cfg, k + "name"), Need(cfg, k + "nation"), Players::PlayerType::Human);
        auto& p = Game::S::Player(id);
        p.coat = Need(cfg, k + "coat");
        if (ReadBool(k + "winGold", Need(cfg, k + "winGold")))
            p.quests.Add(QuestHelper::Win().AddReq("res", ">1000:gold"));
        // Both requirements go on one quest, so the unit count is judged together with the round.
        if (ReadBool(k + "loseKing", Need(cfg, k + "loseKing")))
            p.quests.Add(QuestHelper::Lose().AddReq("unitCount", "<0").AddReq("round", ">1"));
    }
}

}  // namespace Scenarios
