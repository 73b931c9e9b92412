#pragma once
// The common record of every library element: id, description key, icon, sound, hidden flag,
// category text and requirements. Records are definitions; the running game refers to them by id.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "library/GameTypes.h"
#include "library/ReqHolder.h"

namespace UI {
class PanelBuilder;
}

// Declares the saved fields of a record class once, next to the fields:
//   QM_SAVED_FIELDS(BaseData, standard, type)
// writes them after those of the base class and reads back the ones a save has.
#define QM_JSON_TO_FIELD(f) j[#f] = f;
#define QM_JSON_FROM_FIELD(f)                                                                                          \
    if (auto it_ = j.find(#f); it_ != j.end()) it_->get_to(f);
#define QM_SAVED_FIELDS(Base, ...)                                                                                     \
    void ToJson(nlohmann::json& j) const override {                                                                    \
        Base::ToJson(j);                                                                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_JSON_TO_FIELD, __VA_ARGS__))                                       \
    }                                                                                                                  \
    void FromJson(const nlohmann::json& j) override {                                                                  \
        Base::FromJson(j);                                                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QM_JSON_FROM_FIELD, __VA_ARGS__))                                     \
    }

namespace Libraries {

class BaseData {
  public:
    BaseData() = default;
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;

    std::string id;             // key in its library and translation key of its name
    std::string desc;           // translation key of the description
    std::string Icon = "logo";  // icon-library id or a built-in path starting with '!'
    std::string Sound = "click";
    bool Hidden = false;   // left out of every category list
    std::string category;  // tested as a substring
    reqs::ReqHolder req;

    // Sets id and desc (id + "Desc"); a record whose id is set already raises "can not set id again".
    void Id(const std::string& nid);
    const std::string& Id() const { return id; }

    virtual void AddImageLabel(UI::PanelBuilder& panel, int count);
    virtual std::string Name() const;
    // The translated description, or none while the table lacks the key.
    virtual std::optional<std::string> Desc() const;
    // The icon key to draw; an empty Icon warns and gives "logo".
    virtual std::string Sprite() const;
    virtual void ShowLexicon(UI::PanelBuilder& panel);
    virtual void ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos);
    virtual void ShowLexicon(UI::PanelBuilder& panel, Players::Player* player);
    // A modifier value of this record as a player reads it: with its sign; a modifier tells it by its
    // value's calculator ("+50% on Forest").
    virtual std::string DescValue(const std::string& value) const;

    void AddImageLabel(UI::PanelBuilder& panel);
    std::string Plural(int count, const std::string& header, const std::string& display) const;
    void AddSubLabel(UI::PanelBuilder& panel, int count, const std::string& header = "", std::string display = "");

    // Saving: every record class adds its fields with QM_SAVED_FIELDS.
    virtual void ToJson(nlohmann::json& j) const;
    virtual void FromJson(const nlohmann::json& j);
};

// The demangled name of a record's class, for log lines.
std::string TypeName(const BaseData& data);

}  // namespace Libraries
