/*
 * Holds all preferences in one JSON object behind one mutex. Getters and setters pass a function
 * to With, which locks, loads the file at first use and runs the function on the values. Save
 * writes the whole object and remembers the first failure of a run until TakeSaveFailure collects
 * it.
 */
#include "engine/Prefs.h"

#include <climits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace qe {
namespace fs = std::filesystem;

namespace {

struct PrefsState {
    // Recursive because Load logs while holding it: a log sink that reads a preference comes back
    // on the same thread and would deadlock on a plain mutex.
    std::recursive_mutex mutex;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
    bool failing = false;  // the last Save failed
    std::string untold;    // the failure not yet taken
};

PrefsState& State() {
    // Never destroyed: objects torn down at exit (scenes, sequences) may still call in.
    static PrefsState* state = new PrefsState;
    return *state;
}

fs::path FilePath() { return Paths::ConfigDir() / "prefs.json"; }

void Load(PrefsState& s) {
    // Set before anything is logged, or a sink reading a preference during the error below would
    // start a second Load.
    s.loaded = true;
    s.values = nlohmann::json::object();
    fs::path path = FilePath();
    if (!Files::Exists(path)) return;
    auto text = Files::ReadText(path);
    // Starts as discarded, so a file that can't be read ends in the same branch as one that
    // doesn't parse.
    nlohmann::json parsed(nlohmann::json::value_t::discarded);
    if (text) parsed = ParseJson(*text);
    if (!parsed.is_discarded() && parsed.is_object()) {
        s.values = std::move(parsed);
        return;
    }
    fs::path bad = path;
    bad += ".bad";
    std::error_code ec;
    fs::rename(path, bad, ec);
    Log::Error("preferences file " + path.string() + " is corrupt; starting with empty preferences" +
               (ec ? "" : " (the old file is kept as " + bad.string() + ")"));
}

// Returns the loaded state with its lock held.
template <class F> auto With(F&& f) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) Load(s);
    // The plain auto return type copies the result out before the lock is released, even when f
    // yields a reference into the values.
    return f(s.values);
}

}  // namespace

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return With([&](nlohmann::json& v) {
        auto it = v.find(key);
        return it != v.end() && it->is_string() ? it->get<std::string>() : def;
    });
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    With([&](nlohmann::json& v) { v[key] = value; });
}

int Prefs::GetInt(const std::string& key, int def) {
    return With([&](nlohmann::json& v) {
        auto it = v.find(key);
        if (it == v.end() || !it->is_number_integer()) return def;
        long long n = it->get<long long>();
        // A stored 3000000000 fits in 64 bits but not in an int, so it yields the default instead
        // of a wrapped number.
        return n < INT_MIN || n > INT_MAX ? def : static_cast<int>(n);
    });
}

void Prefs::SetInt(const std::string& key, int value) {
    With([&](nlohmann::json& v) { v[key] = value; });
}

bool Prefs::HasKey(const std::string& key) {
    return With([&](nlohmann::json& v) { return v.contains(key); });
}

void Prefs::DeleteKey(const std::string& key) {
    With([&](nlohmann::json& v) { v.erase(key); });
}

void Prefs::DeleteAll() {
    With([&](nlohmann::json& v) { v = nlohmann::json::object(); });
}

bool Prefs::Save() {
    // A value that is no UTF-8 (an outside reply, a key typed on another system) is written with its
    // broken bytes replaced, so it never stops every later save.
    bool ok = With([&](nlohmann::json& v) {
        return Files::WriteAtomic(FilePath(), v.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    });
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Failure, failure, success, failure sets the message twice: at the first and at the last.
    if (!ok && !s.failing) s.untold = "The settings can not be written; they hold until the game ends";
    s.failing = !ok;
    return ok;
}

std::string Prefs::TakeSaveFailure() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.untold, {});
}

void Prefs::Reload() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    Load(s);
}

}  // namespace qe
