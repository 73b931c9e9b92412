#include "world/GameRoundMgmt.h"

#include <climits>

#include "library/Errors.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/RoundSpellRecords.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Game {

namespace {

// The round walks thousands of elements whose records lie all over the heap: asking ahead for the
// parts of the next ones that the round reads (the element, its record, its holders' first lines)
// keeps a large game from waiting on each record in turn. Each step reads what the one before asked.
template <class E> void Ahead(const std::vector<E*>& all, int c) {
    auto n = static_cast<int>(all.size());
    if (c + 12 < n) __builtin_prefetch(all[static_cast<size_t>(c + 12)]);
    if (c + 6 < n)
        if (const auto* d = all[static_cast<size_t>(c + 6)]->data.get()) {
            __builtin_prefetch(d);
            __builtin_prefetch(&d->construction);
            __builtin_prefetch(&d->action);
            __builtin_prefetch(&d->waiting);
            __builtin_prefetch(&d->info);
            __builtin_prefetch(&d->buildTime);
        }
    if (c + 3 < n)
        if (const auto* d = all[static_cast<size_t>(c + 3)]->data.get())
            for (const auto& h : d->action.actions) __builtin_prefetch(&h);
}

}  // namespace

void GameRoundMgmt::Load() { _round = S::Game().data->round; }

Libraries::Rounds::Round& GameRoundMgmt::GetRound(int round) const {
    auto& lib = Lib::Rounds();
    int n = lib.Length();
    if (n == 0) throw Tools::InvalidDataError("The library round has no record");
    return lib.Item(((round % n) + n) % n);
}

std::string GameRoundMgmt::GetRoundString(int round) const {
    auto& r = GetRound(round);
    int n = Lib::Rounds().Length();
    return r.season + " " + r.daytime + ", year " + std::to_string(round / n + 1);
}

std::string GameRoundMgmt::GetSeasonString() const { return GetRound().season; }
bool GameRoundMgmt::IsSeason(const std::string& s) const { return GetRound().season == s; }
bool GameRoundMgmt::IsDayTime(const std::string& d) const { return GetRound().daytime == d; }
std::string GameRoundMgmt::Icon() const { return GetRound().Sprite(); }
const Tools::OrderedMap<std::string, std::string>& GameRoundMgmt::Modi() const { return GetRound().modi; }

qe::Task GameRoundMgmt::NextRound() {
    auto& game = S::Game();
    // A round the load would refuse is never reached: the count ends one before its end.
    if (_round >= INT_MAX - 1) throw Tools::InvalidDataError("The game has reached the last round it can count");
    ++_round;
    game.data->round = _round;
    auto& load = Libraries::LSys::LoadScreen();
    co_await load.ShowMessage("Prepare " + GetRoundString());

    auto towns = S::Towns().GetAll();
    int m = static_cast<int>(towns.size());
    for (int c = 0; c < m; ++c) {
        co_await towns[static_cast<size_t>(c)]->NextRound();
        if (c % 2 == 0)
            co_await load.ShowSubMessage("Updating town (" + std::to_string(c) + "/" + std::to_string(m) + ")");
    }

    auto buildings = S::Building().GetAll();
    m = static_cast<int>(buildings.size());
    for (int c = 0; c < m; ++c) {
        Ahead(buildings, c);
        auto* b = buildings[static_cast<size_t>(c)];
        if (!b->IsDead()) b->NextRound();
        if (c % 10 == 0)
            co_await load.ShowSubMessage("Updating building (" + std::to_string(c) + "/" + std::to_string(m) + ")");
    }

    auto units = S::Unit().GetAll();
    m = static_cast<int>(units.size());
    for (int c = 0; c < m; ++c) {
        Ahead(units, c);
        auto* u = units[static_cast<size_t>(c)];
        if (!u->IsDead()) u->NextRound();
        if (c % 10 == 0)
            co_await load.ShowSubMessage("Updating units (" + std::to_string(c) + "/" + std::to_string(m) + ")");
    }

    game.MapNextRound();
    co_await S::Players().NextRound();
    game.CollectDead();
}

}  // namespace Game
