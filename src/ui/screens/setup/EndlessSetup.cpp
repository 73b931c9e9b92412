/*
 * Lets the player choose a map, add players and set options, then starts an endless game. The
 * entries share one configuration by pointer, the one inside the game options, and write to it as
 * soon as something changes. A player's settings are stored under keys that begin with the
 * player's number, such as "0name" or "1coat". Play copies the whole configuration to GameMgmt and
 * initialises the game from there, so it works the same from the general entry and from a player's
 * entry.
 */
#include "ui/screens/setup/EndlessSetup.h"

#include "engine/Services.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/T.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"

namespace Endless {

using Libraries::L;
using Libraries::T;

namespace {

// A missing key gives an empty string, so callers need no null test.
std::string Get(const Config& cfg, const std::string& key) {
    auto* v = cfg.Find(key);
    return v ? *v : std::string();
}

}  // namespace

void EndlessGameButtonRun::Run(Players::Player*) {
    if (!L::b || !L::b->gameOptions) throw Tools::MissingMemberError("The game library is not read");
    // Each opening starts from nothing.
    L::b->gameOptions->startConfig = Config{};
    // A reference to the options' own object, not a copy: the tabs keep its address, and it must
    // be emptied before they are built because MapSplitTab looks for a chosen map in it.
    Config& cfg = L::b->gameOptions->startConfig;
    UI::WindowTabBuilder& w = UI::WindowTabBuilder::CreateT("endless");
    w.Add(std::make_shared<MapSplitTab>(cfg));
    w.Add(std::make_shared<GeneralSplitTab>(cfg));
    w.Finish();
}

MapSplitTab::MapSplitTab(Config& startConfig) : SplitElementTab("Map", "map", T("endlessNext")) {
    auto* sys = Libraries::LSys::tem.get();
    if (sys && sys->maps)
        for (auto* m : sys->maps->Values()) {
            // Maps whose requirements are not met get no entry and cannot become the default.
            if (!reqs::Check(m->req, nullptr, false)) continue;
            Add(std::make_shared<MapSelectSplitElement>(*m, *this, startConfig));
            // The first map that passes becomes the default, so the player can go straight to the
            // general tab; later maps find the key set and leave it.
            if (!startConfig.Contains("map")) startConfig.Set("map", m->id);
        }
    Add(std::make_shared<MapMoreSplitElement>());
}

MapSelectSplitElement::MapSelectSplitElement(Libraries::BaseData& map, MapSplitTab& tab, Config& startConfig)
    : SplitElement(map.Name(), map.Sprite()), _map(&map), _startConfig(&startConfig), _tab(&tab) {}

void MapSelectSplitElement::ShowDetail(UI::PanelBuilder& panel) { _map->ShowLexicon(panel); }

void MapSelectSplitElement::Perform() {
    _startConfig->Set("map", _map->id);
    // Tab 1 is the general tab, the second one added in Run, so choosing a map leads on to the
    // players.
    if (_tab->window) _tab->window->ShowTab(1);
}

MapMoreSplitElement::MapMoreSplitElement() : SplitElement("More maps...", "map") {}

void MapMoreSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    panel.AddHeaderLabel("More maps");
    panel.AddLabel("You can find more maps in the mod section");
}

void MapMoreSplitElement::Perform() { UI::GameButton::Call((*L::b->gameButtons)["mod"], nullptr); }

GeneralSplitTab::GeneralSplitTab(Config& startConfig) : SplitElementTab("General", "logo", T("endlessPlay")) {
    Add(std::make_shared<GeneralSplitElement>(startConfig, "General", "map"));
}

GeneralSplitElement::GeneralSplitElement(Config& cfg, const std::string& title, const std::string& icon)
    : SplitElement(title, icon), startConfig(&cfg) {
    // The reason why Play is refused; it stays until the first player is added.
    disabled = "Add a player first";
}

void GeneralSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    GeneralSplitElement* self = this;
    panel.AddButton(
        "Add a new player",
        [self] {
            // The entry's id is the number of players added so far and so the number of the new
            // one. The first click writes "0name", "0coat" and so on and leaves id at 1; the
            // second writes "1name".
            int n = self->id;
            std::string k = std::to_string(n);
            Config& cfg = *self->startConfig;
            // Only the first player gets the login name; the others start as "Player".
            cfg.Set(k + "name", n == 0 ? qe::Services::LoginName() : "Player");
            cfg.Set(k + "coat", L::b->coats->Auto(n));
            cfg.Set(k + "nation", "north");
            cfg.Set(k + "winGold", "true");
            cfg.Set(k + "loseKing", "true");
            self->id = n + 1;
            // The keys must be written before this line, because the constructor of the new entry
            // reads its name and coat from the configuration.
            if (self->tab) self->tab->Add(std::make_shared<PlayerSelectSplitElement>(cfg, n));
            self->disabled.reset();
            // The select button still says "Add a player first"; it is drawn again for the entry now enabled.
            if (self->tab && self->tab->pbs && self->tab->pbs->selectButton && self->tab->selectButtonText) {
                self->tab->pbs->selectButton->interactable = true;
                UI::UIHelper::UpdateButtonText(*self->tab->pbs->selectButton,
                                               UI::SelectCaption(*self->tab->selectButtonText, self->title));
            }
        },
        "click");
    panel.AddHeaderLabel("Options");
    for (auto* opt : L::b->gameOptions->GetAllByCategory("general", nullptr)) opt->AddOption(panel);
}

void GeneralSplitElement::Perform() {
    if (!startConfig->Contains("map")) {
        UI::UIHelper::ShowOk("No map", "You need to select a map to play.");
        return;
    }
    // Name and type are set on GameMgmt's configuration, not on the one being edited, and Init
    // comes last so that it finds both.
    Game::GameMgmt::startConfig = *startConfig;
    Game::GameMgmt::startConfig->Set("name", T("endless"));
    Game::GameMgmt::startConfig->Set("type", "endless");
    Game::GameMgmt::Init();
}

// Title and icon come from the stored name and coat, so the keys for n must already exist. Here id
// is the player's own number, not a count as in the base class.
PlayerSelectSplitElement::PlayerSelectSplitElement(Config& cfg, int n)
    : GeneralSplitElement(cfg, Get(cfg, std::to_string(n) + "name"),
                          (*L::b->coats)[Get(cfg, std::to_string(n) + "coat")].Sprite()) {
    id = n;
    // The base constructor disables the entry for want of a player; this entry stands for one, so
    // Play is open from the start.
    disabled.reset();
}

void PlayerSelectSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    std::string k = std::to_string(id);
    Config* cfg = startConfig;
    // The entry's own button in the list, kept as a handle so that a changed name or coat can be
    // shown there at once.
    qe::Handle<qe::ui::Button> entry = button;
    PlayerSelectSplitElement* self = this;
    panel.AddHeaderLabel(T("name"));
    panel.AddInputRandom(
        "Name", Get(*cfg, k + "name"),
        [cfg, k, entry, self](const std::string& v) {
            cfg->Set(k + "name", v);
            // The title is changed too, so that captions built from it later use the new name.
            self->title = v;
            if (entry) UI::UIHelper::UpdateButtonText(*entry, v);
            // The start button below the detail names the shown player: the new name.
            if (self->tab && self->tab->pbs && self->tab->pbs->selectButton && self->tab->selectButtonText)
                UI::UIHelper::UpdateButtonText(*self->tab->pbs->selectButton,
                                               UI::SelectCaption(*self->tab->selectButtonText, v));
        },
        [] { return Libraries::LClass::s->NameGenerator("unit"); });
    panel.AddHeaderLabel(T("nation"));
    std::vector<Libraries::BaseData*> nations;
    for (auto* n : L::b->nations->Values()) nations.push_back(n);
    panel.AddDropdown(nations, Get(*cfg, k + "nation"), [cfg, k](const std::string& v) { cfg->Set(k + "nation", v); });
    panel.AddHeaderLabel(T("coat"));
    std::vector<Libraries::BaseData*> coats;
    for (auto* c : L::b->coats->GetAllByCategory("kingdom")) coats.push_back(c);
    panel.AddDropdown(coats, Get(*cfg, k + "coat"), [cfg, k, entry](const std::string& v) {
        cfg->Set(k + "coat", v);
        if (entry) UI::UIHelper::UpdateButtonImage(*entry, UI::SpriteHelper::Load((*L::b->coats)[v].Sprite()));
    });
    panel.AddHeaderLabel(T("endlessWin"));
    // Adding a player stores "true", a click here stores "True" or "False", so code that reads
    // these keys must cope with both spellings; here that is left to IsTrue.
    panel.AddCheckbox(
        Game::Lib::IsTrue(Get(*cfg, k + "winGold")), T("endlessWinGold"),
        [cfg, k](bool v) { cfg->Set(k + "winGold", v ? "True" : "False"); }, "checkBoxClick");
    panel.AddHeaderLabel(T("endlessLose"));
    panel.AddCheckbox(
        Game::Lib::IsTrue(Get(*cfg, k + "loseKing")), T("endlessLoseUnit"),
        [cfg, k](bool v) { cfg->Set(k + "loseKing", v ? "True" : "False"); }, "checkBoxClick");
}

}  // namespace Endless
