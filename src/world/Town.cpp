/*
 * Runs a town's economy from round to round and finds towns by id, owner, overlay or distance.
 * NextRound clears the last notice and opens a new production record, then UsageTown settles the
 * needs and InhabitantGrow acts on the usages left open. Gains and losses of stock go through
 * AddRes, which also books points and statistics. TownMgmt keeps three derived indexes (areas_,
 * founded_, listed_) that speak of a town by its place in the list, so they have to follow each
 * change of that list: Create extends them for one town, IndexOverlays rebuilds them.
 */
#include "world/Town.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/LClass.h"
#include "library/NationRecords.h"
#include "library/PanelBuilder.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/ElementWindows.h"
#include "world/GameMgmt.h"
#include "world/JsonHelpers.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"

namespace Towns {

namespace {
constexpr size_t KeepStatisticRounds = 50;
std::string Num(double v) { return Tools::ConvertHelper::ToText(v); }
}  // namespace

// Opens an empty round at the end of the list, the one AddRess then sums into. Past the limit the
// front is cut, so a 51st round pushes out the first.
void RoundResStatistic::NextRound() {
    auto& list = res[static_cast<int>(ResType::Produce)];
    list.emplace_back();
    // Only the newest round is ever shown; older rounds would only grow the saves.
    if (list.size() > KeepStatisticRounds) list.erase(list.begin(), list.end() - KeepStatisticRounds);
}

// Sums into the newest round and opens one if there is none. A loss booked as Produce lowers the
// sum.
void RoundResStatistic::AddRess(const std::string& id, double amount, ResType type) {
    if (type != ResType::Produce) return;
    auto& list = res[static_cast<int>(ResType::Produce)];
    if (list.empty()) list.emplace_back();
    list.back()[id] += amount;
}

// With nothing recorded it returns a shared empty dictionary, so the reference is valid either
// way. A reference into the list holds only until NextRound adds or cuts rounds.
const Tools::OrderedMap<std::string, double>& RoundResStatistic::GetLast() const {
    static const Tools::OrderedMap<std::string, double> empty;
    auto it = res.find(static_cast<int>(ResType::Produce));
    if (it == res.end() || it->second.empty()) return empty;
    return it->second.back();
}

Town::Town(int tid, int pid, std::string tname, const Tools::KVector& tpos)
    : name(std::move(tname)), playerId(pid), id(tid), pos(tpos) {
    // Both are stored from the start, so they count as present even at 0. The first round is
    // opened here too, ready for production before any NextRound.
    res.Set(Game::C::Worker, 0);
    res.Set(Game::C::Inhabitant, 0);
    resStatistic.NextRound();
    if (Game::Lib::GameOptionBool("usageTown")) modi.Set(Game::C::ProduceModi, "125%");
    info.town = this;
}

// A combined resource is known once one of its members has an entry in the store, even an entry of
// 0. An id the library lacks is looked up in the store directly.
bool Town::KnowRes(const std::string& rid) const {
    auto& lib = Game::Lib::Res();
    if (lib.ContainsKey(rid) && !lib[rid].combine.empty()) {
        for (auto* m : lib.GetAllByCategory(rid))
            if (res.Contains(m->id)) return true;
        return false;
    }
    return res.Contains(rid);
}

// Gives whole units; fractions stay in the store. Members of a combined resource are cut one by
// one before summing, so 1.9 and 1.9 give 2, not 3.
int Town::GetRes(const std::string& rid) const {
    auto& lib = Game::Lib::Res();
    if (lib.ContainsKey(rid) && !lib[rid].combine.empty()) {
        int sum = 0;
        for (auto* m : lib.GetAllByCategory(rid))
            if (auto* v = res.Find(m->id)) sum += static_cast<int>(std::trunc(*v));
        return sum;
    }
    auto* v = res.Find(rid);
    return v ? static_cast<int>(std::trunc(*v)) : 0;
}

// Relies on AddRes checking before it changes anything. Only InvalidDataError becomes false; other
// errors pass on to the caller.
bool Town::TryAddRes(const std::string& rid, double amount, ResType type) {
    try {
        AddRes(rid, amount, type);
        return true;
    } catch (const Tools::InvalidDataError&) {
        return false;
    }
}

void Town::AddRes(const std::string& rid, double amount, ResType type) {
    auto& lib = Game::Lib::Res();
    auto& rec = lib[rid];
    if (rec.combine.empty()) {
        double now = 0;
        if (auto* v = res.Find(rid)) now = *v;
        // Checked before anything changes, so a failed charge leaves the store as it was.
        if (now + amount < 0) throw Tools::InvalidDataError("Res " + rid + " is negative with " + Num(now + amount));
        // A store and the points stop where the game's counts end instead of wrapping around.
        res.Set(rid, std::min(now + amount, static_cast<double>(INT_MAX)));
        if (amount > 0 && type == ResType::Produce) {
            // Points are price times amount, rounded, and count the full amount even where the
            // store was capped. They are worked out in double and clamped because converting an
            // out-of-range double to int is undefined.
            double points =
                static_cast<double>(Player().points) + std::nearbyint(static_cast<double>(rec.price) * amount);
            Player().points =
                static_cast<int>(std::clamp(points, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
        }
        resStatistic.AddRess(rid, amount, type);
        return;
    }
    std::vector<Libraries::Res::Resource*> known;
    for (auto* m : lib.GetAllByCategory(rid))
        if (res.Contains(m->id)) known.push_back(m);
    // Logged and dropped, not raised: with no member in the store there is nowhere to book the
    // change.
    if (known.empty()) {
        qe::Log::Error("Can not add combined res " + rid + " with amount " + Num(amount) +
                       ", because no res is known.");
        return;
    }
    // A gain is split evenly. A loss is shared by the whole units each member holds: -6 from
    // stocks of 8 and 4 becomes -6 / 12 * 8 = -4 and -2.
    std::vector<double> parts;
    if (amount > 0) {
        for (size_t i = 0; i < known.size(); ++i) parts.push_back(amount / static_cast<double>(known.size()));
    } else {
        // Held at 1 or more so that an empty stock does not divide by zero.
        double t = std::max(1, GetRes(rid));
        for (auto* m : known) parts.push_back(amount / t * GetRes(m->id));
    }
    // All parts are checked before the first is booked; otherwise a failure at a later member
    // would leave the earlier ones already charged.
    for (size_t i = 0; i < known.size(); ++i)
        if (*res.Find(known[i]->id) + parts[i] < 0)
            throw Tools::InvalidDataError("Res " + known[i]->id + " is negative with " +
                                          Num(*res.Find(known[i]->id) + parts[i]));
    for (size_t i = 0; i < known.size(); ++i) AddRes(known[i]->id, parts[i], type);
}

// Moves the level up or down within 1 and the number of level names: level 2 plus 5 with four
// names gives 4. The owner is told only if the level changed.
void Town::Evolve(int levels) {
    // A town grows no further than its nation has levels: a level beyond them has no name, and a save
    // could not keep it.
    auto top = static_cast<int>(Game::Lib::Nations()[Player().nation].TownNameLevel.size());
    // Added as long long so that a huge step cannot overflow before the clamp. The upper bound is
    // at least 1 because std::clamp needs its low end no higher than its high end.
    auto to = static_cast<int>(
        std::clamp(static_cast<long long>(level) + levels, 1LL, static_cast<long long>(std::max(top, 1))));
    if (top < 1 || to == level) return;
    level = to;
    Player().info.Add(Game::MakeInfo("Develop " + name + " to " + GetTownLevelName(), "foundTown"));
}

// Levels count from 1 and the names from 0. A level out of range gives a visible placeholder text
// instead of reading past the list.
std::string Town::GetTownLevelName() const {
    auto& names = Game::Lib::Nations()[Player().nation].TownNameLevel;
    if (level < 1 || level > static_cast<int>(names.size()))
        return "Missing town level name (" + std::to_string(level) + ")";
    return names[static_cast<size_t>(level - 1)];
}

std::string Town::TownTitle() const { return Game::S::T("townTitle", GetTownLevelName(), name); }

// The sign of a building's worker value picks the side: above 0 is housing, below 0 is demand.
// Finished buildings with 10, -3 and -4 give {10, 7}.
std::pair<int, int> Town::MaxInhabitantsAndWorker() const {
    int housing = 0, need = 0;
    for (auto* b : Game::S::Building().GetByTown(id)) {
        if (b->IsUnderConstruction()) continue;
        int w = b->DataBuilding().worker;
        if (w > 0)
            housing += w;
        else
            need -= w;
    }
    return {housing, need};
}

Players::Player& Town::Player() const { return Game::S::Player(playerId); }
Libraries::Coats::Coat& Town::Coat() const { return Game::Lib::Coats()[coat]; }

void Town::ShowInfo(UI::PanelBuilder& panel) {
    if (!Game::S::IsRunning() || Game::S::ActPlayerID() != playerId) {
        panel.AddImageLabel(name, GetIcon());
        panel.AddLabel(GetTownLevelName());
        Players::Player& owner = Player();
        panel.AddSubLabel("Owner", owner.name, owner.Coat().Sprite());
        return;
    }
    // The callbacks may run after this call, so they hold the id and a copy of the generator's
    // name, not the town. The id is looked up again on use and may find nothing.
    int tid = id;
    std::string generator = Player().Nation().TownNameGenerator;
    panel.AddInputRandom(
        "town name", name,
        [tid](const std::string& text) {
            auto* t = Game::S::IsRunning() ? Game::S::Towns().Find(tid) : nullptr;
            // Only the owner renames, also through a window left open when the turn passed.
            if (t && Game::S::ActPlayerID() == t->playerId) t->Rename(text);
        },
        [generator] { return Libraries::LClass::s->NameGenerator(generator); });
    panel.AddLabel(GetTownLevelName());
    auto& inh = Game::Lib::Res()[Game::C::Inhabitant];
    inh.AddImageLabel(panel, std::to_string(GetRes(inh.id)) + "/" + std::to_string(MaxInhabitantsAndWorker().first));
    ShowCombineRes(panel);
    panel.AddModi(modi);
}

void Town::ShowRes(UI::PanelBuilder& panel) const {
    if (res.empty()) return;
    panel.AddHeaderLabelT("resources");
    for (auto& [rid, amount] : res) {
        auto& r = Game::Lib::Res()[rid];
        if (r.special) continue;
        r.AddImageLabel(panel, static_cast<int>(std::trunc(amount)));
    }
}

void Town::ShowCombineRes(UI::PanelBuilder& panel) const {
    bool first = true;
    for (auto* r : Game::Lib::Res().Values()) {
        if (r->combine.empty()) continue;
        // The heading waits for the first combined resource, so a library without any shows no
        // empty section.
        if (first) panel.AddHeaderLabelT("resources");
        first = false;
        r->AddImageLabel(panel, GetRes(r->combine));
    }
}

void Town::ShowDetails() { Game::ElementWindows::Get().ShowTownWindow(*this); }

// A pair of semicolons becomes a semicolon and a space, so ";;;" ends as "; ;" and no pair
// survives. Line breaks turn into spaces, and leading @ and # are dropped until another character
// comes first: "@#Rome" is kept as "Rome".
void Town::Rename(const std::string& text) {
    // Shown as plain text: markers of the rich text lose their meaning.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') c = ' ';
        if (c == ';' && i + 1 < text.size() && text[i + 1] == ';') {
            out += "; ";
            ++i;
            continue;
        }
        out += c;
    }
    while (!out.empty() && (out[0] == '@' || out[0] == '#')) out.erase(0, 1);
    name = out;
}

qe::Task Town::FinishRound() { co_return; }

// Reads the stored text back, so "125%" gives 125. A missing entry or one that does not parse
// counts as 100.
int Town::Produce() const {
    auto* v = modi.Find(Game::C::ProduceModi);
    if (!v) return 100;
    std::string t = *v;
    if (!t.empty() && t.back() == '%') t.pop_back();
    return Tools::ConvertHelper::ParseInt(t).value_or(100);
}

void Town::SetProduce(int percent) { modi.Set(Game::C::ProduceModi, std::to_string(percent) + "%"); }

// The order matters: usages must be 0 before UsageTown adds to it, and InhabitantGrow reads the
// result. InhabitantGrow comes last so that its cut for missing workers replaces the productivity
// UsageTown set.
qe::Task Town::NextRound() {
    usageMess.reset();
    usages = 0;
    info.NextRound();
    resStatistic.NextRound();
    UsageTown();
    InhabitantGrow();
    co_yield qe::NextFrame{};
}

void Town::UsageTown() {
    if (!Game::Lib::GameOptionBool("usageTown")) {
        // Without needs, productivity only has to recover from a lack of workers: it returns to
        // 100 once the inhabitants cover the demand and otherwise stays as it was.
        auto [housing, need] = MaxInhabitantsAndWorker();
        if (GetRes(Game::C::Inhabitant) >= need) SetProduce(100);
        return;
    }
    // The amounts are fixed before any stock moves, while the stock is read anew for each need,
    // since an earlier one may have changed it.
    auto round = RoundUsages();
    // Starts as the sum of the factors and drops by one for each need met. Factors 1, 1 and 2 with
    // two needs met leave 2.
    for (auto& [u, amount] : round) usages += u->factor;
    for (auto& [u, amount] : round) {
        int stock = GetRes(u->id);
        if (amount > 0) {
            AddRes(u->id, amount, ResType::Produce);
            --usages;
        } else if (amount == 0) {
            // A need that rounds to 0 counts as met.
            --usages;
        } else if (stock >= -amount) {
            AddRes(u->id, amount, ResType::Consum);
            --usages;
        } else {
            // What is there is still used up: a need of 5 with 3 in stock takes 3 and reports 2
            // missing. usageMess keeps the last shortage, the owner's info gets an entry for each.
            if (stock > 0) AddRes(u->id, -stock, ResType::Consum);
            auto& rec = Game::Lib::Res()[u->id];
            usageMess = Game::S::T("UsageTownRes", TownTitle(), rec.Text(static_cast<double>(-amount - stock)));
            Player().info.Add(Game::MakeInfo(*usageMess, rec.Sprite()));
        }
    }
    // A higher level puts up with more open usages. Productivity then climbs one point a round and
    // stops at 150.
    if (level >= usages) SetProduce(std::clamp(Produce() + 1, 25, 150));
}

// Needs whose requirements the owner fails are left out, so they neither touch the stock nor add
// to usages. A rate of -0.25 with 10 inhabitants is -2.5 and becomes -2.
std::vector<TownUsage> Town::RoundUsages() const {
    std::vector<TownUsage> out;
    int inh = GetRes(Game::C::Inhabitant);
    for (auto* u : Game::Lib::Usages().Values()) {
        if (!reqs::Check(u->req, &Player(), false)) continue;
        // Single precision, halves to even.
        float raw = u->rate * static_cast<float>(inh);
        out.push_back({u, static_cast<int>(std::nearbyint(raw))});
    }
    return out;
}

void Town::InhabitantGrow() {
    auto [housing, need] = MaxInhabitantsAndWorker();
    if (!Game::Lib::GameOptionBool("inhabitantGrow")) {
        // Without growth the housing counts as full at once, and Worker is what the buildings
        // leave over.
        res.Set(Game::C::Inhabitant, housing);
        res.Set(Game::C::Worker, std::max(0, housing - need));
        return;
    }
    // A post replaces the text UsageTown may have left in usageMess; the owner's info receives
    // both.
    auto post = [this](const std::string& text) {
        usageMess = text;
        Player().info.Add(Game::MakeInfo(text, "inhabitant"));
    };
    int inh = GetRes(Game::C::Inhabitant);
    // The exact value is kept beside the whole number so that shrinking preserves the fraction:
    // 5.5 at level 2 becomes 3.5.
    const double* kept = res.Find(Game::C::Inhabitant);
    double stored = kept ? *kept : 0;
    if (housing < inh) {
        auto& rec = Game::Lib::Res()[Game::C::Inhabitant];
        post(Game::S::T("inhabitantGrowOverPop", TownTitle(), Libraries::T(rec.id, inh - housing)));
        // Never below 0, whatever the level.
        res.Set(Game::C::Inhabitant, std::max(0.0, stored - level));
    } else if (inh < housing) {
        // Too many open usages stop growth: level 1 with usages at 2 gains nobody and posts the
        // reason.
        if (level < usages) {
            post(Game::S::T("inhabitantGrowMissingUsage", TownTitle()));
        } else {
            inh += level;
            // Growth is by level and ends at the housing: 9 inhabitants at level 3 with room for
            // 10 become 10.
            res.Set(Game::C::Inhabitant, std::min(housing, inh));
        }
    }
    if (inh < need) {
        // Productivity follows the staffed share in whole percent: 30 of 40 give 75, while 5 of 40
        // would give 12 and are held at 25.
        SetProduce(std::max(inh * 100 / need, 25));
        post(Game::S::T("inhabitantGrowMissingWorker", TownTitle(), need - inh, std::to_string(Produce()) + "%"));
    }
    res.Set(Game::C::Worker, std::max(0, inh - need));
}

// A town made by the default constructor has not had this pointer set, so it is set after a load.
void Town::AfterLoad() { info.town = this; }

// Returns the new town's id, one above the last; from the counter's starting value of -1 the first
// is 0. Without a town hall the position is not checked at all.
int TownMgmt::Create(const std::string& name, int playerId, const Tools::KVector& pos, bool townHall) {
    auto& player = Game::S::Player(playerId);
    std::string hall;
    // Everything that can fail is settled before the town is added, so no half town remains.
    if (townHall) {
        hall = player.elements.TownHall();
        if (!Game::Lib::Buildings().ContainsKey(hall))
            throw Tools::MissingMemberError("Building " + hall + " not exist");
        if (!pos.Valid()) throw Tools::InvalidDataError("not a valid position");
        if (!Game::S::Building().Free(pos)) throw Tools::InvalidDataError("field " + pos.ToString() + " is blocked");
    }
    // The last id would leave the counter at its end, which no save can hold.
    if (createTownCounter >= INT_MAX - 1) throw Tools::InvalidDataError("No more towns can be founded in this game");
    std::string coat = Game::Lib::Coats().Random("town").id;
    int tid = createTownCounter + 1;
    auto town = std::make_unique<Town>(tid, playerId, name, pos);
    town->coat = coat;
    createTownCounter = tid;
    // Watch gets the place the town is about to take, so it runs before push_back. The town lives
    // on the heap, so its overlay keeps its address while the list grows.
    areas_->Watch(town->overlay, static_cast<int>(towns.size()));
    towns.push_back(std::move(town));
    // Locate reads the town out of the list, so it has to follow push_back.
    Locate(static_cast<int>(towns.size()) - 1);
    qe::Log::Info("Create town " + name + " (" + std::to_string(tid) + ") for " + std::to_string(playerId));
    // Comes last, when the town is listed and its id can already be looked up.
    if (townHall) Game::S::Building().Create(tid, hall, pos);
    return tid;
}

int TownMgmt::Create(const std::string& name, const Tools::KVector& pos) {
    return Create(name, Game::S::ActPlayerID(), pos, true);
}

// Turns an id into a place in the list. The quick ways need listed_ to match towns in length and
// confirm a hit by its id; if they miss, the plain walk decides.
int TownMgmt::OrderOf(int tid) const {
    if (listed_.size() == towns.size()) {
        // Ids are given in founding order (from 0, or from 1 in some saves), so the town usually sits
        // at its id or just before it, or (after a town is gone) somewhere before it in a list sorted by id.
        for (int o : {tid, tid - 1})
            if (o >= 0 && o < static_cast<int>(listed_.size()) && listed_[static_cast<size_t>(o)].id == tid) return o;
        auto at =
            std::lower_bound(listed_.begin(), listed_.end(), tid, [](const Listed& t, int id) { return t.id < id; });
        if (at != listed_.end() && at->id == tid) return static_cast<int>(at - listed_.begin());
    }
    for (size_t i = 0; i < towns.size(); ++i)
        if (towns[i]->id == tid) return static_cast<int>(i);
    return -1;
}

Town* TownMgmt::Find(int tid) const {
    int o = OrderOf(tid);
    return o < 0 ? nullptr : towns[static_cast<size_t>(o)].get();
}

Town& TownMgmt::Get(int tid) const {
    if (auto* t = Find(tid)) return *t;
    throw Tools::MissingMemberError("There is no town with the id " + std::to_string(tid));
}

std::vector<Town*> TownMgmt::GetAll() const {
    std::vector<Town*> out;
    for (auto& t : towns) out.push_back(t.get());
    return out;
}

std::vector<Town*> TownMgmt::GetByPlayer(int playerId) const {
    std::vector<Town*> out;
    for (auto& t : towns)
        if (t->playerId == playerId) out.push_back(t.get());
    return out;
}

std::vector<Town*> TownMgmt::GetByActPlayer() const { return GetByPlayer(Game::S::ActPlayerID()); }

Town* TownMgmt::OverlayHighest(const std::string& oid, const Tools::KVector& p) const {
    int i = areas_->Highest(oid, p);
    return i < 0 ? nullptr : towns[static_cast<size_t>(i)].get();
}

// The owner is read from listed_, a copy taken by Locate, so a change to a town's playerId is not
// seen here until the indexes are rebuilt.
Town* TownMgmt::OverlayHighestPlayer(const std::string& oid, const Tools::KVector& p, int playerId) const {
    int i =
        areas_->Highest(oid, p, [&](int order) { return listed_[static_cast<size_t>(order)].playerId == playerId; });
    return i < 0 ? nullptr : towns[static_cast<size_t>(i)].get();
}

// Needed whenever towns leave the list or change places, since the indexes store places. Going in
// list order also keeps the chains of founded_ in that order.
void TownMgmt::IndexOverlays() {
    areas_->Clear();
    founded_.clear();
    listed_.clear();
    for (size_t i = 0; i < towns.size(); ++i) {
        areas_->Watch(towns[i]->overlay, static_cast<int>(i));
        Locate(static_cast<int>(i));
    }
}

namespace {
constexpr int kBlock = 16;
constexpr int64_t kMaxBlocks = int64_t{1} << 20;  // a map of 16,384 fields square
// Rounds down below 0 too, where plain division would put -1 and 1 into one block: -1 and -16 give
// -1, -17 gives -2.
int BlockOf(int v) { return v >= 0 ? v / kBlock : -((-v + kBlock - 1) / kBlock); }
}  // namespace

void TownMgmt::Founded::Add(int bx, int by, const Entry& e) {
    // Blocks 0 to 3 that receive block 4 grow to 0 to 8: the new block plus the old width again.
    // The bounds are 64-bit so that far-off positions do not overflow.
    if (Block(bx, by) < 0) {
        // Grown with room on the side it grows to, so towns founded row by row do not regrid each time.
        int64_t nx0 = bw ? std::min<int64_t>(bx0, bx < bx0 ? int64_t{bx} - bw : bx0) : bx;
        int64_t ny0 = bh ? std::min<int64_t>(by0, by < by0 ? int64_t{by} - bh : by0) : by;
        int64_t nx1 = bw ? std::max<int64_t>(bx0 + bw, bx >= bx0 + bw ? int64_t{bx} + bw + 1 : 0) : int64_t{bx} + 1;
        int64_t ny1 = bh ? std::max<int64_t>(by0 + bh, by >= by0 + bh ? int64_t{by} + bh + 1 : 0) : int64_t{by} + 1;
        // A town far off any map (a broken save) is looked at on its own instead of stretching the grid.
        if ((nx1 - nx0) * (ny1 - ny0) > kMaxBlocks) {
            strays.push_back(e);
            return;
        }
        bx0 = static_cast<int>(nx0), by0 = static_cast<int>(ny0);
        bw = static_cast<int>(nx1 - nx0), bh = static_cast<int>(ny1 - ny0);
        // A block's place depends on the grid's start and size, so the chains are built anew. The
        // old entries go back in their order with next at -1, and the new grid covers them, so
        // these calls do not grow it again.
        head.assign(static_cast<size_t>(bw) * bh, -1);
        tail.assign(head.size(), -1);
        auto old = std::move(entries);
        entries.clear();
        for (auto& o : old) Add(BlockOf(o.x), BlockOf(o.y), {o.x, o.y, o.order});
    }
    // Chains link by index, not by pointer, because entries moves its storage as it grows.
    int32_t n = static_cast<int32_t>(entries.size());
    entries.push_back(e);
    const auto b = static_cast<size_t>(Block(bx, by));
    if (tail[b] < 0)
        head[b] = n;
    else
        entries[static_cast<size_t>(tail[b])].next = n;
    tail[b] = n;
}

// A second call for the same place would add a second entry to founded_, so a rebuild clears the
// indexes first.
void TownMgmt::Locate(int order) {
    const Town& t = *towns[static_cast<size_t>(order)];
    if (listed_.size() <= static_cast<size_t>(order)) listed_.resize(static_cast<size_t>(order) + 1);
    listed_[static_cast<size_t>(order)] = {t.id, t.playerId};
    founded_[t.playerId].Add(BlockOf(t.pos.x), BlockOf(t.pos.y), {t.pos.x, t.pos.y, order});
}

// Searches the blocks in square rings around the field and stops once no farther ring can hold a
// nearer town. Strays lie outside the grid, so they are compared first.
Town* TownMgmt::NearestFounded(int playerId, const Tools::KVector& p) const {
    auto it = founded_.find(playerId);
    if (it == founded_.end()) return nullptr;
    const Founded& f = it->second;
    int best = -1, bestDist = 0;
    auto consider = [&](const Founded::Entry& t) {
        int d = std::abs(t.x - p.x) + std::abs(t.y - p.y);
        // On equal distance the lower place in the list wins, whatever order the blocks are
        // visited in.
        if (best < 0 || d < bestDist || (d == bestDist && t.order < best)) best = t.order, bestDist = d;
    };
    for (const auto& t : f.strays) consider(t);
    const int bx = BlockOf(p.x), by = BlockOf(p.y);
    // A field off the grid by more than a ring or two (a stray record) walks the player's towns.
    constexpr int margin = 2;
    if (f.bw == 0 || bx < f.bx0 - margin || by < f.by0 - margin || bx >= f.bx0 + f.bw + margin ||
        by >= f.by0 + f.bh + margin) {
        for (const auto& t : f.entries) consider(t);
        return best < 0 ? nullptr : towns[static_cast<size_t>(best)].get();
    }
    // The rings needed to reach the farthest edge of the grid: from block 1 of blocks 0 to 4 that
    // is 3 on this axis.
    const int rings = std::max({bx - f.bx0, f.bx0 + f.bw - 1 - bx, by - f.by0, f.by0 + f.bh - 1 - by});
    auto visit = [&](int x, int y) {
        int b = f.Block(x, y);
        if (b < 0) return;
        for (int32_t e = f.head[static_cast<size_t>(b)]; e >= 0; e = f.entries[static_cast<size_t>(e)].next)
            consider(f.entries[static_cast<size_t>(e)]);
    };
    // A best distance of 16 ends the search at r = 2, where towns are at least 17 away. Ring 1 is
    // always searched, if the grid reaches that far, as a neighbouring block can begin one field
    // away, unless the best distance is 0.
    for (int r = 0; r <= rings; ++r) {
        // Every town of ring r + 1 or beyond lies at least r * kBlock + 1 away.
        if (best >= 0 && bestDist <= (r - 1) * kBlock) break;
        if (r == 0) visit(bx, by);
        for (int d = -r; d <= r && r > 0; ++d) {
            visit(bx + d, by - r);
            visit(bx + d, by + r);
            // The two rows above already took the corners.
            if (d != -r && d != r) {
                visit(bx - r, by + d);
                visit(bx + r, by + d);
            }
        }
    }
    return best < 0 ? nullptr : towns[static_cast<size_t>(best)].get();
}

// Goes from the strongest tie to the weakest: a town whose boundary covers the field, then one
// with a building on or right beside it, then the nearest by founding field. nextField leaves out
// the last step.
Town* TownMgmt::NearestTown(Players::Player& player, const Tools::KVector& p, bool nextField) const {
    if (auto* t = OverlayHighestPlayer("boundary", p, player.id)) return t;
    const Tools::KVector around[] = {p, p.DiffX(-1), p.DiffY(-1), p.DiffX(1), p.DiffY(1)};
    for (auto& f : around) {
        int tid = Game::S::Building().TownIdAt(f);
        if (tid < 0) continue;
        if (int o = OrderOf(tid); o >= 0 && listed_[static_cast<size_t>(o)].playerId == player.id)
            return towns[static_cast<size_t>(o)].get();
    }
    if (nextField) return nullptr;
    return NearestFounded(player.id, p);
}

// A town produces the same round after round: a round like the one before is counted, not written
// again. [{a}, 2, {b}] is the rounds a, a, a, b; saves before counting hold the dictionaries only.
void to_json(nlohmann::json& j, const RoundResStatistic& s) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& [k, rounds] : s.res) {
        nlohmann::json list = nlohmann::json::array();
        for (size_t i = 0; i < rounds.size();) {
            size_t same = i + 1;
            while (same < rounds.size() && rounds[same] == rounds[i]) ++same;
            list.push_back(rounds[i]);
            // The count leaves out the round just written, and a round without repeats gets no
            // number.
            if (same - i > 1) list.push_back(same - i - 1);
            i = same;
        }
        out.push_back({k, std::move(list)});
    }
    j = std::move(out);
}

// An integer repeats the dictionary before it, so the order of the list carries meaning. A history
// beyond the round limit is read whole and cut by the following NextRound.
void from_json(const nlohmann::json& j, RoundResStatistic& s) {
    s.res.clear();
    for (auto& e : j) {
        auto& rounds = s.res[e.at(0).get<int>()];
        rounds.clear();
        for (auto& r : e.at(1)) {
            if (!r.is_number_integer()) {
                rounds.push_back(r.get<Tools::OrderedMap<std::string, double>>());
                continue;
            }
            auto more = r.get<int64_t>();
            // A count needs an earlier round to repeat, and the upper limit keeps a damaged number
            // from filling the memory.
            if (rounds.empty() || more < 1 || more > 1000000)
                throw Tools::FormatError("The production rounds of a town hold the bad repeat count " + r.dump());
            rounds.insert(rounds.end(), static_cast<size_t>(more),
                          Tools::OrderedMap<std::string, double>(rounds.back()));
        }
    }
}

void to_json(nlohmann::json& j, const Town& t) { Tools::Saved::Write(j, t); }

void from_json(const nlohmann::json& j, Town& t) {
    Tools::Saved::Read(j, t);
    // Every town is made with these two; a stock saved without them starts them from nothing.
    for (const char* made : {Game::C::Worker, Game::C::Inhabitant})
        if (!t.res.Contains(made)) t.res.Set(made, 0);
}

nlohmann::json SavedHead(const TownMgmt& m) {
    nlohmann::json j;
    Tools::Saved::WriteHead(j, m);
    return j;
}

void to_json(nlohmann::json& j, const TownMgmt& m) { Tools::Saved::Write(j, m); }

void from_json(const nlohmann::json& j, TownMgmt& m) {
    Tools::Saved::Read(j, m);
    // The saved fields hold the towns and the counter but no index, so the indexes are rebuilt
    // before the first lookup.
    m.IndexOverlays();
}

}  // namespace Towns
