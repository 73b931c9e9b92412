/*
 * Declares run classes that tie a fixed button id to an action. Each default constructor hands its
 * key to BaseGameButtonRun, which finds the record by it, and GameButtonRuns creates the objects.
 * One object serves every button with its id, so a run should keep no state of a single click; the
 * player comes as an argument instead.
 */
#pragma once
// The run classes behind the game buttons, one shared instance per key, registered in the class
// registry in this order.
#include <memory>
#include <string>
#include <vector>

#include "ui/buttons/GameButton.h"

namespace Classes::GameButtons {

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
    // The key differs from the class name; the library record has to carry this id.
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
    // Lets a derived run reuse Run with its own key and category.
    BackMenuGameButtonRun(std::string key, std::string page)
        : BaseGameButtonRun(std::move(key)), menu(std::move(page)) {}
};
// Has no Run of its own: the inherited one clears the panel and fills it from the category "more"
// instead of "title".
class MoreMenuGameButtonRun : public BackMenuGameButtonRun {
  public:
    MoreMenuGameButtonRun() : BackMenuGameButtonRun("more", "more") {}
};
class MoveLevelGameButtonRun : public BaseGameButtonRun {
  public:
    MoveLevelGameButtonRun() : BaseGameButtonRun("moveLevel") {}
    void Run(Players::Player*) override;
};
// The one class here whose Run uses the player passed in: the chosen overlay is set on that
// player.
class OverlayGameButtonRun : public BaseGameButtonRun {
  public:
    OverlayGameButtonRun() : BaseGameButtonRun("overlay") {}
    void Run(Players::Player* player) override;
};

// The 21 runs in registration order.
std::vector<std::shared_ptr<BaseGameButtonRun>> GameButtonRuns();

}  // namespace Classes::GameButtons
