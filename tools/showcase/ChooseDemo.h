#pragma once
// A picture flag for the choice windows: "--show-choose build|train|material|mix|learn|magic|upgrade|
// stairs|destroy"
// with --play-endless gives the acting player a town with a worker, a mage and a staircase next to its
// unit, then opens the named window the way a player's clicks would.
#include <string>

namespace UI {

std::string& ChooseDemo();
// Does nothing while the flag is not set.
void RunChooseDemo();

}  // namespace UI
