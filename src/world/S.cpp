/*
 * Answers questions about the running game by forwarding to GameMgmt::Self() and its data, keeping
 * no state of its own. The accessors to the game's parts go through Game(), which raises an
 * InvalidDataError when there is no GameMgmt, so code that may run without a game has to ask
 * IsRunning() first. Fog, Debug and Advanced read options from Lib instead, and the T overloads
 * pass on to Libraries::T.
 */
#include "world/S.h"

#include "library/Errors.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/UnitMgmt.h"

namespace Game {

// Copies the pattern and swaps each {n} for args[n]; an n past the arguments vanishes, while
// braces around anything but digits stay as text. With the one argument "7", "{0}/{1}/{x}" gives
// "7//{x}".
std::string Fmt(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string num = pattern.substr(i + 1, close - i - 1);
                bool digits = !num.empty() && num.find_first_not_of("0123456789") == std::string::npos;
                if (digits) {
                    size_t n = std::stoul(num);
                    if (n < args.size()) out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string S::T(const std::string& key) { return Libraries::T(key); }

std::string S::T(const std::string& key, Libraries::TArg a, Libraries::TArg b, Libraries::TArg c) {
    return Libraries::T(key, a, b, c);
}

std::string S::T(const std::string& key, const std::vector<std::string>& args) {
    // Returning here also keeps the loop below inside a[3].
    if (args.size() > 3) {
        std::string joined;
        for (size_t i = 0; i < args.size(); ++i) joined += (i ? ";" : "") + args[i];
        return key + " hast to much to translate in " + joined;
    }
    Libraries::TArg a[3];
    for (size_t i = 0; i < args.size(); ++i) a[i] = Libraries::TArg(args[i]);
    if (args.empty()) return T(key);
    return T(key, a[0], a[1], a[2]);
}

// Needs the data as well: IsGame() is already true while GameMgmt has none.
bool S::IsRunning() { return GameMgmt::Self() != nullptr && GameMgmt::Self()->data != nullptr; }

GameMgmt& S::Game() {
    if (!GameMgmt::Self()) throw Tools::InvalidDataError("No game is running");
    return *GameMgmt::Self();
}

Players::Player* S::ActPlayer() {
    // The id is -1 without a running game and also while nobody is acting, so the result is null
    // in both cases.
    int id = ActPlayerID();
    return id < 0 ? nullptr : &Game().data->players.Get(id);
}

int S::ActPlayerID() { return IsRunning() ? Game().data->players.actPlayer : -1; }
Players::PlayerMgmt& S::Players() { return Game().data->players; }
Players::Player& S::Player(int id) { return Players().Get(id); }
Towns::TownMgmt& S::Towns() { return Game().data->towns; }
Towns::Town& S::Town(int id) { return Towns().Get(id); }
GameRoundMgmt& S::Round() { return Game().gameRound; }
Units::UnitMgmt& S::Unit() { return Game().unit; }
Buildings::BuildingMgmt& S::Building() { return Game().building; }
Units::UnitInfo* S::Unit(const Tools::KVector& pos) { return Game().unit.At(pos); }
Buildings::BuildingInfo* S::Building(const Tools::KVector& pos) { return Game().building.At(pos); }

MapElements::MapElementInfo* S::MapElement(const Tools::KVector& pos) {
    if (auto* u = Unit(pos)) return u;
    return Building(pos);
}

Maps::GameMapData& S::Map() { return Game().data->map; }
bool S::Fog() { return Lib::GameOptionBool("fog"); }
bool S::Debug() { return Lib::SystemOptionBool("debug"); }
bool S::Advanced() { return Lib::SystemOptionBool("advanced"); }

bool S::Valid(int x, int y) {
    auto& m = Map();
    return x >= 0 && y >= 0 && x < m.width && y < m.height;
}

bool S::IsGame() { return GameMgmt::Self() != nullptr; }

}  // namespace Game
