// Feeds arbitrary bytes to the load of a save made with the built-in game: as a slot's files on disk,
// and as changes merged into the game or the library of a sound save. A save may be refused; one the
// load accepts must start, play a round, save, and that save must load again. Anything else traps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "FuzzHome.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/LoadSave.h"
#include "world/SaveCheck.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::unique_ptr<Game::GameMgmt> running;

void Write(const std::string& name, const std::string& text) {
    std::ofstream(qe::Paths::SaveDir() / name, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const std::string& name) {
    std::ifstream in(qe::Paths::SaveDir() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Ends turns until the round goes up; false when a turn end fails or the round does not move.
bool PlayRound(Game::GameMgmt& game) {
    int round = game.data->round;
    for (int turn = 0; turn < 8 && game.data->round == round; ++turn) {
        game.lastError.clear();
        game.NextPlayer();
        for (int frame = 0; game.Busy() && frame < 100000; ++frame) game.Update();
        if (game.Busy() || !game.lastError.empty()) return false;
    }
    return game.data->round == round + 1;
}

// Starts the game scene on the slot, as the load window does.
std::unique_ptr<Game::GameMgmt> Start(const std::string& slot) {
    if (!LoadSave::LoadSaveMgmt::LoadSave(slot)) return nullptr;
    running.reset();
    auto game = std::make_unique<Game::GameMgmt>();
    qe::Task start = game->SceneStart();
    qe::Task::RunToEnd(start);
    return game;
}

struct Base {
    std::string info, lib, game;
    json libDoc, gameDoc;
};

// An endless game of two players on the smallest map, one round played, saved in the slot "base".
const Base& Setup() {
    static Base base = [] {
        fuzzing::StartInFreshHome("save");
        fs::create_directories(qe::Paths::SaveDir());
        qe::Random::Seed(7);
        qe::Resources::SetRoot(QM_FUZZ_DATA_DIR);
        qe::Prefs::SetString("autosave", "false");
        Game::GameMgmt::startConfig = Game::EndlessStart("island", "Endless game", {"Ada", "Bo"}, false);
        running = std::make_unique<Game::GameMgmt>();
        qe::Task start = running->SceneStart();
        qe::Task::RunToEnd(start);
        if (!PlayRound(*running)) std::abort();
        LoadSave::LoadSaveMgmt::UpdateSave("base", "fuzz");
        Base b;
        b.info = Read("baseinfo.qk");
        b.lib = Read("baselib.qk");
        b.game = Read("basegame.qk");
        b.libDoc = json::parse(b.lib);
        b.gameDoc = json::parse(b.game);
        return b;
    }();
    return base;
}

// A save the load accepted: it plays a round, saves, and that save loads.
void Play(const std::string& slot) {
    auto game = Start(slot);
    if (!game) return;
    if (!PlayRound(*game)) __builtin_trap();
    LoadSave::LoadSaveMgmt::UpdateSave("again", "again");
    try {
        LoadSave::LoadSaveMgmt::ReadSlot("again");
    } catch (const std::exception&) {
        __builtin_trap();
    }
    running = std::move(game);
}

void WriteSlot(const Base& base, const std::string& lib, const std::string& game) {
    Write("finfo.qk", base.info);
    Write("flib.qk", lib);
    Write("fgame.qk", game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const Base& base = Setup();
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    switch (bytes[0] % 4) {
    case 0: {
        // The text as each of the slot's files in turn.
        for (const char* f : {"finfo.qk", "flib.qk", "fgame.qk"}) {
            WriteSlot(base, base.lib, base.game);
            Write(f, text);
            LoadSave::LoadSaveMgmt::GetAllSaves();
            Play("f");
        }
        break;
    }
    case 1:
    case 2: {
        // The text as changes to the sound game or to its library.
        json patch = qe::ParseJson(text);
        if (patch.is_discarded()) break;
        bool game = bytes[0] % 4 == 1;
        json doc = game ? base.gameDoc : base.libDoc;
        doc[game ? "game" : "lib"]["content"].merge_patch(patch);
        WriteSlot(base, game ? base.lib : doc.dump(), game ? doc.dump() : base.game);
        Play("f");
        break;
    }
    case 3: {
        // The text as a whole game, checked the way the load checks it.
        json g = qe::ParseJson(text);
        if (g.is_discarded()) break;
        try {
            Game::CheckSavedNumbers(g);
            auto data = Game::LoadGameData(g);
            Game::CheckSavedGame(*data, *Libraries::L::b);
            Game::SaveGameData(*data, Libraries::L::b.get());
        } catch (const std::exception&) {
        }
        break;
    }
    }
    return 0;
}
