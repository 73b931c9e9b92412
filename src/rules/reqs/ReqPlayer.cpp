/*
 * Decides and words requirements about a player or the running game, each held as a setting
 * string. A Check splits or parses its setting, reads the current state and compares; the matching
 * Desc turns the same setting into display text, often through the same small parser, so both
 * reject the same malformed input. Checks that read the player raise when there is none, while
 * several descriptions fall back to shorter text. The upgrade kind calls back into the requirement
 * lists of other types, and a static set of type ids shared by its Check and Desc ends any cycle.
 */
#include "rules/reqs/ReqPlayer.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"
#include "engine/Services.h"
#include "library/BuildingUnitRecords.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/KVector.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "library/RoundSpellRecords.h"
#include "library/SplitHelper.h"
#include "library/terrain/DataTerrain.h"
#include "rules/RulesScreen.h"
#include "rules/reqs/ReqSupport.h"
#include "world/GameRoundMgmt.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace reqs {

using namespace support;

// element, research, nation

bool ReqElement::Check(Players::Player* player, const std::string& sett) {
    auto& p = NeedPlayer(player, id);
    for (auto& e : Tools::SplitHelper::Separator(sett))
        if (p.elements.Contains(e)) return true;
    return false;
}
std::string ReqElement::Desc(Players::Player*, const std::string& sett) {
    auto ids = Tools::SplitHelper::Separator(sett);
    // The number of ids listed, not of those developed, picks the wording: "a;b" asks for the
    // plural form for 2.
    return Game::S::T(PluralKey("reqElement", static_cast<int>(ids.size())), Game::Lib::Elements().NameList(ids));
}

bool ReqResearch::Check(Players::Player* player, const std::string& sett) {
    auto& p = NeedPlayer(player, id);
    for (auto& r : Tools::SplitHelper::Separator(sett))
        if (p.research.IsFinish(r)) return true;
    return false;
}
std::string ReqResearch::Desc(Players::Player*, const std::string& sett) {
    // The names the research window shows; an id the library lacks stands as it is.
    std::string names;
    // Without a loaded game library lib stays null and every id is shown raw, so the text can
    // still be built.
    auto* lib = Libraries::L::b ? Libraries::L::b->researches : nullptr;
    for (auto& r : Tools::SplitHelper::Separator(sett)) {
        if (!names.empty()) names += ";";
        names += lib && lib->ContainsKey(r) ? (*lib)[r].Name() : r;
    }
    return "Need the research " + names + ".";
}

bool ReqNation::Check(Players::Player* player, const std::string& sett) {
    return NeedPlayer(player, id).nation == sett;
}
std::string ReqNation::Desc(Players::Player*, const std::string& sett) {
    return "Can only build from the nation " + Game::Lib::Nations()[sett].Name() + ".";
}

// featureP, gameOption, option

bool ReqFeaturePlayer::Check(Players::Player* player, const std::string& sett) {
    auto [feature, value] = Tools::SplitHelper::Split(sett);
    // The value is compared exactly as stored, with no lower-casing, unlike the two option kinds
    // below.
    return NeedPlayer(player, id).GetFeature(feature) == value;
}
std::string ReqFeaturePlayer::Desc(Players::Player*, const std::string& sett) {
    return "Need the feature " + Tools::SplitHelper::Split(sett).first + ".";
}

bool ReqGameOption::Check(Players::Player*, const std::string& sett) {
    auto [option, value] = Tools::SplitHelper::Split(sett);
    auto* lib = Libraries::L::b.get();
    if (!lib || !lib->gameOptions) throw Tools::InvalidDataError("The requirement gameOption needs the game library");
    // Only the stored value is lower-cased, so the setting itself has to be written in lower case:
    // a stored "True" matches "x:true".
    return Tools::Lower((*lib->gameOptions)[option].Value()) == value;
}
std::string ReqGameOption::Desc(Players::Player*, const std::string& sett) {
    return "Need the game feature " + Tools::SplitHelper::Split(sett).first + ".";
}

bool ReqOption::Check(Players::Player*, const std::string& sett) {
    auto [option, value] = Tools::SplitHelper::Split(sett);
    auto* lib = Libraries::LSys::tem.get();
    // Same comparison as for game options, but against the system library, which is loaded and
    // checked separately.
    if (!lib || !lib->options) throw Tools::InvalidDataError("The requirement option needs the system library");
    return Tools::Lower((*lib->options)[option].Value()) == value;
}
std::string ReqOption::Desc(Players::Player*, const std::string& sett) {
    return "Need the feature " + Tools::SplitHelper::Split(sett).first + ".";
}

// questFinish

namespace {
// Walks the whole list instead of stopping at the first hit, so that a duplicate id raises rather
// than one of the two being picked silently. Returns null when the player does not have the quest.
// The pointer leads into the player's own list, so use it before that list changes.
const Players::Quest* FindQuest(const Players::Player& player, const std::string& questId) {
    const Players::Quest* found = nullptr;
    for (auto& q : player.quests.quests) {
        if (q.id != questId) continue;
        if (found) throw Tools::InvalidDataError("The player " + player.name + " has several quests " + questId);
        found = &q;
    }
    return found;
}
}  // namespace

bool ReqQuestFinish::Check(Players::Player* player, const std::string& sett) {
    auto* quest = FindQuest(NeedPlayer(player, id), sett);
    // A quest the player does not have counts as unfinished and is no error.
    return quest && quest->IsFinish();
}
std::string ReqQuestFinish::Desc(Players::Player* player, const std::string& sett) {
    auto* quest = player ? FindQuest(*player, sett) : nullptr;
    // Without a player or without the quest there is no name or status to show, so the raw id has
    // to do.
    if (!quest) return "Finish the quest " + sett;
    return "Finish the quest " + quest->name + ". Status: " + (quest->IsFinish() ? "Finished" : "In Progress");
}

// upgrade

namespace {
const Libraries::BaseData& UpgradeTarget(const std::string& typeId) {
    auto& buildings = Game::Lib::Buildings();
    // Buildings are searched first, so an id present in both libraries means the building;
    // whatever is not a building is looked up as a unit.
    if (buildings.ContainsKey(typeId)) return buildings[typeId];
    return Game::Lib::Units()[typeId];
}

// Types whose requirements are being asked right now: a type that needs, through upgrade requirements,
// to be upgradable itself would otherwise ask forever.
std::set<std::string>& Asking() {
    // One set for the whole process: nested calls, whether from Check or Desc, have to see the
    // types their callers are still working on.
    static std::set<std::string> asking;
    return asking;
}

// Marks a type as being asked for as long as the guard lives, and the destructor also clears the
// mark when a nested requirement raises. If A needs B and B needs A, the guards for A and B insert
// their ids, and the third guard finds A already there, so its Loop() is true.
class AskingGuard {
  public:
    // insert reports true in second only if the id was not in the set yet, which makes this the
    // outermost guard for the type.
    explicit AskingGuard(const std::string& typeId) : typeId_(typeId), fresh_(Asking().insert(typeId).second) {}
    ~AskingGuard() {
        // Only the guard that inserted the id removes it. If a looping inner guard erased it too,
        // the outer call would lose its mark and its remaining requirements could recurse again.
        if (fresh_) Asking().erase(typeId_);
    }
    bool Loop() const { return !fresh_; }

  private:
    std::string typeId_;
    bool fresh_;
};

std::string LoopText(const std::string& typeId) {
    return "The requirements of " + typeId + " lead back to " + typeId + " through upgrade requirements";
}
}  // namespace

bool ReqUpgradeCan::Check(Players::Player* player, const std::string& sett) {
    const auto& record = UpgradeTarget(sett);
    AskingGuard guard(sett);
    if (guard.Loop()) {
        qe::Log::Error(LoopText(sett));
        // This kind is final, so the false also fails an enclosing check that looks only at final
        // requirements, and the cycle ends as not upgradable.
        return false;
    }
    // With true as the last argument, unmet requirements that may still change, such as a season
    // or an unexplored field, are passed over. A type lacking only "winter" can still be upgraded;
    // one lacking a research cannot.
    return reqs::Check(record.req, &NeedPlayer(player, id), true);
}
std::string ReqUpgradeCan::Desc(Players::Player* player, const std::string& sett) {
    const auto& record = UpgradeTarget(sett);
    AskingGuard guard(sett);
    if (guard.Loop()) return "Need to known " + record.Name() + ". Actual:" + LoopText(sett);
    // Names the first unmet requirement whether or not it is final, so it can mention one that
    // Check passes over. When all are met there is no text and the sentence ends after "Actual:".
    return "Need to known " + record.Name() + ". Actual:" + reqs::Desc(record.req, player).value_or("");
}

// fogField

namespace {
Tools::KVector FogField(const std::string& sett) {
    // The parts are counted before parsing, so "4;7" raises here whatever TryParse would make of
    // it; "1;4;7" is level 1, x 4, y 7.
    if (Tools::SplitHelper::SplitAll(sett, ';').size() < 3)
        throw Tools::FormatError("The requirement fogField " + sett + " needs a field level;x;y");
    auto pos = Tools::KVector::TryParse(sett);
    if (!pos) throw Tools::FormatError("The requirement fogField " + sett + " needs a field level;x;y");
    return *pos;
}
}  // namespace

bool ReqFogField::Check(Players::Player* player, const std::string& sett) {
    auto pos = FogField(sett);
    auto& p = NeedPlayer(player, id);
    // Called only for its checks, the result is dropped; it raises without a running game as well.
    TerrainAt(pos, id);  // a field off the map is a data error, not a fog question
    return p.fog.Visible(pos);
}
std::string ReqFogField::Desc(Players::Player* player, const std::string& sett) {
    // Returns before the setting is parsed, so the general text needs neither a valid field nor a
    // loaded map.
    if (!player) return "Explore a field";
    auto pos = FogField(sett);
    return "You need to explore a " + TerrainAt(pos, id).Name() +
           ". Status: " + (player->fog.Visible(pos) ? "Found" : "Not found");
}

// daytime, season

namespace {
// The text between the first and the second '-' (the whole rest without a second one).
std::string AfterNot(const std::string& sett) {
    // Skips the four characters of "not-", so callers must test IsNot first: a shorter setting
    // would make substr throw. "not-night" gives "night", and so does "not-night-x".
    std::string rest = sett.substr(4);
    return rest.substr(0, rest.find('-'));
}
// Starting rfind at position 0 tests the prefix alone; a "not-" further in does not count.
bool IsNot(const std::string& sett) { return sett.rfind("not-", 0) == 0; }
const Libraries::Rounds::Round& CurrentRound(const std::string& key) {
    // Must come first, so that a missing game raises an error naming the requirement before the
    // round is read.
    NeedGame(key);
    return Game::S::Round().GetRound();
}
}  // namespace

bool ReqDayTime::Check(Players::Player*, const std::string& sett) {
    const std::string& now = CurrentRound(id).daytime;
    if (IsNot(sett)) return now != AfterNot(sett);
    // Searches the setting for the current name instead of splitting it: "day;dusk" holds both by
    // day and at dusk.
    return sett.find(now) != std::string::npos;
}
std::string ReqDayTime::Desc(Players::Player*, const std::string& sett) {
    if (IsNot(sett)) return "Can only not used in the day time " + AfterNot(sett) + ".";
    return "Can only used in the day time " + sett + ".";
}

bool ReqSeason::Check(Players::Player*, const std::string& sett) {
    const std::string& now = CurrentRound(id).season;
    // Seasons are compared as a whole, so a setting names a single season and a list like that of
    // the day times would not match.
    return IsNot(sett) ? now != AfterNot(sett) : now == sett;
}
std::string ReqSeason::Desc(Players::Player* player, const std::string& sett) {
    std::string text = IsNot(sett) ? "Can only not used in the season " + AfterNot(sett) + "."
                                   : "Can only used in the season " + sett + ".";
    // The round can be read only while a game runs; without one the sentence is left off instead
    // of raising.
    if (player && Game::S::IsRunning()) text += " At the moment it is " + Game::S::Round().GetRound().season + ".";
    return text;
}

// maxUnitPlayer

namespace {
// Splits "a,3" into the type "a" and the maximum 3. Parts after the second are ignored; a missing
// or unreadable number raises.
std::pair<std::string, int> UnitMax(const std::string& sett) {
    auto parts = Tools::SplitHelper::SplitAll(sett, ',');
    if (parts.size() < 2) throw Tools::FormatError("The requirement maxUnitPlayer " + sett + " needs type,maximum");
    auto max = Tools::ConvertHelper::ParseInt(parts[1]);
    if (!max) throw Tools::FormatError("Can not parse number " + parts[1] + ".");
    return {parts[0], *max};
}
int UnitsOf(const Players::Player& player, const std::string& type) {
    // Without a running game there are no units to count, so any maximum of zero or more is met.
    if (!Game::S::IsRunning()) return 0;
    return static_cast<int>(Game::S::Unit().GetByPlayerType(player.id, type).size());
}
}  // namespace

bool ReqUnitMaxPlayer::Check(Players::Player* player, const std::string& sett) {
    auto [type, max] = UnitMax(sett);
    // The bound is inclusive: with "a,3" the requirement holds at three units and fails at four.
    return UnitsOf(NeedPlayer(player, id), type) <= max;
}
std::string ReqUnitMaxPlayer::Desc(Players::Player* player, const std::string& sett) {
    auto [type, max] = UnitMax(sett);
    std::string text = Game::Fmt("Need max {0}x {1}.", {std::to_string(max), Game::Lib::Units()[type].Name()});
    if (player) text += Game::Fmt(" You have {0}x.", {std::to_string(UnitsOf(*player, type))});
    return text;
}

// platform

std::string ReqPlatform::Parse(const std::string& sett) {
    // The names the engine can report; only "linux" is built today.
    static const char* const known[] = {"linux", "windows", "macos", "android", "ios", "web"};
    // Case does not matter in the setting. A name outside the list raises instead of counting as
    // unmet, so a typo shows up on every platform.
    std::string wanted = Tools::Lower(sett);
    for (const char* name : known)
        if (wanted == name) return name;
    throw Tools::MissingMemberError("The platform " + sett + " is not known");
}
bool ReqPlatform::CheckIntern(const BaseReqArgument& arg) {
    return Parse(arg.sett) == Tools::Lower(qe::Services::Platform());
}

// game, gameActiveElement, windowOpen

bool ReqGame::Check(Players::Player*, const std::string&) { return Game::S::IsGame(); }
std::string ReqGame::Desc(Players::Player*, const std::string&) { return "Need a running game."; }

namespace {
// Both Check and Desc call this first, so an unknown word raises even when nothing is selected.
void KnownSelection(const std::string& sett) {
    if (sett != "true" && sett != "unit" && sett != "building") throw Tools::FormatError(sett + " is not known.");
}
}  // namespace

bool ReqGameActiveElement::Check(Players::Player*, const std::string& sett) {
    KnownSelection(sett);
    // The rules screen is asked for its selection only in a game; otherwise the requirement is
    // simply unmet.
    auto* active = Game::S::IsGame() ? Actions::RulesScreen::Get().SelectedElement() : nullptr;
    if (!active) return false;
    if (sett == "unit") return !active->IsBuilding();
    if (sett == "building") return active->IsBuilding();
    return true;
}
std::string ReqGameActiveElement::Desc(Players::Player*, const std::string& sett) {
    KnownSelection(sett);
    if (sett == "unit") return "Need a selected unit.";
    if (sett == "building") return "Need a selected building.";
    return "Need a selected unit or building.";
}

namespace {
bool WindowWanted(const std::string& sett) {
    auto value = Tools::ConvertHelper::ParseBool(sett);
    if (!value) throw Tools::FormatError("The requirement windowOpen " + sett + " is neither true nor false");
    return *value;
}
}  // namespace

bool ReqWindowOpen::Check(Players::Player*, const std::string& sett) {
    bool open = Actions::RulesScreen::Get().AnyWindowOpen();
    // Compares the two states, so "false" is met exactly when no window is open.
    return WindowWanted(sett) == open;
}
std::string ReqWindowOpen::Desc(Players::Player*, const std::string& sett) {
    // An unreadable setting parses to no value, which is not equal to false, so it gets the second
    // text here while Check raises.
    return Tools::ConvertHelper::ParseBool(sett) == false ? "No window allowed to open" : "Need a open window";
}

}  // namespace reqs
