#include "world/ModifierHook.h"

namespace Game {

namespace {
IModifierCalc* current = nullptr;
}

int ModifierHook::CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) {
    return current ? current->CalcModi(player, modi, value, pos) : value;
}

void ModifierHook::CalcModiLevel(Players::Player* player, const std::string& modi, int level, std::vector<int>& values) {
    if (current) current->CalcModiLevel(player, modi, level, values);
}

int ModifierHook::CalcModiNotNull(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) {
    if (value == 0) return 0;
    return CalcModi(player, modi, value, pos);
}

std::string ModifierHook::CalcText(Players::Player* player, const std::string& modi, int value,
                                  const Tools::KVector& pos) {
    return current ? current->CalcText(player, modi, value, pos) : std::to_string(value);
}

void ModifierHook::Set(IModifierCalc* calc) { current = calc; }

}  // namespace Game
