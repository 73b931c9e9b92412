// Every picture, sheet sprite and sound the built-in data names must be one the generator writes,
// including the parts and frames the game derives from a key (terrain parts, unit frames, wall pieces);
// and the other way round, everything the generator writes is named by the data or the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Looks names up in both directions. Going forward, picture keys and sound cells are read from the
// files under Data and searched on disk, the pictures together with the names ReplaceAll derives
// from them; map.csv is read for the overview of each map. Going back, GeneratedNames walks the
// output folders, NamedResources gathers names from the data and the C++ sources, and each
// generated name has to be in that set. The gathered set may hold names that do not exist, since
// only generated ones are looked up in it.
const fs::path kData = QM_TEST_DATA_DIR;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Tries the sheet name as written and then below Icons/, so a key may leave that folder out. A
// sheet needs both its .txt and its .png to count, and one that lacks the sprite does not end the
// search.
bool SheetHas(const std::string& sheet, const std::string& sprite) {
    for (const std::string& s : {sheet, "Icons/" + sheet}) {
        fs::path txt = kData / (s + ".txt");
        if (!fs::exists(txt) || !fs::exists(kData / (s + ".png"))) continue;
        std::stringstream lines(ReadFile(txt));
        // The space is part of the comparison, so a_1 does not match the line of a_10.
        for (std::string line; std::getline(lines, line);)
            if (line.compare(0, sprite.size() + 1, sprite + " ") == 0) return true;
    }
    return false;
}

// A key as the sprite loader reads it, without the leading "!".
bool Resolves(const std::string& key) {
    // The Icons/ fallback applies only to keys with a colon; a plain key has to be a .png at
    // exactly that path.
    auto colon = key.find(':');
    if (colon != std::string::npos) return SheetHas(key.substr(0, colon), key.substr(colon + 1));
    return fs::exists(kData / (key + ".png"));
}

// Goes on behind the inserted text, otherwise replacing 4 by 14 would find its own 4 again and
// never end. The text to replace must not be empty.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
        s.replace(i, from.size(), to);
    return s;
}

struct Ref {
    std::string key, where;
};

// A missing Data folder gives an empty list. Sorting keeps failures in the same order from run to
// run, as directory iteration promises none.
std::vector<fs::path> DataFiles() {
    std::vector<fs::path> files;
    if (!fs::exists(kData / "Data")) return files;
    for (auto& e : fs::recursive_directory_iterator(kData / "Data"))
        if (e.is_regular_file()) {
            auto ext = e.path().extension().string();
            if (ext == ".csv" || ext == ".ini" || ext.empty()) files.push_back(e.path());
        }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Ref> PictureRefs() {
    std::vector<Ref> refs;
    // A slash is required, so a plain !word is not taken for a picture. From !Units/a:a_1 the
    // group keeps Units/a:a_1; a key used twice is listed twice, each time with its file.
    std::regex key(R"(!([A-Za-z][A-Za-z0-9_]*(?:/[A-Za-z0-9_]+)+(?::[A-Za-z0-9_]+)?))");
    for (auto& f : DataFiles()) {
        std::string text = ReadFile(f);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
            refs.push_back({(*it)[1].str(), fs::relative(f, kData).generic_string()});
    }
    return refs;
}

// Splits one CSV line. Commas inside quotes stay in the cell and the quotes are dropped, so
// a,"b,c",d has three cells, the second being b,c. An empty line gives one empty cell, and
// carriage returns are dropped so that Windows line ends do not stick to the last cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.push_back(cell), cell.clear();
        else if (c != '\r')
            cell += c;
    }
    cells.push_back(cell);
    return cells;
}

TEST(DataRefs, EveryPictureTheDataNamesIsGenerated) {
    for (auto& r : PictureRefs()) {
        EXPECT_TRUE(Resolves(r.key)) << r.where << " names !" << r.key;
        // the pictures the game derives from the key
        std::vector<std::string> derived;
        // Part 4 is the key itself, checked above; 0, 1 and 5 are not asked for here, though
        // NamedResources accepts them.
        if (r.key.rfind("Terrain/", 0) == 0 && r.key.find('4') != std::string::npos)
            for (int part : {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
                derived.push_back(ReplaceAll(r.key, "4", std::to_string(part)));
        if (r.key.rfind("Units/", 0) == 0 && r.key.find('1') != std::string::npos)
            for (int frame = 0; frame < 12; ++frame) derived.push_back(ReplaceAll(r.key, "1", std::to_string(frame)));
        if (r.key.rfind("Buildings/", 0) == 0 && r.key.find("14") != std::string::npos)
            for (int piece = 0; piece < 16; ++piece) derived.push_back(ReplaceAll(r.key, "14", std::to_string(piece)));
        for (auto& d : derived) EXPECT_TRUE(Resolves(d)) << r.where << ": " << d << " derived from " << r.key;
    }
}

TEST(DataRefs, EverySoundTheDataNamesIsGenerated) {
    for (auto& f : DataFiles()) {
        if (f.extension() != ".csv") continue;
        std::stringstream lines(ReadFile(f));
        std::string line;
        if (!std::getline(lines, line)) continue;
        auto header = Cells(line);
        std::vector<size_t> columns;
        for (size_t i = 0; i < header.size(); ++i) {
            std::string h = header[i];
            std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (h == "sound") columns.push_back(i);
        }
        if (columns.empty()) continue;
        while (std::getline(lines, line)) {
            auto cells = Cells(line);
            for (size_t c : columns) {
                if (c >= cells.size() || cells[c].empty()) continue;
                // A bare word is looked up in Sound/, while a key with a slash is taken as it
                // stands: !click becomes Sound/click, Music/win stays.
                std::string key = cells[c][0] == '!' ? cells[c].substr(1) : cells[c];
                if (key.find('/') == std::string::npos) key = "Sound/" + key;
                EXPECT_TRUE(fs::exists(kData / (key + ".wav")) || fs::exists(kData / (key + ".ogg")))
                    << fs::relative(f, kData).generic_string() << " names the sound " << cells[c];
            }
        }
    }
}

TEST(DataRefs, EveryBuiltInMapHasItsOverview) {
    std::stringstream lines(ReadFile(kData / "Data" / "map.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    auto header = Cells(line);
    // find returns the end when a column is absent, so the index then equals the header size. For
    // file that is asserted; for id, rows no longer than the header are skipped below and the
    // count stays 0, which fails the last check.
    auto id = std::find(header.begin(), header.end(), "id") - header.begin();
    auto file = std::find(header.begin(), header.end(), "file") - header.begin();
    ASSERT_LT(size_t(file), header.size());
    int maps = 0;
    while (std::getline(lines, line)) {
        auto cells = Cells(line);
        if (cells.size() <= size_t(std::max(id, file)) || cells[id].empty()) continue;
        // The file cell is relative to Data, and normalising removes the dots: ../Maps becomes
        // Maps.
        std::string folder = (fs::path("Data") / cells[file]).lexically_normal().generic_string();
        EXPECT_TRUE(Resolves(folder + "/" + cells[id]))
            << "map " << cells[id] << " has no overview " << folder << "/" << cells[id];
        ++maps;
    }
    EXPECT_GT(maps, 0);
}

// What the generator wrote: single pictures, sheet sprites, sounds and music.
std::set<std::string> GeneratedNames() {
    std::set<std::string> names;
    for (const char* folder : {"Terrain", "Improvements", "Buildings", "Units", "Animations", "Map", "Deposits",
                               "Coats", "Icons", "UI", "Sound", "Music", "Maps"}) {
        if (!fs::exists(kData / folder)) continue;
        for (auto& e : fs::recursive_directory_iterator(kData / folder)) {
            if (!e.is_regular_file()) continue;
            std::string ext = e.path().extension().string();
            std::string res = fs::relative(e.path(), kData).replace_extension().generic_string();
            if (ext == ".wav" || ext == ".ogg") names.insert(res);
            if (ext != ".png") continue;
            fs::path side = fs::path(e.path()).replace_extension(".txt");
            if (!fs::exists(side)) {
                names.insert(res);
                continue;
            }
            std::stringstream lines(ReadFile(side));
            for (std::string line; std::getline(lines, line);) {
                std::stringstream ls(line);
                std::string sprite;
                if (ls >> sprite) names.insert(res + ":" + sprite);
            }
        }
    }
    return names;
}

// Every resource name the data or the game's code spells out, with what the game derives from it.
std::set<std::string> NamedResources() {
    std::vector<std::string> texts;
    for (auto& f : DataFiles()) texts.push_back(ReadFile(f));
    std::vector<std::string> code;
    // The screenshot showcase opens sample windows with pictures of its own.
    for (const char* dir : {"src", "tools/showcase"}) {
        fs::path src = (fs::path(QM_FIXTURES_DIR) / ".." / ".." / dir).lexically_normal();
        for (auto& e : fs::recursive_directory_iterator(src))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                code.push_back(ReadFile(e.path()));
    }

    std::set<std::string> named;
    // Unlike in PictureRefs no ! is needed, but the first folder has to start with a capital and
    // hold letters only.
    std::regex key(R"(([A-Z][A-Za-z]*(?:/[A-Za-z0-9_]+)+(?::[A-Za-z0-9_]+)?))");
    // The delimiter re is needed because the pattern itself contains a closing bracket followed by
    // a quote, which would end a plain raw string.
    std::regex literal(R"re("([A-Za-z][A-Za-z0-9_]*)")re");
    auto derive = [&](const std::string& k) {
        named.insert(k);
        if (k.rfind("Terrain/", 0) == 0 && k.find('4') != std::string::npos)
            for (int part = 0; part < 24; ++part) named.insert(ReplaceAll(k, "4", std::to_string(part)));
        if (k.rfind("Units/", 0) == 0 && k.find('1') != std::string::npos)
            for (int frame = 0; frame < 12; ++frame) named.insert(ReplaceAll(k, "1", std::to_string(frame)));
        // Not tied to Buildings/, so a key with 14 in any folder names its pieces 0 to 15.
        if (k.find("14") != std::string::npos)
            for (int piece = 0; piece < 16; ++piece) named.insert(ReplaceAll(k, "14", std::to_string(piece)));
        // Frame 0 is the key itself: a_0 adds a_1 to a_15.
        if (k.find("_0") != std::string::npos)
            for (int frame = 1; frame < 16; ++frame) named.insert(ReplaceAll(k, "_0", "_" + std::to_string(frame)));
    };
    for (auto* list : {&texts, &code})
        for (auto& t : *list)
            for (auto it = std::sregex_iterator(t.begin(), t.end(), key); it != std::sregex_iterator(); ++it)
                derive((*it)[1].str());
    // Sound and music keys are plain words: a data cell or a text in the code.
    std::set<std::string> words;
    for (auto& t : texts) {
        // An empty cell is allowed: c[0] of an empty string is the null character, so the cell
        // goes in as an empty word.
        std::stringstream lines(t);
        for (std::string line; std::getline(lines, line);)
            for (auto& c : Cells(line)) words.insert(c[0] == '!' ? c.substr(1) : c);
    }
    for (auto& t : code)
        for (auto it = std::sregex_iterator(t.begin(), t.end(), literal); it != std::sregex_iterator(); ++it)
            words.insert((*it)[1].str());
    // A word does not tell which kind it is, so both names go in: win gives Sound/win and
    // Music/win, and a name without a file is simply not looked up.
    for (auto& w : words) named.insert("Sound/" + w), named.insert("Music/" + w);
    // A built-in map's overview is named by its folder and its id.
    std::stringstream maps(ReadFile(kData / "Data" / "map.csv"));
    std::string line;
    if (std::getline(maps, line)) {
        auto header = Cells(line);
        size_t id = std::find(header.begin(), header.end(), "id") - header.begin();
        size_t file = std::find(header.begin(), header.end(), "file") - header.begin();
        while (std::getline(maps, line)) {
            auto cells = Cells(line);
            if (cells.size() > std::max(id, file) && !cells[id].empty())
                named.insert((fs::path("Data") / cells[file]).lexically_normal().generic_string() + "/" + cells[id]);
        }
    }
    return named;
}

TEST(DataRefs, EveryGeneratedFileIsNamedByTheDataOrTheCode) {
    auto made = GeneratedNames();
    // Without this an empty output folder would leave the loop nothing to check, and the test
    // would pass.
    ASSERT_GT(made.size(), 500u);
    auto named = NamedResources();
    for (auto& name : made)
        if (!named.count(name)) ADD_FAILURE() << name << " is generated, but nothing names it";
}

}  // namespace
