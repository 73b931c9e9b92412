#pragma once
// The run classes behind the game buttons, one shared instance per key, registered in the class
// registry in this order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/buttons/GameButton.h"

namespace Classes::GameButtons {

// What the runs need of a running game; the game scene fills these in. Unset: the button says so.
struct GameHooks {
    std::function<void()> nextRound;                                             // the acting player's turn ends
    std::function<void()> nextUnit;                                              // the next unit that can act is shown
    std::function<void(const std::string& slot, const std::string& name)> save;  // a save into a slot
    std::function<Players::Player*()> actPlayer;                                 // the player whose turn it is
    std::function<void(Players::Player*, const std::string&)> viewOverlay;       // "" clears the overlay
};
GameHooks& Hooks();

class MainMenuGameButtonRun : public BaseGameButtonRun {
  public:
    MainMenuGameButtonRun() : BaseGameButtonRun("mainmenu") {}
    void Run(Players::Player*) override;
};
class NextRoundGameButtonRun : public BaseGameButtonRun {
  public:
    NextRoundGameButtonRun() : BaseGameButtonRun("nextround") {}
    void Run(Players::Player*) override;
};
class ModButtonRun : public BaseGameButtonRun {
  public:
    ModButtonRun() : BaseGameButtonRun("mod") {}
    void Run(Players::Player*) override;
};
class TitleGameButtonRun : public BaseGameButtonRun {
  public:
    TitleGameButtonRun() : BaseGameButtonRun("endgame") {}
    void Run(Players::Player*) override;
};
class ExitGameButtonRun : public BaseGameButtonRun {
  public:
    ExitGameButtonRun() : BaseGameButtonRun("exit") {}
    void Run(Players::Player*) override;
};
class NextUnitGameButtonRun : public BaseGameButtonRun {
  public:
    NextUnitGameButtonRun() : BaseGameButtonRun("nextUnit") {}
    void Run(Players::Player*) override;
};
class UpdateGameButtonRun : public BaseGameButtonRun {
  public:
    UpdateGameButtonRun() : BaseGameButtonRun("update") {}
    void Run(Players::Player*) override;
};
class BackMenuGameButtonRun : public BaseGameButtonRun {
  public:
    BackMenuGameButtonRun() : BaseGameButtonRun("back"), menu("title") {}
    std::string menu;  // the category the page is rebuilt from
    void Run(Players::Player*) override;

  protected:
    BackMenuGameButtonRun(std::string key, std::string page)
        : BaseGameButtonRun(std::move(key)), menu(std::move(page)) {}
};
class MoreMenuGameButtonRun : public BackMenuGameButtonRun {
  public:
    MoreMenuGameButtonRun() : BackMenuGameButtonRun("more", "more") {}
};
class MoveLevelGameButtonRun : public BaseGameButtonRun {
  public:
    MoveLevelGameButtonRun() : BaseGameButtonRun("moveLevel") {}
    void Run(Players::Player*) override;
};
class OverlayGameButtonRun : public BaseGameButtonRun {
  public:
    OverlayGameButtonRun() : BaseGameButtonRun("overlay") {}
    void Run(Players::Player* player) override;
};

// The 21 runs in registration order.
std::vector<std::shared_ptr<BaseGameButtonRun>> GameButtonRuns();

}  // namespace Classes::GameButtons
