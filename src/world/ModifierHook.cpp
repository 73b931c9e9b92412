/*
 * Passes each modifier question from the world on to the one installed calculator.
 */
#include "world/ModifierHook.h"

namespace Game {

// The local static is created on first use, so callers do not depend on the order in which globals
// are set up.
qe::Seam<IModifierCalc>& ModifierHook::Seam() {
    static qe::Seam<IModifierCalc> seam("Game::ModifierHook");
    return seam;
}

int ModifierHook::CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) {
    return Seam().Get().CalcModi(player, modi, value, pos);
}

void ModifierHook::CalcModiLevel(Players::Player* player, const std::string& modi, int level,
                                 std::vector<int>& values) {
    Seam().Get().CalcModiLevel(player, modi, level, values);
}

// Zero skips the calculator, because a flat bonus would raise it: with +2, CalcModi turns 0 into
// 2.
int ModifierHook::CalcModiNotNull(Players::Player* player, const std::string& modi, int value,
                                  const Tools::KVector& pos) {
    if (value == 0) return 0;
    return CalcModi(player, modi, value, pos);
}

std::string ModifierHook::CalcText(Players::Player* player, const std::string& modi, int value,
                                   const Tools::KVector& pos) {
    return Seam().Get().CalcText(player, modi, value, pos);
}

}  // namespace Game
