#pragma once
// A town: its store of resources, inhabitants and workers, needs, level, productivity, notifications
// and overlays; and the list of all towns with the lookups that buildings and units find their town by.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/KVector.h"
#include "library/OrderedMap.h"
#include "library/SavedFields.h"
#include "map/MapOverlay.h"
#include "world/IGameRoundObject.h"
#include "world/Info.h"
#include "world/JsonHelpers.h"

namespace Players {
class Player;
}
namespace Libraries::Coats {
class Coat;
}
namespace Libraries::Usages {
class Usage;
}
namespace UI {
class PanelBuilder;
}

namespace Towns {

enum class ResType { Produce = 0, Gift = 1, Construction = 2, Trade = 3, Consum = 4, Equip = 5 };

// What a town produced, one dictionary per round (newest last); only Produce is kept.
class RoundResStatistic {
  public:
    std::map<int, std::vector<Tools::OrderedMap<std::string, double>>> res;

    void NextRound();
    void AddRess(const std::string& id, double amount, ResType type);
    const Tools::OrderedMap<std::string, double>& GetLast() const;
    bool operator==(const RoundResStatistic&) const = default;
};

// A need of the inhabitants in a round: what its rate asks of them (below 0 what they use up).
struct TownUsage {
    Libraries::Usages::Usage* usage = nullptr;
    int amount = 0;
};

class Town : public Game::IGameRoundObject {
  public:
    std::string name;
    std::string coat;
    int playerId = -1;
    int id = -1;
    Tools::KVector pos;
    int level = 1;
    int usages = 0;
    Tools::OrderedMap<std::string, double> res;
    RoundResStatistic resStatistic;
    Tools::OrderedMap<std::string, std::string> modi;
    std::optional<std::string> usageMess;
    Maps::MapOverlay overlay;
    Game::TownInfoMgmt info;

    Town() = default;
    Town(int id, int playerId, std::string name, const Tools::KVector& pos);
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;

    bool KnowRes(const std::string& id) const;
    int GetRes(const std::string& id) const;
    // Plain resources: the change, points for Produce, the statistic; a store below 0 raises after
    // the change. Combined resources are spread over their known members.
    void AddRes(const std::string& id, double amount, ResType type);
    // Checks first: true and changed when the store covers a loss, false and unchanged otherwise.
    bool TryAddRes(const std::string& id, double amount, ResType type);
    void Evolve(int levels);
    std::string GetTownLevelName() const;
    std::string TownTitle() const;
    // (housing, workers needed) over the finished buildings.
    std::pair<int, int> MaxInhabitantsAndWorker() const;
    Players::Player& Player() const;
    Libraries::Coats::Coat& Coat() const;
    std::string GetIcon() const { return "foundTown"; }
    // Renames the town; a typed name is kept as plain text.
    void Rename(const std::string& text);

    // The town's general page: editable for its owner, read-only for everyone else.
    void ShowInfo(UI::PanelBuilder& panel);
    void ShowRes(UI::PanelBuilder& panel) const;
    void ShowCombineRes(UI::PanelBuilder& panel) const;
    // Opens the town window.
    void ShowDetails();

    void StartRound() override {}
    qe::Task FinishRound() override;
    qe::Task NextRound() override;
    void AfterLoad() override;

    void UsageTown();
    // The needs the owner has this round, in library order.
    std::vector<TownUsage> RoundUsages() const;
    void InhabitantGrow();

    // The productivity "produce" as a whole percentage.
    int Produce() const;
    void SetProduce(int percent);
};

class TownMgmt {
  public:
    std::vector<std::unique_ptr<Town>> towns;
    int createTownCounter = -1;

    int Create(const std::string& name, int playerId, const Tools::KVector& pos, bool townHall);
    // For the acting player, with town hall.
    int Create(const std::string& name, const Tools::KVector& pos);
    Town& Get(int id) const;
    Town* Find(int id) const;
    std::vector<Town*> GetAll() const;
    std::vector<Town*> GetByPlayer(int playerId) const;
    std::vector<Town*> GetByActPlayer() const;
    Town* OverlayHighest(const std::string& id, const Tools::KVector& pos) const;
    Town* OverlayHighestPlayer(const std::string& id, const Tools::KVector& pos, int playerId) const;
    Town* NearestTown(Players::Player& player, const Tools::KVector& pos, bool nextField) const;
    // The place in the list of the town with the highest value above 0, -1 for none.
    int OverlayHighestIndex(const std::string& id, const Tools::KVector& pos) const { return areas_->Highest(id, pos); }
    // Indexes the overlays of the listed towns afresh (after a load).
    void IndexOverlays();

  private:
    // The place in the list of the town with that id, -1 for none.
    int OrderOf(int tid) const;
    void Locate(int order);
    // The player's town nearest to the field by |dx| + |dy|, the first in the list on a tie.
    Town* NearestFounded(int playerId, const Tools::KVector& pos) const;

    // Which towns cover each field, kept as their overlays change.
    std::unique_ptr<Maps::OverlayIndex> areas_ = std::make_unique<Maps::OverlayIndex>();
    // Each player's towns by blocks of fields around their founding field (towns neither move nor
    // change hands), so the nearest town is not a walk over every town. The blocks form a flat grid
    // over the range in use, each chaining its towns in list order with their fields at hand.
    struct Founded {
        struct Entry {
            int x, y;
            int32_t order;
            int32_t next = -1;
        };
        std::vector<Entry> entries;
        std::vector<Entry> strays;             // towns too far off the others for the grid
        std::vector<int32_t> head, tail;       // per block: first and last entry, -1 for none
        int bx0 = 0, by0 = 0, bw = 0, bh = 0;  // the grid's first block and size in blocks
        // The block's place in head and tail, -1 outside the grid.
        int Block(int bx, int by) const {
            return bx < bx0 || by < by0 || bx >= bx0 + bw || by >= by0 + bh ? -1 : (bx - bx0) * bh + (by - by0);
        }
        void Add(int bx, int by, const Entry& e);
    };
    std::unordered_map<int, Founded> founded_;
    // Each listed town's id and owner by place in the list, so lookups do not visit every town object.
    struct Listed {
        int id = -1, playerId = -1;
    };
    std::vector<Listed> listed_;
};

void to_json(nlohmann::json& j, const Town& t);
void from_json(const nlohmann::json& j, Town& t);
void to_json(nlohmann::json& j, const TownMgmt& m);
// The saved form with an empty list "towns", for a save that adds the towns one at a time.
nlohmann::json SavedHead(const TownMgmt& m);
void from_json(const nlohmann::json& j, TownMgmt& m);
void to_json(nlohmann::json& j, const RoundResStatistic& s);
void from_json(const nlohmann::json& j, RoundResStatistic& s);

}  // namespace Towns

template <> struct Tools::Saved::Fields<Towns::Town> {
    using T = Towns::Town;
    static constexpr auto all = std::tuple{F("name", &T::name),
                                           F("coat", &T::coat),
                                           F("playerId", &T::playerId),
                                           F("id", &T::id),
                                           F<Game::AsPos>("pos", &T::pos),
                                           F("level", &T::level),
                                           F("usages", &T::usages),
                                           F("res", &T::res),
                                           F("resStatistic", &T::resStatistic),
                                           F("modi", &T::modi),
                                           F<Game::SetCells>("overlay", &T::overlay),
                                           F<Game::InfoList>("info", &T::info),
                                           F<Nullable<>>("usageMess", &T::usageMess)};
};

template <> struct Tools::Saved::Fields<Towns::TownMgmt> {
    using M = Towns::TownMgmt;
    static constexpr auto all =
        std::tuple{F<OwnedList>("towns", &M::towns, InParts), F("createTownCounter", &M::createTownCounter)};
};
