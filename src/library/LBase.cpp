#include "library/LBase.h"

#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ModHost.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "library/Errors.h"
#include "library/Kcsv.h"
#include "library/LSys.h"
#include "library/ReadContext.h"
#include "library/SplitHelper.h"
#include "library/LoadingScreen.h"

namespace Libraries {

namespace fs = std::filesystem;

std::string ReadContext::file;
std::string ReadContext::id;

IRead& LBase::GetMgmt(const std::string& typ) const {
    if (auto* found = mgmts.Find(typ)) return **found;
    throw Tools::MissingMemberError("Mgmt " + typ + " is missing");
}

std::vector<fs::path>& LBase::CommandLineMods() {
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
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A mod's index may only name files inside the mod's folder: mods can be downloaded data.
bool InsideFolder(const std::string& relative) {
    fs::path p(relative);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string ModFolderOption() {
    if (LSys::tem && LSys::tem->options && LSys::tem->options->ContainsKey("modFolder"))
        return (*LSys::tem->options)["modFolder"].Value();
    return qe::Prefs::GetString("modFolder", "");
}

}  // namespace

qe::Task LBase::ReadIndexLine(const std::string& line, const std::string& where, const fs::path* modFolder) {
    ReadContext::file = where;
    ReadContext::id.clear();
    auto eq = line.find('=');
    if (eq == std::string::npos) {
        qe::Log::Error(where + ": the line " + line + " has no '='");
        co_return;
    }
    std::string typ = line.substr(0, eq);
    std::string name = line.substr(eq + 1);
    IRead* mgmt = nullptr;
    try {
        mgmt = &GetMgmt(typ);
    } catch (const std::exception& e) {
        qe::Log::Error(where + ": " + e.what());
        co_return;
    }
    if (name.empty()) {
        qe::Log::Error(where + ": the line " + line + " names no file");
        co_return;
    }
    if (!modFolder) {
        co_await mgmt->ParseCsv("!Data/" + name);
        co_return;
    }
    if (!InsideFolder(name)) {
        qe::Log::Warning("Mod " + modFolder->filename().string() + ": the file " + name +
                         " is outside the mod folder and is not read (" + where + ")");
        co_return;
    }
    std::string path = (*modFolder / name).string();
    if (EndsWith(name, ".ini")) co_await mgmt->ParseIni(path);
    else co_await mgmt->ParseCsv(path);
}

qe::Task LBase::LoadCommon() {
    UI::LoadingScreen& load = LSys::LoadScreen();
    co_await load.ShowMessage("Loading " + file);

    std::string indexName = "Data/" + file;
    auto index = qe::Resources::Text(indexName);
    if (!index) {
        qe::Log::Error("The index " + indexName + " is missing");
    } else {
        auto lines = Tools::Kcsv::StringToList(*index);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            std::string where = indexName + ":" + std::to_string(i + 1);
            try {
                co_await ReadIndexLine(lines[i], where, nullptr);
            } catch (const std::exception& e) {
                qe::Log::Error(where + ": " + e.what());
            }
        }
    }
    co_await LoadMods(ModFolders());
    ReadContext::file.clear();
    ReadContext::id.clear();
}

std::vector<fs::path> LBase::ModFolders() const {
    std::vector<fs::path> folders;
    std::set<fs::path> seen;
    auto add = [&](const fs::path& folder) {
        std::error_code ec;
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

qe::Task LBase::LoadMods(std::vector<fs::path> folders) {
    UI::LoadingScreen& load = LSys::LoadScreen();
    co_await load.ShowMessage("Loading mods");
    for (auto& folder : folders) {
        co_await load.ShowSubMessage("Loading " + folder.filename().string());
        fs::path indexPath = folder / (file + ".txt");
        auto index = qe::Files::ReadText(indexPath);
        if (!index) {
            qe::Log::Warning("Mod file " + indexPath.string() + " is missing.");
            continue;
        }
        auto lines = Tools::Kcsv::StringToList(*index);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            std::string where = indexPath.string() + ":" + std::to_string(i + 1);
            try {
                co_await ReadIndexLine(lines[i], where, &folder);
            } catch (const std::exception& e) {
                qe::Log::Error(where + ": " + e.what());
            }
        }
    }
}

nlohmann::json LBase::Save() const {
    nlohmann::json out = nlohmann::json::array();
    for (auto& [key, mgmt] : mgmts) out.push_back(nlohmann::json::array({key, mgmt->Save()}));
    return out;
}

void LBase::LoadSaved(const nlohmann::json& stored) {
    for (auto& pair : stored) {
        std::string key = pair.at(0).get<std::string>();
        GetMgmt(key).Load(pair.at(1));
    }
}

}  // namespace Libraries
