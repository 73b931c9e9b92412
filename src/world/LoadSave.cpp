#include "world/LoadSave.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <malloc.h>
#include <map>
#include <mutex>
#include <random>
#include <span>
#include <string_view>
#include <thread>

#include "engine/Errors.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SaveFiles.h"
#include "engine/Services.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/L.h"
#include "library/PanelBuilder.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/S.h"
#include "world/SaveCheck.h"

namespace LoadSave {

namespace {

// A game is saved and loaded as a tree of many small json nodes. With glibc's fast bins, every
// larger allocation after such a tree is freed first merges the whole heap, which made a large
// game's save and load take a third longer; small blocks still go through the per-thread cache.
[[maybe_unused]] const int NoFastBins = mallopt(M_MXFAST, 0);

const char* const InfoFile = "info.qk";
const char* const LibFile = "lib.qk";
const char* const GameFile = "game.qk";

const char* const Suffixes[] = {InfoFile, LibFile, GameFile};
// The previous generation of a slot's files, kept while a new one is written.
const char* const Previous = ".prev";

namespace fs = std::filesystem;

void Step(const std::string& what) { LoadSaveMgmt::WriteStep()(what); }

// The stamp of a slot file, read from its end where the writer puts it (the keys are written in
// order); empty when the file is missing or does not end that way.
std::string PeekStamp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::streamoff size = in.tellg();
    std::streamoff from = std::max<std::streamoff>(0, size - 256);
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    const std::string key = "\"stamp\":\"";
    size_t at = tail.rfind(key);
    if (at == std::string::npos) return {};
    size_t end = tail.find('"', at + key.size());
    if (end == std::string::npos || tail.find_first_not_of("} \n", end + 1) != std::string::npos) return {};
    return tail.substr(at + key.size(), end - at - key.size());
}

// Whether the three files (with the extra suffix) exist and carry one stamp.
bool Complete(const fs::path& dir, const std::string& slot, const std::string& extra) {
    std::string first;
    for (const char* suffix : Suffixes) {
        std::string stamp = PeekStamp(dir / (slot + suffix + extra));
        if (stamp.empty() || (!first.empty() && stamp != first)) return false;
        first = stamp;
    }
    return true;
}

// Temporary files of the slot left by a write that was cut off.
void RemoveLeftovers(const fs::path& dir, const std::string& slot) {
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        for (const char* suffix : Suffixes)
            for (std::string extra : {"", Previous})
                if (name.starts_with("." + slot + suffix + extra + ".tmp-")) {
                    fs::remove(entry.path(), ec);
                    qe::Log::Info("Removed the left-over file " + name);
                }
    }
}

// Keeps the slot's complete files as the previous generation; an incomplete slot (a save cut off)
// leaves the generation kept before it.
void KeepPrevious(const fs::path& dir, const std::string& slot) {
    if (!Complete(dir, slot, "")) return;
    for (const char* suffix : Suffixes) {
        std::string name = slot + suffix;
        std::error_code ec;
        Step("keep " + name);
        fs::remove(dir / (name + Previous), ec);
        fs::create_hard_link(dir / name, dir / (name + Previous), ec);
        if (ec) fs::copy_file(dir / name, dir / (name + Previous), ec);
        if (ec) throw qe::SaveError("Can not keep the previous save " + name + ": " + ec.message());
    }
}

void DropPrevious(const fs::path& dir, const std::string& slot) {
    for (const char* suffix : Suffixes) {
        std::string name = std::string(slot + suffix) + Previous;
        Step("drop " + name);
        std::error_code ec;
        fs::remove(dir / name, ec);
    }
}

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// An info file holds a few short texts; a larger one is no info file of this game and is not read.
constexpr std::uintmax_t MaxInfoSize = 8 * 1024;

void CheckInfoSize(const std::string& name) {
    std::error_code ec;
    auto size = fs::file_size(qe::Paths::SaveDir() / name, ec);
    if (!ec && size > MaxInfoSize)
        throw qe::SaveError(name + " holds " + std::to_string(size) + " bytes, more than an info file of " +
                            std::to_string(MaxInfoSize));
}

// The player is told of the save by its name; where the files lie on the machine goes to the log only.
std::string WithoutPaths(std::string text) {
    for (size_t at; (at = text.find(" (/")) != std::string::npos;) {
        size_t end = text.find(')', at);
        if (end == std::string::npos) break;
        text.erase(at, end - at + 1);
    }
    return text;
}

// Each file carries the format version and the stamp of the save it belongs to.
nlohmann::json Wrap(nlohmann::json&& content, const std::string& stamp) {
    nlohmann::json j = nlohmann::json::object();
    j["format"] = LoadSaveMgmt::FormatVersion;
    j["stamp"] = stamp;
    j["content"] = std::move(content);
    return j;
}

nlohmann::json Unwrap(const std::string& slot, const std::string& file, const std::string& key, nlohmann::json&& j,
                      std::string& stamp) {
    auto fail = [&](const std::string& why) {
        return qe::SaveError("The save " + slot + " can not be loaded: " + file + " " + why);
    };
    if (!j.is_object() || !j.contains("format") || !j.contains("content") || !j.contains("stamp"))
        throw fail("is no save of this game");
    if (!j["format"].is_number_integer() || j["format"].get<int64_t>() < 1 ||
        j["format"].get<int64_t>() > LoadSaveMgmt::FormatVersion)
        throw fail("has the unknown format " + j["format"].dump());
    std::string s = j["stamp"].is_string() ? j["stamp"].get<std::string>() : "";
    if (!stamp.empty() && s != stamp) throw fail("belongs to another save than the other files of the slot");
    stamp = s;
    return std::move(j["content"]);
}

// A part of a save made once and kept as text for the saves after it while it stays the same (the
// game library, a map level). The writer makes the text from the tree, which it alone touches once
// the save is handed over.
struct SavedText {
    nlohmann::json tree;
    std::string text;
    bool made = false;

    // Checks the tree's numbers (when asked) and dumps it, the first time only.
    void Make(bool checkNumbers) {
        if (made) return;
        if (checkNumbers) Game::CheckSavedNumbers(tree);
        text = tree.dump();
        tree = nullptr;
        made = true;
    }
};
using SharedText = std::shared_ptr<SavedText>;

SharedText TextOf(nlohmann::json&& tree) {
    auto text = std::make_shared<SavedText>();
    text->tree = std::move(tree);
    return text;
}

// Parts of a file made as texts of their own: the whole content, or a game's map levels and
// notifications.
struct Parts {
    SharedText content;
    std::vector<SharedText> levels;
    std::map<std::string, std::string> members;  // of the content, by key
};

// A file's text as pieces written one after the other: the texts made before (the library, the map
// levels, a game's lists) are written from where they are instead of copied into one string.
class Pieces {
  public:
    // A text of its own; short ones join the one before.
    void Add(std::string_view text) {
        if (text.empty()) return;
        if (!joinable_) {
            owned_.emplace_back();
            views_.emplace_back();
            joinable_ = true;
        }
        owned_.back() += text;
        views_.back() = owned_.back();
    }
    void Take(std::string&& text) {
        owned_.push_back(std::move(text));
        views_.emplace_back(owned_.back());
        joinable_ = false;
    }
    // A text that stays where it is until the file is written.
    void View(const std::string& text) {
        views_.emplace_back(text);
        joinable_ = false;
    }
    std::span<const std::string_view> Views() const { return views_; }

  private:
    std::deque<std::string> owned_;  // a deque, so the views of its strings stay valid
    std::vector<std::string_view> views_;
    bool joinable_ = false;
};

// The pieces of object.dump(), with the member named key given by own(out, value) instead.
template <class Own> void DumpWithMember(Pieces& out, const nlohmann::json& object, std::string_view key, Own&& own) {
    out.Add("{");
    bool first = true;
    for (auto& member : object.items()) {
        if (!first) out.Add(",");
        first = false;
        out.Add(nlohmann::json(member.key()).dump());
        out.Add(":");
        if (member.key() == key)
            own(out, member.value());
        else
            out.Take(member.value().dump());
    }
    out.Add("}");
}

// The pieces of map.dump() with the levels' texts in place of its list of levels.
void DumpMap(Pieces& out, const nlohmann::json& map, const std::vector<SharedText>& levels) {
    DumpWithMember(out, map, "levels", [&](Pieces& out, const nlohmann::json&) {
        out.Add("[");
        for (size_t i = 0; i < levels.size(); ++i) {
            if (i > 0) out.Add(",");
            out.View(levels[i]->text);
        }
        out.Add("]");
    });
}

// A slot file holds its one key only, so it is written whole in the save folder's format, compact and
// atomically, without reading back the old file first (a large game would be parsed on every save).
// The pieces of value.dump(), with the parts made before in their places; for a save the caller waits
// for, the members of a wrapped file's content are dumped side by side, so a large game's text takes
// about the time of its largest part. A save written behind the game is dumped on the writer alone:
// nobody waits for it, and every thread that allocates keeps memory of its own.
void DumpWrapped(Pieces& out, const nlohmann::json& value, bool sideBySide, const Parts& parts) {
    auto content = value.is_object() ? value.find("content") : value.end();
    if (content == value.end() || (!parts.content && !content->is_object())) {
        out.Take(value.dump());
        return;
    }
    std::vector<std::future<std::string>> members;
    if (!parts.content)
        for (auto& member : content->items()) {
            const nlohmann::json* v = &member.value();
            const bool map = member.key() == "map" && !parts.levels.empty() && v->is_object();
            // Made before, or the map (pieces of its own): nothing to dump here.
            if (parts.members.contains(member.key()) || map) {
                members.emplace_back();
                continue;
            }
            auto how = sideBySide && content->size() > 1 && v->is_structured() && !v->empty() ? std::launch::async
                                                                                              : std::launch::deferred;
            members.push_back(std::async(how, [v] { return v->dump(); }));
        }
    DumpWithMember(out, value, "content", [&](Pieces& out, const nlohmann::json&) {
        if (parts.content) {
            out.View(parts.content->text);
            return;
        }
        out.Add("{");
        size_t i = 0;
        for (auto& part : content->items()) {
            if (i > 0) out.Add(",");
            out.Add(nlohmann::json(part.key()).dump());
            out.Add(":");
            auto& made = members[i++];
            if (auto text = parts.members.find(part.key()); text != parts.members.end())
                out.View(text->second);
            else if (!made.valid())
                DumpMap(out, part.value(), parts.levels);
            else
                out.Take(made.get());
        }
        out.Add("}");
    });
}

void StoreWhole(const fs::path& dir, const std::string& file, const std::string& key, const nlohmann::json& value,
                bool sideBySide, const Parts& parts = {}) {
    Pieces text;
    try {
        // The same text as {key: value} dumped, without moving the value into a document first.
        text.Add("{");
        text.Add(nlohmann::json(key).dump());
        text.Add(":");
        DumpWrapped(text, value, sideBySide, parts);
        text.Add("}\n");
    } catch (const nlohmann::json::exception& e) {
        throw qe::SaveError("Can not write the save file " + file + ": " + e.what());
    }
    Step("write " + file);
    if (!qe::Files::WriteAtomic(dir / file, text.Views())) throw qe::SaveError("Can not write the save file " + file);
}

// A save taken from the game, ready to be written to its slot.
struct SaveJob {
    fs::path dir;
    std::string slot;
    nlohmann::json game, lib, info;
    // What the game's and the library's files take from texts made before.
    Parts gameParts, libParts;
    // Set for a save whose caller waits for it; a background save keeps its failure for the game.
    std::shared_ptr<std::promise<void>> done;
    // The numbers of the content are checked by the writer, before the slot is touched.
    bool checkNumbers = false;
};

SaveJob NewJob(const std::string& file) {
    if (!qe::SaveFiles::ValidName(file + GameFile + Previous))
        throw qe::SaveError("The save file name " + file + " is not valid");
    SaveJob job;
    job.dir = qe::Paths::SaveDir();
    job.slot = file;
    return job;
}

std::string Stamp(const LoadSaveInfo& info) { return info.date + "#" + std::to_string(std::random_device{}()); }

SaveJob TakeSave(const std::string& file, const LoadSaveInfo& info) {
    auto& game = Game::S::Game();
    SaveJob job = NewJob(file);
    const std::string stamp = Stamp(info);
    // The library and the game are taken side by side while the game waits; their trees are made
    // on threads of their own, so freeing them behind the game does not contend with its allocations.
    auto lib = std::async(std::launch::async, [] {
        auto j = Libraries::L::b->Save();
        Game::CheckSavedNumbers(j);
        return j;
    });
    auto data = std::async(std::launch::async, [&] {
        auto j = Game::SaveGameData(*game.data, Libraries::L::b.get());
        Game::CheckSavedNumbers(j);
        return j;
    });
    try {
        // What the load would refuse is not written: the slot keeps the save it has.
        Game::CheckSavedGame(*game.data, *Libraries::L::b);
        job.lib = Wrap(lib.get(), stamp);
        job.game = Wrap(data.get(), stamp);
    } catch (const Tools::GameError& e) {
        if (lib.valid()) lib.wait();
        if (data.valid()) data.wait();
        throw qe::SaveError("The game can not be saved in " + file + ": " + e.what());
    }
    job.info = Wrap(nlohmann::json(info), stamp);
    return job;
}

void WriteSave(const SaveJob& job) {
    try {
        if (job.checkNumbers) {
            Game::CheckSavedNumbers(job.lib.at("content"));
            Game::CheckSavedNumbers(job.game.at("content"));
        }
        for (auto* parts : {&job.gameParts, &job.libParts}) {
            if (parts->content) parts->content->Make(job.checkNumbers);
            for (auto& level : parts->levels) level->Make(job.checkNumbers);
        }
    } catch (const Tools::GameError& e) {
        throw qe::SaveError("The game can not be saved in " + job.slot + ": " + e.what());
    }
    // The files of the save before stay beside the new ones until the new info file is in place: a
    // save cut off at any point leaves a slot that loads, as the old game or as the new one.
    RemoveLeftovers(job.dir, job.slot);
    KeepPrevious(job.dir, job.slot);
    // The game and the library first: an interrupted save leaves an info file of the old save, and
    // the stamps tell that the slot is incomplete.
    const bool waited = job.done != nullptr;
    StoreWhole(job.dir, job.slot + GameFile, "game", job.game, waited, job.gameParts);
    StoreWhole(job.dir, job.slot + LibFile, "lib", job.lib, waited, job.libParts);
    StoreWhole(job.dir, job.slot + InfoFile, "info", job.info, waited);
    DropPrevious(job.dir, job.slot);
}

// Writes the saves one at a time, in the order they were taken, on a thread of its own.
class Writer {
  public:
    static Writer& Get() {
        static Writer writer;
        return writer;
    }

    void Push(SaveJob&& job) {
        std::lock_guard lock(mutex_);
        // A background save of the slot not begun yet is out of date: the newer one writes it. Its
        // content is freed by the writer, not by the game.
        if (!job.done)
            for (auto it = queue_.begin(); it != queue_.end();) {
                if (!it->done && it->slot == job.slot && it->dir == job.dir) {
                    dropped_.push_back(std::move(*it));
                    it = queue_.erase(it);
                } else {
                    ++it;
                }
            }
        queue_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        changed_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queue_.empty() && !writing_; });
    }

    void AddError(std::string error) {
        std::lock_guard lock(mutex_);
        errors_.push_back(std::move(error));
    }

    std::vector<std::string> TakeErrors() {
        std::lock_guard lock(mutex_);
        return std::exchange(errors_, {});
    }

    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        // What is queued is still written, so quitting loses no save.
        if (thread_.joinable()) thread_.join();
        for (auto& e : errors_) std::fprintf(stderr, "%s\n", e.c_str());
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || !queue_.empty() || !dropped_.empty(); });
            if (!dropped_.empty()) {
                auto old = std::exchange(dropped_, {});
                lock.unlock();
                old.clear();
                lock.lock();
                continue;
            }
            if (queue_.empty()) return;
            SaveJob job = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
            lock.unlock();
            std::string error;
            std::exception_ptr failure;
            try {
                WriteSave(job);
            } catch (const std::exception& e) {
                failure = std::current_exception();
                error = "Can not save " + job.slot + ": " + e.what();
            } catch (...) {
                failure = std::current_exception();
                error = "Can not save " + job.slot;
            }
            // The content is freed before a waiting caller goes on: freed while the game takes its
            // next save, it fights that save for the allocator's locks.
            auto done = std::move(job.done);
            job = SaveJob{};
            if (done) {
                if (failure)
                    done->set_exception(failure);
                else
                    done->set_value();
                error.clear();
            }
            if (!error.empty()) qe::Log::Error(error);
            lock.lock();
            writing_ = false;
            if (!error.empty()) errors_.push_back(std::move(error));
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SaveJob> queue_;
    std::vector<SaveJob> dropped_;  // out-of-date saves, freed on the writer
    std::vector<std::string> errors_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Frees the value on a thread of its own once what was handed over before is freed; the last one
// is waited for at exit.
void FreeBehind(nlohmann::json&& value) {
    static std::mutex mutex;
    static std::future<void> last;
    std::lock_guard lock(mutex);
    last = std::async(std::launch::async, [value = std::move(value), before = std::move(last)]() mutable {
        if (before.valid()) before.wait();
        value = nullptr;
    });
}

}  // namespace

SlotData::~SlotData() {
    for (nlohmann::json* tree : {&lib, &game})
        if (tree->is_structured() && !tree->empty()) FreeBehind(std::move(*tree));
}

void to_json(nlohmann::json& j, const LoadSaveInfo& i) { Tools::Saved::Write(j, i); }
void from_json(const nlohmann::json& j, LoadSaveInfo& i) { Tools::Saved::Read(j, i); }

std::string LoadSaveInfo::LongDate() const {
    std::tm tm{};
    const char* end = strptime(date.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    // A date written by hand or by an older version is shown as it stands.
    if (!end || *end) return date;
    tm.tm_isdst = -1;
    if (std::mktime(&tm) == -1) return date;
    char buf[64];
    std::strftime(buf, sizeof buf, "%A, %d %B %Y %H:%M", &tm);
    return buf;
}

void LoadSaveInfo::ShowInfo(UI::PanelBuilder& panel) const {
    panel.AddHeaderLabel(name);
    panel.AddSubLabel("Round", round, "round");
    panel.AddSubLabel("Date", LongDate(), "!Icons/fugue:date");
    panel.AddSubLabel("Game", version, "logo");
    if (Libraries::GameContext::Get().Debug()) panel.AddSubLabel("File", file, "file");
}

namespace {

LoadSaveInfo InfoOf(const std::string& file, const std::string& name) {
    qe::Log::Info("UpdateSave " + file);
    LoadSaveInfo info;
    info.version = qe::Services::Version();
    info.round = Game::S::Game().gameRound.GetRoundString();
    info.date = Now();
    info.name = name;
    info.file = file;
    return info;
}

}  // namespace

LoadSaveInfo LoadSaveMgmt::UpdateSave(const std::string& file, const std::string& name) {
    LoadSaveInfo info = InfoOf(file, name);
    // Everything is taken into memory first, so a failure leaves the slot as it was.
    SaveJob job = TakeSave(file, info);
    job.done = std::make_shared<std::promise<void>>();
    auto written = job.done->get_future();
    // Behind the saves still being written, so the slots end as the last save left them.
    Writer::Get().Push(std::move(job));
    written.get();
    return info;
}

LoadSaveInfo LoadSaveMgmt::UpdateSaveInBackground(const std::string& file, const std::string& name) {
    LoadSaveInfo info = InfoOf(file, name);
    try {
        Writer::Get().Push(TakeSave(file, info));
    } catch (const qe::SaveError& e) {
        // Told like a failed write, so the turn still ends.
        qe::Log::Error(e.what());
        Writer::Get().AddError(e.what());
    }
    return info;
}

namespace {
// A frame of the game lasts 1/30 s: the save takes a part of it, the turn end's steps the rest.
std::chrono::nanoseconds frameSlice = std::chrono::milliseconds(8);
}  // namespace

void LoadSaveMgmt::SetFrameSlice(std::chrono::nanoseconds slice) { frameSlice = slice; }

namespace {

// What the autosaves of a game keep of each other: the text of the game library they store, and each
// map level with its text, kept while the library is the same and the level equals its copy. A
// long game saves the same library and mostly the same levels at every turn's end.
struct LevelText {
    Maps::GameMapDataLevel level;
    SharedText text;
    uint64_t library = 0;  // the library the level's fields were checked against
};

struct SavedParts {
    uint64_t library = 0;
    SharedText libText;
    std::vector<LevelText> levels;
};

SavedParts& Kept() {
    static SavedParts kept;
    return kept;
}

}  // namespace

qe::Task LoadSaveMgmt::UpdateSaveOverFrames(std::string file, std::string name) {
    LoadSaveInfo info = InfoOf(file, name);
    auto& kept = Kept();
    const auto& lib = *Libraries::L::b;
    const auto& data = *Game::S::Game().data;
    const auto& levels = data.map.levels;
    SaveJob job;
    std::vector<bool> same(levels.size(), false);
    try {
        job = NewJob(file);
        for (size_t i = 0; i < levels.size() && i < kept.levels.size(); ++i)
            same[i] = kept.levels[i].library == lib.Serial() && kept.levels[i].level == levels[i];
        // What the load would refuse is not written: the slot keeps the save it has. Checked over the
        // frames as well: a large game's check takes longer than a frame.
        Game::SaveChecker check(data, lib, same);
        while (check.Step(frameSlice)) co_yield qe::NextFrame{};
    } catch (const std::exception& e) {
        std::string error = dynamic_cast<const qe::SaveError*>(&e)
                                ? e.what()
                                : "The game can not be saved in " + file + ": " + e.what();
        // Told like a failed write, so the turn still ends.
        qe::Log::Error(error);
        Writer::Get().AddError(error);
        co_return;
    }
    job.checkNumbers = true;
    const std::string stamp = Stamp(info);
    if (kept.library != lib.Serial() || !kept.libText) {
        kept.libText = TextOf(lib.Save());
        kept.library = lib.Serial();
    }
    job.lib = Wrap(nullptr, stamp);
    job.libParts.content = kept.libText;
    kept.levels.resize(levels.size());
    auto until = std::chrono::steady_clock::now() + frameSlice;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!same[i]) {
            if (std::chrono::steady_clock::now() >= until) {
                co_yield qe::NextFrame{};
                until = std::chrono::steady_clock::now() + frameSlice;
            }
            // Assigned in place: the fields' deposits reuse the storage of the copy before.
            auto& k = kept.levels[i];
            k.library = 0;
            k.text = TextOf(levels[i]);
            k.level = levels[i];
            k.library = lib.Serial();
        }
        job.gameParts.levels.push_back(kept.levels[i].text);
    }
    co_yield qe::NextFrame{};
    try {
        Game::GameDataSaver saver(data, &lib, true);
        while (saver.Step(frameSlice)) co_yield qe::NextFrame{};
        job.game = Wrap(saver.Take(), stamp);
        job.gameParts.members = saver.TakeTexts();
    } catch (const Tools::GameError& e) {
        // A number the load would refuse, found as the parts are made.
        std::string error = "The game can not be saved in " + file + ": " + e.what();
        qe::Log::Error(error);
        Writer::Get().AddError(error);
        co_return;
    }
    job.info = Wrap(nlohmann::json(info), stamp);
    Writer::Get().Push(std::move(job));
}

void LoadSaveMgmt::FinishWrites() { Writer::Get().Wait(); }

std::vector<std::string> LoadSaveMgmt::TakeWriteErrors() { return Writer::Get().TakeErrors(); }

LoadSaveInfo LoadSaveMgmt::CreateNewSave() { return UpdateSave(GetNextFreeFile(), "Endless game"); }

std::string LoadSaveMgmt::GetNextFreeFile() {
    FinishWrites();
    for (int n = 0;; ++n)
        if (!qe::SaveFiles::Exists(std::to_string(n) + InfoFile)) return std::to_string(n);
}

void LoadSaveMgmt::DeleteFile(const std::string& file) {
    FinishWrites();
    for (const char* suffix : Suffixes) {
        qe::SaveFiles::Delete(file + suffix);
        qe::SaveFiles::Delete(file + suffix + Previous);
    }
}

LoadSaveInfo LoadSaveMgmt::LoadInfo(const std::string& file) {
    FinishWrites();
    std::string stamp;
    nlohmann::json read;
    try {
        CheckInfoSize(file + InfoFile);
        read = qe::SaveFiles::Load(file + InfoFile, "info");
    } catch (const std::exception& e) {
        throw qe::SaveError("The save " + file + " can not be loaded: " + WithoutPaths(e.what()));
    }
    auto content = Unwrap(file, file + InfoFile, "info", std::move(read), stamp);
    try {
        auto info = content.get<LoadSaveInfo>();
        // The slot is the listed file's name, never what the file says of itself.
        info.file = file;
        return info;
    } catch (const nlohmann::json::exception& e) {
        throw qe::SaveError("The save " + file + " can not be loaded: " + file + InfoFile + " " +
                            Tools::Saved::InWords(e));
    } catch (const Tools::Saved::ReadError& e) {
        throw qe::SaveError("The save " + file + " can not be loaded: " + file + InfoFile + " " + e.what());
    }
}

std::vector<LoadSaveInfo> LoadSaveMgmt::GetAllSaves() {
    FinishWrites();
    std::vector<LoadSaveInfo> out;
    const std::string suffix = InfoFile;
    for (auto& name : qe::SaveFiles::List()) {
        if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        try {
            out.push_back(LoadInfo(name.substr(0, name.size() - suffix.size())));
        } catch (const std::exception& e) {
            qe::Log::Warning("Can not load save " + name + " " + e.what());
        }
    }
    return out;
}

namespace {

SlotData ReadGeneration(const std::string& file, const std::string& extra) {
    SlotData slot;
    std::string stamp;
    // The save is named as the load window names it; by its slot while its info file is damaged.
    std::string label = file;
    auto load = [&](const char* suffix, const char* key) {
        try {
            if (std::string(suffix) == InfoFile) CheckInfoSize(file + suffix + extra);
            // {key: {"content": {...}, ...}}: the content's parts are read side by side.
            return qe::SaveFiles::Load(file + suffix + extra, key, 3);
        } catch (const std::exception& e) {
            throw qe::SaveError("The save " + label + " can not be loaded: " + WithoutPaths(e.what()));
        }
    };
    auto check = [&](const char* suffix, auto&& fn) {
        try {
            fn();
        } catch (const nlohmann::json::exception& e) {
            throw qe::SaveError("The save " + label + " can not be loaded: " + file + suffix + " " +
                                Tools::Saved::InWords(e));
        } catch (const std::exception& e) {
            throw qe::SaveError("The save " + label + " can not be loaded: " + file + suffix + " " +
                                WithoutPaths(e.what()));
        }
    };
    // The info first, small and read alone: its faults are told first, and it names the save.
    auto info = Unwrap(file, file + InfoFile + extra, "info", load(InfoFile, "info"), stamp);
    check(InfoFile, [&] { from_json(info, slot.info); });
    if (!slot.info.name.empty()) label = slot.info.name;
    // The other two are read at once; the library's faults are told before the game's.
    auto lib = std::async(std::launch::async, load, LibFile, "lib");
    auto game = std::async(std::launch::async, load, GameFile, "game");
    slot.lib = Unwrap(label, file + LibFile + extra, "lib", lib.get(), stamp);
    slot.game = Unwrap(label, file + GameFile + extra, "game", game.get(), stamp);
    // Both are read on trial into objects of their own; the running game is not touched.
    check(LibFile, [&] {
        Game::CheckSavedNumbers(slot.lib);
        slot.library = Libraries::L::FromSave(slot.lib);
    });
    check(GameFile, [&] {
        Game::CheckSavedNumbers(slot.game);
        slot.data = Game::LoadGameData(slot.game, slot.library.get());
        Game::CheckSavedGame(*slot.data, *slot.library);
    });
    slot.info.file = file;
    return slot;
}

}  // namespace

SlotData LoadSaveMgmt::ReadSlot(const std::string& file) {
    FinishWrites();
    try {
        return ReadGeneration(file, "");
    } catch (const qe::SaveError& e) {
        // A save cut off before its info file was written left the previous generation beside it.
        if (!qe::SaveFiles::Exists(file + InfoFile + Previous)) throw;
        try {
            SlotData slot = ReadGeneration(file, Previous);
            qe::Log::Warning("The last save of " + file + " was not finished; the save before it is loaded (" +
                             e.what() + ")");
            return slot;
        } catch (const std::exception&) {
            throw e;
        }
    }
}

qe::Seam<void(const std::string&)>& LoadSaveMgmt::WriteStep() {
    static qe::Seam<void(const std::string&)> seam("LoadSave::LoadSaveMgmt::WriteStep");
    return seam;
}

std::optional<SlotData>& LoadSaveMgmt::Pending() {
    static std::optional<SlotData> pending;
    return pending;
}

bool LoadSaveMgmt::LoadSave(const std::string& file, std::string* error) {
    try {
        Pending() = ReadSlot(file);
    } catch (const std::exception& e) {
        qe::Log::Error(e.what());
        if (error) *error = e.what();
        std::string name = file;
        try {
            name = LoadInfo(file).name;
        } catch (const std::exception&) {
        }
        Game::GameView::Get().ShowImportant("Can not load the save " + name, e.what(), nullptr);
        Pending().reset();
        return false;
    }
    Game::StartConfig cfg;
    cfg.Set("type", "load");
    cfg.Set("name", "save game " + file);
    cfg.Set("file", file);
    Game::GameMgmt::startConfig = cfg;
    Game::GameMgmt::SceneLoader()(1);
    return true;
}

}  // namespace LoadSave
