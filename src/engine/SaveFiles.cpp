/*
 * Keeps each save file as one JSON object whose keys are stored and loaded one at a time. Store
 * reads the whole file, replaces one key and writes everything back, so its cost grows with the
 * file and not with the value. Read reports trouble as a message and leaves the reaction to its
 * caller: Store starts afresh, Load throws and HasKey answers false.
 */
#include "engine/SaveFiles.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace qe {
namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& file) {
    // Store and Load throw on a bad name, whereas Exists, HasKey and Delete just return false.
    if (!SaveFiles::ValidName(file)) throw SaveError("invalid save file name '" + file + "'");
    return Paths::SaveDir() / file;
}

// The file's object, or an error message.
nlohmann::json Read(const std::string& file, const fs::path& path, std::string& error, int splitDepth = 0) {
    auto text = Files::ReadText(path);
    if (!text) {
        error = "save file '" + file + "' not found (" + path.string() + ")";
        return {};
    }
    bool tooDeep = false;
    nlohmann::json doc = ParseJson(*text, &tooDeep, splitDepth);
    // Asked first, because a document nested too deep is also discarded and would be called
    // corrupt below.
    if (tooDeep) {
        error = "save file '" + file + "' is nested deeper than " + std::to_string(MaxJsonDepth) + " levels (" +
                path.string() + ")";
        return {};
    }
    // Callers look up keys, so valid JSON such as [1, 2] is refused as well.
    if (doc.is_discarded() || !doc.is_object()) {
        error = "save file '" + file + "' is corrupt (" + path.string() + ")";
        return {};
    }
    return doc;
}

}  // namespace

bool SaveFiles::ValidName(const std::string& file) {
    // The leading dot rules out "." and "..", and without a slash the name can't lead into another
    // folder. Emptiness is tested first because front() needs a character.
    return !file.empty() && file.front() != '.' && file.find('/') == std::string::npos &&
           file.find('\0') == std::string::npos;
}

void SaveFiles::Store(const std::string& file, const std::string& key, const nlohmann::json& value) {
    fs::path path = PathOf(file);
    nlohmann::json doc = nlohmann::json::object();
    if (Files::Exists(path)) {
        std::string error;
        nlohmann::json old = Read(file, path, error);
        if (error.empty()) {
            doc = std::move(old);
        } else {
            // Its other keys are lost anyway; keep the bytes for whoever wants to look.
            fs::path bad = path;
            bad += ".bad";
            std::error_code ec;
            fs::rename(path, bad, ec);
            Log::Error(error + "; moved aside to " + bad.string());
        }
    }
    doc[key] = value;
    std::string text;
    try {
        // Turned into text before the write begins, so a value that can't be written never reaches
        // WriteAtomic.
        text = doc.dump(1);
    } catch (const nlohmann::json::exception& e) {
        throw SaveError("cannot write save file '" + file + "': " + e.what());  // e.g. invalid UTF-8
    }
    if (!Files::WriteAtomic(path, text + "\n"))
        throw SaveError("cannot write save file '" + file + "' (" + path.string() + ")");
}

nlohmann::json SaveFiles::Load(const std::string& file, const std::string& key, int splitDepth) {
    fs::path path = PathOf(file);
    std::string error;
    nlohmann::json doc = Read(file, path, error, splitDepth);
    if (!error.empty()) throw SaveError(error);
    auto it = doc.find(key);
    // Only an absent key is an error; one that holds null is returned as null.
    if (it == doc.end()) throw SaveError("save file '" + file + "' has no key '" + key + "' (" + path.string() + ")");
    // Moves the value out of the local document, which spares a deep copy of a large save.
    return std::move(*it);
}

bool SaveFiles::Exists(const std::string& file) {
    std::error_code ec;
    return ValidName(file) && fs::is_regular_file(Paths::SaveDir() / file, ec);
}

bool SaveFiles::HasKey(const std::string& file, const std::string& key) {
    if (!Exists(file)) return false;
    std::string error;
    // Parses the whole file to answer, so it costs about as much as a Load.
    nlohmann::json doc = Read(file, Paths::SaveDir() / file, error);
    return error.empty() && doc.contains(key);
}

bool SaveFiles::Delete(const std::string& file) {
    if (!ValidName(file)) return false;
    std::error_code ec;
    // False also when there was no such file; the error code keeps a failed removal from throwing.
    return fs::remove(Paths::SaveDir() / file, ec);
}

std::vector<std::string> SaveFiles::List() {
    std::vector<std::string> names = Files::ListFiles(Paths::SaveDir());
    std::erase_if(names, [](const std::string& n) { return n.ends_with(".bad"); });  // moved-aside corrupt files
    return names;
}

}  // namespace qe
