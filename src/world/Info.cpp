#include "world/Info.h"

#include <algorithm>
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
#include "world/SideBySide.h"
#include "world/Town.h"

namespace Game {

InfoPtr MakeInfo(const std::string& title, const std::string& icon) { return std::make_shared<Info>(title, icon); }

Info& Info::AddAction(const std::string& key, const std::string& sett) {
    action = Actions::ActionRunner::Get().Create(key, sett);
    return *this;
}

Info& Info::CameraMove(const Tools::KVector& pos) {
    return AddAction("cameraMove", pos.ToString());
}

Info& Info::Important(const std::string& text) {
    desc = text;
    return *this;
}

void Info::ShowImportant() {
    std::function<void()> ok;
    if (action) ok = [this] { CallAction(); };
    GameView::Get().ShowImportant(title, desc, ok);
}

void Info::CallAction() {
    if (action) {
        Actions::ActionHolders tmp;
        Actions::ActionRunner::Get().Perform(tmp, *action, Actions::ActionEvent::Direct, S::ActPlayer());
    }
    read = true;
}

void Info::AddToPanel(const std::shared_ptr<Info>& info, UI::PanelBuilder& panel) {
    if (!info) return;
    std::string icon = info->icon.empty() ? std::string("logo") : info->icon;
    if (!info->desc.empty()) panel.AddImageTextButton(info->title, icon, [info] { info->ShowImportant(); });
    else if (info->action) panel.AddImageTextButton(info->title, icon, [info] { info->CallAction(); });
    else panel.AddImageLabel(info->title, icon);
}

void BaseInfoMgmt::Add(const InfoPtr& info) {
    if (!info) return;
    info->round = S::IsRunning() ? S::Round().Round() : 0;
    infos.push_front(info);
}

void BaseInfoMgmt::AddOnce(const InfoPtr& info) {
    for (auto& i : infos)
        if (i->title == info->title) return;
    Add(info);
}

void BaseInfoMgmt::NextRound() {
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
    if (auto* town = mapElementInfo->Town()) town->info.Add(info);
    else S::Player(mapElementInfo->data->playerId).info.Add(info);
}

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
    delete saving;
    saving = new SaveTable();
}

nlohmann::json InfoTable::EndSave() {
    std::unique_ptr<SaveTable> table(std::exchange(saving, nullptr));
    if (!table) return nlohmann::json::array();
    auto& full = table->full;
    ForEachSideBySide(full.size(), 1024, [&](size_t i) { table->pool[full[i].first] = *full[i].second; });
    return std::move(table->pool);
}

std::shared_ptr<void> InfoTable::Aside() { return std::shared_ptr<SaveTable>(std::exchange(saving, nullptr)); }

void InfoTable::Back(std::shared_ptr<void> table) {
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
                throw Tools::FormatError("A repeated notification is no list of entry, round and read mark: " + j.dump());
            const nlohmann::json& first = list ? j[0] : j["like"];
            int like = first.is_number_integer() ? first.get<int>() : -1;
            if (like < 0 || like >= static_cast<int>(loading->infos.size()))
                throw Tools::FormatError("A notification repeats entry " + first.dump() + " that is not there before it");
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
    delete loading;
    loading = nullptr;
}

nlohmann::json InfoTable::Ref(const InfoPtr& info) {
    if (!saving) return *info;
    auto [it, added] = saving->ids.emplace(info.get(), static_cast<int>(saving->pool.size()));
    if (!added) return it->second;
    // A notification posted again and again (an empty deposit every round) is written once in full;
    // its repeats refer to it.
    auto& same = saving->firsts[ContentHash(*info)];
    auto first = std::find_if(same.begin(), same.end(), [&](auto& f) { return SameContent(*f.first, *info); });
    if (first == same.end()) {
        same.emplace_back(info.get(), it->second);
        saving->pool.push_back(nullptr);
        saving->full.emplace_back(saving->pool.size() - 1, info);
    } else {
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
    return std::make_shared<Info>(j.get<Info>());
}

namespace {

// Most notifications carry a camera move, so their action stores only what differs from a plain one.
nlohmann::json ShortAction(const Actions::ActionHolder& h) {
    static const Actions::ActionHolder plain;
    nlohmann::json j = nlohmann::json::object();
    j["id"] = h.id;
    if (!h.data.empty()) j["data"] = h.data;
    if (h.trigger != plain.trigger) j["trigger"] = static_cast<int>(h.trigger);
    if (h.triggerWait != plain.triggerWait) j["triggerWait"] = h.triggerWait;
    if (h.triggerCount != plain.triggerCount) j["triggerCount"] = h.triggerCount;
    if (h.cost != plain.cost) j["cost"] = h.cost;
    if (!(h.req == plain.req)) j["req"] = h.req;
    return j;
}

Actions::ActionHolder ReadAction(const nlohmann::json& j) {
    if (!j.is_object()) return j.get<Actions::ActionHolder>();
    // What the short form leaves out is a plain holder's.
    Actions::ActionHolder h;
    auto field = [&](const char* key, auto& out) {
        if (auto it = j.find(key); it != j.end()) it->get_to(out);
    };
    if (auto it = j.find("trigger"); it != j.end()) h.trigger = static_cast<Actions::ActionEvent>(it->get<int>());
    field("triggerWait", h.triggerWait);
    field("triggerCount", h.triggerCount);
    field("cost", h.cost);
    field("id", h.id);
    field("req", h.req);
    field("data", h.data);
    return h;
}

}  // namespace

void to_json(nlohmann::json& j, const Info& i) {
    j = nlohmann::json::object();
    j["icon"] = i.icon;
    j["title"] = i.title;
    j["round"] = i.round;
    if (!i.desc.empty()) j["desc"] = i.desc;
    if (i.read) j["read"] = true;
    if (i.action) j["action"] = ShortAction(*i.action);
}

void from_json(const nlohmann::json& j, Info& i) {
    j.at("icon").get_to(i.icon);
    j.at("title").get_to(i.title);
    j.at("round").get_to(i.round);
    auto desc = j.find("desc");
    i.desc = desc == j.end() ? std::string() : desc->get<std::string>();
    auto read = j.find("read");
    i.read = read != j.end() && read->get<bool>();
    if (j.contains("action")) i.action = ReadAction(j.at("action"));
    else i.action.reset();
}

void to_json(nlohmann::json& j, const BaseInfoMgmt& m) {
    j = nlohmann::json::array();
    for (auto& i : m.infos) j.push_back(InfoTable::Ref(i));
}

void from_json(const nlohmann::json& j, BaseInfoMgmt& m) {
    m.infos.clear();
    for (auto& e : j) m.infos.push_back(InfoTable::Resolve(e));
}

}  // namespace Game
