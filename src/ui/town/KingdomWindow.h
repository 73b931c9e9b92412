#pragma once
// The kingdom overview of the acting player: the player's own page, all units, each town, the
// kingdom's help, notifications, and the lexicon pages of the nation and the current round.
#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"

namespace Players {

class PlayerInfoSplitElement : public UI::SplitElement {
  public:
    explicit PlayerInfoSplitElement(Player& player);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

  private:
    int _player;  // by id: the entry outlives nothing of the player
};

}  // namespace Players

namespace Players::Kingdoms {

class KingdomGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    KingdomGameButtonRun() : BaseGameButtonRun("kingdom") {}
    // Always the acting player's kingdom.
    void Run(Players::Player* player) override;
    // The coat of the player the button was built for.
    qe::SpritePtr Sprite(Players::Player* player) override;
};

}  // namespace Players::Kingdoms
