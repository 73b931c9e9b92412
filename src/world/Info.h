#pragma once
// A notification and the lists that keep them newest first. One notification can sit in the lists of
// an element, its town and its player at once; it is shared, so reading it in one list reads it in all,
// and a save writes it once and refers to it from every list.
#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/ActionHolder.h"
#include "library/KVector.h"
#include "library/SavedFields.h"

namespace Players {
class Player;
}
namespace Towns {
class Town;
}
namespace MapElements {
class MapElementInfo;
}

namespace UI {
class PanelBuilder;
}

namespace Game {

class Info {
  public:
    std::string icon;
    std::string title;
    std::string desc;  // rich text; a notification with a desc is important
    std::optional<Actions::ActionHolder> action;
    int round = 0;  // stamped by the list it is added to
    bool read = false;

    Info() = default;
    Info(std::string title, std::string icon) : icon(std::move(icon)), title(std::move(title)) {}

    Info& AddAction(const std::string& key, const std::string& sett);
    Info& CameraMove(const Tools::KVector& pos);
    Info& Important(const std::string& text);
    // Opens the window of an important notification.
    void ShowImportant();
    // Performs the action for the acting player and marks the notification read.
    void CallAction();
    // One panel line: a button to the window of an important one, a button to its action, or a
    // plain label. The buttons keep the notification alive, so a list trimmed meanwhile is harmless.
    static void AddToPanel(const std::shared_ptr<Info>& info, UI::PanelBuilder& panel);

    bool operator==(const Info&) const = default;
};

using InfoPtr = std::shared_ptr<Info>;

InfoPtr MakeInfo(const std::string& title, const std::string& icon);

class BaseInfoMgmt {
  public:
    static constexpr size_t Keep = 50;

    std::deque<InfoPtr> infos;  // newest first; a round of a big game puts thousands in front

    virtual ~BaseInfoMgmt() = default;
    // Stamps the current round and puts the notification in front.
    virtual void Add(const InfoPtr& info);
    // Adds it unless the list holds one of that title already: what each load tells, it tells once.
    void AddOnce(const InfoPtr& info);
    // Keeps the 50 newest.
    void NextRound();
};

class PlayerInfoMgmt : public BaseInfoMgmt {
  public:
    Players::Player* player = nullptr;  // not saved
    void Add(const InfoPtr& info) override;
};

class TownInfoMgmt : public BaseInfoMgmt {
  public:
    Towns::Town* town = nullptr;  // not saved
    void Add(const InfoPtr& info) override;
};

class MapElementInfoInfoMgmt : public BaseInfoMgmt {
  public:
    MapElements::MapElementInfo* mapElementInfo = nullptr;  // not saved
    void Add(const InfoPtr& info) override;
    // The title of the newest notification when it is of the current round.
    std::optional<std::string> LastInfo() const;
};

// While GameData is written or read, notifications go through one table so that a shared one is
// written once and comes back shared. Outside that, lists are written with their notifications inline.
class InfoTable {
  public:
    // Starts writing: the lists refer into the table that Pool() gives at the end.
    static void BeginSave();
    static nlohmann::json EndSave();
    // EndSave as text. A notification written in full by the last EndSaveText and unchanged since
    // gives the text of then: a long game's autosaves write the same thousands each time.
    static std::string EndSaveText();
    // A save taken in parts over several frames keeps its table aside between the parts, so that a
    // save made in between does not mix with it. Aside() takes the running one, Back() puts it back.
    static std::shared_ptr<void> Aside();
    static void Back(std::shared_ptr<void> table);
    // Starts reading with the table written by a save.
    static void BeginLoad(const nlohmann::json& pool);
    static void EndLoad();

    static nlohmann::json Ref(const InfoPtr& info);
    static InfoPtr Resolve(const nlohmann::json& j);
};

// A notification's action as only what differs from a plain holder's (most are camera moves).
struct ShortAction {
    static nlohmann::json Write(const std::optional<Actions::ActionHolder>& h);
    static void Read(const nlohmann::json& j, std::optional<Actions::ActionHolder>& h);
};

// A list of notifications as the save writes it (through the table while GameData is written), and
// only that: the owner a list points to is not copied.
struct InfoList {
    static nlohmann::json Write(const BaseInfoMgmt& m);
    static void Read(const nlohmann::json& j, BaseInfoMgmt& m);
    static bool Same(const BaseInfoMgmt& a, const BaseInfoMgmt& b) { return a.infos == b.infos; }
    static void Assign(BaseInfoMgmt& to, const BaseInfoMgmt& from) { to.infos = from.infos; }
};

void to_json(nlohmann::json& j, const Info& i);
void from_json(const nlohmann::json& j, Info& i);
void to_json(nlohmann::json& j, const BaseInfoMgmt& m);
void from_json(const nlohmann::json& j, BaseInfoMgmt& m);

}  // namespace Game

// A notification is written in the compact form against a plain one: its icon, title and round, and
// of the rest what it has.
template <> struct Tools::Saved::Fields<Game::Info> {
    using I = Game::Info;
    static constexpr auto all = std::tuple{F("icon", &I::icon, Always | Needed),
                                           F("title", &I::title, Always | Needed),
                                           F("round", &I::round, Always | Needed),
                                           F("desc", &I::desc),
                                           F("read", &I::read),
                                           F<Game::ShortAction>("action", &I::action)};
};
