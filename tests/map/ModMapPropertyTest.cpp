// The rule of a mod's map: whatever map files a mod gives, the data check names them, or the game
// refuses the map with a message naming it, or starts on it, plays three rounds, saves and loads with
// no error in the log.
// The maps are a built-in map's files (the island's) with one edit each: a cell or a key changed, a
// row or a line lost or doubled, a separator swapped, a level added. QM_MAP_SEED and QM_MAP_CASES
// make another or a longer run, QM_MAP one on another built-in map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "library/LibTestSupport.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {

// The built-in map the edits start from.
std::string MapId() {
    const char* v = std::getenv("QM_MAP");
    return v && *v ? v : "island";
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

struct MapCase {
    std::string file;  // the edited file of the map folder
    std::string text;  // its edited text
    enum { Refused, Plays, Breaks } outcome = Breaks;
    std::string why;
};

// One edit of a layer file: a cell, a row longer or shorter, a row lost or doubled, a separator.
std::string EditLayer(const std::string& text, std::mt19937& rng) {
    static const std::vector<std::string> cells = {"-1", "-2", "0",   "99", "255", "65535", "2147483647",
                                                   "x",  "",   "1.5", " 3", "1e3", "007"};
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto rows = Lines(text);
    size_t r = pick(rows.size());
    switch (pick(6)) {
    case 0: {
        std::vector<std::string> parts;
        std::stringstream s(rows[r]);
        for (std::string c; std::getline(s, c, ',');) parts.push_back(c);
        if (!parts.empty()) parts[pick(parts.size())] = cells[pick(cells.size())];
        std::string row;
        for (size_t i = 0; i < parts.size(); ++i) row += (i ? "," : "") + parts[i];
        rows[r] = row;
        break;
    }
    case 1: rows[r] += "," + cells[pick(cells.size())]; break;
    case 2: rows[r] = rows[r].substr(0, rows[r].rfind(',')); break;
    case 3: rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r)); break;
    case 4: rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r), rows[r]); break;
    default:
        if (auto at = rows[r].find(','); at != std::string::npos) rows[r][at] = ';';
        break;
    }
    return Join(rows);
}

// One edit of map.ini: a value changed, a line lost, doubled or cut short, a line added.
std::string EditIni(const std::string& text, std::mt19937& rng) {
    static const std::vector<std::string> values = {
        "yes", "no", "0", "1", "2", "3", "-1", "99", "ground", "nosuch", "", "underground", "surface", "2147483647"};
    static const std::vector<std::string> added = {"layer = 3",      "format = nosuch", "generate = nosuch",
                                                   "standard = yes", "[deep]",          "[surface]",
                                                   "level = 5",      "width = 9"};
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto lines = Lines(text);
    size_t r = pick(lines.size());
    switch (pick(5)) {
    case 0:
        if (auto eq = lines[r].find('='); eq != std::string::npos)
            lines[r] = lines[r].substr(0, eq) + "= " + values[pick(values.size())];
        break;
    case 1: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(r)); break;
    case 2: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(r), lines[r]); break;
    case 3: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(r), added[pick(added.size())]); break;
    default: lines[r] = lines[r].substr(0, lines[r].size() > 2 ? lines[r].size() - 2 : 0); break;
    }
    return Join(lines);
}

// The mod: the map's record pointed at a copy of its files, one of them edited.
void WriteMod(const fs::path& mod, const MapCase& c) {
    const std::string id = MapId();
    const fs::path own = fs::path(QM_TEST_DATA_DIR) / "Maps" / id;
    fs::create_directories(mod / "maps" / id);
    for (auto& f : fs::directory_iterator(own))
        fs::copy_file(f.path(), mod / "maps" / id / f.path().filename(), fs::copy_options::overwrite_existing);
    if (!c.file.empty()) std::ofstream(mod / "maps" / id / c.file, std::ios::binary) << c.text;
    std::ofstream(mod / "system.txt") << "map=map.csv\n";
    std::ofstream(mod / "map.csv") << "id,file\n" << id << ",maps/" << id << "/map.ini\n";
}

// The last line the game wrote for the player before it stopped.
std::string LastWord(const std::string& out) {
    std::string last;
    for (auto& l : Lines(out))
        if (l.starts_with("quellmark: ")) last = l;
    return last;
}

void RunCase(MapCase& c, const fs::path& mod, const fs::path& home) {
    WriteMod(mod, c);
    std::string data = "--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod.string();
    // The data check may name the map first, as for any other data of a mod.
    auto check = qmtest::RunQuellmark("--check-data " + data, home);
    if (check.out.find("error: " + mod.string()) != std::string::npos) {
        c.outcome = MapCase::Refused;
        return;
    }
    auto play = qmtest::PlaySaveAndLoad(data, MapId(), home);
    const std::string& out = play.run.out;
    if (play.broke == "game") {
        if (play.run.code > 0 && play.run.code < 128 && LastWord(out).find("Map " + MapId()) != std::string::npos) {
            c.outcome = MapCase::Refused;
            return;
        }
        c.why = "the game broke without naming the map:\n" + out.substr(out.size() > 1500 ? out.size() - 1500 : 0);
        return;
    }
    if (play.broke == "load") {
        c.why = "the game played, its save broke on loading:\n" + out;
        return;
    }
    c.outcome = MapCase::Plays;
}

}  // namespace

TEST(ModMapProperty, EveryEditedMapIsRefusedByNameOrPlays) {
    testlib::TempHome home;
    const fs::path own = fs::path(QM_TEST_DATA_DIR) / "Maps" / MapId();
    std::vector<std::string> files;
    for (auto& f : fs::directory_iterator(own))
        if (f.path().extension() == ".ini" || f.path().extension() == ".csv") files.push_back(f.path().filename());
    std::sort(files.begin(), files.end());
    std::mt19937 rng(static_cast<unsigned>(qmtest::EnvNumber("QM_MAP_SEED", 5)));
    std::vector<MapCase> cases(1);  // the first, unedited, is the negative control: it plays
    for (int i = 0, n = qmtest::EnvNumber("QM_MAP_CASES", 12); i < n; ++i) {
        MapCase c;
        c.file = files[std::uniform_int_distribution<size_t>(0, files.size() - 1)(rng)];
        std::string text = ReadText(own / c.file);
        c.text = c.file == "map.ini" ? EditIni(text, rng) : EditLayer(text, rng);
        if (c.text != text) cases.push_back(c);
    }
    qmtest::ForEachOnWorkers(cases.size(), 4, [&](size_t i, int w) {
        RunCase(cases[i], home.root / ("mod" + std::to_string(i)), home.root / ("home" + std::to_string(w)));
    });
    EXPECT_EQ(cases[0].outcome, MapCase::Plays) << "the map's own files: " << cases[0].why;
    int refused = 0, plays = 0;
    for (auto& c : cases) {
        refused += c.outcome == MapCase::Refused;
        plays += c.outcome == MapCase::Plays;
        EXPECT_NE(c.outcome, MapCase::Breaks) << c.file << ":\n" << c.text << "\n" << c.why;
    }
    std::printf("%zu maps: %d named by the check or refused naming the map, %d played, saved and loaded again\n",
                cases.size(), refused, plays);
}
