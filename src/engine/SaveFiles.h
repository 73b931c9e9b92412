#pragma once
// Named save files in the save folder, each a JSON object holding values under keys.
// Writes are atomic: an interrupted save leaves the previous file readable.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Errors.h"

namespace qe {

class SaveFiles {
  public:
    // Puts value under key, keeping the file's other keys. A corrupt file is moved aside to
    // "<file>.bad" first. Throws SaveError when the name is invalid or the write fails.
    static void Store(const std::string& file, const std::string& key, const nlohmann::json& value);
    // Throws SaveError naming the file when it is missing, corrupt or lacks the key. The large members
    // of objects nested splitDepth deep are read side by side (qe::ParseJson).
    static nlohmann::json Load(const std::string& file, const std::string& key, int splitDepth = 0);
    static bool Exists(const std::string& file);
    static bool HasKey(const std::string& file, const std::string& key);
    static bool Delete(const std::string& file);
    // File names in the save folder, sorted (moved-aside "*.bad" files left out).
    static std::vector<std::string> List();

    // A plain file name: not empty, no '/', not starting with '.' (so never "..").
    static bool ValidName(const std::string& file);
};

}  // namespace qe
