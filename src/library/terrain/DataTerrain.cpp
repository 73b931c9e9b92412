/*
 * Answers what a kind of ground costs to enter, which deposits it may hold and which tile picture
 * it uses, and shows this on its lexicon page. The costs in movement override the defaults of the
 * movement types, while deposits stay as text and are split each time they are asked for. The page
 * asks the installed TerrainField for values of a given field and falls back to the terrain's own,
 * so that seam must be filled before a page is shown.
 */
#include "library/terrain/DataTerrain.h"

#include <charconv>
#include <stdexcept>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "library/terrain/MovementLookup.h"
#include "library/terrain/TerrainField.h"
#include "library/terrain/TerrainMgmt.h"

namespace Libraries::Terrains {

namespace {
std::string CostText(int cost) { return cost != 0 ? T("terrainPassableAP", cost) : T("terrainPassableNot"); }
}  // namespace

int DataTerrain::MoveCost(const std::string& movementId) const {
    // An own entry of 0 is returned as it stands, so a terrain can close itself to a movement type
    // whose default would let it in.
    if (const int* own = movement.Find(movementId)) return *own;
    for (const MovementType& m : Movements())
        if (m.id == movementId) return m.def;
    throw Tools::MissingMemberError("Can not find " + movementId + " in movement");
}

bool DataTerrain::Passable() const {
    for (const MovementType& m : Movements()) {
        const int* own = movement.Find(m.id);
        // The own cost replaces the default here too, even when it is 0. Without any movement
        // types the ground is not passable.
        if ((own ? *own : m.def) > 0) return true;
    }
    return false;
}

// For "5-20;30%" the part before the semicolon is "5-20" and the result is 5 and 20; "-5-10" gives
// -5 and 10. A resource the terrain does not list gives 0 and 0, but a listed one without a dash
// is an error.
std::pair<int, int> DataTerrain::ResRange(const std::string& resId) const {
    const std::string* entry = res.Find(resId);
    if (!entry) return {0, 0};
    std::string range = entry->substr(0, entry->find(';'));
    size_t dash = range.find('-', 1);  // a leading '-' belongs to the number
    if (dash == std::string::npos)
        throw Tools::FormatError("The deposit " + resId + " of " + id + " has no range: " + *entry);
    return {Tools::ConvertHelper::Int(range.substr(0, dash)), Tools::ConvertHelper::Int(range.substr(dash + 1))};
}

// Tells a missing chance from a chance of 0, since ResChance returns 0 for both.
bool DataTerrain::HasChancePart(const std::string& resId) const {
    const std::string* entry = res.Find(resId);
    return entry && entry->find(';') != std::string::npos;
}

// For "5-20;30%" the result is 30; the percent sign may be left out. Unlike a bad range, a chance
// that can not be parsed is logged and counts as 0.
int DataTerrain::ResChance(const std::string& resId) const {
    const std::string* entry = res.Find(resId);
    if (!entry) return 0;
    size_t cut = entry->find(';');
    if (cut == std::string::npos) return 0;
    std::string chance = entry->substr(cut + 1);
    if (!chance.empty() && chance.back() == '%') chance.pop_back();
    auto value = Tools::ConvertHelper::ParseInt(chance);
    if (!value) {
        qe::Log::Error("Can not parse the chance " + *entry + " of " + resId + " for terrain " + id);
        return 0;
    }
    return *value;
}

std::string DataTerrain::TilePath(int part) const {
    std::string out;
    AppendTilePath(part, out);
    return out;
}

// Adds to out without clearing it. The loop reads Icon and not out, so digits of the part number
// are not replaced again: the icon "a4_4" with part 14 gives "a14_14".
void DataTerrain::AppendTilePath(int part, std::string& out) const {
    // An int of 32 bits needs at most 11 characters with its sign, so the number fits and the
    // error code of to_chars can be left unread.
    char n[16];
    size_t len = static_cast<size_t>(std::to_chars(n, n + sizeof n, part).ptr - n);
    for (char c : Icon) {
        if (c == '4')
            out.append(n, len);
        else
            out += c;
    }
}

qe::Seam<TerrainField>& FieldSeam() {
    static qe::Seam<TerrainField> seam("Libraries::Terrains::Field");
    return seam;
}

TerrainField& Field() { return FieldSeam().Get(); }

void DataTerrain::ShowLexicon(UI::PanelBuilder& panel) { ShowLexicon(panel, nullptr, nullptr); }

void DataTerrain::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    BaseData::ShowLexicon(panel);
    if (!winter.empty()) {
        DataTerrain& w = TerrainLib().Get(winter);
        panel.AddSubLabel(T("terrainPassableWinter"), w.Name(), w.Sprite());
    }
    panel.AddHeaderLabel(T("move"));
    TerrainField& field = Field();
    int player = field.ActivePlayer();
    for (const MovementType& m : Movements()) {
        int own = MoveCost(m.id);
        int atField = own;
        // The map may have no cost for the field; then the terrain's own one stays. The own cost
        // is added to the text only where the two differ.
        if (pos)
            if (auto cost = field.CostAt(player, m.id, *pos)) atField = *cost;
        panel.AddSubLabel(T(m.id),
                          T("terrainPassable", CostText(atField),
                            own != atField ? T("terrainPassableOrg", CostText(own)) : std::string()),
                          m.icon);
    }
    panel.AddModi(modi);
    ShowRes(panel, player, pos);
}

void DataTerrain::ShowRes(UI::PanelBuilder& panel, int player, const Tools::KVector* pos) {
    TerrainField& field = Field();
    // Deposits shown for the field itself replace the general list. When the map shows nothing,
    // the page goes on with what the terrain may hold.
    if (pos && field.ShowDeposits(panel, player, *pos)) return;
    if (res.empty()) return;
    panel.AddHeaderLabel(T("resInclude"));
    for (auto& [key, entry] : res) {
        std::string text;
        int chance = ResChance(key);
        // A missing, unreadable or zero chance gets no prefix, and the range is listed alone.
        if (chance > 0) text += std::to_string(chance) + "% chance: ";
        auto [lo, hi] = ResRange(key);
        text += TerrainMgmt::GenDesc(lo) + "-" + TerrainMgmt::GenDesc(hi) + "x " + T(key);
        panel.AddImageLabel(text, field.ResourceIcon(key));
    }
}

}  // namespace Libraries::Terrains
