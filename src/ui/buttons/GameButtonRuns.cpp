/*
 * Holds what many of the game buttons do when clicked, and the list that creates the run objects.
 * A click arrives through BaseGameButtonRun::Call after the requirement check; Run then opens a
 * window, changes the scene, quits, acts on the running game or rebuilds a menu page. Next round,
 * next unit and move level first test for a game or map and show a message when there is none.
 * Window buttons act after Run has returned, so their callbacks capture copies and handles, not
 * references to locals.
 */
#include "ui/buttons/GameButtonRuns.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Services.h"
#include "engine/ui/Button.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/Option.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "map/GameMap.h"
#include "map/MapContext.h"
#include "ui/buttons/QuestGameButtonRun.h"
#include "ui/debug/DebugWindow.h"
#include "ui/help/Lexicon.h"
#include "ui/options/OptionWindow.h"
#include "ui/research/ResearchWindow.h"
#include "ui/screens/campaign/CampaignWindows.h"
#include "ui/screens/loadsave/LoadSaveWindows.h"
#include "ui/screens/setup/EndlessSetup.h"
#include "ui/start/UpdateCheck.h"
#include "ui/town/KingdomWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "world/GameMgmt.h"
#include "world/LoadSave.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Classes::GameButtons {

namespace {

// An option that does not exist counts as off.
bool OptionOn(const std::string& id) {
    auto* o = Libraries::LSys::SystemOption(id);
    return o && o->Bool();
}

// The game part a run needs is missing (no game running, or its folder does not provide it yet).
void NotAvailable(const std::string& name) { UI::UIHelper::ShowOk(name, "This is only possible in a running game."); }

}  // namespace

void MainMenuGameButtonRun::Run(Players::Player*) {
    // The player passed in is ignored in favour of the one acting at the time of the click.
    // Without a running game it is null, and BuildMenu then checks the requirements without a
    // player.
    Players::Player* acting = Game::S::IsRunning() ? Game::S::ActPlayer() : nullptr;
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create("Main menu");
    // Text buttons do not use BuildMenu's text argument, so null is enough here.
    UI::GameButtonMgmt::BuildMenu(acting, "game", nullptr, true, *w.panel->panel);
    w.Finish();
}

void NextRoundGameButtonRun::Run(Players::Player*) {
    if (!Game::S::IsRunning()) return NotAvailable(Data().Name());
    Game::S::Game().NextPlayer();
}

void ModButtonRun::Run(Players::Player*) { qe::App::Get().LoadScene(3); }

void TitleGameButtonRun::Run(Players::Player*) {
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create(Data().Name());
    // If the system library lacks the option, the window has no checkbox, and OptionOn gives
    // false, so leaving does not save.
    if (auto* o = Libraries::LSys::SystemOption("saveonexit")) o->AddOption(*w.panel);
    // The checkbox stores at once, so the option is read when a button is clicked.
    auto leave = [](bool quit) {
        // The save has to come before Quit or LoadScene, since both leave the game whose state it
        // writes.
        if (OptionOn("saveonexit")) {
            LoadSave::LoadSaveMgmt::UpdateSave("quicksave", "quick save");
        }
        if (quit)
            qe::App::Get().Quit();
        else
            qe::App::Get().LoadScene(0);
    };
    w.panel->AddButton(
        "to main menu", [leave] { leave(false); }, "click");
    w.panel->AddButton(
        "exit game", [leave] { leave(true); }, "click");
    w.AddClose();
    w.Finish();
}

void ExitGameButtonRun::Run(Players::Player*) { qe::App::Get().Quit(); }

void NextUnitGameButtonRun::Run(Players::Player*) {
    if (!Game::S::IsRunning()) return NotAvailable(Data().Name());
    Game::S::Unit().ShowNextAvailableUnitForPlayer();
}

namespace {
// About ten lines of the update window.
constexpr size_t MaxUpdateText = 400;
}  // namespace

void UpdateGameButtonRun::Run(Players::Player*) {
    auto reply = UI::UpdateCheck::StoredReply();
    // Without a newer version in the stored reply, the click opens no window.
    if (!reply.newer) return;
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create("Update to " + reply.version);
    // The window is 300 wide: a long text is cut so that Download and Close stay on the screen.
    std::string text = reply.text;
    // The limit counts bytes, not characters: a text of exactly 400 bytes stays whole, and the
    // ellipsis is added on top of the cut text.
    if (text.size() > MaxUpdateText) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the
        // start of one. If a three-byte character fills bytes 398 to 400, the cut goes from 400
        // over 399 to 398, and bytes 0 to 397 are kept.
        size_t cut = MaxUpdateText;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "…";
    }
    if (!text.empty()) w.panel->AddLabel(text);
    w.panel->AddButton(
        "Download " + reply.version, [] { qe::Services::OpenUrl(UI::UpdateCheck::DownloadUrl()); }, "click");
    w.AddClose();
    w.Finish();
}

void BackMenuGameButtonRun::Run(Players::Player*) {
    qe::SceneObject* panel = qe::App::Get().Find("MenuPanel");
    // The page is rebuilt inside the existing scene, so this run works just where an object named
    // MenuPanel exists.
    if (!panel) throw Tools::MissingMemberError("Can not find MenuPanel");
    // Also destroys the button being clicked: it leaves the menu at once and is freed after the frame.
    panel->DestroyChildren();
    // BuildMenu only appends, so the old entries had to go first. The category is a member of the
    // run, not of the destroyed button, and is still valid here.
    UI::GameButtonMgmt::BuildMenu(nullptr, menu, nullptr, true, *panel);
}

void MoveLevelGameButtonRun::Run(Players::Player*) {
    Maps::GameMap* map = Maps::MapContext::Map();
    if (!map) return NotAvailable(Data().Name());
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create("Move level");
    // A handle instead of the plain reference lets the click test whether the window still exists
    // before closing it.
    qe::Handle<UI::WindowPanelBuilder> window(&w);
    int active = map->view.ActiveLevel();
    for (size_t i = 0; i < map->levels.size(); ++i) {
        int level = static_cast<int>(i);
        qe::ui::Button* b = w.panel->AddButton(
            map->levels[i]->name,
            [level, window] {
                // The map is fetched again at the click, because the one seen while building the
                // window may be gone by then.
                if (auto* m = Maps::MapContext::Map()) m->view.View(level);
                if (window) window->Close();
            },
            "click");
        // The level on view stays in the list but cannot be clicked: with three levels and level 1
        // active, entries 0 and 2 respond.
        if (b && level == active) b->interactable = false;
    }
    w.AddClose();
    w.Finish();
}

void OverlayGameButtonRun::Run(Players::Player* player) {
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create(Data().Name());
    qe::Handle<UI::WindowPanelBuilder> window(&w);
    // Shared by the overlay buttons and reset. The player is tested here and not when the window
    // opens, so a missing player raises the error at the choice, before the window is closed.
    auto view = [player, window](const std::string& id) {
        if (!player) throw Tools::InvalidDataError("Overlays need a player");
        player->overlay.ViewOverlay(id);
        if (window) window->Close();
    };
    // Without an overlay library the window offers just the reset button.
    if (Libraries::L::b && Libraries::L::b->overlays)
        for (Libraries::BaseData* o : Libraries::L::b->overlays->Values()) {
            std::string id = o->id;
            w.panel->AddImageTextButton(
                o->Name(), o->Icon, [view, id] { view(id); }, "click");
        }
    w.panel->AddButton(
        Libraries::T("reset"), [view] { view(""); }, "click");
    w.Finish();
}

// Each call creates a new set of objects, owned by the caller through the shared pointers. A new
// run class must be added here to be part of the set, and its key must equal the id of its record,
// because Data looks the record up by it.
std::vector<std::shared_ptr<BaseGameButtonRun>> GameButtonRuns() {
    return {
        std::make_shared<MainMenuGameButtonRun>(),
        std::make_shared<Players::PlayerResearches::ResearchGameButtonRun>(),
        std::make_shared<LexiconGameButtonRun>(),
        std::make_shared<Scenarios::QuestGameButtonRun>(),
        std::make_shared<Debugs::DebugGameButtonRun>(),
        std::make_shared<NextRoundGameButtonRun>(),
        std::make_shared<OptionsGameButtonRun>(),
        std::make_shared<LoadSave::SaveGameButtonRun>(),
        std::make_shared<LoadSave::LoadGameButtonRun>(),
        std::make_shared<ModButtonRun>(),
        std::make_shared<TitleGameButtonRun>(),
        std::make_shared<ExitGameButtonRun>(),
        std::make_shared<Endless::EndlessGameButtonRun>(),
        std::make_shared<Players::Kingdoms::KingdomGameButtonRun>(),
        std::make_shared<NextUnitGameButtonRun>(),
        std::make_shared<Scenarios::CampaignGameButtonRun>(),
        std::make_shared<UpdateGameButtonRun>(),
        std::make_shared<BackMenuGameButtonRun>(),
        std::make_shared<MoreMenuGameButtonRun>(),
        std::make_shared<MoveLevelGameButtonRun>(),
        std::make_shared<OverlayGameButtonRun>(),
    };
}

}  // namespace Classes::GameButtons
