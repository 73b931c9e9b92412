/*
 * Walks a loaded game in stages and raises a FormatError at the first fault. Checker holds the
 * tests and a cursor (stage, next); Part does one slice of work and moves the cursor, Step repeats
 * Part until its time is up, and CheckSavedGame repeats Step to the end. The order of the stages
 * matters: the map's sizes come first, then level fields, players, towns, units and buildings, and
 * last the shared fields, because later tests index by what earlier ones have proved.
 * CheckSavedNumbers stands apart and looks at the raw JSON values alone.
 */
#include "world/SaveCheck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "library/CoatCraftItemRecords.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/FDataAction.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "world/C.h"
#include "world/GameData.h"

namespace Game {

namespace {

[[noreturn]] void Fail(const std::string& why) { throw Tools::FormatError(why); }

// What a fault is about: a text, or what makes it only when a fault is found (a large game's check
// names tens of thousands of elements that are sound).
template <class W> std::string Say(const W& what) {
    if constexpr (std::is_invocable_v<const W&>)
        return what();
    else
        return std::string(what);
}

std::string Text(const Tools::KVector& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.level);
}

// Holds references only, so the game, the library and the level marks must outlive it and stay
// unchanged between parts. `stage` and `next` say where the next Part resumes, `towns` is the list
// taken when the town stage begins, and `townIds` gathers ids over all Town calls to find
// duplicates. State fills these fields by position, so a new or moved field has to be matched
// there.
struct Checker {
    const GameData& g;
    const Libraries::L& lib;
    const std::vector<bool>& checkedLevels;
    int stage = 0;
    size_t next = 0;
    std::vector<Towns::Town*> towns;
    std::set<int> townIds;
    // The towns by id (the last of an id, as a walk over them finds it), made for the first element:
    // a large game has tens of thousands of elements and thousands of towns.
    mutable std::unordered_map<int, const Towns::Town*> townsById;

    // The level is tested first because it then indexes the map's levels. Coordinates run from 0
    // to size - 1: on a level 10 wide, x = 9 passes and x = 10 fails.
    template <class W> void Pos(const Tools::KVector& p, const W& what) const {
        if (p.level < 0 || p.level >= static_cast<int>(g.map.levels.size()))
            Fail(Say(what) + " stands on the level " + std::to_string(p.level) + ", which the map does not have");
        auto& l = g.map.levels[static_cast<size_t>(p.level)];
        if (p.x < 0 || p.y < 0 || p.x >= l.Width() || p.y >= l.Height())
            Fail(Say(what) + " stands at " + Text(p) + ", outside its level of " + std::to_string(l.Width()) + "x" +
                 std::to_string(l.Height()));
    }

    template <class M, class W>
    void Known(const M* mgmt, const std::string& id, const std::string& kind, const W& what) const {
        // A missing record table counts as lacking every id, so a null `mgmt` fails here rather
        // than being dereferenced.
        if (!mgmt || !mgmt->ContainsKey(id))
            Fail(Say(what) + " names the " + kind + " " + id + ", which the saved library lacks");
    }

    // Looks at the resource ids alone, not the amounts. With `buildTime` the entry C::BuildRes is
    // let through without a lookup; Element asks for that only for a construction still under way,
    // not for its original cost.
    template <class Map, class W> void Resources(const Map& m, const W& what, bool buildTime = false) const {
        for (auto& [rid, amount] : m) {
            (void)amount;
            if (buildTime && rid == C::BuildRes) continue;
            Known(lib.res, rid, "resource", what);
        }
    }

    // The map on screen and the overlays take every level to be the map's size.
    void Map() const {
        // Runs inside the first stage, since Pos, Fields, Overlay and Player index levels and
        // compare sizes on the strength of it.
        auto& map = g.map;
        if (map.levels.empty()) Fail("the map has no levels");
        int w = map.width, h = map.height;
        if (w <= 0 || h <= 0) Fail("the map has the size " + std::to_string(w) + "x" + std::to_string(h));
        auto same = [&](int gw, int gh, const std::string& what) {
            if (gw != w || gh != h)
                Fail(what + " is " + std::to_string(gw) + "x" + std::to_string(gh) + " on a map of " +
                     std::to_string(w) + "x" + std::to_string(h));
        };
        for (size_t i = 0; i < map.levels.size(); ++i) {
            auto& l = map.levels[i];
            std::string what = "the map level " + std::to_string(i);
            // Summer terrain is required, while an empty list of winter layers passes: the loop
            // below then has nothing to compare for it.
            if (l.terrains.empty()) Fail(what + " has no terrain");
            for (auto* layers : {&l.terrains, &l.winterTerrains})
                for (auto& t : *layers) same(t.Width(), t.Height(), "a terrain layer of " + what);
            same(l.improvement.Width(), l.improvement.Height(), "the improvements of " + what);
            same(l.resGenerate.Width(), l.resGenerate.Height(), "the deposits of " + what);
        }
        std::set<int> listed;
        for (auto& l : map.levels)
            if (!listed.insert(l.level).second) Fail("the map lists the level " + std::to_string(l.level) + " twice");
        // `standard` is used as an index into the levels, so it is held against their count and
        // not against the `level` numbers gathered above.
        if (map.standard < 0 || map.standard >= static_cast<int>(map.levels.size()))
            Fail("the map's surface is the level " + std::to_string(map.standard) + ", which it does not have");
    }

    // Every number of a terrain layer is a terrain of the saved library, and so is the number an empty
    // field reads as; every improvement and deposit is one of its records.
    void Fields(const Maps::GameMapDataLevel& l, const std::string& what) const {
        auto* terrains = lib.terrains;
        auto tile = [&](int v, int x, int y) {
            // The range test has to come before the lookup, as `v` indexes `ids` directly.
            if (v >= 0 && v < Libraries::Terrains::TerrainMgmt::Slots && terrains &&
                terrains->ids[static_cast<size_t>(v)])
                return;
            Fail(what + " names the terrain number " + std::to_string(v) + " at " + std::to_string(x) + "," +
                 std::to_string(y) + ", which the saved library lacks");
        };
        for (auto* layers : {&l.terrains, &l.winterTerrains}) {
            // Without this, a level with no winter layers would leave `top` at -1 on each field
            // and demand the default terrain for it.
            if (layers->empty()) continue;
            for (int x = 0; x < l.Width(); ++x)
                for (int y = 0; y < l.Height(); ++y) {
                    // Stays -1 only if no layer sets the field, which then reads as
                    // DefaultTerrain. Layers holding 5, -1 and 7 have 5 and 7 looked up and the
                    // default left alone; -1 in all three has the default looked up.
                    int top = -1;
                    for (auto& layer : *layers) {
                        int v = layer.At(x, y);
                        if (v != -1) tile(v, x, y);
                        if (v != -1) top = v;
                    }
                    if (top == -1) tile(Maps::GameMapDataLevel::DefaultTerrain, x, y);
                }
        }
        // Every autosave checks the whole map: an improvement, or the resources of a deposit like the
        // field's before, are looked up once.
        std::vector<bool> knownImprovement;
        // Points into the game's own grid at the last deposit that passed, so nothing is copied.
        const Maps::Deposits* knownDeposit = nullptr;
        // Compares the ids pairwise in iteration order and ignores the amounts, as Resources does.
        // A false answer costs just another lookup, so only a true one has to be exact.
        auto sameKinds = [](const Maps::Deposits& a, const Maps::Deposits& b) {
            if (a.size() != b.size()) return false;
            for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
                if (i->first != j->first) return false;
            return true;
        };
        for (int x = 0; x < l.Width(); ++x)
            for (int y = 0; y < l.Height(); ++y) {
                // 0 means no improvement. The marks grow on demand: the first 7 makes the vector 8
                // long and sets entry 7, and later 7s skip the lookup. The mark is set after
                // Known, which leaves by exception on an unknown id.
                if (auto imp = l.improvement.At(x, y);
                    imp && (imp >= knownImprovement.size() || !knownImprovement[imp])) {
                    Known(lib.improvements, Libraries::Improvements::ImprovementName(imp), "improvement", what);
                    if (imp >= knownImprovement.size()) knownImprovement.resize(imp + 1u, false);
                    knownImprovement[imp] = true;
                }
                if (auto& deposit = l.resGenerate.At(x, y);
                    deposit && !(knownDeposit && sameKinds(*deposit, *knownDeposit))) {
                    Resources(*deposit, what);
                    knownDeposit = &*deposit;
                }
            }
    }

    template <class Holders, class W> void Actions(const Holders& holders, const W& what) const {
        for (auto& h : holders.actions) {
            Known(lib.actions, h.id, "action", what);
            // An action's cost comes from its record, within what a record counts; one beyond would
            // turn the action points over.
            if (std::abs(static_cast<int64_t>(h.cost)) > Libraries::MaxRecordNumber)
                Fail(Say(what) + "'s action " + h.id + " costs " + std::to_string(h.cost) + " AP, beyond the " +
                     std::to_string(Libraries::MaxRecordNumber) + " a record counts");
        }
    }

    template <class W> void Notifications(const Game::BaseInfoMgmt& list, const W& what) const {
        // Empty entries and notifications without an action are passed over; only an action's id
        // can be unknown to the library.
        for (auto& i : list.infos)
            if (i && i->action)
                Known(lib.actions, i->action->id, "action", [&] { return Say(what) + "'s notification " + i->title; });
    }

    // Overlays take every level to be the map's size, with no more levels than the map.
    template <class W> void Overlay(const Maps::MapOverlay& o, const W& what) const {
        for (auto& [id, levels] : o.data) {
            Known(lib.overlays, id, "overlay", what);
            // A grid for each level of the map, as the game makes them: a turn end asks any of them.
            if (levels.size() != g.map.levels.size())
                Fail(Say(what) + " has the overlay " + id + " on " + std::to_string(levels.size()) +
                     " levels of a map of " + std::to_string(g.map.levels.size()));
            for (auto& l : levels)
                if (l.Width() != g.map.width || l.Height() != g.map.height)
                    Fail(Say(what) + " has an overlay of " + std::to_string(l.Width()) + "x" +
                         std::to_string(l.Height()) + " on a map of " + std::to_string(g.map.width) + "x" +
                         std::to_string(g.map.height));
        }
    }

    // The counter is the last id given; the next one must still fit.
    void Counter(int counter, const std::string& what) const {
        if (counter == INT_MAX) Fail(what + " " + std::to_string(counter) + " leaves no next id");
    }

    // Takes the id as the index in the player list and gives null outside it, so callers test the
    // result before using it. The negative test comes before the cast, which would turn -1 into a
    // huge index.
    const Players::Player* PlayerOf(int id) const {
        auto& list = g.players.players;
        return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)].get() : nullptr;
    }

    // Tests one unit or building; it runs after the town stage, so the town ids it looks up are
    // known to be unique. `what` is a lambda, so the name is put together only when a fault needs
    // it.
    void Element(const MapElements::BuildingUnitData& d, const std::string& kind, size_t index) const {
        auto what = [&] { return "the " + kind + " " + std::to_string(index) + " (" + d.type + ")"; };
        Pos(d.pos, what);
        // Zero is accepted for all four values; only negative ones are refused.
        for (auto [value, name] : {std::pair{d.ap, "ap"}, {d.apMax, "apMax"}, {d.hp, "hp"}, {d.hpMax, "hpMax"}})
            if (value < 0) Fail(what() + " has the negative " + name + " " + std::to_string(value));
        Resources(d.constructionOrg, what);
        if (d.construction) Resources(*d.construction, what, true);
        if (!PlayerOf(d.playerId))
            Fail(what() + " belongs to the player " + std::to_string(d.playerId) + ", which the game does not have");
        // -1: a unit of no town; a building follows its town's owner every round, so it has one.
        if (d.townId == -1 && kind == "building") Fail(what() + " belongs to no town");
        if (d.townId != -1) {
            // Filled once, at the first element that names a town. In a game without towns it
            // stays empty, the loop has nothing to do, and the lookup below reports the missing
            // town.
            if (townsById.empty())
                for (auto& t : g.towns.towns) townsById[t->id] = t.get();
            auto found = townsById.find(d.townId);
            const Towns::Town* town = found == townsById.end() ? nullptr : found->second;
            if (!town) Fail(what() + " names the town " + std::to_string(d.townId) + ", which the game does not have");
            // Owner and town must agree: a unit of player 2 in a town of player 1 is refused even
            // though both exist.
            if (town->playerId != d.playerId)
                Fail(what() + " belongs to the player " + std::to_string(d.playerId) + " and to the town " +
                     std::to_string(town->id) + " of the player " + std::to_string(town->playerId));
        }
        Actions(d.action, what);
        Notifications(d.info, what);
    }

    // One unit and one building at most on a field; an element of a type the library lacks is not placed.
    void Fields(const std::vector<std::shared_ptr<MapElements::BuildingUnitData>>& list, const std::string& kind,
                bool units) const {
        // Every position is on the map (checked before): a field is its index over all levels.
        std::unordered_map<size_t, size_t> taken;
        taken.reserve(list.size());
        // Numbers a field as (level * width + x) * height + y, which is unique because Map proved
        // all levels to have the map's size. On a map 10 wide and 8 high, level 1, x 2, y 3 gives
        // (10 + 2) * 8 + 3 = 99.
        const size_t side = static_cast<size_t>(std::max(g.map.width, 1));
        for (size_t i = 0; i < list.size(); ++i) {
            auto& d = *list[i];
            bool known = units ? lib.units && lib.units->ContainsKey(d.type)
                               : lib.buildings && lib.buildings->ContainsKey(d.type);
            // Skipped before its field is taken, so an element of an unknown type never collides
            // with a known one.
            if (!known) continue;
            auto& l = g.map.levels[static_cast<size_t>(d.pos.level)];
            size_t field = (static_cast<size_t>(d.pos.level) * side + static_cast<size_t>(d.pos.x)) *
                               static_cast<size_t>(std::max(l.Height(), 1)) +
                           static_cast<size_t>(d.pos.y);
            // emplace leaves an existing entry as it is, so on a clash `at->second` is the index
            // of the element that came first, which the message names.
            auto [at, fresh] = taken.emplace(field, i);
            if (!fresh)
                Fail("the " + kind + " " + std::to_string(i) + " (" + d.type + ") stands on the field of the " + kind +
                     " " + std::to_string(at->second) + " at " + Text(d.pos));
        }
    }

    // The game's own numbers and the map's sizes.
    void Head() const {
        if (g.round == INT_MAX) Fail("the round " + std::to_string(g.round) + " is the last the game can count");
        Map();
        auto& players = g.players;
        Counter(players.createPlayerCounter, "the player counter");
        // Ids are list positions, so three players need a counter of at least 2. The size is cast
        // before the subtraction so that an empty list gives -1 instead of wrapping around.
        if (players.createPlayerCounter < static_cast<int>(players.players.size()) - 1)
            Fail("the player counter " + std::to_string(players.createPlayerCounter) + " is below the player " +
                 std::to_string(players.players.size() - 1));
        // The turn is a human's, or nobody's before the first.
        if (players.actPlayer != -1 && (!PlayerOf(players.actPlayer) || !PlayerOf(players.actPlayer)->IsHuman()))
            Fail("the acting player " + std::to_string(players.actPlayer) + " is no human player");
        for (auto& [id, value] : g.modi) {
            (void)value;
            Known(lib.gameOptions, id, "game option", "the game's modifiers");
        }
        Counter(g.towns.createTownCounter, "the town counter");
        // Each town uses up the resource of each usage's id at every turn end.
        if (lib.usages)
            for (auto* u : lib.usages->Values())
                if (!lib.res || !lib.res->ContainsKey(u->id))
                    Fail("the saved library's usage " + u->id + " is no resource of it");
        // Round n plays the calendar's record n modulo its count: every turn end looks one up.
        if (lib.rounds) {
            // With 4 records the ids must be "0" to "3", and round 6 then plays record 2. An empty
            // calendar is refused first, as the modulo would divide by zero. A library without a
            // calendar table skips the test.
            int n = lib.rounds->Length();
            if (n == 0) Fail("the saved library's calendar has no round record");
            for (int i = 0; i < n; ++i)
                if (!lib.rounds->ContainsKey(std::to_string(i)))
                    Fail("the saved library's calendar lacks the round record " + std::to_string(i) +
                         "; its records must be 0 to " + std::to_string(n - 1));
        }
    }

    // Needs a non-null player. Its nation is proved here, one stage before Town reads that
    // nation's level names.
    void Player(const Players::Player* p) const {
        std::string what = "the player " + std::to_string(p->id) + " (" + p->name + ")";
        Known(lib.nations, p->nation, "nation", what);
        Known(lib.coats, p->coat, "coat", what);
        for (auto& e : p->elements.elements) Known(lib.elements, e, "element", what);
        std::set<std::string> quests;
        for (auto& q : p->quests.quests) {
            if (!quests.insert(q.id).second) Fail(what + " has the quest " + q.id + " twice");
            Actions(q.actions, what + "'s quest " + q.id);
        }
        Notifications(p->info, what);
        Notifications(p->research.info, what);
        Overlay(p->overlay, what);
        for (auto& grid : p->fog.visible)
            if (auto bad = grid.cells.find_first_not_of("01"); bad != std::string::npos)
                Fail(what + " has the fog cell " + grid.cells.substr(bad, 1) + ", which is neither 0 nor 1");
        auto& fog = p->fog.visible;
        // No fog grids at all is a valid state. The return ends the whole method, so a test
        // unrelated to fog belongs above this line.
        if (fog.empty()) return;
        if (fog.size() != g.map.levels.size())
            Fail(what + " has fog for " + std::to_string(fog.size()) + " levels on a map of " +
                 std::to_string(g.map.levels.size()));
        // Indexing the map's levels by `i` relies on the two counts having just been found equal.
        for (size_t i = 0; i < fog.size(); ++i) {
            auto& l = g.map.levels[i];
            if (fog[i].w != l.Width() || fog[i].h != l.Height())
                Fail(what + " has a fog grid of " + std::to_string(fog[i].w) + "x" + std::to_string(fog[i].h) +
                     " for the level " + std::to_string(i) + " of " + std::to_string(l.Width()) + "x" +
                     std::to_string(l.Height()));
        }
    }

    // Not const, because it records the id in `townIds`; each town must therefore pass through
    // here exactly once per check, or it would be reported as its own duplicate.
    void Town(const Towns::Town* t) {
        auto what = [&] { return "the town " + std::to_string(t->id) + " (" + t->name + ")"; };
        if (!townIds.insert(t->id).second) Fail("two towns have the id " + std::to_string(t->id));
        // The counter is the last id given, so a town above it could later share its id with a new
        // one. With the counter at 12, town 12 passes and town 13 fails.
        if (t->id > g.towns.createTownCounter)
            Fail(what() + " has an id above the town counter " + std::to_string(g.towns.createTownCounter));
        Pos(t->pos, what);
        auto* owner = PlayerOf(t->playerId);
        if (!owner)
            Fail(what() + " belongs to the player " + std::to_string(t->playerId) + ", which the game does not have");
        Known(lib.coats, t->coat, "coat", what);
        if (lib.nations && lib.nations->ContainsKey(owner->nation)) {
            // A nation with 5 level names allows the levels 1 to 5; levels count from 1, not 0.
            auto levels = static_cast<int>((*lib.nations)[owner->nation].TownNameLevel.size());
            if (t->level < 1 || t->level > levels)
                Fail(what() + " has the level " + std::to_string(t->level) +
                     ", and its nation's towns have the levels 1 to " + std::to_string(levels));
        }
        Resources(t->res, what);
        for (auto& [rid, amount] : t->res)
            if (amount < 0) Fail(what() + " has the stock " + Tools::ConvertHelper::ToText(amount) + " of " + rid);
        Overlay(t->overlay, what);
        Notifications(t->info, what);
        for (auto& [kind, rounds] : t->resStatistic.res)
            for (auto& round : rounds) Resources(round, what);
    }

    // The check in parts, each at most a few milliseconds in a large game; false when none is left.
    bool Part() {
        constexpr size_t Chunk = 1024;
        // Handles up to 1024 items from `next` on and tells whether some remain. For 2500 units
        // the calls cover 1024, 1024 and 452; the last gives false, so the same Part goes straight
        // on to the following stage.
        auto chunk = [&](size_t size, auto&& each) {
            size_t end = std::min(size, next + Chunk);
            for (; next < end; ++next) each(next);
            return next < size;
        };
        for (;; ++stage, next = 0) {
            switch (stage) {
            case 0:
                Head();
                ++stage;
                return true;
            case 1:
                for (; next < g.map.levels.size(); ++next)
                    if (next >= checkedLevels.size() || !checkedLevels[next]) {
                        Fields(g.map.levels[next], "the map level " + std::to_string(next));
                        // Stepped by hand, since the return skips the loop's own increment and the
                        // same level would be walked again.
                        ++next;
                        return true;
                    }
                break;
            case 2:
                if (next < g.players.players.size()) {
                    Player(g.players.players[next++].get());
                    return true;
                }
                break;
            case 3:
                // Taken once, at the start of the stage, so that `next` keeps meaning the same
                // town across calls.
                if (next == 0) towns = g.towns.GetAll();
                if (chunk(towns.size(), [&](size_t i) { Town(towns[i]); })) return true;
                break;
            case 4:
                if (chunk(g.units.size(), [&](size_t i) { Element(*g.units[i], "unit", i); })) return true;
                break;
            case 5:
                if (chunk(g.buildings.size(), [&](size_t i) { Element(*g.buildings[i], "building", i); })) return true;
                break;
            case 6:
                // Must follow both element stages' position tests for its list: Fields uses the
                // level of a position as an index without testing it.
                Fields(g.units, "unit", true);
                ++stage;
                return true;
            case 7:
                Fields(g.buildings, "building", false);
                ++stage;
                return true;
            default: return false;
            }
        }
    }
};
}  // namespace

void CheckSavedGame(const GameData& g, const Libraries::L& lib, const std::vector<bool>& checkedLevels) {
    // Success is silent: the loop ends when Step reports nothing left, and a fault leaves as an
    // exception. The hour is only a budget large enough to seldom matter, as the loop would resume
    // anyway.
    SaveChecker checker(g, lib, checkedLevels);
    while (checker.Step(std::chrono::hours(1))) {
    }
}

// Defined here so that the header needs to know nothing of Checker. The initializers follow the
// order of Checker's fields, with the cursor at stage 0, item 0.
struct SaveChecker::State : Checker {
    State(const GameData& g, const Libraries::L& lib, const std::vector<bool>& levels)
        : Checker{g, lib, levels, 0, 0, {}, {}, {}} {}
};

// State keeps a reference to `levels_`, not to the parameter, which is gone after construction.
// This relies on `levels_` being declared before `state_` and thus being initialised first.
SaveChecker::SaveChecker(const GameData& g, const Libraries::L& lib, std::vector<bool> checkedLevels)
    : levels_(std::move(checkedLevels)), state_(std::make_unique<State>(g, lib, levels_)) {}

// Stands here because unique_ptr needs the complete State to delete it.
SaveChecker::~SaveChecker() = default;

bool SaveChecker::Step(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    bool more = true;
    // Part runs before the clock is read, so even a zero budget makes progress, and a call can
    // overrun by one part. True means only that time ran out: if the work ended with that very
    // part, the next call returns false.
    while ((more = state_->Part()) && std::chrono::steady_clock::now() < until) {
    }
    return more;
}

void CheckSavedNumbers(const nlohmann::json& root) {
    // Iterative: the value may be as deep as the reader allows.
    auto check = [](const nlohmann::json& j) {
        if (j.is_number_float()) {
            double d = j.get<double>();
            // Has to precede the range test: comparisons with NaN are false, so NaN would pass it.
            if (!std::isfinite(d)) Fail("holds a number that is not finite");
            // The bounds are open and one beyond the int range, so a fraction that truncates to an
            // int passes: 2147483647.5 is accepted and 2147483648.0 is not, with 32-bit ints.
            if (d <= double(INT_MIN) - 1 || d >= double(INT_MAX) + 1.0)
                Fail("holds the number " + j.dump() + ", which the game can not count with");
        } else if (j.is_number_integer()) {
            // Unsigned values are read as such first, because 18446744073709551615 taken as
            // int64_t would become -1 and pass.
            if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT_MAX)
                                       : (j.get<int64_t>() < INT_MIN || j.get<int64_t>() > INT_MAX))
                Fail("holds the number " + j.dump() + ", which does not fit the game's whole numbers");
        }
    };
    // Covers a root that is itself a number; for a list or record it does nothing.
    check(root);
    // Only lists and records wait their turn; the values in them are looked at on the way.
    std::vector<const nlohmann::json*> todo;
    // Holds pointers into `root`, which is not changed here. Taking from the back affects only
    // which of several faults is named first.
    if (root.is_structured()) todo.push_back(&root);
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        for (auto& v : *j) {
            if (v.is_structured())
                todo.push_back(&v);
            else
                check(v);
        }
    }
}

}  // namespace Game
