/*
 * Performs the actions that change fields or what a player holds and sees of them: improvements,
 * terrain, claims, fog and chests. Where an action has a setting, Create stores it in the holder
 * and Perform reads it back later, so both must agree on keys and separators. Terraforming picks
 * the options that fit the terrain on the field, then applies a single one at once or asks in a
 * window. A chest draws one reward from those possible at that moment, adds wood if a town is
 * there to take it, and is then removed.
 */
#include "rules/actions/FieldChangeActions.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/CoatCraftItemRecords.h"
#include "library/L.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "library/improvements/Improvement.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "rules/Modifier.h"
#include "rules/actions/ActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;
using Libraries::T;

namespace {

// An id that the library does not know stands in for the name, so titles can be built for any
// setting.
std::string TerrainNameOf(const std::string& id) {
    auto& lib = Libraries::Terrains::TerrainLib();
    return lib.ContainsKey(id) ? lib.Get(id).Name() : id;
}

void Notify(Players::Player& p, const std::string& text, const std::string& icon, const Tools::KVector& pos) {
    auto info = Game::MakeInfo(text, icon);
    info->CameraMove(pos);
    p.info.Add(info);
}

}  // namespace

// --- improvement

ActionHolder ActionImprovement::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // The improvement is set when the construction is finished, not by a click of the player.
    h.trigger = ActionEvent::FinishConstruct;
    h.data.Set("improvement", setting);
    return h;
}

void ActionImprovement::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info,
                                const Tools::KVector& pos, ActionHolder& holder) {
    auto* setting = holder.data.Find("improvement");
    if (!setting) throw Tools::InvalidDataError("Action improvement has no improvement");
    // The setting holds the improvement's id and a flag. "kill" is the one flag with an effect:
    // the element makes way for what it has built.
    auto [id, flag] = Tools::SplitHelper::Split(*setting);
    Libraries::Improvements::ImprovementLib().Set(id, pos);
    // A road changes what a step costs.
    Modifiers::ModifiersChanged();
    // The element goes last, after the improvement stands and the costs are renewed; one that is
    // dead already is not killed twice.
    if (flag == "kill" && info && !info->IsDead()) info->Kill();
}

// --- terraform

ActionHolder ActionTerraform::Create(const std::string& setting) {
    // The setting "grass:desert;forest:remove" becomes data "0" = "grass:desert" and "1" =
    // "forest:remove", with the terrain requirement "grass;forest".
    auto h = BasePerformAction::Create(setting);
    std::string froms;
    int i = 0;
    for (auto& item : Tools::SplitHelper::SplitAll(setting, ';')) {
        // An empty item uses up no number. Options stops at the first missing number, so a gap
        // would hide the items after it.
        if (item.empty()) continue;
        h.data.Set(std::to_string(i++), item);
        if (!froms.empty()) froms += ';';
        froms += Tools::SplitHelper::SplitAll(item, ':')[0];
    }
    h.req.Add("terrain", froms);
    return h;
}

std::vector<std::pair<std::string, std::string>> ActionTerraform::Options(const ActionHolder& holder) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0;; ++i) {
        auto* item = holder.data.Find(std::to_string(i));
        if (!item) break;
        auto parts = Tools::SplitHelper::SplitAll(*item, ':');
        // An item that is not exactly "from:to" is logged and left out, and the loop goes on with
        // the next number.
        if (parts.size() != 2) {
            qe::Log::Error("Can not parse " + *item + " of " + holder.ToString());
            continue;
        }
        out.emplace_back(parts[0], parts[1]);
    }
    return out;
}

std::string ActionTerraform::CreateTitle(const std::string& from, const std::string& to) {
    // "remove" is a reserved target and not a terrain id, so it must not reach the library lookup.
    if (to == "remove") return "Remove terrain " + TerrainNameOf(from);
    return "Convert " + TerrainNameOf(from) + " to " + TerrainNameOf(to);
}

void ActionTerraform::Apply(const Tools::KVector& pos, const std::string& to) {
    const Libraries::Terrains::DataTerrain* terrain = nullptr;
    // A null terrain stands for removal from here on; for another target the library entry is
    // used.
    if (to != "remove") terrain = &Libraries::Terrains::TerrainLib().Get(to);
    auto& data = S::Map().Level(pos.level);
    // Levels with one layer change that layer.
    int layer = std::min(1, data.LayerCount() - 1);
    // Three layers give layer 1, one layer gives 0, and a level without layers gives -1, where
    // there is nothing to change.
    if (layer < 0) return;
    // With a map on display the change goes through it. Otherwise the level's data is written
    // directly, and both seasons and the path finder have to be dealt with here.
    if (auto* map = Maps::MapContext::Map()) {
        map->Level(pos.level).SetTile(Maps::CellPos{pos.x, pos.y, layer}, terrain);
    } else {
        // The tile -1 empties the cell. Winter uses the summer tile unless the terrain names a
        // winter terrain of its own.
        int summer = terrain ? terrain->defaultTile : -1;
        int winter = summer;
        if (terrain && !terrain->winter.empty())
            winter = Libraries::Terrains::TerrainLib().Get(terrain->winter).defaultTile;
        data.Set(pos.x, pos.y, layer, summer, false);
        data.Set(pos.x, pos.y, layer, winter, true);
        // Paths and costs worked out for the old terrain no longer hold.
        S::Game().PathFinding(pos.level).ResetAll();
    }
    ::Actions::ActionUI::Get().UpdatePanel(pos);
}

void ActionTerraform::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info,
                              const Tools::KVector& pos, ActionHolder& holder) {
    auto& terrain = S::Map().Level(pos.level).Terrain(pos.x, pos.y, false);
    std::vector<std::pair<std::string, std::string>> options;
    // The requirement lets through each source terrain of the setting, so the options are narrowed
    // here to those that start from the terrain on this field.
    for (auto& o : Options(holder))
        if (o.first == terrain.id) options.push_back(o);
    bool building = info && info->IsBuilding();
    if (options.empty()) {
        ::Actions::ActionUI::Get().ShowPanelMessageError("No terraform possible for " + terrain.Name(), building);
        return;
    }
    // With one option there is nothing to choose, so no window opens.
    if (options.size() == 1) {
        Apply(pos, options[0].second);
        return;
    }
    auto window = ::Actions::ActionUI::Get().CreateWindow("Terraform " + terrain.Name());
    // The button's callback belongs to the window. A shared pointer in it would make the window
    // keep itself alive.
    std::weak_ptr<::Actions::IActionWindow> weak = window;
    for (auto& [from, to] : options) {
        // The callback runs after this method has ended and options is gone, so it captures a copy
        // of the target.
        std::string target = to;
        window->Panel().AddImageTextButton(
            CreateTitle(from, to), terrain.Sprite(),
            [weak, pos, target] {
                if (auto w = weak.lock()) w->Close();
                // The game may have ended while the window was open, and then there is no map to
                // change.
                if (S::IsRunning()) Apply(pos, target);
            },
            "click");
    }
    window->AddClose();
    window->Finish();
}

void ActionTerraform::BuildPanel(ActionDisplaySettings& sett) {
    BasePerformAction::BuildPanel(sett);
    if (!sett.holder) return;
    auto& lib = Libraries::Terrains::TerrainLib();
    // Lists each readable conversion of the setting, whatever terrain the field has now, unlike
    // Perform.
    for (auto& [from, to] : Options(*sett.holder))
        sett.panel->AddImageLabel(CreateTitle(from, to), lib.ContainsKey(from) ? lib.Get(from).Sprite() : "no");
}

// --- claim and vision

void ActionClaim::Perform(ActionEvent, Players::Player* player, MapElements::MapElementInfo* info,
                          const Tools::KVector& pos, ActionHolder&) {
    // The player passed in comes first, then the owner of the element; with neither, nobody could
    // hold the claim.
    Players::Player* p = player ? player : info ? &info->Player() : nullptr;
    if (!p) throw Tools::InvalidDataError("Action claim needs a player");
    // A claim never weakens a field that a building's circle holds already.
    p->overlay.Claim("frontier", pos);
    // The overlay is redrawn just when it is the one on display, since otherwise nothing on the
    // screen shows the claim.
    if (auto* map = Maps::MapContext::Map(); map && map->shownOverlay == "frontier")
        Maps::MapOverlay::ShowOverlay("frontier");
}

void ActionVision::Perform(ActionEvent, Players::Player* player, MapElements::MapElementInfo* info,
                           const Tools::KVector& pos, ActionHolder&) {
    // The element is needed even when a player is given, because the range of sight is worked out
    // from it.
    if (!info) throw Tools::NotImplementedError("Action vision needs a building or unit");
    Players::Player& p = player ? *player : info->Player();
    p.fog.Clear(pos, info->CalcVisibleRange(pos, 2));
}

// --- chests

void ActionChestOpen::GenResearch(Players::Player& p, const Tools::KVector& pos) {
    auto list = p.research.AvailableResearch();
    if (list.empty()) return;
    // The index relies on Range leaving out its upper end: a list of 3 gives 0, 1 or 2. The empty
    // list was turned away above, as it has no index to draw.
    auto* r = list[static_cast<size_t>(qe::Random::Range(0, static_cast<int>(list.size())))];
    p.research.Set(r->id, true);
    Notify(p, T("chestGenResearch", r->Name()), r->Sprite(), pos);
}

namespace {

// What a chest can hold: plain goods, no bookkeeping values, no combined groups and no items.
std::vector<Libraries::Res::Resource*> ChestGoods() {
    auto* items = Libraries::L::b ? Libraries::L::b->items : nullptr;
    std::vector<Libraries::Res::Resource*> out;
    for (auto* r : Game::Lib::Res().Values()) {
        if (r->special || !r->combine.empty()) continue;
        // An id that is also an item is left out here, so goods and items remain two separate
        // rewards. Without an item library this test falls away.
        if (items && items->ContainsKey(r->id)) continue;
        out.push_back(r);
    }
    return out;
}

std::vector<Libraries::Items::Item*> ChestItems() {
    auto* items = Libraries::L::b ? Libraries::L::b->items : nullptr;
    // Without a library the list is empty, and Perform then does not offer the item reward.
    return items ? items->Values() : std::vector<Libraries::Items::Item*>{};
}

}  // namespace

void ActionChestOpen::GenRes(Towns::Town& t, Players::Player& p, const Tools::KVector& pos) {
    auto goods = ChestGoods();
    if (goods.empty()) return;
    auto* r = goods[static_cast<size_t>(qe::Random::Range(0, static_cast<int>(goods.size())))];
    int amount = qe::Random::Range(5, 15);
    t.AddRes(r->id, amount, Towns::ResType::Gift);
    Notify(p, T("chestGenRes", amount, r->Name()), r->Sprite(), pos);
}

void ActionChestOpen::GenItem(Towns::Town& t, Players::Player& p, const Tools::KVector& pos) {
    auto items = ChestItems();
    if (items.empty()) return;
    auto* item = items[static_cast<size_t>(qe::Random::Range(0, static_cast<int>(items.size())))];
    // An item goes into the town's stock the same way as goods, as one piece under its own id.
    t.AddRes(item->id, 1, Towns::ResType::Gift);
    Notify(p, T("chestGenItem", item->Name()), item->Sprite(), pos);
}

void ActionChestOpen::GenFog(Players::Player& p, const Tools::KVector& pos) {
    int radius = qe::Random::Range(5, 15);
    p.fog.Clear(pos, radius);
    Notify(p, T("chestGenField"), "view", pos);
}

void ActionChestOpen::Perform(ActionEvent, Players::Player* player, MapElements::MapElementInfo* info,
                              const Tools::KVector& pos, ActionHolder&) {
    if (!player) throw Tools::InvalidDataError("Action chestopen needs a player");
    // The chest is the acting building, or the one on the field a unit opens from next door.
    MapElements::MapElementInfo* chest = info && info->IsBuilding() ? info : S::Building(pos);
    bool building = info && info->IsBuilding();
    // Finding a building is not enough: it must be alive and of type "chest", since the method
    // ends by killing it.
    if (!chest || chest->IsDead() || chest->data->type != "chest") {
        ::Actions::ActionUI::Get().ShowPanelMessageError("There is no chest to open.", building);
        return;
    }
    // The opener is the unit on the field, or else the acting unit next to it; the chest itself
    // does not count. Without an opener there is no town, and so no goods, item or wood.
    MapElements::MapElementInfo* opener = S::Unit(pos);
    if (!opener && info && !info->IsBuilding()) opener = info;
    Towns::Town* t = opener ? opener->Town() : nullptr;

    // Just the rewards that can be given now enter the list, and each has the same chance. With no
    // research open and no town, but with fog, "fog" is the sole entry and is certain.
    std::vector<std::string> rewards;
    if (Game::Lib::IsTrue(player->GetFeature("research")) && !player->research.AvailableResearch().empty())
        rewards.push_back("research");
    if (t && !ChestGoods().empty()) rewards.push_back("res");
    if (t && !ChestItems().empty()) rewards.push_back("item");
    if (!player->fog.noFog) rewards.push_back("fog");
    // This return comes before Kill, so a chest with nothing to give stays on the map.
    if (rewards.empty()) {
        Notify(*player, T("chestGenNo"), chest->BaseData().Sprite(), pos);
        return;
    }
    // "res" and "item" are in the list just when t is set, which is why t can be dereferenced
    // below without another test.
    const std::string& reward = rewards[static_cast<size_t>(qe::Random::Range(0, static_cast<int>(rewards.size())))];
    if (reward == "research")
        GenResearch(*player, pos);
    else if (reward == "res")
        GenRes(*t, *player, pos);
    else if (reward == "item")
        GenItem(*t, *player, pos);
    else
        GenFog(*player, pos);

    // The wood comes on top of the drawn reward, whichever that was, as long as the opener has a
    // town.
    if (t) {
        int wood = qe::Random::Range(2, 5);
        std::string icon = Game::Lib::Res().ContainsKey("wood") ? Game::Lib::Res()["wood"].Sprite() : "wood";
        Notify(*player, T("chestGenWood", wood), icon, pos);
        t->AddRes("wood", wood, Towns::ResType::Gift);
    }
    // The chest goes last, after the rewards are given, and the panel is updated after that so
    // that it shows the field without it.
    chest->Kill();
    ::Actions::ActionUI::Get().UpdatePanel(pos);
}

}  // namespace Classes::Actions
