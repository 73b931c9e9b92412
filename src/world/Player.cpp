/*
 * Runs the players' turns and keeps the list of players. NextPlayer steps through the list, lets
 * the whole world update when it passes the end, and stops at the next human, whose StartRound
 * refreshes the view and starts that player's elements. New and loaded games enter through
 * GameStart, GameBegin and GameLoaded, which hand each player to its type class. A player's id
 * doubles as its place in the list, and the turn order, the saved game and the overlay lookup rely
 * on that.
 */
#include "world/Player.h"

#include <climits>

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/TextHelper.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/GameView.h"
#include "world/JsonHelpers.h"
#include "world/Lib.h"
#include "world/PlayerTypes.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Players {

// These two texts are what a saved player carries: from_json accepts no others, and AfterLoad
// compares against them to set up the fog.
std::string PlayerTypeName(PlayerType t) { return t == PlayerType::Nature ? "Nature" : "Human"; }

Player::Player(int pid, std::string pname, std::string pnation, PlayerType ptype)
    : name(std::move(pname)), nation(std::move(pnation)), id(pid), type(PlayerTypeName(ptype)) {
    coat = Game::Lib::Coats().Auto(pid);
    Bind();
    fog.Init(id, ptype == PlayerType::Nature);
}

// The parts hold plain pointers to their player. They stay valid while the list grows because
// PlayerMgmt keeps each player in its own allocation, but a player read from a save must be bound
// again.
void Player::Bind() {
    research.player = this;
    quests.player = this;
    elements.player = this;
    info.player = this;
}

// Looked up on first use and then cached, so a later change to type has no effect on a player that
// has already been asked.
Classes::PlayerTypes::BasePlayerType& Player::Type() {
    if (!typeClass) {
        if (!Libraries::LClass::s) throw Tools::InvalidDataError("The class registry is not built");
        typeClass = &Libraries::LClass::s->PlayerType(type);
    }
    return *typeClass;
}

Libraries::Nations::Nation& Player::Nation() const { return Game::Lib::Nations()[nation]; }
Libraries::Coats::Coat& Player::Coat() const { return Game::Lib::Coats()[coat]; }

// The player's own value wins over the standard of the player option. A key known to neither
// throws, which StartRound and NextRound catch to go on with an empty text.
std::string Player::GetFeature(const std::string& key) const {
    if (auto* v = features.Find(key)) return *v;
    auto* opts = Game::Lib::Game().playerOptions;
    if (!opts || !opts->ContainsKey(key))
        throw Tools::MissingMemberError("Player " + name + " has no feature " + key +
                                        " and there is no player option " + key);
    return (*opts)[key].standard;
}

void Player::SetFeature(const std::string& key, const std::string& value) { features.Set(key, value); }

void Player::StartRound() {
    using Game::S;
    info.player = this;
    auto& round = S::Round();
    qe::Log::Info("Start round " + round.GetRoundString() + " for player " + name);
    // A turn resumed by a load is welcomed once, not once more per load.
    std::string welcome = "Welcome " + name + ", it is " + round.GetRoundString();
    bool welcomed = false;
    // Stopping at the first entry of another round relies on the newest notifications standing
    // first. The same holds for the loop at the end of this method.
    for (auto& i : info.infos) {
        if (i->round != round.Round()) break;
        welcomed = welcomed || i->title == welcome;
    }
    if (!welcomed) info.Add(Game::MakeInfo(welcome, round.Icon()));
    fog.StartRound();
    std::string ov;
    try {
        ov = GetFeature("overlay");
    } catch (const Tools::GameError&) {
    }
    Game::GameView::Get().ViewOverlay(*this, ov);
    UpdateButtonMenu();
    UpdateButtonBottom();
    elements.StartRound();
    quests.NextRound();
    Game::GameView::Get().ClearPanels();
    Game::GameView::Get().UpdateInfoBar();
    // Elements and quests have been updated by now, so a result they set is shown in this same
    // turn. No unit or building is started after it.
    if (WinLose()) return;

    // The start action of one element may kill another in the list. Dead ones still exist until
    // CollectDead, so they can be asked and skipped.
    for (auto* b : S::Building().GetByPlayer(id))
        if (!b->IsDead()) b->StartPlayerRound();
    for (auto* u : S::Unit().GetByPlayer(id))
        if (!u->IsDead()) u->StartPlayerRound();
    S::Unit().ShowNextAvailableUnitForPlayer();

    int now = round.Round();
    // A copy: opening a window may add notifications.
    auto list = info.infos;
    for (auto& i : list) {
        if (i->round != now) break;
        if (!i->read && !i->desc.empty()) i->ShowImportant();
    }
}

// The status is cleared once shown, so the result appears a single time and the player's next turn
// starts normally.
bool Player::WinLose() {
    if (status == "win" || status == "lose") {
        bool won = status == "win";
        Game::GameView::Get().ShowWinLose(won);
        Game::GameView::Get().PlayMusic(won ? "win" : "lose", false);
        status.clear();
        return true;
    }
    return false;
}

qe::Task Player::FinishRound() {
    co_await Type().FinishRound(*this);
    fog.FinishRound();
}

qe::Task Player::NextRound() {
    std::string r;
    try {
        r = GetFeature("research");
    } catch (const Tools::GameError&) {
    }
    if (Game::Lib::IsTrue(r)) research.NextRound();
    info.NextRound();
    co_yield qe::NextFrame{};
}

qe::Task Player::FirstRound() { co_await NextRound(); }

// Needs the type text from the save, since the fog is set up differently for Nature.
void Player::AfterLoad() {
    fog.Init(id, type == "Nature");
    Bind();
}

void Player::UpdateButtonMenu() { Game::GameView::Get().BuildMenu(*this, "top"); }
void Player::UpdateButtonBottom() { Game::GameView::Get().BuildMenu(*this, "bottom"); }

int Player::GetResTotal(const std::string& key) const {
    int sum = 0;
    for (auto* t : Game::S::Towns().GetByPlayer(id)) sum += t->GetRes(key);
    return sum;
}

// A gain goes to the first town; a loss is taken from the towns in order. Owing 10 with stocks of
// 4, 3 and 8 takes 4, 3 and 3. With just 4 and 3, both are emptied and the missing 3 is logged, so
// callers that need the full price should compare GetResTotal first. Without a town nothing
// happens.
void Player::AddResTotal(const std::string& key, int amount, int resType) {
    auto towns = Game::S::Towns().GetByPlayer(id);
    if (towns.empty()) return;
    auto kind = static_cast<Towns::ResType>(resType);
    if (amount >= 0) {
        towns[0]->AddRes(key, amount, kind);
        return;
    }
    int owed = -amount;
    for (auto* t : towns) {
        int has = t->GetRes(key);
        if (has >= owed) {
            t->AddRes(key, -owed, kind);
            return;
        }
        if (has > 0) {
            t->AddRes(key, -has, kind);
            owed -= has;
        }
    }
    qe::Log::Warning("Can not add all res " + std::to_string(-owed) + " " + key);
}

// The counter supplies the id and has to keep pace with the list, because loading rejects a player
// whose id differs from its place.
int PlayerMgmt::CreatePlayer(const std::string& name, const std::string& nation, PlayerType type) {
    if (createPlayerCounter >= INT_MAX - 1) throw Tools::InvalidDataError("No more players can join this game");
    ++createPlayerCounter;
    players.push_back(std::make_unique<Player>(createPlayerCounter, name, nation, type));
    qe::Log::Info("Create Player " + name + " (" + std::to_string(createPlayerCounter) + "/" + PlayerTypeName(type) +
                  ") for nation " + nation);
    return createPlayerCounter;
}

// Has to come before other players are created: Nature then takes the first place, and ResetRound
// can begin with id 1.
void PlayerMgmt::Init() { CreatePlayer(Game::S::T("nature"), "nature", PlayerType::Nature); }

// The search runs on after a match so that a duplicate id is reported rather than hidden behind
// the first hit.
Player& PlayerMgmt::Get(int id) const {
    Player* found = nullptr;
    for (auto& p : players)
        if (p->id == id) {
            if (found) throw Tools::InvalidDataError("There are several players with the id " + std::to_string(id));
            found = p.get();
        }
    if (!found) throw Tools::MissingMemberError("There is no player with the id " + std::to_string(id));
    return *found;
}

Player* PlayerMgmt::OverlayHighest(const std::string& id, const Tools::KVector& pos) const {
    std::vector<Maps::MapOverlay*> keepers;
    // Collected in list order, so the index that Highest returns also picks the player.
    for (auto& p : players) keepers.push_back(&p->overlay);
    int i = Maps::MapOverlay::Highest(keepers, id, pos);
    return i < 0 ? nullptr : players[static_cast<size_t>(i)].get();
}

bool PlayerMgmt::HasHuman() const {
    for (auto& p : players)
        if (p->IsHuman()) return true;
    return false;
}

void PlayerMgmt::ResetRound() {
    actPlayer = 1;
    Get(actPlayer).StartRound();
}

qe::Task PlayerMgmt::GameStart() {
    qe::Log::Info("GameStart " + std::to_string(players.size()));
    // Counted by index because the coroutine can pause inside the loop: a player added meanwhile
    // would invalidate an iterator, while the reference to the player itself stays good.
    for (size_t i = 0; i < players.size(); ++i) {
        Player& p = *players[i];
        co_await p.FirstRound();
        co_await p.Type().Start(p);
    }
}

qe::Task PlayerMgmt::GameBegin(bool loaded) {
    qe::Log::Info("GameBegin " + std::to_string(players.size()));
    for (size_t i = 0; i < players.size(); ++i) {
        Player& p = *players[i];
        // A loaded game has had its first round, so just the notifications move on; FirstRound
        // would advance research once more on each load.
        if (loaded)
            p.info.NextRound();
        else
            co_await p.FirstRound();
        co_await p.Type().Begin(p);
    }
}

qe::Task PlayerMgmt::GameLoaded() {
    qe::Log::Info("GameLoaded " + std::to_string(players.size()));
    for (size_t i = 0; i < players.size(); ++i) {
        Player& p = *players[i];
        // The fog and the back pointers must be in place before the type class works with the
        // player.
        p.AfterLoad();
        co_await p.Type().Loaded(p);
    }
}

qe::Task PlayerMgmt::NextPlayer(bool handOver) {
    // Without a human nobody would ever act: stop instead of running round updates for ever.
    if (!HasHuman()) throw Tools::InvalidDataError("The game has no human player, so no one can take a turn");
    while (true) {
        ++actPlayer;
        if (actPlayer >= static_cast<int>(players.size())) {
            // During the round update nobody is acting, which -1 stands for. With three players
            // and player 2 finishing, the counter reaches 3, the round update runs, and the search
            // goes on from player 0.
            actPlayer = -1;
            co_await Game::S::Round().NextRound();
            actPlayer = 0;
        }
        Player& p = Get(actPlayer);
        // Players of other types get no StartRound here; their type class acts in the round update
        // instead.
        if (p.Type().id == PlayerType::Human) {
            co_await Libraries::LSys::LoadScreen().ShowMessage("Start turn for " + p.name);
            // Hot seat: the next player's fog and map appear only once that player is at the screen.
            int humans = 0;
            for (auto& other : players) humans += other->IsHuman() ? 1 : 0;
            if (handOver && humans > 1 && Game::GameView::Get().HandOver("Start turn for " + p.name)) {
                Libraries::LSys::LoadScreen().FinishLoading();
                while (Game::GameView::Get().HandingOver()) co_yield qe::NextFrame{};
            }
            p.StartRound();
            // Dead elements are released after StartRound, whose loops may still hold pointers to
            // them.
            Game::S::Game().CollectDead();
            co_return;
        }
    }
}

qe::Task PlayerMgmt::NextRound() {
    // The count is fixed at the start, so a player who joins during the update is first included
    // in the next round.
    int m = static_cast<int>(players.size());
    for (int c = 0; c < m; ++c) {
        co_await Libraries::LSys::LoadScreen().ShowSubMessage("Updating players (" + std::to_string(c) + "/" +
                                                              std::to_string(m) + ")");
        Player& p = *players[static_cast<size_t>(c)];
        co_await p.NextRound();
        co_await p.Type().NextRound(p);
    }
}

void to_json(nlohmann::json& j, const Player& p) { Tools::Saved::Write(j, p); }

void from_json(const nlohmann::json& j, Player& p) {
    Tools::Saved::Read(j, p);
    if (p.type != "Nature" && p.type != "Human")
        throw Tools::FormatError("Player " + p.name + " has the unknown type " + p.type);
    p.Bind();
}

nlohmann::json SavedHead(const PlayerMgmt& m) {
    nlohmann::json j;
    Tools::Saved::WriteHead(j, m);
    return j;
}

void to_json(nlohmann::json& j, const PlayerMgmt& m) { Tools::Saved::Write(j, m); }

void from_json(const nlohmann::json& j, PlayerMgmt& m) {
    Tools::Saved::Read(j, m);
    // Checked on load because NextPlayer compares actPlayer with the list size and then uses it as
    // an id.
    for (size_t place = 0; place < m.players.size(); ++place)
        if (auto& p = *m.players[place]; p.id != static_cast<int>(place))
            throw Tools::FormatError("Player " + p.name + " has the id " + std::to_string(p.id) + " at place " +
                                     std::to_string(place));
    // -1 is accepted, as it is the value held while a round update runs.
    if (m.actPlayer < -1 || m.actPlayer >= static_cast<int>(m.players.size()))
        throw Tools::FormatError("The acting player " + std::to_string(m.actPlayer) + " is not in the game");
}

}  // namespace Players
