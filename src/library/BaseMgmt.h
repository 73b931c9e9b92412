#pragma once
// One library: records by id in the order their ids were first seen, read from CSV and INI data
// files. A later file (a mod) changes the records of earlier ones by id and adds new ids behind them.
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "library/BaseData.h"
#include "library/Errors.h"
#include "library/IRead.h"
#include "library/Kcsv.h"
#include "library/OrderedMap.h"
#include "library/SavedFields.h"

namespace Libraries {

// The most a number of a record may be, either way: the game sums hit points, workers and costs of
// thousands of records into whole numbers, which stay in range far beyond this.
constexpr int MaxRecordNumber = 1000000;

// The reading shared by every manager; BaseMgmt<T> adds the typed records.
class BaseMgmtCore : public IRead {
  public:
    BaseMgmtCore() = default;
    explicit BaseMgmtCore(std::string libraryId, std::string libraryIcon = "")
        : id(std::move(libraryId)), icon(std::move(libraryIcon)) {}

    std::string id;        // key in the index files and translation key of the library's name
    std::string icon;      // may be empty
    std::string lastRead;  // the data file read last

    qe::Task ParseCsv(std::string path) override;
    qe::Task ParseIni(std::string path) override;
    std::string Name() const override;
    std::string Id() const override { return id; }
    void AfterLoad() override {}

    // The text of a data file: "!" + a built-in resource path, else a file on disk. Raises a FileError.
    std::string Read(const std::string& path);

    // The reading without loading-screen posts: the rows of a CSV text, the sections of an INI text.
    void ApplyCsv(const std::string& text, const std::string& path);
    void ApplyIni(const std::string& text, const std::string& path);

  protected:
    virtual BaseData& GetOrCreateBase(const std::string& nid) = 0;
    virtual void ParseElementBase(BaseData& ele, const std::string& header, const std::string& data) = 0;

    // The common columns: icon, sound, hidden, category, desc, req; others warn.
    void ParseCommon(BaseData& ele, const std::string& header, const std::string& data);

    // Cell parsers: a cell that does not parse logs an error naming the library and gives false or 0;
    // a number beyond MaxRecordNumber logs an error and gives that bound.
    bool Bool(const std::string& data) const;
    int Int(const std::string& data) const;
    float Float(const std::string& data) const;
    // One "key=value" pair; a key the dictionary has raises a duplicate-key error.
    void Delimiter(Tools::OrderedMap<std::string, std::string>& refs, const std::string& data) const;
    void Delimiter(Tools::OrderedMap<std::string, int>& refs, const std::string& data) const;
    // One "resource:amount" pair; a key the dictionary has raises a duplicate-key error.
    void Res(Tools::OrderedMap<std::string, int>& res, const std::string& data) const;

  private:
    void ApplyRow(const std::vector<std::string>& header, const Tools::Kcsv::Line& line, size_t r);
};

template <class T> class BaseMgmt : public BaseMgmtCore {
  public:
    using BaseMgmtCore::BaseMgmtCore;

    Tools::OrderedMap<std::string, std::unique_ptr<T>> Data;

    // A missing id raises "Can not find <key> in <library id>".
    T& operator[](const std::string& key) const {
        if (auto* found = Data.Find(key)) return **found;
        throw Tools::MissingMemberError("Can not find " + key + " in " + id);
    }
    bool ContainsKey(const std::string& key) const { return Data.Contains(key); }
    T& GetOrCreate(const std::string& nid) {
        if (auto* found = Data.Find(nid)) return **found;
        auto record = std::make_unique<T>();
        T& ref = *record;
        Data.Add(nid, std::move(record));
        ref.Id(nid);
        return ref;
    }
    std::vector<std::string> Keys() const { return Data.Keys(); }
    std::vector<T*> Values() const {
        std::vector<T*> out;
        out.reserve(Data.size());
        for (auto& [k, v] : Data) out.push_back(v.get());
        return out;
    }
    int Length() const override { return static_cast<int>(Data.size()); }

    std::string Sprite() const override {
        if (!icon.empty() || Data.empty()) return icon.empty() ? std::string("logo") : icon;
        return Data.front().second->Sprite();
    }

    // Visible records whose category text contains category (case-sensitive), in order.
    std::vector<T*> GetAllByCategory(const std::string& category) const {
        std::vector<T*> out;
        for (auto& [k, v] : Data)
            if (!v->Hidden && !v->category.empty() && v->category.find(category) != std::string::npos)
                out.push_back(v.get());
        return out;
    }
    // The same, further limited to records whose requirements pass for the player.
    std::vector<T*> GetAllByCategory(const std::string& category, Players::Player* player) const {
        std::vector<T*> out;
        for (T* v : GetAllByCategory(category))
            if (reqs::Check(v->req, player, false)) out.push_back(v);
        return out;
    }
    // Uniform over every record, hidden ones included; the library must not be empty.
    T& Random() const {
        if (Data.empty()) throw Tools::IndexError("The library " + id + " is empty");
        auto it = Data.begin() + qe::Random::Range(0, static_cast<int>(Data.size()));
        return *it->second;
    }
    T& Random(const std::string& category) const {
        auto list = GetAllByCategory(category);
        if (list.empty()) throw Tools::IndexError("The library " + id + " has no element of the category " + category);
        return *list[static_cast<size_t>(qe::Random::Range(0, static_cast<int>(list.size())))];
    }
    // The names of the ids joined with the translation of "separator".
    std::string NameList(const std::vector<std::string>& ids) const;

    BaseData* GetBase(const std::string& key) override {
        auto* found = Data.Find(key);
        return found ? found->get() : nullptr;
    }
    std::vector<BaseData*> BaseValues() const override {
        std::vector<BaseData*> out;
        out.reserve(Data.size());
        for (auto& [k, v] : Data) out.push_back(v.get());
        return out;
    }
    nlohmann::json Save() const override {
        nlohmann::json records = nlohmann::json::array();
        for (auto& [k, v] : Data) {
            nlohmann::json j = nlohmann::json::object();
            v->ToJson(j);
            records.push_back(std::move(j));
        }
        return records;
    }
    void Load(const nlohmann::json& records) override {
        for (auto& j : records) {
            std::string nid = j.at("id").get<std::string>();
            Tools::Saved::Under(nid, [&] { GetOrCreate(nid).FromJson(j); });
        }
    }

  protected:
    // Applies one cell to a record; managers handle their own columns and hand the rest to this base.
    virtual void ParseElement(T& ele, const std::string& header, const std::string& data) {
        ParseCommon(ele, header, data);
    }
    BaseData& GetOrCreateBase(const std::string& nid) override { return GetOrCreate(nid); }
    void ParseElementBase(BaseData& ele, const std::string& header, const std::string& data) override {
        ParseElement(static_cast<T&>(ele), header, data);
    }
};

// Joins translated names; used by BaseMgmt<T>::NameList.
std::string JoinNames(const std::vector<std::string>& names);

template <class T> std::string BaseMgmt<T>::NameList(const std::vector<std::string>& ids) const {
    std::vector<std::string> names;
    names.reserve(ids.size());
    for (auto& key : ids) names.push_back((*this)[key].Name());
    return JoinNames(names);
}

}  // namespace Libraries
