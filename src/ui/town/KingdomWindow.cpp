/*
 * Builds the split window about the acting player by adding its entries one after another and then
 * finishing it. The player page and the notifications page keep just the player's id and look the
 * player up when they are used, so neither holds on to a player object. The button's picture is
 * chosen separately, from the player handed in, while the window's content comes from the acting
 * player.
 */
#include "ui/town/KingdomWindow.h"

#include "engine/Log.h"
#include "library/CoatCraftItemRecords.h"
#include "library/Errors.h"
#include "library/NationRecords.h"
#include "library/RoundSpellRecords.h"
#include "ui/help/Lexicon.h"
#include "ui/info/InfoEntries.h"
#include "ui/start/SpriteHelper.h"
#include "ui/town/TownWindow.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace Players {

using Game::S;

PlayerInfoSplitElement::PlayerInfoSplitElement(Player& player)
    : SplitElement(player.name, player.Coat().Sprite()), _player(player.id) {}

void PlayerInfoSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    // Tested before the id is resolved: the page may be drawn after the game has ended, and it
    // then stays empty.
    if (!S::IsRunning()) return;
    Player& p = S::Player(_player);
    panel.AddHeaderLabelT("general");
    panel.AddSubLabel("Name", p.name, p.Coat().Sprite());
    auto& nation = p.Nation();
    panel.AddSubLabel(Game::Lib::Nations().Name(), nation.Name(), nation.Sprite());
    panel.AddSubLabel("Points", std::to_string(p.points));
    panel.AddModi(S::Game().data->modi);
}

void PlayerInfoSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace Players

namespace Players::Kingdoms {

using Game::S;

void KingdomGameButtonRun::Run(Players::Player*) {
    if (!S::IsRunning() || !S::ActPlayer()) throw Tools::InvalidDataError("The kingdom overview needs a running game");
    Player& p = *S::ActPlayer();
    UI::WindowBuilderSplit& w = UI::WindowBuilderSplit::Create("Kingdom overview");
    w.Add(std::make_shared<PlayerInfoSplitElement>(p));
    // A null town means no town filter: the page lists the units of the acting player in all
    // towns.
    w.Add(std::make_shared<CameraUnitSplitElement>(w, nullptr));
    for (Towns::Town* town : S::Towns().GetByActPlayer()) w.Add(std::make_shared<CameraTownSplitElement>(w, *town));
    UI::HelpMgmt::AddHelp("kingdom", w);
    // The lambda runs long after this method has returned, so it captures the id by value and
    // gives null once no game is running.
    int pid = p.id;
    w.Add(std::make_shared<UI::InfosSplitElement>(
        [pid]() -> Game::BaseInfoMgmt* { return S::IsRunning() ? &S::Player(pid).info : nullptr; }));
    w.Add(std::make_shared<UI::LexiconSplitElement>(p.Nation()));
    w.Add(std::make_shared<UI::LexiconSplitElement>(S::Round().GetRound()));
    w.Finish();
}

qe::SpritePtr KingdomGameButtonRun::Sprite(Players::Player* player) {
    // Without a player there is no coat to take a picture from, so the base class decides.
    if (!player) return BaseGameButtonRun::Sprite(player);
    return UI::SpriteHelper::Load(player->Coat().Sprite());
}

}  // namespace Players::Kingdoms
