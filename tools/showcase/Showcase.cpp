/*
 * Adds the showcase's command line flags to the game entry and turns their values into actions
 * once a scene is ready. AddShowcase wraps the entry's registerScenes function: the wrapper reads
 * the flags, stores the demo names in their holders, installs one handler in UI::SceneReady and
 * then calls the function it replaced. On scene 0 the handler opens a sample window; on other
 * scenes it runs the save and load round trip or the map demos. The demos check their own names,
 * so flags can be combined.
 */
#include "showcase/Showcase.h"

#include <memory>

#include "library/RoundSpellRecords.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "showcase/ChooseDemo.h"
#include "showcase/DemoWindows.h"
#include "showcase/EconomyDemo.h"
#include "showcase/FieldDemo.h"
#include "showcase/ScreenDemo.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/SceneReady.h"
#include "world/GameMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/LoadSave.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace qm {

namespace {

using Game::S;
using UI::OnMapUI;

// For pictures of the map screen: the acting player's unit is selected and a move to a field a few
// steps away is offered, so its path shows.
void OfferMove() {
    auto* p = S::ActPlayer();
    auto* ui = OnMapUI::Get();
    // Without a player, a map screen or a unit there is nothing to select; the last check also
    // keeps at(0) below from throwing.
    if (!p || !ui || S::Unit().GetByPlayer(p->id).empty()) return;
    auto* unit = S::Unit().GetByPlayer(p->id).at(0);
    ui->UpdatePanel(unit->Pos());
    auto buttons = Actions::ActionPanel::Buttons(*unit, p);
    for (auto& b : buttons)
        if (b.id == "moveTo") Actions::ActionPanel::Press(*unit, b.index, p);
    // Tries the longest path first: the four fields at distance 4, such as (4, 0) and (-4, 0),
    // then those at 3, down to 1. The first one that fits is clicked and ends the search. With no
    // active action no field is clicked at all.
    for (int d = 4; d > 0; --d)
        for (auto off : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
            Tools::KVector f = unit->Pos().Diff(off.first, off.second, 0);
            if (f.Valid() && !unit->Passable(f) && Actions::ActionUI::ActiveAction()) {
                Actions::ActionUI::Click(f);
                return;
            }
        }
}

// The calendar moves to the first round of the season and the map follows, as at a round update.
void ShowSeason(const std::string& season) {
    auto& game = S::Game();
    // Looks through rounds 0 to 63 for the first with this season. If none has it, for example for
    // a misspelled name, the calendar stays as it is.
    for (int r = 0; r < 64; ++r)
        if (S::Round().GetRound(r).season == season) {
            // The round number has to be set before Load, and the map update comes last so that it
            // works with the new round.
            game.data->round = r;
            S::Round().Load();
            game.MapNextRound();
            return;
        }
}

}  // namespace

// Only registers the flags and wraps registerScenes; no demo runs until the scenes are registered
// and the hook is called.
void AddShowcase(GameEntry& entry) {
    entry.flags.push_back(
        {"--show-window", "NAME",
         "open a sample window (split, tab, panel, message, error) or a game button's screen on the title menu"});
    entry.flags.push_back({"--show-move", "", "with --play-endless: select the first unit and offer it a move"});
    entry.flags.push_back(
        {"--show-season", "SEASON", "with --play-endless: move the calendar to that season (winter, ...)"});
    entry.flags.push_back(
        {"--show-economy", "SCREEN", "with --play-endless: open craft, receipt, trade, fight or fightResult"});
    entry.flags.push_back({"--show-field", "NAME",
                           "with --play-endless: show a field action (explore, terraform, equip) or a selected worker "
                           "(worker; workerHall: on a town hall's field)"});
    entry.flags.push_back({"--show-screen", "NAME",
                           "with --play-endless: found a town, then open town, kingdom, research, info (the unit's) or "
                           "building (the one on the town's field), or show mill (a mill turning beside it), flag (a "
                           "town hall beside it with the owners' flags), win (the \"You won\" window), handover (the "
                           "cover between two players' turns) or develop (the nation's next element to choose)"});
    entry.flags.push_back({"--show-choose", "SCREEN",
                           "with --play-endless: open build, buildall (every building on offer), train, material, mix, "
                           "upgrade, learn, magic, destroy, stairs (a staircase's change of level for a worker on it) "
                           "or level (a worker's own change of level)"});
    entry.flags.push_back(
        {"--show-load", "", "with --play-endless: save the game in slot 9 and load it again, to see a loaded game"});
    // A copy of the present function is taken before the member is overwritten. Calling
    // entry.registerScenes inside the wrapper instead would make it call itself without end.
    auto registerScenes = entry.registerScenes;
    entry.registerScenes = [registerScenes](qe::App& app, const CommandLine& cl) {
        std::string window = cl.Has("--show-window") ? cl.flags.at("--show-window") : "";
        bool move = cl.Has("--show-move");
        // Shared through a pointer because the handler below captures by value and is not mutable:
        // it could not change a plain bool, and copies of the handler would each keep their own.
        auto reload = std::make_shared<bool>(cl.Has("--show-load"));
        std::string season = cl.Has("--show-season") ? cl.flags.at("--show-season") : "";
        if (cl.Has("--show-economy")) Crafts::EconomyDemo() = cl.flags.at("--show-economy");
        if (cl.Has("--show-field")) UI::FieldDemo::Name() = cl.flags.at("--show-field");
        if (cl.Has("--show-screen")) UI::ScreenDemo::Name() = cl.flags.at("--show-screen");
        if (cl.Has("--show-choose")) UI::ChooseDemo() = cl.flags.at("--show-choose");
        // The handler outlives this function, so it captures values and no references to cl or to
        // locals.
        UI::SceneReady().Exchange([window, move, season, reload](int scene) {
            if (scene == 0) {
                if (!window.empty()) UI::OpenDemoWindow(window);
                return;
            }
            // The flag is cleared before loading, so if the load makes the scene ready again, the
            // handler goes on to the demos below instead of saving and loading once more. The
            // return keeps the demos from running in this call.
            if (*reload) {
                // Once: the game goes to a slot and comes back from it; the loaded game shows.
                *reload = false;
                LoadSave::LoadSaveMgmt::UpdateSave("9", "Showcase");
                LoadSave::LoadSaveMgmt::LoadSave("9");
                return;
            }
            // The season changes first, so the other demos are set up on the map of that season.
            if (!season.empty()) ShowSeason(season);
            if (move) OfferMove();
            Crafts::RunEconomyDemo();
            // Tested here because Run has no check for an empty name and would log a warning on
            // each start without the flag.
            if (!UI::FieldDemo::Name().empty()) UI::FieldDemo::Run(UI::FieldDemo::Name());
            // With a screen name set, this closes the windows that the economy and field demos
            // have just opened.
            UI::ScreenDemo::Run();
            UI::RunChooseDemo();
        });
        // The handler is in place before the wrapped function registers the scenes, so a scene
        // that becomes ready during that call is not missed.
        return registerScenes(app, cl);
    };
}

}  // namespace qm
