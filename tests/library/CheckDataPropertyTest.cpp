// The rule of the data check: whatever it passes, a game with that data starts and plays. For every
// column the check knows and every bad form of its kind, a mod with that cell either gets an error line
// from the check, or a headless game with it starts, plays three rounds, saves and loads with no error
// in the log. Nothing in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "LibTestSupport.h"
#include "rules/DataReferences.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {

using Rules::CheckedColumn;

const std::set<std::string> kSystemLibraries = {"map",    "mapgeneration", "campaign", "scenario", "input",
                                                "option", "icon",          "help",     "language", "translation"};

// The records a short endless game on the island plays with: the start units, the chests of nature, the
// ground, the rounds, the north and its first element.
std::vector<std::string> RecordsInPlay(const std::string& library) {
    static const std::map<std::string, std::vector<std::string>> records = {
        {"unit", {"light"}},          {"building", {"chest"}},        {"terrain", {"propland"}},
        {"round", {"0", "1", "2"}},   {"nation", {"north"}},          {"element", {"light"}},
        {"research", {"masonry"}},    {"resource", {"gold", "wood"}}, {"improvement", {"way"}},
        {"movement", {"walk"}},       {"spell", {"addAP"}},           {"action", {"moveTo", "chestopen"}},
        {"animation", {"sandClock"}}, {"usage", {"food", "gold"}},    {"fightmodi", {"nightFight"}},
        {"item", {"tools"}},          {"craft", {"propCraft"}},       {"gamebutton", {"lexicon"}},
        {"gameoption", {"fog"}},      {"option", {"uiScale"}},        {"input", {"nextround"}},
    };
    auto it = records.find(library);
    return it == records.end() ? std::vector<std::string>{} : it->second;
}

std::string Before(const std::string& s, char c) { return s.substr(0, s.find(c)); }
std::string After(const std::string& s, char c) {
    auto at = s.find(c);
    return at == std::string::npos ? std::string() : s.substr(at + 1);
}

// Every bad form of the column's kind, made from its valid sample: not a number, negative, 0, out of
// range, unknown id, missing or extra separator, empty part, control byte.
std::vector<std::string> BadForms(const CheckedColumn& c) {
    const std::string big = "2147483647", huge = "99999999999", ctl = "\x01";
    const std::string& s = c.sample;
    if (c.kind == "count") return {"x", "-1", "0", big, huge, "1" + ctl};
    if (c.kind == "decimal") return {"x", "-1", "0", "1e5", "1000000000000000000000000000000", "nan", "0.5" + ctl};
    if (c.kind == "flag") return {"maybe", "2", ctl};
    if (c.kind == "id") return {"nosuch", " ", "a" + ctl + "b", s + ":x"};
    if (c.kind == "pair" || c.kind == "amount") {
        char sep = c.kind == "pair" ? '=' : ':';
        std::string k = Before(s, sep), v = After(s, sep), d(1, sep);
        return {k,           k + d + v + d + v, k + d,          d + v, k + d + "x", k + d + "-1", k + d + "0",
                k + d + big, "nosuch" + d + v,  k + d + v + ctl};
    }
    if (c.kind == "deposit") {
        std::string k = Before(s, '=') + "=";
        return {k + "5",        k + "5-x",   k + "x-5",     k + "5-20;x%",
                k + "20-5",     k + "-5-20", k + "5-20;",   k + "5-20;200%",
                k + "5-20;-1%", k,           "nosuch=5-20", k + "5-20;30%;1",
                k + "5-" + big, k + "5--20", k + ctl,       k + "5-20;30"};
    }
    if (c.kind == "modi") {
        std::string k = Before(s, '=');
        return {k + "=x",   k + "=",       "=1",          k,           "nosuch=1", k + "=1;q;x", k + "=1;t;nosuch",
                k + "=1;t", k + "=" + big, k + "=" + ctl, k + "=50%%", k + "=1=2"};
    }
    if (c.kind == "req")
        return {"nosuch=1",
                "a=b=c",
                "ap=",
                "ap=>x",
                "ap=>",
                "ap=1",
                "building=>1:",
                "building=>1:nosuch",
                "building=>1:hallVillage:maybe",
                "building=>1:hallVillage:true:1",
                "building=>50%:hallVillage",
                "unit=>1",
                "res=>5",
                "res=>1:gold:x",
                "stat=>1:foo",
                "stat=>1",
                "maxUnitPlayer=light",
                "maxUnitPlayer=light,x",
                "maxUnitPlayer=nosuch,1",
                "fightElement=light",
                "fightElement=light:nosuch",
                "windowOpen=maybe",
                "frontier=mine",
                "field=farm",
                "empty=tree",
                "terrain=",
                ctl + "=1",
                "ap=>1" + ctl};
    if (c.kind == "action") {
        std::string key = c.of, sett = After(s, '=');
        std::vector<std::string> out = {key + "=nosuch", key + "=" + sett + ";nosuch", s + ctl, "fly"};
        if (key == "modi")
            for (auto f : {"nosuch:1", "view", "view:x", "view:1:2", ":1", "", "view:1;t;nosuch"})
                out.push_back("modi=" + std::string(f));
        if (key == "stat")
            for (auto f : {"foo:1", "ap", "ap:x", "ap:2147483647", "ap:-1", ""})
                out.push_back("stat=" + std::string(f));
        if (key == "gameButton")
            for (auto f : {"", "nosuch"}) out.push_back("gameButton=" + std::string(f));
        if (key == "produce")
            for (auto f :
                 {"turn;gold:x", "x;gold:1", "turn;nosuch:1", "turn;gold", "turn;gold:1:2", "turn;gold:2147483647", ""})
                out.push_back("produce=" + std::string(f));
        if (key == "upgrade")
            for (auto f : {"", "hallVillage;", ";"}) out.push_back("upgrade=" + std::string(f));
        if (key == "improvement")
            for (auto f : {"", "way:x", ":kill"}) out.push_back("improvement=" + std::string(f));
        if (key == "destroy" || key == "townEvolve")
            for (auto f : {"x", "-1", "2147483647"}) out.push_back(key + "=" + std::string(f));
        if (key == "terraform")
            for (auto f : {"", "forest", "forest:nosuch", "nosuch:remove", ":grass"})
                out.push_back("terraform=" + std::string(f));
        return out;
    }
    if (c.kind == "option") {
        if (c.column == "type") return {"scale=40;5", "scale=x", "scale=5", "dropdown=", "weird", "scale=5;40;1", ctl};
        return {"maybe", "abc", "-1", "999", ctl, big};
    }
    ADD_FAILURE() << "no bad forms for the kind " << c.kind;
    return {};
}

// Cells made from a column's valid sample by edits a hand-written mod makes by mistake: a character
// lost, doubled or swapped for another, a number too big, signed, in another notation, a separator
// repeated or a second part tacked on. The same seed gives the same cells.
std::vector<std::string> Mutations(const std::string& s, std::mt19937& rng, int n) {
    static const std::vector<std::string> chars = {",", ";",  ":", "=", "-", "%",    ".",        "+",
                                                   " ", "\t", "x", "0", "9", "\x01", "\xc3\xa9", "\"",
                                                   "'", ">",  "<", "!", "*", "/",    "\\",       "_"};
    static const std::vector<std::string> numbers = {
        "2147483648", "-2147483648", "4294967296",           "1e309", "-0", "00", "+3", "3.5", "0x10", "1e3",
        "inf",        "-1",          "999999999999999999999"};
    static const std::vector<std::string> joins = {";", ",", ":", "=", "|", ";;"};
    auto pick = [&](size_t k) { return std::uniform_int_distribution<size_t>(0, k - 1)(rng); };
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        std::string v = s;
        size_t at = pick(v.size() + 1);
        switch (pick(7)) {
        case 0:
            if (at < v.size()) v[at] = chars[pick(chars.size())][0];
            break;
        case 1: v.insert(at, chars[pick(chars.size())]); break;
        case 2:
            if (at < v.size()) v.erase(at, 1);
            break;
        case 3: v.insert(at, v.substr(at, 1 + pick(v.size() - at + 1))); break;
        case 4: {
            // Each number of the sample in turn, or the whole cell when it has none.
            std::string num = numbers[pick(numbers.size())];
            size_t d = v.find_first_of("0123456789");
            if (d == std::string::npos) {
                v = num;
                break;
            }
            size_t e = v.find_first_not_of("0123456789", d);
            v.replace(d, (e == std::string::npos ? v.size() : e) - d, num);
            break;
        }
        case 5: v = std::string(pick(2) ? " " : "\t") + v + (pick(2) ? " " : ""); break;
        default: v += joins[pick(joins.size())] + (pick(2) ? s : std::string()); break;
        }
        if (v != s && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

// A CSV cell as the reader takes it back.
std::string Cell(const std::string& v) {
    if (v.find_first_of(",\"\n") == std::string::npos) return v;
    std::string out = "\"";
    for (char ch : v) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

struct Case {
    std::vector<std::pair<CheckedColumn, std::string>> cells;  // one bad cell, or every valid sample
    fs::path mod;
    enum { Named, Plays, Breaks } outcome = Breaks;
    std::string why;
    bool ini = false;  // the mod's files as INI sections instead of CSV rows
};

// One CSV per library; the cells of one library go to one row per record in play.
void WriteMod(const Case& c) {
    fs::create_directories(c.mod);
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> byLibrary;
    for (auto& [column, value] : c.cells) byLibrary[column.library].push_back({column.column, value});
    std::string game, system;
    for (auto& [lib, cells] : byLibrary) {
        std::vector<std::pair<std::string, std::string>> row = cells;
        std::vector<std::string> ids = RecordsInPlay(lib);
        if (lib == "terrain") {
            // A mod cannot give a built-in terrain a second move cost or deposit of one key: a new terrain
            // takes the place of grass on the map (its tile number), so that the game plays with the cell.
            for (auto [k, v] : {std::pair<const char*, const char*>{"tile", "6"},
                                {"icon", "!Terrain/grass:grass_4"},
                                {"winter", "grassWinter"}})
                if (std::none_of(cells.begin(), cells.end(), [&](auto& cell) { return cell.first == k; }))
                    row.insert(row.begin(), {k, v});
        }
        if (lib == "craft") row.insert(row.begin(), {"category", "smithy"});
        std::string& index = kSystemLibraries.count(lib) ? system : game;
        if (c.ini) {
            // A key once per section and a section once per file: a repeated column (a second action)
            // goes to the next file, read after the one before.
            std::vector<std::vector<std::pair<std::string, std::string>>> files(1);
            std::set<std::string> keys;
            for (auto& cell : row) {
                if (!keys.insert(cell.first).second) {
                    files.emplace_back();
                    keys = {cell.first};
                }
                files.back().push_back(cell);
            }
            for (size_t f = 0; f < files.size(); ++f) {
                const std::string file = lib + (f ? "-" + std::to_string(f + 1) : "") + ".ini";
                index += lib + "=" + file + "\n";
                std::ofstream out(c.mod / file, std::ios::binary);
                for (auto& id : ids) {
                    out << "[" << id << "]\n";
                    for (auto& [k, v] : files[f]) out << k << " = " << v << "\n";
                }
            }
            continue;
        }
        index += lib + "=" + lib + ".csv\n";
        std::ofstream out(c.mod / (lib + ".csv"), std::ios::binary);
        out << "id";
        for (auto& [k, v] : row) out << "," << k;
        out << "\n";
        for (auto& id : ids) {
            out << id;
            for (auto& [k, v] : row) out << "," << Cell(v);
            out << "\n";
        }
    }
    if (!game.empty()) std::ofstream(c.mod / "game.txt") << game;
    if (!system.empty()) std::ofstream(c.mod / "system.txt") << system;
}

void RunCase(Case& c, const fs::path& home) {
    WriteMod(c);
    std::string data = "--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + c.mod.string();
    auto check = qmtest::RunQuellmark("--check-data " + data, home);
    // Named: an error line that points into this mod.
    if (check.out.find("error: " + c.mod.string()) != std::string::npos) {
        c.outcome = Case::Named;
        c.why = check.out;
        return;
    }
    if (check.code != 0) {
        c.why = "the check failed without naming the mod:\n" + check.out;
        return;
    }
    auto play = qmtest::PlaySaveAndLoad(data, "island", home);
    if (play.broke == "game") {
        c.why = "the check passed, the game broke:\n" + play.run.out;
        return;
    }
    if (play.broke == "load") {
        c.why = "the check passed, the saved game broke on loading:\n" + play.run.out;
        return;
    }
    c.outcome = Case::Plays;
}

void RunAll(std::vector<Case>& cases, const fs::path& root) {
    qmtest::ForEachOnWorkers(cases.size(), qmtest::EnvNumber("QM_PROPERTY_WORKERS", 4),
                             [&](size_t i, int w) { RunCase(cases[i], root / ("home" + std::to_string(w))); });
}

std::string What(const CheckedColumn& c, const std::string& value, bool ini = false) {
    return c.library + " " + c.column + (c.kind == "action" ? " " + c.of : "") + " '" + value + "'" +
           (ini ? " (ini)" : "");
}

// Every case either named by the check or played; the ones that pass are listed, for a reader to judge.
void Report(const std::string& what, const std::vector<Case>& cases) {
    int named = 0, plays = 0;
    for (auto& c : cases) {
        std::string cells;
        for (auto& [column, value] : c.cells) cells += (cells.empty() ? "" : " + ") + What(column, value, c.ini);
        if (c.outcome == Case::Named) ++named;
        if (c.outcome == Case::Plays) {
            ++plays;
            std::printf("passes and plays: %s\n", cells.c_str());
        }
        EXPECT_NE(c.outcome, Case::Breaks) << cells << ": " << c.why;
    }
    std::printf("%s: %zu broken mods, %d named by the check, %d that pass and play, %zu that pass and break the game\n",
                what.c_str(), cases.size(), named, plays, cases.size() - named - plays);
}

class CheckDataProperty : public ::testing::TestWithParam<std::string> {};

}  // namespace

// The negative control: one mod with every column's valid sample passes the check and plays, in CSV
// and in INI files.
TEST(CheckDataPropertyControl, EveryValidSampleTogetherPassesAndPlays) {
    testlib::TempHome home;
    Case all;
    for (auto& column : Rules::CheckedColumns()) {
        ASSERT_FALSE(RecordsInPlay(column.library).empty()) << column.library << " has no record in play";
        all.cells.push_back({column, column.sample});
    }
    all.mod = home.root / "mods" / "samples";
    RunCase(all, home.root / "home");
    EXPECT_EQ(all.outcome, Case::Plays) << all.why;
    // The same mod as INI sections.
    all.ini = true;
    all.mod = home.root / "mods" / "samples-ini";
    RunCase(all, home.root / "home");
    EXPECT_EQ(all.outcome, Case::Plays) << all.why;
}

TEST_P(CheckDataProperty, EveryBadFormIsNamedOrPlays) {
    testlib::TempHome home;
    std::vector<Case> cases;
    // "count:unit": the columns of a kind in one library, "count:" those of the others (a test each, for time).
    std::string kind = Before(GetParam(), ':'), library = After(GetParam(), ':');
    bool split = GetParam().find(':') != std::string::npos;
    for (auto& column : Rules::CheckedColumns()) {
        if (column.kind != kind) continue;
        if (split && library.empty() && (column.library == "building" || column.library == "unit")) continue;
        if (split && !library.empty() && column.library != library) continue;
        for (auto& v : BadForms(column))
            cases.push_back(
                {{{column, v}}, home.root / "mods" / ("m" + std::to_string(cases.size())), Case::Breaks, ""});
    }
    ASSERT_FALSE(cases.empty());
    RunAll(cases, home.root);
    Report(GetParam(), cases);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CheckDataProperty,
                         ::testing::Values("count:building", "count:unit", "count:", "decimal", "flag", "id", "pair",
                                           "amount", "deposit", "modi", "req:building", "req:unit",
                                           "req:", "action:building", "action:unit", "action:", "option"));

// The same rule over cells no list names: edits of every column's valid sample, every other one in an
// INI file. QM_MUTATION_SEED and QM_MUTATIONS (per column) make a longer or another run;
// QM_MUTATION_CELLS puts that many of the edits that passed into one mod.
TEST(CheckDataPropertyMutations, EveryEditedSampleIsNamedOrPlays) {
    testlib::TempHome home;
    std::mt19937 rng(static_cast<unsigned>(qmtest::EnvNumber("QM_MUTATION_SEED", 7)));
    const int perColumn = qmtest::EnvNumber("QM_MUTATIONS", 3);
    std::vector<Case> cases;
    for (auto& column : Rules::CheckedColumns())
        for (auto& v : Mutations(column.sample, rng, perColumn))
            cases.push_back({{{column, v}},
                             home.root / "mods" / ("m" + std::to_string(cases.size())),
                             Case::Breaks,
                             "",
                             cases.size() % 2 == 1});
    ASSERT_FALSE(cases.empty());
    RunAll(cases, home.root);
    Report("edited samples", cases);
    // QM_MUTATION_CELLS: the edits that passed and played, that many of different columns in one mod,
    // for edits that only break together.
    const int together = qmtest::EnvNumber("QM_MUTATION_CELLS", 1);
    if (together < 2) return;
    std::vector<const Case*> passed;
    for (auto& c : cases)
        if (c.outcome == Case::Plays) passed.push_back(&c);
    std::shuffle(passed.begin(), passed.end(), rng);
    std::vector<Case> mixed;
    for (const Case* c : passed) {
        auto& cell = c->cells[0];
        auto same = [&](auto& other) {
            return other.first.library == cell.first.library && other.first.column == cell.first.column &&
                   other.first.of == cell.first.of;
        };
        if (!mixed.empty() && static_cast<int>(mixed.back().cells.size()) < together &&
            std::none_of(mixed.back().cells.begin(), mixed.back().cells.end(), same))
            mixed.back().cells.push_back(cell);
        else
            mixed.push_back(
                {{cell}, home.root / "mixed" / ("m" + std::to_string(mixed.size())), Case::Breaks, "", c->ini});
    }
    RunAll(mixed, home.root);
    Report("passing edits together", mixed);
}
