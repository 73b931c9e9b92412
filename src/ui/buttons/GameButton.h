#pragma once
// Game buttons: records of the game library "gamebutton" whose id names a run class in the class
// registry. Data decides which buttons exist, in which menus (categories) they stand, their icons,
// sounds and requirements; the run class decides what a button does.
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "library/BaseMgmt.h"
#include "library/GameTypes.h"

namespace qe {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace qe

namespace UI {
class IMapUI;
class PanelBuilder;
}  // namespace UI

namespace Classes::GameButtons {

class BaseGameButtonRun {
  public:
    explicit BaseGameButtonRun(std::string key) : id(std::move(key)) {}
    virtual ~BaseGameButtonRun() = default;

    std::string id;  // the registry key and the record's id

    virtual void Run(Players::Player* player) = 0;
    // The icon: the record's sprite by default.
    virtual qe::SpritePtr Sprite(Players::Player* player);

    // Tests the record's requirements again, then runs; a refusal plays the buzzer and shows why.
    void Call(Players::Player* player);
    // The record of the same id (the library's missing-id error when absent).
    Libraries::BaseData& Data() const;
};

}  // namespace Classes::GameButtons

namespace UI {

class GameButton {
  public:
    // LClass.Button(id).Call(player).
    static void Call(Libraries::BaseData& record, Players::Player* player);
    // Label with the key binding's name when there is one, the run's icon; record sound, call, "click".
    static qe::ui::Button& CreateImageTextButton(Libraries::BaseData& record, qe::SceneObject& transform,
                                                 Players::Player* player);
    // The run's icon; record sound first, then the call; hover writes the label to text.
    static qe::ui::Button& CreateImageButton(Libraries::BaseData& record, qe::SceneObject& transform,
                                             Players::Player* player, IMapUI* text);
    // The record's lexicon page, then its requirements without a player.
    static void ShowLexicon(Libraries::BaseData& record, PanelBuilder& panel);
};

class GameButtonMgmt {
  public:
    // The game library's game buttons.
    static Libraries::BaseMgmt<Libraries::BaseData>& Lib();
    // Adds the buttons of category to transform (does not clear it). A record whose run class is
    // missing is logged with its id and left out.
    static void BuildMenu(Players::Player* player, const std::string& category, IMapUI* text, bool button,
                          qe::SceneObject& transform);
};

// The name of a game button with its key binding when the input library has one.
std::string GameButtonName(Libraries::BaseData& record);

}  // namespace UI
