#pragma once
// The player's preferences: strings and integers by key, kept in prefs.json in the config folder.
// Loaded on first use; changes stay in memory until Save(). A corrupt file never stops the game.
#include <string>

namespace qe {

class Prefs {
  public:
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    // A key holding a string (or an integer, for GetString) of the other kind yields the default.
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes prefs.json atomically; false (and an error logged) when that fails.
    static bool Save();
    // The failure of a Save, once for each run of failed ones (a later success starts a new run);
    // empty otherwise. For telling the player once, not at every change of a setting.
    static std::string TakeSaveFailure();
    // Drops unsaved changes and reads the file again. A corrupt file is logged, kept as
    // prefs.json.bad, and replaced by empty preferences.
    static void Reload();
};

}  // namespace qe
