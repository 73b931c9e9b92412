/*
 * Pairs each action key with a factory for the class that performs it. The table holds no action
 * objects itself: whoever reads it calls a factory to get one, typed as the shared base class. To
 * add an action, include its header and add one line with its key and class.
 */
#include "rules/actions/ActionTable.h"

#include "rules/actions/ChooseActions.h"
#include "rules/actions/ElementActions.h"
#include "rules/actions/ElementChangeActions.h"
#include "rules/actions/FieldActions.h"
#include "rules/actions/FieldChangeActions.h"
#include "rules/actions/FightActions.h"
#include "rules/actions/LevelActions.h"
#include "rules/actions/PlayerActions.h"
#include "rules/actions/ProduceActions.h"
#include "rules/actions/RepeatActions.h"
#include "rules/actions/TradeActions.h"

namespace Classes::Actions {

namespace {
// T must derive from BasePerformAction and be constructible without arguments. The key is not
// handed to the object, so the class sets its own id, and DataAction looks up the definition by
// that id. The key here and the id in the class therefore have to agree.
template <class T> std::pair<std::string, ActionFactory> Entry(const std::string& key) {
    // Each call of the factory makes a new object; keeping a single instance per key is up to the
    // caller.
    return {key, [] { return std::shared_ptr<BasePerformAction>(std::make_shared<T>()); }};
}
}  // namespace

// Registry order: attackUnit, attackBuilding, build, cameraMove, craft, destroy, evolve, examine, explore,
// featurePlayer, foundTown, heal, interact, gameButton, endGameLose, endGameWin, moveArea, moveLevel,
// moveTo, produce, sleep, terraform, townEvolve, trade, sendRes, train, upgrade, claim, improvement,
// stat, modi, chestopen, magic, magicSelect, spellLearn, vision.
const std::vector<std::pair<std::string, ActionFactory>>& ActionTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and other static objects may ask for it during their own start-up.
    static const std::vector<std::pair<std::string, ActionFactory>> table = {
        Entry<ActionAttackUnit>("attackUnit"),
        Entry<ActionAttackBuilding>("attackBuilding"),
        Entry<ActionCameraMove>("cameraMove"),
        Entry<ActionCraft>("craft"),
        Entry<ActionEvolve>("evolve"),
        Entry<ActionFeaturePlayer>("featurePlayer"),
        Entry<ActionFoundTown>("foundTown"),
        Entry<ActionInteract>("interact"),
        Entry<ActionGameButton>("gameButton"),
        Entry<ActionGameLose>("endGameLose"),
        Entry<ActionGameWin>("endGameWin"),
        Entry<ActionMoveArea>("moveArea"),
        Entry<ActionMoveTo>("moveTo"),
        Entry<ActionProduce>("produce"),
        Entry<ActionSleep>("sleep"),
        Entry<ActionTrade>("trade"),
        Entry<ActionSendRes>("sendRes"),
        Entry<ActionModi>("modi"),
        Entry<ActionMagicSelect>("magicSelect"),
        Entry<ActionExamine>("examine"),
        Entry<ActionExplore>("explore"),
        Entry<ActionTerraform>("terraform"),
        Entry<ActionClaim>("claim"),
        Entry<ActionImprovement>("improvement"),
        Entry<ActionChestOpen>("chestopen"),
        Entry<ActionVision>("vision"),
        Entry<ActionBuild>("build"),
        Entry<ActionTrain>("train"),
        Entry<ActionMagic>("magic"),
        Entry<ActionSpellLearn>("spellLearn"),
        Entry<ActionMoveLevel>("moveLevel"),
        Entry<ActionDestroy>("destroy"),
        Entry<ActionHeal>("heal"),
        Entry<ActionStat>("stat"),
        Entry<ActionTownEvolve>("townEvolve"),
        Entry<ActionUpgrade>("upgrade"),
    };
    return table;
}

}  // namespace Classes::Actions
