#pragma once
// The game button "quest" (key F3): the quest window of the acting player.
#include "ui/buttons/GameButton.h"

namespace Scenarios {

class QuestGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    QuestGameButtonRun() : BaseGameButtonRun("quest") {}
    void Run(Players::Player* player) override;
};

}  // namespace Scenarios
