/*
 * Reads index files whose lines pair a manager with a data file, and sends each file to its
 * manager. LoadCommon takes the game's own index first and the mod folders after it, into the same
 * managers, which must be registered beforehand. A line that fails is logged and reading goes on
 * with the next. ReadContext is static state, shared by all libraries, that says where reading
 * stands. Save and LoadSaved carry the managers' records to and from JSON without an index.
 */
#include "library/LBase.h"

#include <atomic>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ModHost.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "library/Errors.h"
#include "library/Kcsv.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/ModPath.h"
#include "library/ReadContext.h"
#include "library/SavedFields.h"
#include "library/SplitHelper.h"

namespace Libraries {

namespace fs = std::filesystem;

std::string ReadContext::file;
int ReadContext::line = 0;
std::string ReadContext::library;
std::string ReadContext::id;
std::string ReadContext::column;

std::string ReadContext::Where() {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    std::string record = library;
    if (!id.empty()) record += (record.empty() ? "" : " ") + id;
    if (!column.empty()) record += " column " + column;
    if (!record.empty()) out += (out.empty() ? "" : ": ") + record;
    return out;
}

void ReadContext::Clear() {
    file.clear();
    line = 0;
    library.clear();
    id.clear();
    column.clear();
}

qe::Seam<void(const ReadCellView&)>& CellWatcher() {
    static qe::Seam<void(const ReadCellView&)> seam("Libraries::CellWatcher");
    return seam;
}

IRead& LBase::GetMgmt(const std::string& typ) const {
    // The map holds owning or plain pointers, hence the double dereference; a name that is not
    // registered raises instead of giving null.
    if (auto* found = mgmts.Find(typ)) return **found;
    throw Tools::MissingMemberError("Mgmt " + typ + " is missing");
}

std::vector<fs::path>& LBase::CommandLineMods() {
    // Handed out by reference so that start-up code can fill it; ModFolders reads it at each
    // loading, so additions must come before.
    static std::vector<fs::path> mods;
    return mods;
}

int LBase::Records() const {
    int n = 0;
    for (auto& [key, mgmt] : mgmts) n += mgmt->Length();
    return n;
}

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap for a shorter s. Case counts:
    // ".INI" does not match ".ini".
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ModFolderOption() {
    // A loaded option wins even when its value is empty, which then means no mod folder; the
    // stored preference counts only while the option is absent.
    if (LSys::tem && LSys::tem->options && LSys::tem->options->ContainsKey("modFolder"))
        return (*LSys::tem->options)["modFolder"].Value();
    return qe::Prefs::GetString("modFolder", "");
}

}  // namespace

// The parameters are references and a pointer that the coroutine uses after suspending, so callers
// must await it in the same expression that passes them, as both loops below do.
qe::Task LBase::ReadIndexLine(const std::string& line, const std::string& indexFile, int lineNo,
                              const fs::path* modFolder) {
    ReadScope scope(indexFile, lineNo);
    // The game's log has no context: every message names its index line itself.
    const std::string where = indexFile + ":" + std::to_string(lineNo) + ": ";
    auto eq = line.find('=');
    if (eq == std::string::npos) {
        qe::Log::Error(where + "the line " + line + " has no '='");
        co_return;
    }
    // Split at the first '=', so "action=a=b.csv" names the file "a=b.csv" for the manager
    // "action".
    std::string typ = line.substr(0, eq);
    std::string name = line.substr(eq + 1);
    IRead* mgmt = nullptr;
    try {
        mgmt = &GetMgmt(typ);
    } catch (const std::exception& e) {
        // Logged here rather than raised, so a wrong name costs this one line and the log gets its
        // place in the index.
        qe::Log::Error(where + e.what());
        co_return;
    }
    if (name.empty()) {
        qe::Log::Error(where + "the line " + line + " names no file");
        co_return;
    }
    // No mod folder means the game's own data, which is read only as CSV; the ini form is open to
    // mods alone.
    if (!modFolder) {
        co_await mgmt->ParseCsv("!Data/" + name);
        co_return;
    }
    // Mods can be downloaded data: whatever they name must stay inside their folder, links included.
    std::string why;
    auto path = Tools::InsideFolder(*modFolder, name, &why);
    if (!path) {
        qe::Log::Error(where + "Mod " + modFolder->filename().string() + ": the file " + name + " " + why +
                       " and is not read");
        co_return;
    }
    if (EndsWith(name, ".ini"))
        co_await mgmt->ParseIni(path->string());
    else
        co_await mgmt->ParseCsv(path->string());
}

qe::Task LBase::LoadCommon() {
    UI::LoadingScreen& load = LSys::LoadScreen();
    co_await load.ShowMessage("Loading " + file);

    std::string indexName = "Data/" + file;
    auto index = qe::Resources::Text(indexName);
    if (!index) {
        // A missing index is not fatal: the mods below are still read.
        qe::Log::Error("The index " + indexName + " is missing");
    } else {
        auto lines = Tools::Kcsv::StringToList(*index);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            try {
                co_await ReadIndexLine(lines[i], indexName, static_cast<int>(i + 1), nullptr);
            } catch (const std::exception& e) {
                // The scope inside ReadIndexLine has ended once its exception arrives here, so the
                // line is named again while the error is logged.
                ReadScope scope(indexName, static_cast<int>(i + 1));
                qe::Log::Error(indexName + ":" + std::to_string(i + 1) + ": " + e.what());
            }
        }
    }
    co_await LoadMods(ModFolders());
    ReadContext::Clear();
    Changed();
}

// Gathers the mods in reading order: subfolders of the option's folder, then the enabled mods,
// then those of the command line. A folder named by more than one source keeps its first place.
std::vector<fs::path> LBase::ModFolders() const {
    std::vector<fs::path> folders;
    std::set<fs::path> seen;
    auto add = [&](const fs::path& folder) {
        std::error_code ec;
        // The canonical form resolves links and "..", so two spellings of one folder give the same
        // key. It serves for comparison only; the folder is returned as it was given. If resolving
        // fails, the key is the path tidied as text.
        fs::path key = fs::weakly_canonical(folder, ec);
        if (ec) key = folder.lexically_normal();
        if (seen.insert(key).second) folders.push_back(folder);
    };

    std::string modFolder(Tools::Trim(ModFolderOption()));
    if (!modFolder.empty()) {
        if (!qe::Files::IsDirectory(modFolder)) {
            qe::Log::Error("The option modFolder names " + modFolder + ", which is no folder");
        } else {
            for (auto& name : qe::Files::ListSubdirectories(modFolder)) add(fs::path(modFolder) / name);
        }
    }
    for (auto& folder : qe::ModHost::EnabledMods()) add(folder);
    for (auto& folder : CommandLineMods()) add(folder);
    return folders;
}

// Takes the list by value, so the coroutine has its own copy while suspended and the folder
// address passed to ReadIndexLine stays valid.
qe::Task LBase::LoadMods(std::vector<fs::path> folders) {
    UI::LoadingScreen& load = LSys::LoadScreen();
    co_await load.ShowMessage("Loading mods");
    for (auto& folder : folders) {
        co_await load.ShowSubMessage("Loading " + folder.filename().string());
        // Cleared per folder, so a message about this mod does not name the place where the
        // previous one ended.
        ReadContext::Clear();
        fs::path indexPath = folder / (file + ".txt");
        std::string why;
        // Existence is tested first, so that a folder without an index gets the milder warning
        // below and only an index that is there but refused by InsideFolder is an error.
        if (qe::Files::Exists(indexPath) && !Tools::InsideFolder(folder, file + ".txt", &why)) {
            qe::Log::Error("Mod " + folder.filename().string() + ": the index " + why + " and is not read");
            continue;
        }
        auto index = qe::Files::ReadText(indexPath);
        if (!index) {
            qe::Log::Warning("Mod file " + indexPath.string() + " is missing.");
            continue;
        }
        ReadContext::file = indexPath.string();
        auto lines = Tools::Kcsv::StringToList(*index);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            try {
                co_await ReadIndexLine(lines[i], indexPath.string(), static_cast<int>(i + 1), &folder);
            } catch (const std::exception& e) {
                ReadScope scope(indexPath.string(), static_cast<int>(i + 1));
                qe::Log::Error(indexPath.string() + ":" + std::to_string(i + 1) + ": " + e.what());
            }
        }
    }
    ReadContext::Clear();
    Changed();
}

uint64_t LBase::NextSerial() {
    // Counts up from 1, so 0 is not handed out; the atomic step gives threads calling at once
    // different numbers.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

nlohmann::json LBase::Save() const {
    nlohmann::json out = nlohmann::json::array();
    // Writes one pair of key and records per manager, in the map's order; LoadSaved reads exactly
    // this shape.
    for (auto& [key, mgmt] : mgmts) out.push_back(nlohmann::json::array({key, mgmt->Save()}));
    return out;
}

void LBase::LoadSaved(const nlohmann::json& stored) {
    for (auto& pair : stored) {
        // Unlike index reading, nothing is caught here: a pair that is too short, a key that is no
        // text or a manager that is not registered ends the load with an exception, and Changed is
        // then not reached.
        std::string key = pair.at(0).get<std::string>();
        Tools::Saved::Under(key, [&] { GetMgmt(key).Load(pair.at(1)); });
    }
    Changed();
}

}  // namespace Libraries
