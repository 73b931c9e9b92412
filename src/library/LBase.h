#pragma once
// The common part of the two libraries: the registered managers in registration order, the reading of
// the built-in index and data files, and the mods.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "library/IRead.h"
#include "library/OrderedMap.h"

namespace Libraries {

class LBase {
  public:
    explicit LBase(std::string fileName) : file(std::move(fileName)), serial_(NextSerial()) {}
    virtual ~LBase() = default;

    std::string file;  // "system" or "game": the index "Data/<file>", in a mod "<file>.txt"
    Tools::OrderedMap<std::string, std::unique_ptr<IRead>> mgmts;

    virtual qe::Task Loading() = 0;

    // Registers a manager under its Id(); an id registered already raises a duplicate-key error.
    template <class M> M* Add(std::unique_ptr<M> mgmt) {
        M* raw = mgmt.get();
        std::string key = raw->Id();
        if (mgmts.Contains(key)) throw Tools::DuplicateKeyError("Mgmt " + key + " is registered already");
        mgmts.Add(key, std::move(mgmt));
        Changed();
        return raw;
    }
    template <class M> M* Add() { return Add(std::make_unique<M>()); }
    // A missing id raises "Mgmt <typ> is missing".
    IRead& GetMgmt(const std::string& typ) const;

    // The built-in data of the index, then the mods. Every broken line, file or folder is logged
    // with its file and line and skipped, so the reading always ends.
    qe::Task LoadCommon();
    qe::Task LoadMods(std::vector<std::filesystem::path> folders);

    // Mod folders given on the command line, read after the installed mods.
    static std::vector<std::filesystem::path>& CommandLineMods();

    // Number of records over all managers.
    int Records() const;
    // Every manager with its records, in order: {"<library id>": [records...]} as an array of pairs.
    nlohmann::json Save() const;
    // Changes or adds the stored records in the registered managers.
    void LoadSaved(const nlohmann::json& stored);

    // Differs between any two libraries and after every reading: a save may keep what it made of a
    // library under its serial (the library text of a long game's autosaves).
    uint64_t Serial() const { return serial_; }
    void Changed() { serial_ = NextSerial(); }

  private:
    static uint64_t NextSerial();
    uint64_t serial_;

    qe::Task ReadIndexLine(const std::string& line, const std::string& indexFile, int lineNo,
                           const std::filesystem::path* modFolder);
    std::vector<std::filesystem::path> ModFolders() const;
};

}  // namespace Libraries
