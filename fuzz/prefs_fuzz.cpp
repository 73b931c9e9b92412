// Feeds arbitrary bytes to the preferences: as the file read at start, then as values stored and
// saved. A broken file may be moved aside, but nothing may crash, and what is saved reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FuzzHome.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

void Setup() {
    fuzzing::StartInFreshHome("prefs");
    fs::create_directories(qe::Paths::ConfigDir());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(bytes), size);
    fs::path file = qe::Paths::ConfigDir() / "prefs.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    qe::Prefs::Reload();
    for (const char* key : {"a", "update.txt", "update.time", "language", ""}) {
        qe::Prefs::GetString(key, "x");
        qe::Prefs::GetInt(key, 1);
        qe::Prefs::HasKey(key);
    }
    // Keys and values taken from the input, valid UTF-8 or not.
    std::string key = text.substr(0, text.size() / 2), value = text.substr(text.size() / 2);
    qe::Prefs::SetString(key, value);
    qe::Prefs::SetInt(value, static_cast<int>(size));
    bool saved = qe::Prefs::Save();
    qe::Prefs::Reload();
    auto utf8 = [](const std::string& s) {
        try {
            return !nlohmann::json(s).dump().empty();
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    };
    if (!saved) __builtin_trap();  // the folder is writable: a save only fails on a fault
    if (key != value && utf8(key) && utf8(value) && qe::Prefs::GetString(key) != value) __builtin_trap();
    qe::Prefs::DeleteAll();
    std::error_code ec;
    fs::remove(fs::path(file) += ".bad", ec);
    return 0;
}
