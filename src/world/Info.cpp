#include "world/Info.h"

#include <unordered_map>

#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "world/GameRoundMgmt.h"
#include "world/GameView.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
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
    infos.insert(infos.begin(), info);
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

struct SaveTable {
    std::unordered_map<const Info*, int> ids;
    // The first entry of each content (all but round and read), for the repeats.
    std::unordered_map<std::string, int> firsts;
    nlohmann::json pool = nlohmann::json::array();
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
    nlohmann::json pool = saving ? std::move(saving->pool) : nlohmann::json::array();
    delete saving;
    saving = nullptr;
    return pool;
}

void InfoTable::BeginLoad(const nlohmann::json& pool) {
    delete loading;
    loading = new LoadTable();
    if (!pool.is_array()) throw Tools::FormatError("The notifications of the save are not a list");
    for (auto& j : pool) {
        // A repeat names the earlier entry it is like and keeps its own round and read mark.
        if (j.is_object() && j.contains("like")) {
            int like = j["like"].is_number_integer() ? j["like"].get<int>() : -1;
            if (like < 0 || like >= static_cast<int>(loading->infos.size()))
                throw Tools::FormatError("A notification repeats entry " + j["like"].dump() + " that is not there before it");
            auto info = std::make_shared<Info>(*loading->infos[static_cast<size_t>(like)]);
            j.at("round").get_to(info->round);
            info->read = j.contains("read") && j["read"].get<bool>();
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
    Info content = *info;
    content.round = 0;
    content.read = false;
    auto [first, isNew] = saving->firsts.emplace(nlohmann::json(content).dump(), it->second);
    if (isNew) {
        saving->pool.push_back(*info);
    } else {
        nlohmann::json repeat = {{"like", first->second}, {"round", info->round}};
        if (info->read) repeat["read"] = true;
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

void to_json(nlohmann::json& j, const Info& i) {
    j = {{"icon", i.icon}, {"title", i.title}, {"desc", i.desc}, {"round", i.round}, {"read", i.read}};
    if (i.action) j["action"] = *i.action;
}

void from_json(const nlohmann::json& j, Info& i) {
    j.at("icon").get_to(i.icon);
    j.at("title").get_to(i.title);
    j.at("desc").get_to(i.desc);
    j.at("round").get_to(i.round);
    j.at("read").get_to(i.read);
    if (j.contains("action")) i.action = j.at("action").get<Actions::ActionHolder>();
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
