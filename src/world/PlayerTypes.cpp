/*
 * Gives the steps of a player's game that depend on its kind, as coroutines the caller awaits. The
 * base versions only let a frame pass; the human type overrides Begin and FinishRound, the nature
 * type Start. The objects hold no state of a player, so what they work on comes in as the
 * argument.
 */
#include "world/PlayerTypes.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/T.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/LoadSave.h"
#include "world/S.h"
#include "world/Terrain.h"

namespace Classes::PlayerTypes {

// The co_yield is what makes these empty steps coroutines, so awaiting one costs a frame.
qe::Task BasePlayerType::Begin(Players::Player&) { co_yield qe::NextFrame{}; }
qe::Task BasePlayerType::Start(Players::Player&) { co_yield qe::NextFrame{}; }
qe::Task BasePlayerType::Loaded(Players::Player&) { co_yield qe::NextFrame{}; }
qe::Task BasePlayerType::NextRound(Players::Player&) { co_yield qe::NextFrame{}; }
qe::Task BasePlayerType::FinishRound(Players::Player&) { co_yield qe::NextFrame{}; }

qe::Task HumanPlayerType::Begin(Players::Player& player) { co_await player.fog.CreatingFog(player.id); }

qe::Task HumanPlayerType::FinishRound(Players::Player& player) {
    if (Game::Lib::SystemOptionBool("autosave")) {
        co_await Libraries::LSys::LoadScreen().ShowSubMessage("Save auto save");
        // The slot name holds the player's id, so several humans do not overwrite each other's
        // save, while a player's next turn reuses the same name.
        co_await LoadSave::LoadSaveMgmt::UpdateSaveOverFrames("autosave" + std::to_string(player.id),
                                                              "Auto save " + player.name);
    }
    co_yield qe::NextFrame{};
}

qe::Task NaturePlayerType::Start(Players::Player& player) {
    player.fog.noFog = true;
    int tid = Game::S::Towns().Create(player.name, player.id, Tools::KVector(0, 0, 0), false);
    // The town must exist before the chests, which are created under its id.
    player.data.Set("town", std::to_string(tid));
    if (Game::Lib::GameOptionBool("chestGen")) co_await GenChest(tid);
}

qe::Task NaturePlayerType::GenChest(int townId) {
    auto& load = Libraries::LSys::LoadScreen();
    co_await load.ShowMessage(Libraries::T("chestGenLoading"));
    auto& map = Game::S::Map();
    int w = map.width, h = map.height, l = static_cast<int>(map.levels.size());
    // Integer division: a map of 40 x 30 with 2 levels gets 2400 / 50 = 48 chests, one with fewer
    // than 50 fields none.
    int n = w * h * l / 50;
    for (int i = 0; i < n; ++i) {
        int draws = 0;
        bool found = false;
        Tools::KVector pos;
        while (draws < 501) {
            ++draws;
            pos = Tools::KVector(qe::Random::Range(0, w), qe::Random::Range(0, h), qe::Random::Range(0, l));
            if (Game::PassableTerrain(pos) && Game::S::Building().Free(pos)) {
                found = true;
                break;
            }
        }
        if (found) Game::S::Building().Create(townId, "chest", pos);
        // After 501 draws the map counts as too full and the loop ends, which bounds the search. A
        // field found on the very last draw still gets its chest.
        if (draws > 500 || !found) {
            qe::Log::Warning("Can not place more chests (" + std::to_string(i) + "/" + std::to_string(n) + ").");
            break;
        }
        if (i % 20 == 0) co_await load.ShowSubMessage(Libraries::T("chestGenLoadingSub", i, n));
    }
}

}  // namespace Classes::PlayerTypes
