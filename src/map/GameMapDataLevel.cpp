/*
 * Holds a map level as stacked grids of tile numbers, each summer layer beside its winter twin,
 * and converts the level to and from its saved form. Lookups go from the top layer down to the
 * first tile that is not -1. Deposits are rolled from the summer terrain, so the layers must exist
 * before FinishBuild reaches RollDeposits. Using up a field's deposits leads back to the terrain:
 * ResGenAdd picks the top tile and hands it to the RemoveTile seam. The save code pairs a writer
 * with a reader for each kind of grid, and the readers also accept older forms.
 */
#include "map/GameMapDataLevel.h"

#include <algorithm>
#include <limits>

#include "engine/Random.h"
#include "library/Errors.h"
#include "library/maps/MapGeneration.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapClassTables.h"
#include "map/MapContext.h"
#include "map/MapGenerators.h"
#include "map/PackedCells.h"

namespace Maps {

using Libraries::Terrains::DataTerrain;
using Libraries::Terrains::TerrainLib;

namespace {
// A terrain that names no winter terrain keeps its summer tile all year.
int WinterTile(int tile) {
    const DataTerrain& t = GameMapDataLevel::TerrainOfTile(tile);
    return t.winter.empty() ? tile : TerrainLib().Get(t.winter).defaultTile;
}
}  // namespace

// Takes the grid size from MapContext, which must already hold the size of this map. Index 1 with
// section "Caves" gives the name "1 Caves". The terrain layers are not touched.
void GameMapDataLevel::Init(int index, const std::string& sectionName) {
    name = std::to_string(index) + " " + sectionName;
    level = index;
    improvement = Grid<Libraries::Improvements::ImprovementId>(MapContext::Width(), MapContext::Height(), 0);
}

// Fills a summer grid and its winter twin side by side. Both are appended only after every row has
// been read, so a short row or an unknown tile number throws before the level changes.
void GameMapDataLevel::AddLayer(const std::vector<std::vector<int>>& rows) {
    const int R = static_cast<int>(rows.size());
    const int C = R ? static_cast<int>(rows[0].size()) : 0;
    Grid<int> summer(C, R, -1), winter(C, R, -1);
    auto& lib = TerrainLib();
    for (int i = 0; i < R; ++i) {
        // The width comes from the first row, so a shorter row would be read past its end.
        if (static_cast<int>(rows[i].size()) < C)
            throw Tools::FormatError("Row " + std::to_string(i + 1) + " has " + std::to_string(rows[i].size()) +
                                     " cells, the first row " + std::to_string(C));
        for (int j = 0; j < C; ++j) {
            int v = rows[i][j];
            // Rows arrive top first while y counts from the bottom: of 3 rows, row 0 lands at y =
            // 2 and row 2 at y = 0.
            int y = R - 1 - i;
            summer.At(j, y) = v;
            // An empty cell (-1) and a terrain without a winter form are copied to the winter grid
            // unchanged.
            int w = v;
            if (v != -1) {
                const DataTerrain* t = lib[v];
                if (!t) throw Tools::InvalidDataError("Field type " + std::to_string(v) + " does not exist");
                if (!t->winter.empty()) w = lib.Get(t->winter).defaultTile;
            }
            winter.At(j, y) = w;
        }
    }
    // Both lists grow together, since one layer index is used for summer and winter alike.
    terrains.push_back(std::move(summer));
    winterTerrains.push_back(std::move(winter));
}

// Only the layer is checked here; x and y are passed on to the grid. The result may be -1, as no
// lower layer is consulted.
int GameMapDataLevel::At(CellPos pos, bool winter) const {
    const auto& list = winter ? winterTerrains : terrains;
    if (pos.z < 0 || pos.z >= static_cast<int>(list.size()))
        throw Tools::IndexError("Layer " + std::to_string(pos.z) + " is missing on level " + name);
    return list[pos.z].At(pos.x, pos.y);
}

void GameMapDataLevel::Set(int x, int y, int layer, int value, bool winter) {
    auto& list = winter ? winterTerrains : terrains;
    if (layer < 0 || layer >= static_cast<int>(list.size()))
        throw Tools::IndexError("Layer " + std::to_string(layer) + " is missing on level " + name);
    list[layer].At(x, y) = value;
}

// Stops at the first tile found from the top. Layers holding 6, 12 and -1 from bottom to top give
// 12; a field empty in all layers, or a level without layers, gives DefaultTerrain.
const DataTerrain& GameMapDataLevel::Terrain(int x, int y, bool winter) const {
    const auto& list = winter ? winterTerrains : terrains;
    int v = -1;
    for (int l = static_cast<int>(list.size()) - 1; l >= 0 && v == -1; --l) v = list[l].At(x, y);
    return TerrainOfTile(v == -1 ? DefaultTerrain : v);
}

const DataTerrain& GameMapDataLevel::TerrainOfTile(int tile) {
    const DataTerrain* t = TerrainLib()[tile];
    if (!t) throw Tools::MissingMemberError("Can not find terrain number " + std::to_string(tile) + " in terrain");
    return *t;
}

// The caller provides room for Height() numbers in out. Gives the same tiles as Terrain but works
// on whole columns, which relies on the grid storing the cells of one x next to each other.
void GameMapDataLevel::TopTiles(bool winter, int x, int* out) const {
    const auto& list = winter ? winterTerrains : terrains;
    const int w = Width(), h = Height();
    // From the top layer down, a column being a layer's run of cells; a field keeps the first tile found.
    bool found = false;
    for (int l = static_cast<int>(list.size()) - 1; l >= 0; --l) {
        const Grid<int>& layer = list[l];
        if (layer.Width() != w || layer.Height() != h) {  // read as Terrain would, with its errors
            // The caller's buffer may hold anything, so it must read as empty before the test for
            // -1 below.
            if (!found) std::fill(out, out + h, -1);
            for (int y = 0; y < h; ++y)
                if (out[y] == -1) out[y] = layer.At(x, y);
        } else if (!found) {
            // The topmost layer overwrites the whole column, its -1 cells included, so no filling
            // is needed beforehand.
            std::copy_n(&layer.At(x, 0), h, out);
        } else {
            const int* in = &layer.At(x, 0);
            // Fills only the gaps: out 12, -1 over a layer with 6, 6 becomes 12, 6.
            for (int y = 0; y < h; ++y) out[y] = out[y] == -1 ? in[y] : out[y];
        }
        found = true;
    }
    // Matters when the winter list is empty but the summer one is not, since the height is taken
    // from the summer layers.
    if (!found) std::fill(out, out + h, -1);
    for (int y = 0; y < h; ++y) out[y] = out[y] == -1 ? DefaultTerrain : out[y];
}

// Searches a square, not a circle, and includes the field itself. The bounds are cut at the map
// edge: r = 1 at corner 0, 0 looks at x and y from 0 to 1.
bool GameMapDataLevel::TerrainNear(int x, int y, const std::string& terrainId, int r) const {
    int w = Width(), h = Height();
    for (int i = std::max(0, x - r); i <= std::min(w - 1, x + r); ++i)
        for (int j = std::max(0, y - r); j <= std::min(h - 1, y + r); ++j)
            if (Terrain(i, j, false).id == terrainId) return true;
    return false;
}

// A level that already has layers is not generated, but its deposits are rolled anew on each call.
void GameMapDataLevel::FinishBuild() {
    if (terrains.empty()) {
        auto& gen = LSysMapGeneration(generate);
        GeneratorFor(gen).Generate(*this);
    }
    RollDeposits();
}

// Replaces the whole deposit grid, so earlier amounts are lost. Fields whose terrain lists no
// resources stay without a value.
void GameMapDataLevel::RollDeposits() {
    int w = Width(), h = Height();
    resGenerate = Grid<std::optional<Deposits>>(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const DataTerrain& t = Terrain(x, y, false);
            if (t.res.empty()) continue;
            Deposits d;
            for (auto& [res, entry] : t.res) {
                int chance = t.ResChance(res);
                // A number is drawn only for resources with a chance part; the order of the two
                // tests therefore affects the random sequence. With a chance of 30, a draw of 29
                // keeps the resource and 30 drops it.
                if (t.HasChancePart(res) && qe::Random::Range(0, 100) >= chance) continue;
                auto [lo, hi] = t.ResRange(res);
                // A range without spread takes lo and draws nothing.
                d.Set(res, hi > lo ? qe::Random::Range(lo, hi) : lo);
            }
            // Stored even when every chance failed: the field then has an empty list of deposits,
            // which differs from having none and is saved differently.
            resGenerate.At(x, y) = std::move(d);
        }
}

// Returns -1 both for a field without deposits and for a resource not listed there; 0 means listed
// but used up.
int GameMapDataLevel::ResGen(int x, int y, const std::string& res) const {
    const auto& d = resGenerate.At(x, y);
    if (!d) return -1;
    const int* v = d->Find(res);
    return v ? *v : -1;
}

// Stays true for a used-up resource, because ResGenAdd keeps its entry at 0.
bool GameMapDataLevel::ResGenContains(int x, int y, const std::string& res) const {
    const auto& d = resGenerate.At(x, y);
    return d && d->Contains(res);
}

std::optional<std::vector<std::string>> GameMapDataLevel::ResGenKey(int x, int y) const {
    const auto& d = resGenerate.At(x, y);
    if (!d) return std::nullopt;
    return d->Keys();
}

// Amount may be negative to take from the deposit. The stored value never drops below 0: 5 with -7
// added is stored as 0, and the 2 that were lacking are not reported.
void GameMapDataLevel::ResGenAdd(int x, int y, const std::string& res, int amount) {
    auto& d = resGenerate.At(x, y);
    if (!d) d = Deposits{};
    int* v = d->Find(res);
    int result = v ? *v + amount : amount;
    if (result > 0) {
        d->Set(res, result);
        return;
    }
    d->Set(res, 0);
    // One other resource with something left keeps the tile in place.
    for (auto& [k, amountLeft] : *d)
        if (amountLeft >= 1) return;
    // Exhausted: the top tile goes (a mine's mountain, a cut forest).
    for (int l = LayerCount() - 1; l >= 0; --l) {
        if (terrains[l].At(x, y) == -1) continue;
        // Only one tile goes per call, and the deposit entries stay on the field with their zeros.
        RemoveTile()(*this, x, y, l);
        return;
    }
}

// Looks at the layers above and below alike. With 6 in layer 0 and 12 in layer 1, clearing layer 1
// leaves -1; with layer 0 empty it leaves DefaultTerrain.
int GameMapDataLevel::TileLeftAfter(int x, int y, int layer) const {
    for (int l = 0; l < LayerCount(); ++l)
        if (l != layer && terrains[l].At(x, y) != -1) return -1;
    return DefaultTerrain;
}

// The static inside the function gives the whole program one seam, built at the first call, so it
// exists however early it is asked for.
qe::Seam<void(GameMapDataLevel&, int, int, int)>& GameMapDataLevel::RemoveTile() {
    static qe::Seam<void(GameMapDataLevel&, int, int, int)> seam("Maps::GameMapDataLevel::RemoveTile");
    return seam;
}

// Changes both seasons together so that the drawn winter tile keeps matching the summer one. An
// emptied cell skips WinterTile, as -1 is not a terrain.
void GameMapDataLevel::ClearTile(GameMapDataLevel& level, int x, int y, int layer) {
    int left = level.TileLeftAfter(x, y, layer);
    level.terrains[layer].At(x, y) = left;
    level.winterTerrains[layer].At(x, y) = left == -1 ? -1 : WinterTile(left);
}

namespace {

// A grid of whole numbers: {"w", "h", "packed"}.
nlohmann::json PackedGrid(const Grid<int>& g) {
    return {{"w", g.Width()}, {"h", g.Height()}, {"packed", Packed::Ints(g.Cells())}};
}

// An object with "packed" is decoded here; other forms go to the grid's own reader.
Grid<int> ReadGrid(const nlohmann::json& j, const std::string& what) {
    if (!j.is_object() || !j.contains("packed")) return j.get<Grid<int>>();
    Grid<int> g(j.at("w").get<int>(), j.at("h").get<int>());
    if (g.Width() < 0 || g.Height() < 0) throw Tools::FormatError("A map grid has the wrong size");
    // The size gives the number of cells the text is expected to hold.
    g.SetCells(Packed::ReadInts(j.at("packed").get<std::string>(), g.Cells().size(), what));
    return g;
}

std::vector<Grid<int>> ReadLayers(const nlohmann::json& j, const std::string& what) {
    if (!j.is_array()) throw Tools::FormatError("The layers of a level are no list");
    std::vector<Grid<int>> out;
    for (auto& layer : j) out.push_back(ReadGrid(layer, what));
    return out;
}

using Libraries::Improvements::ImprovementId;
using Libraries::Improvements::ImprovementName;
using Libraries::Improvements::ImprovementNumber;

// The improvements: {"w", "h", "ids", "packed"}, each field the place of its id in "ids" ("" first):
// the numbers in memory are the program's, a save names the ids.
nlohmann::json PackedImprovements(const Grid<ImprovementId>& g) {
    // Number 0, no improvement, is entered first so that it has place 0 in every save.
    std::vector<ImprovementId> numbers{0};
    std::vector<int> cells;
    cells.reserve(g.Cells().size());
    for (ImprovementId n : g.Cells()) {
        // Neighbours are often equal, so the list is searched only when the number changes. Cells
        // 0, 7, 7, 3 become places 0, 1, 1, 2 with the numbers 0, 7, 3.
        if (cells.empty() || n != numbers[static_cast<size_t>(cells.back())]) {
            auto it = std::find(numbers.begin(), numbers.end(), n);
            if (it == numbers.end()) it = numbers.insert(numbers.end(), n);
            cells.push_back(static_cast<int>(it - numbers.begin()));
        } else {
            cells.push_back(cells.back());
        }
    }
    std::vector<std::string> ids;
    for (ImprovementId n : numbers) ids.push_back(ImprovementName(n));
    return {{"w", g.Width()}, {"h", g.Height()}, {"ids", ids}, {"packed", Packed::Ints(cells)}};
}

Grid<ImprovementId> ReadImprovements(const nlohmann::json& j) {
    Grid<ImprovementId> g(j.at("w").get<int>(), j.at("h").get<int>(), 0);
    if (!j.is_object() || !j.contains("packed")) {
        // Before format 5 a grid of the ids themselves.
        auto named = j.get<Grid<std::string>>();
        g = Grid<ImprovementId>(named.Width(), named.Height(), 0);
        std::vector<ImprovementId> cells;
        cells.reserve(named.Cells().size());
        for (auto& id : named.Cells()) cells.push_back(ImprovementNumber(id));
        g.SetCells(std::move(cells));
        return g;
    }
    if (g.Width() < 0 || g.Height() < 0) throw Tools::FormatError("A map grid has the wrong size");
    std::vector<ImprovementId> numbers;
    // Each id is turned into this program's number once; the cells then need only a lookup by
    // place.
    for (auto& id : j.at("ids").get<std::vector<std::string>>()) numbers.push_back(ImprovementNumber(id));
    auto cells =
        Packed::ReadInts(j.at("packed").get<std::string>(), g.Cells().size(), "The improvement grid of a level");
    std::vector<ImprovementId> out;
    out.reserve(cells.size());
    for (int c : cells) {
        // With two ids only the places 0 and 1 exist; a 2 would read beyond the list.
        if (c < 0 || static_cast<size_t>(c) >= numbers.size())
            throw Tools::FormatError("The improvement grid of a level names the improvement " + std::to_string(c) +
                                     " of " + std::to_string(numbers.size()));
        out.push_back(numbers[static_cast<size_t>(c)]);
    }
    g.SetCells(std::move(out));
    return g;
}

// The deposits: {"w", "h", "kinds", "fields", "amounts"}. A kind is the list of resources a field
// holds (null: no deposits), and most fields of a terrain hold the same kind, so "fields" is the
// packed grid of each field's place in "kinds"; "amounts" holds the amounts field by field, as
// variable-length numbers: the rolled amounts differ from field to field.
nlohmann::json PackedDeposits(const Grid<std::optional<Deposits>>& g) {
    std::vector<std::optional<std::vector<std::string>>> kinds;
    std::vector<int> fields;
    Packed::Writer amounts;
    const auto& cells = g.Cells();
    fields.reserve(cells.size());
    // Compares the resource names and their order, not the amounts. Order counts because the
    // reader assigns amounts in the order of the kind. No deposits match only the null kind, not
    // an empty list.
    auto isKind = [](const std::optional<Deposits>& d, const std::optional<std::vector<std::string>>& kind) {
        if (!d || !kind) return !d && !kind;
        if (d->size() != kind->size()) return false;
        size_t i = 0;
        for (auto& [res, amount] : *d)
            if (res != (*kind)[i++]) return false;
        return true;
    };
    for (const auto& d : cells) {
        // Amounts are written before the shortcut below, so that a field of a repeated kind has
        // its own recorded too.
        if (d)
            for (auto& [res, amount] : *d) amounts.Signed(amount);
        // The field before is most often of the same kind.
        if (!fields.empty() && isKind(d, kinds[static_cast<size_t>(fields.back())])) {
            fields.push_back(fields.back());
            continue;
        }
        // Two fields with iron 5, coal 3 and iron 2, coal 9, then one without deposits, give the
        // kinds [iron, coal] and null, the fields 0, 0, 1 and the amounts 5, 3, 2, 9.
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](auto& k) { return isKind(d, k); });
        if (it == kinds.end()) {
            std::optional<std::vector<std::string>> kind;
            if (d) kind = d->Keys();
            it = kinds.insert(kinds.end(), std::move(kind));
        }
        fields.push_back(static_cast<int>(it - kinds.begin()));
    }
    nlohmann::json list = nlohmann::json::array();
    for (auto& k : kinds) list.push_back(k ? nlohmann::json(*k) : nlohmann::json());
    return {{"w", g.Width()},
            {"h", g.Height()},
            {"kinds", std::move(list)},
            {"fields", Packed::Ints(fields)},
            {"amounts", amounts.Text()}};
}

// Walks the fields in saved order and takes from the amounts as many numbers as each field's kind
// has resources. Nothing marks where a field's amounts end, so kinds, fields and amounts must
// agree exactly.
Grid<std::optional<Deposits>> ReadDeposits(const nlohmann::json& j) {
    std::vector<std::optional<std::vector<std::string>>> kinds;
    for (auto& k : j.at("kinds")) {
        if (k.is_null()) {
            kinds.emplace_back();
            continue;
        }
        auto list = k.get<std::vector<std::string>>();
        // A name listed twice would take two amounts for one entry, the second replacing the
        // first.
        for (size_t i = 0; i < list.size(); ++i)
            if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
                list.begin() + static_cast<std::ptrdiff_t>(i))
                throw Tools::FormatError("The deposit grid of a level names the resource " + list[i] +
                                         " twice for one field");
        kinds.emplace_back(std::move(list));
    }
    Grid<std::optional<Deposits>> g(j.at("w").get<int>(), j.at("h").get<int>());
    if (g.Width() < 0 || g.Height() < 0) throw Tools::FormatError("A map grid has the wrong size");
    const std::string what = "The deposit grid of a level";
    auto fields = Packed::ReadInts(j.at("fields").get<std::string>(), g.Cells().size(), what);
    Packed::Reader amounts(j.at("amounts").get<std::string>(), what);
    std::vector<std::optional<Deposits>> out;
    out.reserve(fields.size());
    for (int f : fields) {
        if (f < 0 || static_cast<size_t>(f) >= kinds.size())
            throw Tools::FormatError(what + " names the kind " + std::to_string(f) + " of " +
                                     std::to_string(kinds.size()));
        auto& kind = kinds[static_cast<size_t>(f)];
        auto& d = out.emplace_back();
        // The null kind has no amounts, so the reader must not advance.
        if (!kind) continue;
        d.emplace();
        for (auto& res : *kind) {
            int64_t amount = amounts.Signed();
            // Checked at 64 bits, before the cast to int could alter the value.
            if (amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max())
                amounts.Fail("holds the amount " + std::to_string(amount) + ", which is too large");
            d->Set(res, static_cast<int>(amount));
        }
    }
    // Amounts left over show that the fields and the amounts do not belong together.
    if (!amounts.AtEnd()) amounts.Fail("holds more amounts than its fields");
    g.SetCells(std::move(out));
    return g;
}

}  // namespace

nlohmann::json SavedDeposits::Write(const Grid<std::optional<Deposits>>& g) { return PackedDeposits(g); }
void SavedDeposits::Read(const nlohmann::json& j, Grid<std::optional<Deposits>>& g) { g = ReadDeposits(j); }

nlohmann::json SavedLayers::Write(const std::vector<Grid<int>>& layers) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& t : layers) out.push_back(PackedGrid(t));
    return out;
}
void SavedLayers::Read(const nlohmann::json& j, std::vector<Grid<int>>& layers) {
    layers = ReadLayers(j, "The terrain grid of a level");
}
// Differs from the summer reader only in the name passed on for messages; Write is inherited, so
// both seasons share one format.
void SavedWinterLayers::Read(const nlohmann::json& j, std::vector<Grid<int>>& layers) {
    layers = ReadLayers(j, "The winter grid of a level");
}

nlohmann::json SavedImprovements::Write(const Grid<ImprovementId>& g) { return PackedImprovements(g); }
void SavedImprovements::Read(const nlohmann::json& j, Grid<ImprovementId>& g) { g = ReadImprovements(j); }

void to_json(nlohmann::json& j, const GameMapDataLevel& l) { Tools::Saved::Write(j, l); }

// Reads the listed fields first, then fills the deposits from an older form if the save lacks the
// newer key.
void from_json(const nlohmann::json& j, GameMapDataLevel& l) {
    Tools::Saved::Read(j, l);
    if (j.contains("deposits")) return;
    // Before format 5: the deposits as runs of fields (format 3 and 4) or as a list of the fields
    // that have any.
    l.resGenerate = Grid<std::optional<Deposits>>(j.at("resW").get<int>(), j.at("resH").get<int>());
    if (auto runs = j.find("resRuns"); runs != j.end()) {
        l.resGenerate.ReadRuns(*runs, [](const nlohmann::json& d) {
            // A null run stands for fields without deposits.
            return d.is_null() ? std::optional<Deposits>() : std::optional<Deposits>(d.get<Deposits>());
        });
    } else {
        // Each entry is x, y and the deposits: [3, 4, {...}] fills the field at x 3, y 4.
        for (auto& e : j.at("resGenerate"))
            l.resGenerate.At(e.at(0).get<int>(), e.at(1).get<int>()) = e.at(2).get<Deposits>();
    }
}

}  // namespace Maps
