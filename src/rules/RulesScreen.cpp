#include "rules/RulesScreen.h"

#include <stdexcept>

namespace Actions {

namespace {
IRulesScreen* current = nullptr;
}

IRulesScreen& RulesScreen::Get() {
    if (!current) throw std::logic_error("No rules screen installed: the start-up did not compose the game");
    return *current;
}

void RulesScreen::Set(IRulesScreen* screen) { current = screen; }

}  // namespace Actions
