/*
 * Carries notifications from where they arise to the player who should see them, and saves and
 * loads them without repeating shared ones. Adding one to a map element passes the same object on
 * to its town, or else to its player, and from there to the notification bar if that player is
 * acting. Because several lists share one object, a save writes numbers into the lists and the
 * contents into one pool: BeginSave, then the lists, then EndSave or EndSaveText. A load runs
 * BeginLoad with the pool before any list is read, and EndLoad after the last.
 */
#include "world/Info.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "world/GameRoundMgmt.h"
#include "world/GameView.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/SaveCheck.h"
#include "world/SideBySide.h"
#include "world/Town.h"

namespace Game {

InfoPtr MakeInfo(const std::string& title, const std::string& icon) { return std::make_shared<Info>(title, icon); }

// A notification holds one action, so a second call replaces the first.
Info& Info::AddAction(const std::string& key, const std::string& sett) {
    action = Actions::ActionRunner::Get().Create(key, sett);
    return *this;
}

Info& Info::CameraMove(const Tools::KVector& pos) { return AddAction("cameraMove", pos.ToString()); }

Info& Info::Important(const std::string& text) {
    desc = text;
    return *this;
}

void Info::ShowImportant() {
    std::function<void()> ok;
    // The callback holds only `this`, so the notification must outlive the window that can call
    // it.
    if (action) ok = [this] { CallAction(); };
    GameView::Get().ShowImportant(title, desc, ok);
}

void Info::CallAction() {
    if (action) {
        // The runner needs a set of holders; this one is dropped after the call.
        Actions::ActionHolders tmp;
        Actions::ActionRunner::Get().Perform(tmp, *action, Actions::ActionEvent::Direct, S::ActPlayer());
    }
    // Set even without an action, so calling this also serves to mark a plain notification as
    // read.
    read = true;
}

// A description wins over an action: the click then opens the window, whose "Ok" runs the action.
// With neither, there is nothing to click and a label is enough. The buttons capture the shared
// pointer, so the notification lives as long as they do.
void Info::AddToPanel(const std::shared_ptr<Info>& info, UI::PanelBuilder& panel) {
    if (!info) return;
    std::string icon = info->icon.empty() ? std::string("logo") : info->icon;
    if (!info->desc.empty())
        panel.AddImageTextButton(info->title, icon, [info] { info->ShowImportant(); });
    else if (info->action)
        panel.AddImageTextButton(info->title, icon, [info] { info->CallAction(); });
    else
        panel.AddImageLabel(info->title, icon);
}

void BaseInfoMgmt::Add(const InfoPtr& info) {
    if (!info) return;
    // Stamps the current round over whatever was there; LastInfo relies on this stamp and on the
    // newest entry being in front.
    info->round = S::IsRunning() ? S::Round().Round() : 0;
    infos.push_front(info);
}

// Compares titles only, and only within this list, so a different text or icon under a known title
// is still dropped.
void BaseInfoMgmt::AddOnce(const InfoPtr& info) {
    for (auto& i : infos)
        if (i->title == info->title) return;
    Add(info);
}

void BaseInfoMgmt::NextRound() {
    // New entries are put in front, so cutting the end drops the oldest.
    if (infos.size() > Keep) infos.resize(Keep);
}

void PlayerInfoMgmt::Add(const InfoPtr& info) {
    BaseInfoMgmt::Add(info);
    if (player && S::IsRunning() && S::ActPlayerID() == player->id) GameView::Get().AddInfoButton(info);
}

void TownInfoMgmt::Add(const InfoPtr& info) {
    BaseInfoMgmt::Add(info);
    if (town && S::IsRunning()) S::Player(town->playerId).info.Add(info);
}

void MapElementInfoInfoMgmt::Add(const InfoPtr& info) {
    BaseInfoMgmt::Add(info);
    if (!mapElementInfo || !S::IsRunning()) return;
    // The town passes it on to its player, so the player is addressed directly only when there is
    // no town; doing both would list it twice.
    if (auto* town = mapElementInfo->Town())
        town->info.Add(info);
    else
        S::Player(mapElementInfo->data->playerId).info.Add(info);
}

// Gives the newest title only if it was added this round; an older one counts as no news.
std::optional<std::string> MapElementInfoInfoMgmt::LastInfo() const {
    if (infos.empty()) return std::nullopt;
    int now = S::IsRunning() ? S::Round().Round() : 0;
    if (infos.front()->round != now) return std::nullopt;
    return infos.front()->title;
}

namespace {

// Everything of a notification but its round and read mark.
bool SameContent(const Info& a, const Info& b) {
    return a.title == b.title && a.icon == b.icon && a.desc == b.desc && a.action == b.action;
}

// Covers only parts that SameContent compares too, leaving out round and read mark, so repeats
// land in the same bucket. Different contents may share a hash, which is why Ref still compares
// them.
size_t ContentHash(const Info& i) {
    std::hash<std::string> h;
    size_t out = h(i.title);
    auto mix = [&](size_t v) { out ^= v + 0x9e3779b97f4a7c15ULL + (out << 6) + (out >> 2); };
    mix(h(i.icon));
    mix(h(i.desc));
    if (i.action) {
        mix(h(i.action->id));
        for (auto& [key, value] : i.action->data) {
            mix(h(key));
            mix(h(value));
        }
    }
    return out;
}

struct SaveTable {
    // The place in the pool of each notification already met, by address.
    std::unordered_map<const Info*, int> ids;
    // The first entry of each content, by the hash of its content, for the repeats.
    std::unordered_map<size_t, std::vector<std::pair<const Info*, int>>> firsts;
    nlohmann::json pool = nlohmann::json::array();
    // The entries written in full, made at the end side by side: a long game holds thousands.
    std::vector<std::pair<size_t, InfoPtr>> full;
};
struct LoadTable {
    std::vector<InfoPtr> infos;
};
SaveTable* saving = nullptr;
LoadTable* loading = nullptr;

}  // namespace

void InfoTable::BeginSave() {
    // A table left over from a save that never ended is thrown away.
    delete saving;
    saving = new SaveTable();
}

nlohmann::json InfoTable::EndSave() {
    // Taking the table out first ends the save even if the writing below throws.
    std::unique_ptr<SaveTable> table(std::exchange(saving, nullptr));
    if (!table) return nlohmann::json::array();
    auto& full = table->full;
    // Each step fills its own slot, which Ref has already made, so the pool never grows while
    // several are written at once.
    ForEachSideBySide(full.size(), 1024, [&](size_t i) { table->pool[full[i].first] = *full[i].second; });
    return std::move(table->pool);
}

namespace {

// A notification as the last EndSaveText wrote it in full. The weak pointer keeps its address from
// being taken by another while the entry is kept.
struct KeptText {
    std::weak_ptr<Info> alive;
    Info copy;
    std::string text;
    uint64_t save = 0;  // the last save that wrote it
};

std::unordered_map<const Info*, KeptText>& KeptTexts() {
    static std::unordered_map<const Info*, KeptText> kept;
    return kept;
}

}  // namespace

// Gives the pool as text, like EndSave followed by a dump, but reuses the text of each
// notification that hasn't changed since the last call.
std::string InfoTable::EndSaveText() {
    std::unique_ptr<SaveTable> table(std::exchange(saving, nullptr));
    if (!table) return "[]";
    auto& kept = KeptTexts();
    static uint64_t saves = 0;
    const uint64_t save = ++saves;
    // Kept in place, as most entries are the same from one save to the next; the rest go after.
    std::vector<const std::string*> texts(table->pool.size(), nullptr);
    for (auto& [index, info] : table->full) {
        KeptText& entry = kept[info.get()];
        // The pointer test catches a new notification at an old address, the comparison one that
        // was changed in place. Text and copy are replaced only after the writing has succeeded,
        // so a throw never pairs an old text with a new copy.
        if (entry.alive.lock() != info || !(entry.copy == *info)) {
            nlohmann::json j = *info;
            CheckSavedNumbers(j);
            entry.text = j.dump();
            entry.copy = *info;
            entry.alive = info;
        }
        entry.save = save;
        // Pointers to map values survive later insertions, and the erase below spares the entries
        // of this save, so they hold until the text is joined.
        texts[index] = &entry.text;
    }
    std::erase_if(kept, [&](const auto& e) { return e.second.save != save; });
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ",";
        // A null pointer marks a repeat, whose short form already stands in the pool.
        out += texts[i] ? *texts[i] : table->pool[i].dump();
    }
    return out + "]";
}

// Takes the running save's table out, so that another save can begin and end in between; Back puts
// it in place again. Until then Ref writes notifications in full unless a new save has begun.
std::shared_ptr<void> InfoTable::Aside() { return std::shared_ptr<SaveTable>(std::exchange(saving, nullptr)); }

void InfoTable::Back(std::shared_ptr<void> table) {
    // A table begun since Aside is dropped, even when there is none to put back.
    delete saving;
    saving = nullptr;
    if (!table) return;
    // The table goes back to the one pointer that frees it at EndSave; the shared owner lets go.
    auto* t = static_cast<SaveTable*>(table.get());
    saving = new SaveTable(std::move(*t));
}

void InfoTable::BeginLoad(const nlohmann::json& pool) {
    delete loading;
    loading = new LoadTable();
    if (!pool.is_array()) throw Tools::FormatError("The notifications of the save are not a list");
    for (auto& j : pool) {
        // A repeat names the earlier entry it is like and keeps its own round and read mark: [like,
        // round] or [like, round, 1] when read; earlier saves wrote {"like", "round", "read"}.
        const bool list = j.is_array();
        if (list || (j.is_object() && j.contains("like"))) {
            if (list && (j.size() < 2 || j.size() > 3 || !j[1].is_number_integer()))
                throw Tools::FormatError("A repeated notification is no list of entry, round and read mark: " +
                                         j.dump());
            const nlohmann::json& first = list ? j[0] : j["like"];
            int like = first.is_number_integer() ? first.get<int>() : -1;
            // Only entries already read can be named, which rules out loops. With pool A, [0,5],
            // [1,6,1], the second copies A for round 5, and the third copies the second for round
            // 6, marked as read.
            if (like < 0 || like >= static_cast<int>(loading->infos.size()))
                throw Tools::FormatError("A notification repeats entry " + first.dump() +
                                         " that is not there before it");
            // A copy, not the shared object, since round and read mark differ from those of the
            // entry it repeats.
            auto info = std::make_shared<Info>(*loading->infos[static_cast<size_t>(like)]);
            if (list) {
                info->round = j[1].get<int>();
                info->read = j.size() == 3 && j[2] == 1;
            } else {
                j.at("round").get_to(info->round);
                info->read = j.contains("read") && j["read"].get<bool>();
            }
            loading->infos.push_back(std::move(info));
        } else {
            loading->infos.push_back(std::make_shared<Info>(j.get<Info>()));
        }
    }
}

void InfoTable::EndLoad() {
    // Notifications handed out by Resolve live on in their lists; those no list asked for are
    // freed here.
    delete loading;
    loading = nullptr;
}

// Gives a notification's number in the pool, adding it on first sight; outside a save it is
// written in full. The same object in three lists gets one number three times, so after loading
// the lists share one object again.
nlohmann::json InfoTable::Ref(const InfoPtr& info) {
    if (!saving) return *info;
    // The number is the pool's size before the entry is added, so each new number must be followed
    // by exactly one push below, or all later ones would point to the wrong entry.
    auto [it, added] = saving->ids.emplace(info.get(), static_cast<int>(saving->pool.size()));
    if (!added) return it->second;
    // A notification posted again and again (an empty deposit every round) is written once in full;
    // its repeats refer to it.
    auto& same = saving->firsts[ContentHash(*info)];
    auto first = std::find_if(same.begin(), same.end(), [&](auto& f) { return SameContent(*f.first, *info); });
    if (first == same.end()) {
        same.emplace_back(info.get(), it->second);
        // The empty slot holds the place until the save ends; the notification must not change
        // before then, as repeats are matched against it now.
        saving->pool.push_back(nullptr);
        saving->full.emplace_back(saving->pool.size() - 1, info);
    } else {
        // Names the entry written in full, never another repeat: a third copy of entry 4 from
        // round 9 becomes [4,9], or [4,9,1] once read.
        nlohmann::json repeat = nlohmann::json::array({first->second, info->round});
        if (info->read) repeat.push_back(1);
        saving->pool.push_back(std::move(repeat));
    }
    return it->second;
}

InfoPtr InfoTable::Resolve(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        if (!loading) throw Tools::FormatError("A notification refers to a table that is not there");
        int i = j.get<int>();
        if (i < 0 || i >= static_cast<int>(loading->infos.size()))
            throw Tools::FormatError("A notification refers to entry " + std::to_string(i) + " that is not there");
        return loading->infos[static_cast<size_t>(i)];
    }
    // Anything but a number is a notification written in place, which needs no table and is shared
    // with no other list.
    return std::make_shared<Info>(j.get<Info>());
}

// What the short form leaves out is a plain holder's.
nlohmann::json ShortAction::Write(const std::optional<Actions::ActionHolder>& h) {
    if (!h) return nullptr;
    nlohmann::json j;
    Tools::Saved::WriteAgainst(j, *h, Actions::ActionHolder{});
    return j;
}

void ShortAction::Read(const nlohmann::json& j, std::optional<Actions::ActionHolder>& h) {
    static const Actions::ActionHolder plain;
    if (j.is_null()) {
        h.reset();
        return;
    }
    // Read into a fresh holder first, so that a failure leaves the caller's action as it was.
    Actions::ActionHolder out;
    if (j.is_object())
        Tools::Saved::ReadAgainst(j, out, plain);
    else
        j.get_to(out);
    h = std::move(out);
}

nlohmann::json InfoList::Write(const BaseInfoMgmt& m) { return m; }
void InfoList::Read(const nlohmann::json& j, BaseInfoMgmt& m) { from_json(j, m); }

void to_json(nlohmann::json& j, const Info& i) { Tools::Saved::WriteAgainst(j, i, Info{}); }

void from_json(const nlohmann::json& j, Info& i) {
    static const Info plain;
    Tools::Saved::ReadAgainst(j, i, plain);
}

void to_json(nlohmann::json& j, const BaseInfoMgmt& m) {
    j = nlohmann::json::array();
    // Written front to back and read back by appending, so the newest stays in front.
    for (auto& i : m.infos) j.push_back(InfoTable::Ref(i));
}

void from_json(const nlohmann::json& j, BaseInfoMgmt& m) {
    m.infos.clear();
    for (auto& e : j) m.infos.push_back(InfoTable::Resolve(e));
}

}  // namespace Game
