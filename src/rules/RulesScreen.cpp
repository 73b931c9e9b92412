/*
 * Holds the one seam in a function-local static, built on first use.
 */
#include "rules/RulesScreen.h"

namespace Actions {

qe::Seam<IRulesScreen>& RulesScreen::Seam() {
    static qe::Seam<IRulesScreen> seam("Actions::RulesScreen");
    return seam;
}

IRulesScreen& RulesScreen::Get() { return Seam().Get(); }

}  // namespace Actions
