#pragma once
// Actions about the player alone, whatever element or field they are performed for: the camera move
// that notifications carry, a development draw, a player feature, a game button, winning and losing.
#include <functional>

#include "engine/Seam.h"
#include "rules/actions/BasePerformAction.h"

namespace Classes::Actions {

class ActionCameraMove : public BasePlayerPerformAction {
  public:
    ActionCameraMove() : BasePlayerPerformAction("cameraMove") {}
    using BasePlayerPerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
};

class ActionEvolve : public BasePlayerPerformAction {
  public:
    ActionEvolve() : BasePlayerPerformAction("evolve") {}
    using BasePlayerPerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    void BuildPanel(ActionDisplaySettings& sett) override;
    // 100 / developed elements, 0 without any.
    static int Chance(const Players::Player& player);
};

class ActionFeaturePlayer : public BasePlayerPerformAction {
  public:
    ActionFeaturePlayer() : BasePlayerPerformAction("featurePlayer") {}
    using BasePlayerPerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
};

class ActionGameButton : public BasePlayerPerformAction {
  public:
    ActionGameButton() : BasePlayerPerformAction("gameButton") {}
    using BasePlayerPerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
    // GameButton.Call of the game buttons; installed by the game scene, a warning without one.
    static qe::Seam<void(Players::Player&, const std::string& id)>& Call();
};

class ActionGameLose : public BasePlayerPerformAction {
  public:
    ActionGameLose() : BasePlayerPerformAction("endGameLose") {}
    using BasePlayerPerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
};

class ActionGameWin : public BasePlayerPerformAction {
  public:
    ActionGameWin() : BasePlayerPerformAction("endGameWin") {}
    using BasePlayerPerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
};

}  // namespace Classes::Actions
