#pragma once
// How the loader, the save and the data check see a library manager, whatever its record class.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Task.h"

namespace Libraries {

class BaseData;

class IRead {
  public:
    virtual ~IRead() = default;
    // Step sequences that read one data file into the manager.
    virtual qe::Task ParseCsv(std::string path) = 0;
    virtual qe::Task ParseIni(std::string path) = 0;
    virtual std::string Name() const = 0;
    virtual std::string Id() const = 0;
    virtual std::string Sprite() const = 0;
    virtual void AfterLoad() = 0;
    virtual int Length() const = 0;

    // The record of id as its common part, or null.
    virtual BaseData* GetBase(const std::string& id) = 0;
    virtual std::vector<BaseData*> BaseValues() const = 0;
    // All records, in order, for a save; Load changes or adds the records by id.
    virtual nlohmann::json Save() const = 0;
    virtual void Load(const nlohmann::json& records) = 0;
};

}  // namespace Libraries
