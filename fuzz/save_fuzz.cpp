// Feeds arbitrary bytes to the save reader: as a slot's file on disk (parsed, unwrapped, listed), and
// as changes merged into a small sound game that is then read and checked. A save may be refused,
// but nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/Compose.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "library/L.h"
#include "world/GameData.h"
#include "world/LoadSave.h"
#include "world/SaveCheck.h"

namespace {

namespace fs = std::filesystem;

void Setup() {
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    std::string tmpl = (fs::temp_directory_path() / "qm-fuzz-save-XXXXXX").string();
    const char* dir = ::mkdtemp(tmpl.data());
    if (!dir) std::abort();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) ::setenv(var, dir, 1);
    fs::create_directories(qe::Paths::SaveDir());
    qm::Compose();
}

// A game of one 2x2 level and no players, as the game writes it.
const nlohmann::json& Base() {
    static nlohmann::json base = [] {
        Game::GameData g;
        g.map.id = "fuzz";
        g.map.width = g.map.height = 2;
        auto& l = g.map.levels.emplace_back();
        l.name = "surface";
        l.terrains.emplace_back(2, 2, 0);
        l.winterTerrains.emplace_back(2, 2, 0);
        l.improvement = Maps::Grid<std::string>(2, 2);
        l.resGenerate = decltype(l.resGenerate)(2, 2);
        return Game::SaveGameData(g);
    }();
    return base;
}

void ReadGame(const nlohmann::json& content, const Libraries::L& lib) {
    try {
        Game::CheckSavedNumbers(content);
        auto g = Game::LoadGameData(content);
        Game::CheckSavedGame(*g, lib);
        Game::SaveGameData(*g);  // what was read writes back
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    static Libraries::L lib;  // no records: every id is unknown
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    switch (bytes[0] % 3) {
        case 0: {
            // The text as the slot's three files.
            for (const char* f : {"0info.qk", "0lib.qk", "0game.qk"}) std::ofstream(qe::Paths::SaveDir() / f, std::ios::binary | std::ios::trunc) << text;
            LoadSave::LoadSaveMgmt::GetAllSaves();
            try {
                LoadSave::LoadSaveMgmt::ReadSlot("0");
            } catch (const std::exception&) {
            }
            break;
        }
        case 1: {
            // The text as changes to a sound game.
            nlohmann::json patch = qe::ParseJson(text);
            if (patch.is_discarded()) break;
            nlohmann::json g = Base();
            g.merge_patch(patch);
            ReadGame(g, lib);
            break;
        }
        case 2: {
            // The text as a whole game.
            nlohmann::json g = qe::ParseJson(text);
            if (!g.is_discarded()) ReadGame(g, lib);
            break;
        }
    }
    return 0;
}
