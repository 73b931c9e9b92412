/*
 * Turns the pictures held by an Output into previews: a labelled contact sheet with a demo map and
 * a demo interface, a drawing of one map in two seasons, and small map overviews that go back into
 * the Output. Each entry point builds a Lookup from picture name to image; the drawing code then
 * fetches through Find and mostly paints through Put. The Lookup points into the local picture
 * list, so that list must outlive it and keep its order once the Lookup is filled. ReadMap
 * supplies the terrain table and layers for both map drawings.
 */
#include "contact.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "families.h"
#include "font.h"

namespace qa {

namespace {

using Lookup = std::map<std::string, const Image*>;

// Gives null for an unknown name. Put draws nothing for null, so a missing picture leaves a gap in
// the preview instead of stopping it.
const Image* Find(const Lookup& all, const std::string& name) {
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

// Enlarges by whole pixels: at scale 2, target columns 0 and 1 both read source column 0. A tint
// other than white multiplies the colour channels and leaves alpha alone, so a channel of 128
// under a tint of 200 becomes 100.
void Put(Image& canvas, const Image* im, int x, int y, int scale, Color tint = Pal(White)) {
    if (!im) return;
    for (int j = 0; j < im->h * scale; ++j)
        for (int i = 0; i < im->w * scale; ++i) {
            Color c = im->Get(i / scale, j / scale);
            if (tint != Pal(White))
                c = Color{uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255), c.a};
            canvas.Blend(x + i, y + j, c);
        }
}

// A small map as the game would draw it: terrain autotiled by quarters, a road, a town, units, a
// player's frontier and fog over the unexplored east.
Image DemoMap(const Lookup& all, bool winter) {
    // The northern row comes first. The size must agree with W and H below. Letters without a case
    // in id, such as '.', become grass.
    static const char* rows[] = {
        "DD~~~..ffpppMMnn",  //
        "D~~~..ffpphhMMnn",  //
        "D~~..........hMn",  //
        "~~..tt...ff..hhM",  //
        "~...tt..fff...hh",  //
        "~~.ssst...f..www",  //
        "D~.sss......wwww",  //
        "D~~ss..hh..cc.rr",  //
        "DD~~...hh.cclcrr",  //
        "DDD~~.....ccccrr",  //
    };
    const int W = 16, H = 10, S = 2;
    auto id = [&](char ch) -> std::string {
        switch (ch) {
        case 'D': return "deepWater";
        case '~': return winter ? "waterWinter" : "water";
        case 'f': return winter ? "forestWinter" : "forest";
        case 'p': return winter ? "pineWinter" : "pine";
        case 'h': return winter ? "hillsWinter" : "hills";
        case 'M': return winter ? "mountainWinter" : "mountain";
        case 'n': return "snow";
        case 't': return winter ? "steppeWinter" : "steppe";
        case 's': return "desert";
        case 'w': return winter ? "swampWinter" : "swamp";
        case 'c': return "caveFloor";
        case 'r': return "rock";
        case 'l': return "lava";
        default: return winter ? "grassWinter" : "grass";
        }
    };
    // y counts up from the south, so y = 0 reads rows[9]. The placements below turn it back with H
    // - 1 - y, as image rows count down.
    auto at = [&](int x, int y) { return rows[H - 1 - y][x]; };
    Image canvas(W * 32 * S, H * 32 * S, Pal(Ink));
    // Paints each cell as four 16-pixel quarters, choosing the part for each from whether its
    // vertical, horizontal and diagonal neighbours hold the same value. A cell with a negative
    // value is skipped but still counts as different for its neighbours. Serves both the terrain
    // letters and the frontier owners.
    auto quarters = [&](auto value, const std::string& sheetOf, auto draw) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int v = value(x, y);
                if (v < 0) continue;
                auto same = [&](int dx, int dy) {
                    int nx = x + dx, ny = y + dy;
                    // Beyond the map counts as the same, so terrain and frontiers run off the
                    // picture instead of ending at its border.
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) return true;
                    return value(nx, ny) == v;
                };
                // Top left, top right, bottom left, bottom right, with dy = 1 as north. This order
                // must agree with the pixel offsets below, where k & 1 is the column and k >> 1
                // the row from the top.
                const int q[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
                for (int k = 0; k < 4; ++k) {
                    int part = PartIndex(k, same(0, q[k][1]), same(q[k][0], 0), same(q[k][0], q[k][1]));
                    int sx = x * 32 + (k & 1) * 16, sy = (H - 1 - y) * 32 + (k >> 1) * 16;
                    draw(v, part, sx * S, sy * S);
                }
            }
        (void)sheetOf;
    };
    quarters([&](int x, int y) { return int(at(x, y)); }, "",
             [&](int v, int part, int sx, int sy) {
                 std::string t = id(char(v));
                 Put(canvas, Find(all, "Terrain/" + t + ":" + t + "_" + std::to_string(part)), sx, sy, S);
             });
    // a road from the shore to the hills
    std::vector<std::pair<int, int>> road = {{3, 7}, {4, 7}, {5, 7},  {6, 7},  {7, 7},  {8, 7}, {8, 6},
                                             {8, 5}, {9, 5}, {10, 5}, {11, 5}, {12, 5}, {7, 8}, {7, 9}};
    // Cells off the map count as road, so the piece at (7, 9) also joins northwards, as if the
    // road went on.
    auto isRoad = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H) return true;
        return std::find(road.begin(), road.end(), std::pair{x, y}) != road.end();
    };
    for (auto [x, y] : road) {
        // The sides go north, east, south, west. At (3, 7) only the eastern neighbour is road, so
        // that piece joins on one side.
        int piece = JoinPiece(isRoad(x, y + 1), isRoad(x + 1, y), isRoad(x, y - 1), isRoad(x - 1, y));
        Put(canvas, Find(all, "Improvements/way:way_" + std::to_string(piece)), x * 32 * S, (H - 1 - y) * 32 * S, S);
    }
    Put(canvas, Find(all, "Improvements/farmland:farmland_14"), 5 * 32 * S, (H - 1 - 5) * 32 * S, S);
    std::string w = winter ? "Winter" : "";
    struct Thing {
        std::string name;
        int x, y;
    };
    std::vector<Thing> things = {
        {"Buildings/hallTown" + w, 6, 6}, {"Buildings/house" + w, 5, 6},  {"Buildings/farm" + w, 6, 5},
        {"Buildings/house" + w, 3, 6},    {"Buildings/market" + w, 7, 6}, {"Buildings/lumberjack" + w, 9, 4},
        {"Buildings/tower" + w, 12, 4},   {"Buildings/mine" + w, 13, 7},  {"Buildings/library" + w, 4, 5},
        {"Buildings/chest", 2, 3},        {"Buildings/stairDown", 11, 2}, {"Units/settler:walk_1", 8, 5},
        {"Units/warrior:walk_7", 10, 5},  {"Units/worker:walk_4", 9, 7},  {"Units/ship:walk_1", 1, 4},
        {"Units/scout:walk_1", 12, 6},    {"Units/mage:walk_1", 4, 3},    {"Units/shadow:walk_1", 14, 2},
        {"Units/light:walk_1", 6, 2},     {"Units/worker:walk_1", 3, 2},  {"Units/scout:walk_4", 13, 1},
        {"Units/settler:walk_7", 10, 8},
    };
    for (int k = 0; k < 4; ++k) {
        // a wall ring piece along the town's north side
        int x = 4 + k, y = 8;
        // Same order of sides as for the road: k = 0 joins only east, k = 3 only west, and the two
        // between join both ways.
        int piece = JoinPiece(false, k<3, false, k> 0);
        Put(canvas, Find(all, "Buildings/wall:wall_" + std::to_string(piece)), x * 32 * S, (H - 1 - y) * 32 * S, S);
    }
    for (auto& t : things) Put(canvas, Find(all, t.name), t.x * 32 * S, (H - 1 - t.y) * 32 * S, S);
    // the player's frontier: fields within three steps of the town hall
    auto owner = [&](int x, int y) {
        return (std::abs(x - 6) <= 3 && std::abs(y - 6) <= 2) ? 1 : (x >= 10 && y <= 3 ? 2 : -1);
    };
    quarters(owner, "", [&](int v, int part, int sx, int sy) {
        Put(canvas, Find(all, "Terrain/frontier:frontier_" + std::to_string(part)), sx, sy, S,
            v == 1 ? Hex(0xc83a2e) : Hex(0x3a6ed0));
    });
    Put(canvas, Find(all, "Coats/crownFlagSmall"), (6 * 32 + 16) * S, (H - 1 - 6) * 32 * S + 16 * S, S);
    // fog over the unexplored east, and path marks of a planned move
    for (int y = 0; y < H; ++y)
        for (int x = 15; x < W; ++x)
            for (int k = 0; k < 4; ++k)
                Put(canvas, Find(all, "Map/fog"), (x * 32 + (k & 1) * 16) * S, ((H - 1 - y) * 32 + (k >> 1) * 16) * S,
                    S);
    for (int k = 0; k < 4; ++k) {
        int x = 11 + k, y = 6;
        Put(canvas, Find(all, "Map/selected_" + std::to_string(k)), x * 32 * S, (H - 1 - y) * 32 * S, S);
    }
    Put(canvas, Find(all, "Deposits/gold_3"), (1 * 32) * S, (H - 1 - 7) * 32 * S + 16 * S, S);
    Put(canvas, Find(all, "Deposits/iron_2"), (13 * 32 + 16) * S, (H - 1 - 8) * 32 * S + 16 * S, S);
    Put(canvas, Find(all, "Animations/sandClock:sandClock_2"), 8 * 32 * S, (H - 1 - 3) * 32 * S, S);
    return canvas;
}

// The interface skin stretched the way the widgets use it, with icons and the title on the backdrop.
Image DemoUi(const Lookup& all) {
    Image canvas(1024, 300, Pal(Night));
    if (auto* b = Find(all, "UI/backdrop")) Put(canvas, b, 0, 0, 2);
    // The missing picture is caught here because NineSlice is handed the image itself, not a
    // pointer that Put could ignore.
    auto slice = [&](const std::string& name, int border, int x, int y, int w, int h) {
        if (auto* im = Find(all, name)) {
            Image s = NineSlice(*im, border, w, h);
            Put(canvas, &s, x, y, 1);
        }
    };
    Put(canvas, Find(all, "UI/logo"), 30, 20, 2);
    slice("UI/window", 12, 440, 20, 320, 250);
    slice("UI/panel", 8, 780, 20, 220, 250);
    const char* states[4] = {"UI/button", "UI/button_hover", "UI/button_pressed", "UI/button_disabled"};
    for (int k = 0; k < 4; ++k) {
        slice(states[k], 8, 470, 50 + k * 34, 160, 28);
        Text(canvas, 490, 60 + k * 34, k == 3 ? "LOCKED" : "NEW GAME", Pal(k == 3 ? Grey : DarkBrown));
        Put(canvas, Find(all, "Icons/fugue:play"), 474, 56 + k * 34, 1);
    }
    Put(canvas, Find(all, "UI/checkbox"), 650, 52, 1);
    Put(canvas, Find(all, "UI/checkbox_on"), 650, 76, 1);
    slice("UI/slider", 4, 650, 110, 90, 8);
    Put(canvas, Find(all, "UI/slider_knob"), 690, 106, 1);
    if (auto* dd = Find(all, "UI/dropdown")) {
        Image s = NineSlice(*dd, 8, 8, 16, 8, 160, 24);
        Put(canvas, &s, 470, 192, 1);
    }
    Text(canvas, 480, 201, "ENGLISH", Pal(DarkBrown));
    slice("UI/input", 6, 470, 226, 160, 24);
    Text(canvas, 480, 235, "PLAYER", Pal(DarkBrown));
    int x = 796;
    for (std::string icon : {"gold", "wood", "stone", "food", "iron", "mana"}) {
        Put(canvas, Find(all, "Icons/base:" + icon), x, 36, 1);
        Text(canvas, x + 6, 72, "12", Pal(Cream));
        x += 34;
    }
    Put(canvas, Find(all, "Coats/crown"), 800, 96, 2);
    Put(canvas, Find(all, "Units/warrior:walk_1"), 880, 96, 2);
    Put(canvas, Find(all, "Buildings/hallTown"), 930, 96, 2);
    return canvas;
}

// Compares runs of digits as numbers, so walk_2 comes before walk_10, and other characters one by
// one. A digit run has to fit a long, as std::stol throws otherwise.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit((unsigned char)a[i]) && std::isdigit((unsigned char)b[j])) {
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && std::isdigit((unsigned char)a[i2])) ++i2;
            while (j2 < b.size() && std::isdigit((unsigned char)b[j2])) ++j2;
            long x = std::stol(a.substr(i, i2 - i)), y = std::stol(b.substr(j, j2 - j));
            if (x != y) return x < y;
            i = i2, j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i, ++j;
        }
    }
    // One name has run out, and the one with less left goes first. a1 and a01 count as equal, so
    // the stable sort keeps their order.
    return a.size() - i < b.size() - j;
}

}  // namespace

// Sorts the pictures, lays out their cells to find the height, then draws the sheet and saves it,
// cropped if region is given. A region that is neither four numbers nor a group name leaves the
// sheet whole.
bool ContactSheet(const Output& output, const std::string& file, const std::string& region) {
    auto pictures = output.Pictures();
    // The group is the part before the colon, or before the last slash without one:
    // Units/warrior:walk_1 belongs to Units/warrior, UI/button to UI. The layout loop derives g by
    // the same rule and starts a header whenever g changes, so the two must match.
    auto groupOf = [](const std::string& name) {
        return name.find(':') != std::string::npos ? name.substr(0, name.find(':')) : name.substr(0, name.rfind('/'));
    };
    std::stable_sort(pictures.begin(), pictures.end(), [&](auto& a, auto& b) {
        std::string ga = groupOf(a.name), gb = groupOf(b.name);
        return ga != gb ? ga < gb : NaturalLess(a.name, b.name);
    });
    // Filled only after sorting, because sorting moves the images these pointers refer to.
    Lookup all;
    for (auto& p : pictures) all[p.name] = &p.image;

    Image summer = DemoMap(all, false), winter = DemoMap(all, true);
    const int width = std::max(1040, summer.w + 16);

    // Lay the cells out first to know the height.
    struct Cell {
        const Output::Shown* shown;
        int x, y, scale;
    };
    struct Header {
        std::string text;
        int y;
    };
    std::vector<Cell> cells;
    std::vector<Header> headers;
    Image ui = DemoUi(all);
    // Starts below both maps and the interface demo: with maps 640 high and a demo of 300, y is
    // 1280 + 32 + 300 + 8 = 1620, 16 pixels under the demo.
    int x = 8, y = summer.h * 2 + 32 + ui.h + 8, rowH = 0;
    std::string group;
    for (auto& p : pictures) {
        std::string g = p.name.substr(0, p.name.find(':'));
        if (p.name.find(':') == std::string::npos) g = p.name.substr(0, p.name.rfind('/'));
        if (g != group) {
            group = g;
            // Moves past the last row of the previous group. rowH is 0 only before the first
            // group, which therefore gets no extra gap.
            y += rowH + (rowH ? 8 : 0);
            x = 8, rowH = 0;
            headers.push_back({g, y});
            y += 12;
        }
        int scale = std::max(p.image.w, p.image.h) <= 48 ? 2 : 1;
        std::string label = p.name.substr(p.name.find_last_of(":/") + 1);
        // A cell is at least as wide as its label, so labels in a row do not run into each other.
        // The 10 pixels added to ch make room for the label under the picture.
        int cw = std::max(p.image.w * scale, TextWidth(label)) + 6;
        int ch = p.image.h * scale + 10;
        // Wraps before the cell is placed; y has to take rowH before rowH is reset.
        if (x + cw > width - 8) x = 8, y += rowH, rowH = 0;
        cells.push_back({&p, x, y, scale});
        x += cw;
        rowH = std::max(rowH, ch);
    }
    Image sheet(width, y + rowH + 8, Pal(Night));
    Put(sheet, &summer, 8, 8, 1);
    Put(sheet, &winter, 8, 16 + summer.h, 1);
    Put(sheet, &ui, 8, 24 + summer.h * 2, 1);
    for (auto& h : headers) {
        Rect(sheet, 0, float(h.y), float(width), float(h.y + 9), Pal(DarkBrown));
        Text(sheet, 8, h.y + 2, h.text, Pal(Yellow));
    }
    for (auto& c : cells) {
        const Image& im = c.shown->image;
        // a checker behind each picture shows where it is transparent
        for (int j = 0; j < im.h * c.scale; ++j)
            for (int i = 0; i < im.w * c.scale; ++i)
                sheet.Set(c.x + i, c.y + j, ((i / 8 + j / 8) & 1) ? Hex(0x4a4058) : Hex(0x3a3248));
        Put(sheet, &im, c.x, c.y, c.scale);
        std::string label = c.shown->name.substr(c.shown->name.find_last_of(":/") + 1);
        Text(sheet, c.x, c.y + im.h * c.scale + 2, label, Pal(PaleGrey));
    }
    // a region is "x,y,w,h" or the name of a group, for a closer look at one part
    int rx, ry, rw, rh;
    if (!region.empty() && std::sscanf(region.c_str(), "%d,%d,%d,%d", &rx, &ry, &rw, &rh) == 4) {
        sheet = sheet.Crop(rx, ry, rw, rh);
    } else if (!region.empty()) {
        for (size_t i = 0; i < headers.size(); ++i)
            if (headers[i].text == region) {
                // The crop ends at the next header, or at the bottom of the sheet for the last
                // group.
                int end = i + 1 < headers.size() ? headers[i + 1].y : sheet.h;
                sheet = sheet.Crop(0, headers[i].y, width, end - headers[i].y);
            }
    }
    return SavePng(sheet, file);
}

}  // namespace qa

namespace qa {

namespace {

// Cuts at every comma, with no quoting, and strips spaces and carriage returns from the end of
// each cell. An empty last cell is dropped, so "a,b," gives two cells; callers check the count
// before they index.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) {
        while (!cell.empty() && (cell.back() == '\r' || cell.back() == ' ')) cell.pop_back();
        cells.push_back(cell);
    }
    return cells;
}

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace((unsigned char)s[i])) ++i;
    return s.substr(i);
}

}  // namespace

namespace {

// A built-in map's standard level as its files hold it, and the terrain table that names its tiles.
struct MapLayers {
    std::map<std::string, std::pair<std::string, std::string>> byId;  // id -> icon, winter id
    std::map<int, std::string> byTile;
    std::vector<std::vector<std::vector<int>>> grids;  // layer, row (top first), column
};

// Fills m from the terrain table under data and the layer files under dir. Gives false when the
// table lacks an id, tile or icon column or when no layer has rows; the winter column is optional.
// std::stoi throws on a cell that does not begin with a number.
bool ReadMap(const std::filesystem::path& dir, const std::filesystem::path& data, MapLayers& m) {
    auto& byId = m.byId;
    auto& byTile = m.byTile;
    auto& grids = m.grids;

    std::ifstream tin(data / "Data" / "terrain.csv");
    std::string line;
    std::getline(tin, line);
    auto head = SplitCells(line);
    auto col = [&](const std::string& name) {
        for (size_t i = 0; i < head.size(); ++i)
            if (head[i] == name) return int(i);
        return -1;
    };
    int cId = col("id"), cTile = col("tile"), cWinter = col("winter"), cIcon = col("icon");
    if (cId < 0 || cTile < 0 || cIcon < 0) return false;
    while (std::getline(tin, line)) {
        auto cells = SplitCells(line);
        // A row too short for a needed column is skipped, while one that lacks only the winter
        // cell is kept. A terrain without a tile number goes into byId alone. If two rows claim
        // one tile, the later wins.
        if (int(cells.size()) <= std::max({cId, cTile, cIcon})) continue;
        byId[cells[cId]] = {cells[cIcon], cWinter >= 0 && cWinter < int(cells.size()) ? cells[cWinter] : ""};
        if (!cells[cTile].empty()) byTile[std::stoi(cells[cTile])] = cells[cId];
    }
    // the standard level's layers
    std::ifstream iin(dir / "map.ini");
    std::string format = "ground";
    int layers = 1;
    bool inStandard = false, first = true;
    std::string sectionFormat;
    int sectionLayers = 1;
    bool found = false;
    // Decides whether the section just read supplies format and layers. The first section with a
    // format is the fallback; the first standard one replaces it and sets found, after which
    // nothing changes. With ground in the first section and cave in a later standard one, cave
    // wins.
    auto close = [&] {
        if (!found && (inStandard || first)) format = sectionFormat, layers = sectionLayers, found = inStandard;
    };
    while (std::getline(iin, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // A header ends the section before it, which must be judged before its values are
            // reset. Sections without a format do not use up the fallback.
            if (!sectionFormat.empty()) close(), first = false;
            inStandard = false, sectionFormat.clear(), sectionLayers = 1;
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = Trim(line.substr(0, eq)), v = Trim(line.substr(eq + 1));
        if (k == "format") sectionFormat = v;
        if (k == "layer") sectionLayers = std::stoi(v);
        if (k == "standard") inStandard = v == "yes" || v == "true";
    }
    // No header follows the last section, so it is closed here.
    if (!sectionFormat.empty()) close();
    // Files are named by format and a number from 0, such as ground0.csv. A missing or empty one
    // adds no grid, so an index into grids need not equal the number in the name.
    for (int l = 0; l < layers; ++l) {
        std::ifstream lin(dir / (format + std::to_string(l) + ".csv"));
        std::vector<std::vector<int>> rows;
        while (std::getline(lin, line)) {
            std::vector<int> row;
            for (auto& c : SplitCells(line))
                if (!c.empty()) row.push_back(std::stoi(c));
            if (!row.empty()) rows.push_back(row);
        }
        if (!rows.empty()) grids.push_back(rows);
    }
    return !grids.empty() && !grids[0].empty();
}

}  // namespace

// Draws the map twice, with the winter one below. mapDir must lie two folders under the root that
// holds Data/terrain.csv: root/Maps/isle gives root. A trailing slash would use up one of the two
// steps.
bool MapPreview(const Output& output, const std::string& mapDir, const std::string& file) {
    namespace fs = std::filesystem;
    fs::path dir(mapDir), data = dir.parent_path().parent_path();
    auto pictures = output.Pictures();
    Lookup all;
    for (auto& p : pictures) all[p.name] = &p.image;
    MapLayers m;
    if (!ReadMap(dir, data, m)) return false;
    auto& byId = m.byId;
    auto& byTile = m.byTile;
    auto& grids = m.grids;
    const int H = int(grids[0].size()), W = int(grids[0][0].size());
    Image canvas(W * 32, H * 64 + 8, Pal(Ink));
    for (int season = 0; season < 2; ++season)
        for (auto& g : grids) {
            // Gives -2 outside the grid, which same accepts as matching. Grids may differ in size,
            // so each row's own length is checked.
            auto value = [&](int x, int y) {  // y counts up from the bottom row
                int r = H - 1 - y;
                if (r < 0 || r >= int(g.size()) || x < 0 || x >= int(g[r].size())) return -2;
                int v = g[r][x];
                if (season == 1 && byTile.count(v)) {
                    // In winter a tile gives way to the tile whose id is its winter id; if there
                    // is none, the number stays. Neighbours pass through here too, so two terrains
                    // with the same winter form join without an edge.
                    auto& winter = byId[byTile[v]].second;
                    for (auto& [tile, id] : byTile)
                        if (!winter.empty() && id == winter) return tile;
                }
                return v;
            };
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    int v = value(x, y);
                    if (v < 0 || !byTile.count(v)) continue;
                    std::string icon = byId[byTile[v]].first;
                    if (!icon.empty() && icon[0] == '!') icon = icon.substr(1);
                    auto same = [&](int dx, int dy) {
                        int n = value(x + dx, y + dy);
                        return n == -2 || n == v;
                    };
                    const int q[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
                    for (int k = 0; k < 4; ++k) {
                        int part = PartIndex(k, same(0, q[k][1]), same(q[k][0], 0), same(q[k][0], q[k][1]));
                        std::string name = icon;
                        // Puts the part number in place of each '4' in the icon: tile_4 with part
                        // 14 gives tile_14. The search resumes after the inserted digits, or the 4
                        // in 14 would be found again without end.
                        for (size_t i = name.find('4'); i != std::string::npos;
                             i = name.find('4', i + std::to_string(part).size()))
                            name.replace(i, 1, std::to_string(part));
                        // Winter is moved down by one map height plus the 8-pixel gap that the
                        // canvas allows for.
                        Put(canvas, Find(all, name), x * 32 + (k & 1) * 16,
                            season * (H * 32 + 8) + (H - 1 - y) * 32 + (k >> 1) * 16, 1);
                    }
                }
        }
    return SavePng(canvas, file);
}

// Adds a small picture to output for each readable map listed in Data/map.csv. A map that cannot
// be read is reported and skipped; the others are still made, but the result is then false.
bool MapOverviews(Output& output, const std::string& root) {
    namespace fs = std::filesystem;
    fs::path data(root);
    std::ifstream in(data / "Data" / "map.csv");
    if (!in) return true;  // no maps to show
    auto pictures = output.Pictures();
    Lookup all;
    for (auto& p : pictures) all[p.name] = &p.image;
    std::string line;
    std::getline(in, line);
    auto head = SplitCells(line);
    int cId = -1, cFile = -1;
    for (size_t i = 0; i < head.size(); ++i) {
        if (head[i] == "id") cId = int(i);
        if (head[i] == "file") cFile = int(i);
    }
    if (cId < 0 || cFile < 0) return false;
    bool ok = true;
    while (std::getline(in, line)) {
        auto cells = SplitCells(line);
        if (int(cells.size()) <= std::max(cId, cFile) || cells[cId].empty()) continue;
        // The game names a built-in map's overview by its folder and its id.
        std::string folder = (fs::path("Data") / cells[cFile]).lexically_normal().generic_string();
        MapLayers m;
        if (!ReadMap(data / folder, data, m)) {
            std::fprintf(stderr, "qm_assets: cannot read the map %s\n", folder.c_str());
            ok = false;
            continue;
        }
        // A terrain's two most used colours, from its field picture.
        std::map<std::string, std::pair<Color, Color>> cache;
        // An unknown or fully transparent picture gives Clear twice, which the caller spots by
        // alpha 0. The returned reference stays valid while the cache grows, since inserting into
        // a std::map does not move its entries.
        auto Colours = [&](const std::string& icon) -> const std::pair<Color, Color>& {
            auto it = cache.find(icon);
            if (it != cache.end()) return it->second;
            std::pair<Color, Color> c{Clear, Clear};
            if (const Image* field = Find(all, icon)) {
                std::map<uint32_t, int> count;
                for (int y = 0; y < field->h; ++y)
                    for (int x = 0; x < field->w; ++x) {
                        Color p = field->Get(x, y);
                        if (p.a) ++count[uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b];
                    }
                std::vector<std::pair<int, uint32_t>> ranked;
                // The count leads the pair, so the reverse sort puts the most used colour first. A
                // picture with a single colour uses it for both.
                for (auto& [k, n] : count) ranked.push_back({n, k});
                std::sort(ranked.rbegin(), ranked.rend());
                auto colour = [](uint32_t k) { return Color{uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k), 255}; };
                if (!ranked.empty()) c = {colour(ranked[0].second), colour(ranked[ranked.size() > 1 ? 1 : 0].second)};
            }
            return cache[icon] = c;
        };
        const int H = int(m.grids[0].size()), W = int(m.grids[0][0].size());
        // About 256 pixels across, each field a small square sampled from its terrain's field picture.
        const int px = std::max(2, 256 / std::max(1, W));
        Image canvas(W * px + 2, H * px + 2, Pal(Ink));
        for (int r = 0; r < H; ++r)
            for (int x = 0; x < W; ++x) {
                int v = -1;
                // Searches from the top layer down for the first number that is not negative, so a
                // lower layer shows only where those above it are empty or do not reach.
                for (int l = int(m.grids.size()) - 1; l >= 0 && v < 0; --l)
                    if (r < int(m.grids[l].size()) && x < int(m.grids[l][r].size())) v = m.grids[l][r][x];
                if (v < 0 || !m.byTile.count(v)) continue;
                std::string icon = m.byId[m.byTile[v]].first;
                if (!icon.empty() && icon[0] == '!') icon = icon.substr(1);
                auto& colours = Colours(icon);
                if (colours.first.a == 0) continue;
                for (int j = 0; j < px; ++j)
                    for (int i = 0; i < px; ++i) {
                        int gx = x * px + i, gy = r * px + j;
                        // The hash of the position picks the second colour where it falls below
                        // 0.2. gx and gy count across the whole map, not within one square, and
                        // the added 1 keeps clear of the ink frame.
                        canvas.Set(1 + gx, 1 + gy, Hash(gx, gy, 7) < 0.2f ? colours.second : colours.first);
                    }
            }
        output.Picture(folder + "/" + cells[cId], canvas);
    }
    return ok;
}

}  // namespace qa
