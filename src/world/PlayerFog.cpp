/*
 * Keeps a grid of '0' and '1' cells per map level as the record of what a player has seen, and
 * mirrors it in tile layers of the game view. Init sets the owner and makes missing grids,
 * CreatingFog draws the layers from them, and from then on Clear updates grid and layer together.
 * StartRound and FinishRound switch the layers on and off around the owner's turn. With noFog set,
 * these steps leave grids and view alone. The owner and the state of the layers are not stored, so
 * Init and CreatingFog have to run again after a load.
 */
#include "world/PlayerFog.h"

#include <algorithm>

#include "library/Errors.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "map/CircleGenerator.h"
#include "map/PackedCells.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Players {

void PlayerFog::Init(int owner, bool nature) {
    playerId = owner;
    noFog = nature || !Game::S::Fog();
    // Only an empty list is filled, so grids read from a save keep what the player had seen.
    if (!noFog && visible.empty()) {
        auto& map = Game::S::Map();
        for (auto& level : map.levels) {
            // A level without layers yet takes the map's size.
            int w = level.LayerCount() ? level.Width() : map.width,
                h = level.LayerCount() ? level.Height() : map.height;
            visible.push_back(FogGrid{w, h, std::string(static_cast<size_t>(w) * h, '0')});
        }
    }
}

// Without fog even a position off the map counts as visible; with fog such a position gives false.
bool PlayerFog::Visible(const Tools::KVector& pos) const {
    if (noFog) return true;
    if (pos.level < 0 || pos.level >= static_cast<int>(visible.size())) return false;
    auto& g = visible[static_cast<size_t>(pos.level)];
    if (pos.x < 0 || pos.y < 0 || pos.x >= g.w || pos.y >= g.h) return false;
    return g.Get(pos.x, pos.y);
}

void PlayerFog::Clear(const Tools::KVector& pos) {
    if (noFog || !pos.Valid()) return;
    if (pos.level < 0 || pos.level >= static_cast<int>(visible.size())) return;
    auto& g = visible[static_cast<size_t>(pos.level)];
    if (pos.x >= g.w || pos.y >= g.h || g.Get(pos.x, pos.y)) return;
    // Before CreatingFog has finished only the grid changes. A field already seen has returned
    // above, so its tile is not touched twice.
    if (layersBuilt) Game::GameView::Get().FogSetTile(playerId, pos.level, pos.x, pos.y, false);
    g.Set(pos.x, pos.y);
}

void PlayerFog::Clear(const Tools::KVector& pos, int radius) {
    if (noFog) return;
    for (auto& p : UI::CircleGenerator::Gen(pos, radius)) Clear(p);
}

qe::Task PlayerFog::CreatingFog(int pid) {
    if (noFog || visible.empty()) co_return;
    auto& load = Libraries::LSys::LoadScreen();
    auto& view = Game::GameView::Get();
    co_await load.ShowMessage("Create fog");
    std::string suffix = "/" + std::to_string(visible[0].w) + "/" + std::to_string(visible.size());
    int order = Game::S::Map().levels.empty() ? 2 : Game::S::Map().levels[0].FogOrder();
    for (int l = 0; l < static_cast<int>(visible.size()); ++l) {
        view.FogCreateLayer(pid, l, "Fog of war " + std::to_string(pid), order);
        auto& g = visible[static_cast<size_t>(l)];
        int w = g.w, h = g.h;  // each level has its own size
        // A step per column made a wide map wait a frame for every column; a block of columns per
        // step keeps about sixteen progress lines a level whatever the width.
        const int block = std::max(1, w / 16);
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                // The ring outside the map is never cleared, so it is fogged whatever the field
                // beside it: a loaded game whose edge was seen draws it as a new game does.
                if (x == 0) view.FogSetTile(pid, l, x - 1, y, true);
                if (x == w - 1) view.FogSetTile(pid, l, x + 1, y, true);
                if (y == 0) view.FogSetTile(pid, l, x, y - 1, true);
                if (y == h - 1) view.FogSetTile(pid, l, x, y + 1, true);
                if (!g.Get(x, y)) view.FogSetTile(pid, l, x, y, true);
            }
            // With w = 100 a block is 6 columns, which gives a progress line after x = 5, 11 and
            // so on to 95, and a last one at x = 99. Below 16 columns the block stays at 1, since
            // a block of 0 would break the modulo.
            if ((x + 1) % block == 0 || x == w - 1)
                co_await load.ShowSubMessage("Create player fog " + std::to_string(x) + suffix);
        }
        // The side tests above reach only ring fields that share an edge with the map, so the four
        // corners are set here.
        view.FogSetTile(pid, l, -1, -1, true);
        view.FogSetTile(pid, l, -1, h, true);
        view.FogSetTile(pid, l, w, -1, true);
        view.FogSetTile(pid, l, w, h, true);
    }
    layersBuilt = true;
    // Hides the new layers until the owner's StartRound shows them.
    FinishRound();
}

void PlayerFog::StartRound() {
    if (noFog) return;
    auto& view = Game::GameView::Get();
    view.FogShow(playerId, true);
    for (auto* b : Game::S::Building().GetAll()) view.ElementShown(*b, Visible(b->Pos()));
    for (auto* u : Game::S::Unit().GetAll()) view.ElementShown(*u, Visible(u->Pos()));
}

void PlayerFog::FinishRound() {
    if (noFog) return;
    Game::GameView::Get().FogShow(playerId, false);
}

nlohmann::json FogCells::Write(const std::string& cells) {
    return Maps::Packed::Ints(std::vector<int>(cells.begin(), cells.end()));
}

// Uses g.w and g.h, so both must have been read before the cells.
void FogCells::Read(const nlohmann::json& j, std::string& cells, const FogGrid& g) {
    // Tested before the cast below, where a negative size would turn into a huge count.
    if (g.w < 0 || g.h < 0) throw Tools::FormatError("A fog grid has the wrong size");
    auto read = Maps::Packed::ReadInts(j.get<std::string>(), static_cast<size_t>(g.w) * g.h, "A fog grid");
    cells.clear();
    cells.reserve(read.size());
    for (int c : read) {
        if (c < 0 || c > 255) throw Tools::FormatError("A fog grid holds the cell " + std::to_string(c));
        cells += static_cast<char>(c);
    }
}

void to_json(nlohmann::json& j, const FogGrid& g) { Tools::Saved::Write(j, g); }

void from_json(const nlohmann::json& j, FogGrid& g) {
    Tools::Saved::Read(j, g);
    // Before format 5 a text of a cell per field.
    if (!j.contains("packed")) j.at("cells").get_to(g.cells);
    // Get and Set index cells without a bounds check, so a wrong length has to stop here. A grid
    // with w = 3 and h = 2 needs 6 cells, and its last field (2, 1) sits at 2 * 2 + 1 = 5.
    if (g.w < 0 || g.h < 0 || g.cells.size() != static_cast<size_t>(g.w) * g.h)
        throw Tools::FormatError("A fog grid has the wrong size");
}

void to_json(nlohmann::json& j, const PlayerFog& f) { Tools::Saved::Write(j, f); }
void from_json(const nlohmann::json& j, PlayerFog& f) { Tools::Saved::Read(j, f); }

}  // namespace Players
