#pragma once
// How the world applies the named modifiers ("buildTime", "view", "produce", ...) at a field. The
// modifier sums live with the rules; until they are installed a value passes unchanged.
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace Players {
class Player;
}

namespace Game {

class IModifierCalc {
  public:
    virtual ~IModifierCalc() = default;
    // max(0, value + value * percent / 100 + flat), rounded down.
    virtual int CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) = 0;
    // CalcModi of every field of a level, values[x * height + y]; 0 stays 0.
    virtual void CalcModiLevel(Players::Player* player, const std::string& modi, int level,
                               std::vector<int>& values) = 0;
    // The value as its modifier tells it (with what it was before, when changed).
    virtual std::string CalcText(Players::Player* player, const std::string& modi, int value,
                                 const Tools::KVector& pos) = 0;
};

class ModifierHook {
  public:
    static int CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos);
    // The same over every field of a level, values[x * height + y]; 0 stays 0.
    static void CalcModiLevel(Players::Player* player, const std::string& modi, int level, std::vector<int>& values);
    // The same, but 0 stays 0.
    static int CalcModiNotNull(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos);
    static std::string CalcText(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos);
    // Installed by qm::Compose.
    static qe::Seam<IModifierCalc>& Seam();
};

}  // namespace Game
