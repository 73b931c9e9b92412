/*
 * Carries out actions that work without a field or element. Where a setting matters, Create stores
 * it in the holder under a key and Perform reads it back under the same key, so the two must
 * agree. Some Create methods also replace the trigger, the event the action answers to. Results
 * land in the player's own state, except that the camera is reached through GameView and game
 * buttons through a seam.
 */
#include "rules/actions/PlayerActions.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "world/GameView.h"
#include "world/Info.h"
#include "world/Player.h"

namespace Classes::Actions {

namespace {
// Reports a missing player with the id of the action instead of letting the caller dereference
// null.
Players::Player& Need(Players::Player* p, const std::string& id) {
    if (!p) throw Tools::InvalidDataError("Action " + id + " needs a player");
    return *p;
}
}  // namespace

ActionHolder ActionCameraMove::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.data.Set("pos", setting);
    return h;
}

void ActionCameraMove::Perform(ActionEvent, Players::Player*, ActionHolder& holder) {
    auto* pos = holder.data.Find("pos");
    // Create stores even an empty setting, so both a missing and an empty position leave the
    // camera where it is.
    if (!pos || pos->empty()) return;
    Game::GameView::Get().MoveCamera(Tools::KVector(*pos));
}

// The division rounds down: 3 elements give 33, 7 give 14 and more than 100 give 0. The test for 0
// prevents a division by zero.
int ActionEvolve::Chance(const Players::Player& player) {
    auto n = player.elements.elements.size();
    return n == 0 ? 0 : static_cast<int>(100 / n);
}

void ActionEvolve::Perform(ActionEvent, Players::Player* player, ActionHolder&) {
    auto& p = Need(player, id);
    int chance = Chance(p);
    // With 4 elements the chance is 25, so draws from 0 to 24 win a point. BuildPanel shows the
    // same number.
    if (qe::Random::Range(0, 100) < chance) {
        p.elements.points++;
        p.info.Add(Game::MakeInfo("The gods have been smiling on you, you've evolving the next round.", "religion"));
    } else {
        p.info.Add(Game::MakeInfo("The gods have not been smiling on you, you've not evolved.", "religion"));
    }
}

void ActionEvolve::BuildPanel(ActionDisplaySettings& sett) {
    BasePerformAction::BuildPanel(sett);
    if (sett.player) sett.panel->AddSubLabel("Chance to evolve", std::to_string(Chance(*sett.player)) + "%");
}

ActionHolder ActionFeaturePlayer::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // Set after the base Create, so it replaces the trigger chosen there.
    h.trigger = ActionEvent::FinishConstruct;
    h.data.Set("feature", setting);
    return h;
}

void ActionFeaturePlayer::Perform(ActionEvent, Players::Player* player, ActionHolder& holder) {
    auto* f = holder.data.Find("feature");
    // Key and value share one text. A missing entry is split as empty text, so no null is
    // dereferenced.
    auto [key, value] = Tools::SplitHelper::Split(f ? *f : std::string());
    Need(player, id).SetFeature(key, value);
}

ActionHolder ActionGameButton::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.data.Set("gameButton", setting);
    return h;
}

// The static local is built on first use and shared by all callers, so the installed function is
// the one Perform finds.
qe::Seam<void(Players::Player&, const std::string&)>& ActionGameButton::Call() {
    static qe::Seam<void(Players::Player&, const std::string&)> seam("Classes::Actions::ActionGameButton::Call");
    return seam;
}

void ActionGameButton::Perform(ActionEvent, Players::Player* player, ActionHolder& holder) {
    auto* b = holder.data.Find("gameButton");
    std::string button = b ? *b : std::string();
    // Tested before Need, so with nothing installed even a missing player ends in this warning and
    // not in an exception.
    if (!Call().Installed()) {
        qe::Log::Warning("No game buttons to run " + button);
        return;
    }
    Call()(Need(player, id), button);
}

ActionHolder ActionGameLose::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.trigger = ActionEvent::Quest;
    return h;
}

// This just marks the player as having lost; nothing is ended here.
void ActionGameLose::Perform(ActionEvent, Players::Player* player, ActionHolder&) { Need(player, id).status = "lose"; }

ActionHolder ActionGameWin::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.trigger = ActionEvent::Quest;
    return h;
}

void ActionGameWin::Perform(ActionEvent, Players::Player* player, ActionHolder&) { Need(player, id).status = "win"; }

}  // namespace Classes::Actions
