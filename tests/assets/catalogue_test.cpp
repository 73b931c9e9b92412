// The generated pictures and sounds against the catalogue in docs/art.md: every promised name exists,
// nothing unlisted is generated, sheets describe rects inside their picture, and the keys follow the
// replacement rules the game applies to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compares two sets of resource names as plain text: one expanded from the name blocks of the
// document, the other read from the generated files. A name is the path below kData without its
// extension, with a colon and the sprite name added when the picture has a .txt sheet description
// next to it. Data runs Scan once and keeps the result, so the tests share one walk of the disk.
// Scan notes bad sheet lines instead of failing, and a test of their own reports them.
const fs::path kData = QM_TEST_DATA_DIR;
const fs::path kDoc = (fs::path(QM_FIXTURES_DIR) / ".." / ".." / "docs" / "art.md").lexically_normal();
const char* kFolders[] = {"Terrain", "Improvements", "Buildings", "Units", "Animations", "Map", "Deposits",
                          "Coats",   "Icons",        "UI",        "Sound", "Music",      "Maps"};

// Binary mode keeps picture and sound bytes unchanged. A file that can not be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Expands "{a,b}" alternatives and "{0..3}" ranges; "*" stands for the sheet's own name.
void Expand(const std::string& pattern, std::set<std::string>& out) {
    // Resolves the first group only and calls itself for the rest, so several groups give all
    // combinations: X/{a,b}:*_{0..1} ends as X/a:a_0, X/a:a_1, X/b:b_0 and X/b:b_1. The star waits
    // until no group is left, because only then is the sheet's name settled.
    auto open = pattern.find('{');
    if (open == std::string::npos) {
        std::string name = pattern;
        auto star = name.find('*');
        if (star != std::string::npos) {
            std::string sheet = name.substr(0, name.find(':'));
            sheet = sheet.substr(sheet.rfind('/') + 1);
            name.replace(star, 1, sheet);
        }
        out.insert(name);
        return;
    }
    auto close = pattern.find('}', open);
    std::string body = pattern.substr(open + 1, close - open - 1), head = pattern.substr(0, open),
                tail = pattern.substr(close + 1);
    auto dots = body.find("..");
    if (dots != std::string::npos) {
        // Both ends count, and the numbers come out without leading zeros: {08..10} gives 8, 9 and
        // 10.
        int a = std::stoi(body.substr(0, dots)), b = std::stoi(body.substr(dots + 2));
        for (int i = a; i <= b; ++i) Expand(head + std::to_string(i) + tail, out);
        return;
    }
    std::stringstream ss(body);
    // An empty alternative works in front or between commas, as in {,_b}, but getline returns none
    // after the last comma, so {a,} gives only a.
    for (std::string alt; std::getline(ss, alt, ',');) Expand(head + alt + tail, out);
}

std::set<std::string> Catalogue() {
    std::string doc = ReadFile(kDoc);
    std::set<std::string> names;
    // A block ends at the first backquote, so no name may contain one.
    std::regex block("```names\n([^`]*)```");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it) {
        std::stringstream lines((*it)[1].str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) Expand(line, names);
    }
    return names;
}

struct PngSize {
    int w = 0, h = 0;
};
// Reads width and height from their fixed place in a PNG header, bytes 16 to 23. A short or
// foreign file gives 0 x 0, so a rect described for it counts as outside and is reported.
PngSize SizeOf(const fs::path& png) {
    std::string b = ReadFile(png);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {};
    auto be = [&](size_t i) {
        // PNG numbers have the high byte first: 0, 0, 1, 0 is 256. The casts come before the
        // shifts because a signed char from 128 up would fill the higher bits with ones.
        return int(uint8_t(b[i]) << 24 | uint8_t(b[i + 1]) << 16 | uint8_t(b[i + 2]) << 8 | uint8_t(b[i + 3]));
    };
    return {be(16), be(20)};
}

struct Rect {
    int x, y, w, h;
};
struct Generated {
    std::set<std::string> names;
    std::map<std::string, Rect> sprites;  // sheet sprites by full name
    std::map<std::string, PngSize> singles;
    std::vector<std::string> problems;
};

Generated Scan() {
    Generated g;
    for (const char* folder : kFolders) {
        if (!fs::exists(kData / folder)) continue;
        for (auto& e : fs::recursive_directory_iterator(kData / folder)) {
            if (!e.is_regular_file()) continue;
            fs::path p = e.path();
            std::string res = fs::relative(p, kData).replace_extension().generic_string();
            std::string ext = p.extension().string();
            if (ext == ".wav" || ext == ".ogg") g.names.insert(res);
            if (ext != ".png") continue;
            fs::path side = fs::path(p).replace_extension(".txt");
            PngSize size = SizeOf(p);
            if (!fs::exists(side)) {
                g.names.insert(res);
                g.singles[res] = size;
                continue;
            }
            std::stringstream lines(ReadFile(side));
            for (std::string line; std::getline(lines, line);) {
                std::stringstream ls(line);
                std::string name;
                Rect r{};
                if (!(ls >> name >> r.x >> r.y >> r.w >> r.h)) {
                    g.problems.push_back(side.string() + ": bad line '" + line + "'");
                    continue;
                }
                // Touching the edge is allowed: x 16 with w 16 fits a sheet 32 wide, as 32 > 32 is
                // false.
                if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > size.w || r.y + r.h > size.h)
                    g.problems.push_back(res + ":" + name + " lies outside its sheet");
                // A misplaced sprite still counts as generated, so it is not reported a second
                // time as missing.
                g.names.insert(res + ":" + name);
                g.sprites[res + ":" + name] = r;
            }
        }
    }
    return g;
}

const Generated& Data() {
    static Generated g = Scan();
    return g;
}

TEST(Catalogue, EveryPromisedNameIsGeneratedAndNothingElse) {
    auto promised = Catalogue();
    // Stops here when the document was not found or its blocks were not recognised; otherwise each
    // generated name would count as extra.
    ASSERT_GT(promised.size(), 500u) << "no name blocks read from " << kDoc;
    const auto& made = Data().names;
    std::vector<std::string> missing, extra;
    std::set_difference(promised.begin(), promised.end(), made.begin(), made.end(), std::back_inserter(missing));
    std::set_difference(made.begin(), made.end(), promised.begin(), promised.end(), std::back_inserter(extra));
    // front() is only evaluated when the check fails, so it is not called on an empty vector.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
    EXPECT_TRUE(extra.empty()) << extra.size() << " not in the catalogue, first " << extra.front();
}

TEST(Catalogue, SheetsDescribeRectsInsideTheirPicture) {
    for (auto& p : Data().problems) ADD_FAILURE() << p;
}

TEST(Catalogue, PartsAndFramesHaveTheirFieldSizes) {
    // The \1 makes the sprite repeat its sheet's file name, so Terrain/sand:sand_7 matches with 7
    // as the second group. Names that fit neither pattern have no size rule here.
    std::regex terrain(R"(Terrain/(\w+):\1_(\d+))"), framed(R"((Units|Improvements|Animations)/.*|Buildings/.*:.*)");
    for (auto& [name, r] : Data().sprites) {
        std::smatch m;
        if (std::regex_match(name, m, terrain)) {
            int want = (m[2] == "4") ? 32 : 16;
            EXPECT_TRUE(r.w == want && r.h == want) << name << " is " << r.w << "x" << r.h;
        } else if (std::regex_match(name, framed)) {
            EXPECT_TRUE(r.w == 32 && r.h == 32) << name << " is " << r.w << "x" << r.h;
        }
    }
    for (auto& [name, s] : Data().singles) {
        if (name.rfind("Buildings/", 0) == 0 || name.rfind("Coats/", 0) == 0) {
            EXPECT_EQ(s.w, name.find("Small") != std::string::npos ? 16 : 32) << name;
        }
    }
}

// The game replaces every "4" of a terrain key, every "1" of a unit key, every "14" of a joined
// piece's key and every "_0" of an animation key; a stray one elsewhere would break the picture.
TEST(Catalogue, KeysHoldTheReplacedTextOnlyOnce) {
    auto count = [](const std::string& s, const std::string& part) {
        size_t n = 0;
        for (size_t i = s.find(part); i != std::string::npos; i = s.find(part, i + 1)) ++n;
        return n;
    };
    for (auto& name : Data().names) {
        std::string sheet = name.substr(0, name.find(':'));
        auto ends = [&](const std::string& tail) {
            return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        // Only the sheet part is checked, since the sprite may end in the part number itself. A
        // sheet called a4 would turn into a7 when part 7 is asked for.
        if (name.rfind("Terrain/", 0) == 0) {
            EXPECT_EQ(count(sheet, "4"), 0u) << name;
        }
        if (name.rfind("Units/", 0) == 0 && ends("_1")) {
            EXPECT_EQ(count(name, "1"), 1u) << name;
        }
        if (ends("_14")) {
            EXPECT_EQ(count(name, "14"), 1u) << name;
        }
        if (ends("_0") && (name.rfind("Animations/", 0) == 0 || name.find("Animation_0") != std::string::npos)) {
            EXPECT_EQ(count(name, "_0"), 1u) << name;
        }
    }
}

TEST(Catalogue, SoundsAreShortMonoClipsAndMusicLoopsLastEightToSixteenSeconds) {
    for (auto& name : Data().names) {
        bool sound = name.rfind("Sound/", 0) == 0, music = name.rfind("Music/", 0) == 0;
        if (!sound && !music) continue;
        std::string b = ReadFile(kData / (name + ".wav"));
        // The reads below go up to byte 43, so a shorter or absent file has to end the test here.
        ASSERT_GE(b.size(), 44u) << name;
        auto u16 = [&](size_t i) { return unsigned(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8); };
        auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
        EXPECT_EQ(b.substr(0, 4), "RIFF") << name;
        EXPECT_EQ(u16(22), 1u) << name << " is not mono";
        EXPECT_EQ(u32(24), 22050u) << name;
        EXPECT_EQ(u16(34), 16u) << name;
        // Bytes 40 to 43 hold the data length when the header is the plain 44 bytes. At two bytes
        // per sample and 22050 samples per second, 441000 bytes last 10 seconds.
        double seconds = u32(40) / 2.0 / 22050.0;
        bool once = name == "Music/win" || name == "Music/lose";
        if (sound || once) {
            EXPECT_LE(seconds, sound ? 2.0 : 10.0) << name;
        } else {
            EXPECT_TRUE(seconds >= 8 && seconds <= 16) << name << " lasts " << seconds << " s";
        }
    }
}

}  // namespace
