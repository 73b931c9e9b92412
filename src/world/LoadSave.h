#pragma once
// Save slots: three files per slot (info, game library as played, GameData), each with a format
// version and a stamp that ties the three together. Loading reads and checks the whole slot before
// the running game is touched. While a slot is written, its previous files stay beside it as
// "<file>.prev" until the new info file is in place; a slot whose stamps disagree loads from them.
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "engine/Task.h"
#include "library/L.h"
#include "library/SavedFields.h"
#include "world/GameData.h"

namespace UI {
class PanelBuilder;
}

namespace LoadSave {

class LoadSaveInfo {
  public:
    std::string version;
    std::string round;
    std::string date;  // local time, "YYYY-MM-DD HH:MM:SS"
    std::string name;
    std::string file;

    void ShowInfo(UI::PanelBuilder& panel) const;
    // "Saturday, 26 December 2026 03:28"; the stored text when it is no date.
    std::string LongDate() const;
    bool operator==(const LoadSaveInfo&) const = default;
};

// A slot read whole and checked: what the load sequence needs.
struct SlotData {
    LoadSaveInfo info;
    nlohmann::json lib;
    nlohmann::json game;
    // Read from the two above, ready to be taken over by a game.
    std::unique_ptr<Libraries::L> library;
    std::unique_ptr<Game::GameData> data;

    SlotData() = default;
    SlotData(SlotData&&) = default;
    SlotData& operator=(SlotData&&) = default;
    // The two trees read from the files are freed on a thread of their own: in a large game that
    // takes as long as building the game from them.
    ~SlotData();
};

class LoadSaveMgmt {
  public:
    // 2: units and buildings store what differs from their type records, repeated notifications refer
    // to the first. 3: map grids and deposits are stored as runs of equal fields. 4: a town's rounds
    // of equal production are stored once with their count. 5: a map level's grids and the players' fog
    // are packed texts, a level's improvements and deposits name their ids once. Saves of formats 1 to 4 still load.
    static constexpr int FormatVersion = 5;

    // Returns when the slot is on disk; saves handed to the background before are written first.
    static LoadSaveInfo UpdateSave(const std::string& file, const std::string& name);
    // Takes the game's content at once and leaves the writing of the files to a thread of its own,
    // so the frame pays only for the taking. Saves are written one at a time in order; a background
    // save of the slot that has not begun yet gives way to the newer one. A failure is kept for
    // TakeWriteErrors.
    static LoadSaveInfo UpdateSaveInBackground(const std::string& file, const std::string& name);
    // As UpdateSaveInBackground, but the game's content is taken over the frames of the step sequence
    // that awaits it, a few milliseconds a frame, so that even a large game's turn end never stops
    // the screen. The game must stay as it is until the task ends: the save holds it as it was
    // when the task began. The texts of the library, the map levels and the notifications it wrote
    // are kept for the next one, which writes them again where they are unchanged.
    static qe::Task UpdateSaveOverFrames(std::string file, std::string name);
    // For tests: how long UpdateSaveOverFrames works in a frame; zero takes one part a frame.
    static void SetFrameSlice(std::chrono::nanoseconds slice);
    // Waits until every save handed to the background is on disk (loading, listing, leaving the game).
    static void FinishWrites();
    // The failures of background saves since the last call, each naming its slot.
    static std::vector<std::string> TakeWriteErrors();
    static LoadSaveInfo CreateNewSave();
    static std::string GetNextFreeFile();
    static void DeleteFile(const std::string& file);
    static LoadSaveInfo LoadInfo(const std::string& file);
    static std::vector<LoadSaveInfo> GetAllSaves();
    // Checks the slot, then hands it to the game scene; false (and an error naming the slot) when the
    // slot is no valid save, and the running game stays as it is. The reason goes to the game's view
    // and, when asked for, to error (for a screen without a game).
    static bool LoadSave(const std::string& file, std::string* error = nullptr);

    // Reads and checks the three files; raises a SaveError naming the slot and the file.
    static SlotData ReadSlot(const std::string& file);
    // For tests: called before each change a save makes on disk, naming it; throwing there leaves the
    // files as a crash at that moment would. qm::Compose installs Unwatched.
    static qe::Seam<void(const std::string&)>& WriteStep();
    static void Unwatched(const std::string&) {}
    // The slot read by the last LoadSave, used by the load sequence instead of reading again.
    static std::optional<SlotData>& Pending();
};

void to_json(nlohmann::json& j, const LoadSaveInfo& i);
void from_json(const nlohmann::json& j, LoadSaveInfo& i);

}  // namespace LoadSave

template <> struct Tools::Saved::Fields<LoadSave::LoadSaveInfo> {
    using I = LoadSave::LoadSaveInfo;
    static constexpr auto all = std::tuple{F("version", &I::version), F("round", &I::round), F("date", &I::date),
                                           F("name", &I::name), F("file", &I::file)};
};
