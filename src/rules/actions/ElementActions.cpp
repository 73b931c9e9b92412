/*
 * Carries out three actions of a building or unit: founding a town, resting on repeat and setting
 * modifier values of its own. For towns and modifiers, Create turns the setting text into the
 * holder's data and Perform reads it back, so both must agree on the keys. Founding takes two
 * steps: Perform opens a window and returns, and the window's button later calls FoundTown with
 * the chosen name and coat. Modifier values are written by Perform and erased by Remove from the
 * same holder data, and both then call ModifiersChanged.
 */
#include "rules/actions/ElementActions.h"

#include <algorithm>
#include <memory>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "library/CoatCraftItemRecords.h"
#include "library/Errors.h"
#include "library/LClass.h"
#include "library/NationRecords.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "library/TextHelper.h"
#include "rules/Modifier.h"
#include "rules/actions/ActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;

namespace {

// An empty string counts as blank too, since all_of is true when there is nothing to test. The
// parameter is unsigned char because isspace is undefined for negative values, which bytes outside
// ASCII can give as plain char.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

ActionHolder ActionFoundTown::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // The setting itself becomes the key: "kill" is stored as kill = true, and Perform asks only
    // whether that key exists.
    if (!setting.empty()) h.data.Set(setting, "true");
    return h;
}

std::vector<std::string> ActionFoundTown::Coats() {
    auto& lib = Game::Lib::Coats();
    std::vector<std::string> out;
    for (auto* c : lib.GetAllByCategory("town")) out.push_back(c->id);
    // The fallback leaves out hidden coats, so the result can still be empty; Perform checks for
    // that.
    if (out.empty())
        for (auto* c : lib.Values())
            if (!c->Hidden) out.push_back(c->id);
    return out;
}

void ActionFoundTown::Perform(ActionEvent, Players::Player* player, MapElements::MapElementInfo* info,
                              const Tools::KVector& pos, ActionHolder& holder) {
    if (!player) throw Tools::InvalidDataError("Action foundTown needs a player");
    auto& def = DataAction();
    std::string generator = player->Nation().TownNameGenerator;
    // Holds a copy of the generator, because the random button calls this after Perform has
    // returned.
    auto name = [generator] { return Libraries::LClass::s->NameGenerator(generator); };

    struct State {
        std::string name, coat;
        std::vector<std::string> coats;
    };
    // Shared by the input, the dropdown and the button, whose callbacks run after this call. Each
    // edit is stored here, so the button sees the latest name and coat.
    auto state = std::make_shared<State>();
    state->name = name();
    state->coats = Coats();
    // Has to come before the modulo below, which would divide by zero on an empty list.
    if (state->coats.empty()) throw Tools::InvalidDataError("The library coat has no coat to offer for a town");
    size_t towns = S::Towns().GetAll().size();
    // The preselected coat moves on with the number of towns: with 3 coats and 4 towns, 4 % 3
    // gives index 1, the second coat.
    state->coat = state->coats[towns % state->coats.size()];

    auto window = ::Actions::ActionUI::Get().CreateWindow("Found a new town");
    auto& panel = window->Panel();
    // The button is made after the input, which switches it off while the name is blank.
    auto found = std::make_shared<qe::Handle<qe::ui::Button>>();
    panel.AddInputRandom(
        "town name", state->name,
        [state, found](const std::string& t) {
            state->name = t;
            UI::PanelBuilder::SetEnabled(found->Get(), !Blank(t));
        },
        [state, name] { return state->name = name(); });
    std::vector<std::string> titles;
    // A coat shares its name with what it shows ("fish" the resource); as a title it starts in capital.
    for (auto& c : state->coats) titles.push_back(Tools::TextHelper::Cap(Game::Lib::Coats()[c].Name()));
    // The titles stand in the same order as the ids, one for each; the callback stores the id, not
    // the title.
    panel.AddDropdown(state->coats, state->coat, titles, [state](const std::string& c) { state->coat = c; });

    // The click comes later, when the element may be gone, so the callback keeps ids and copied
    // values instead of the element pointer or the holder reference. A uid of -1 stands for no
    // element.
    int playerId = player->id;
    int64_t uid = info ? info->Uid() : -1;
    bool building = info && info->IsBuilding();
    bool kill = holder.data.Contains("kill");
    std::weak_ptr<::Actions::IActionWindow> weak = window;
    *found = panel.AddImageTextButton(
        "Found the town", def.Sprite(),
        [=] {
            // A town needs a name; the window stays open until it has one.
            if (Blank(state->name)) {
                ::Actions::ActionUI::Get().ShowPanelMessageError("The town needs a name.", building);
                return;
            }
            if (auto w = weak.lock()) w->Close();
            // If this stays null, FoundTown still founds the town and has nothing to kill.
            MapElements::MapElementInfo* e = nullptr;
            if (uid >= 0 && S::IsRunning())
                e = building ? static_cast<MapElements::MapElementInfo*>(S::Building().ByUid(uid))
                             : S::Unit().ByUid(uid);
            FoundTown(S::Player(playerId), e, pos, state->name, state->coat, kill);
        },
        def.sound);
    // Sets the button's first state from the generated name, before any edit has run the input
    // callback.
    UI::PanelBuilder::SetEnabled(found->Get(), !Blank(state->name));
    window->Finish(400);
}

int ActionFoundTown::FoundTown(Players::Player& player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                               const std::string& townName, const std::string& coat, bool kill) {
    int id = S::Towns().Create(townName, player.id, pos, true);
    S::Towns().Get(id).coat = coat;
    if (kill && info && !info->IsDead()) info->Kill();
    ::Actions::ActionUI::Get().UpdatePanel(pos);
    player.UpdateButtonMenu();
    return id;
}

void ActionSleep::Perform(ActionEvent evt, Players::Player*, MapElements::MapElementInfo* info,
                          const Tools::KVector& pos, ActionHolder& holder) {
    // Only the Direct event sets up the repeat, the same event for which PerformCost charges the
    // holder's cost.
    if (evt != ActionEvent::Direct || !info) return;
    MapElements::ActionWaiting w(holder, info->data->action, pos);
    info->SetRepeatAction(w);
    ::Actions::ActionUI::Get().UpdatePanel(info->Pos());
}

ActionHolder ActionModi::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.trigger = ActionEvent::Quest;
    for (auto& item : Tools::SplitHelper::SplitAll(setting, ';')) {
        if (item.empty()) continue;
        auto [key, value] = Tools::SplitHelper::Split(item);
        h.data.Set(key, value);
    }
    return h;
}

void ActionModi::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info, const Tools::KVector&,
                         ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action modi needs a building or unit");
    // Set keeps one value per key on the element; amounts are not added up as they are for stats.
    for (auto& [key, value] : holder.data) info->data->modi.Set(key, value);
    Modifiers::ModifiersChanged();
}

void ActionModi::Remove(const ActionArgument& arg) {
    if (!arg.onMap || !arg.holder) throw Tools::NotImplementedError("Action modi needs a building or unit");
    // Erases by key alone; the value in the holder plays no part.
    for (auto& [key, value] : arg.holder->data) arg.onMap->data->modi.Erase(key);
    Modifiers::ModifiersChanged();
}

void ActionModi::BuildPanel(ActionDisplaySettings& sett) {
    if (sett.holder && !sett.holder->data.empty()) {
        auto* lib = Modifiers::ModifierLibIfAny();
        sett.panel->AddHeaderLabel(Libraries::T("modifier", static_cast<int>(sett.holder->data.size())));
        for (auto& [key, value] : sett.holder->data) {
            // Without a modifier library, or for a key it lacks, the raw key and the "logo" sprite
            // are shown.
            std::string name = lib && lib->ContainsKey(key) ? (*lib)[key].Name() : key;
            std::string desc = value;
            // A value that cannot be described keeps its raw text, so one bad entry does not stop
            // the panel.
            try {
                desc = Modifiers::Modifier::Classes(value).Desc(value);
            } catch (const std::exception&) {
            }
            sett.panel->AddImageLabel(name + ": " + desc, lib && lib->ContainsKey(key) ? (*lib)[key].Sprite() : "logo");
        }
    }
    if (!sett.compact) BasePerformAction::BuildPanel(sett);
}

}  // namespace Classes::Actions
