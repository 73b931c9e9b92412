#pragma once
// A picture flag for the economy and fight screens: "--show-economy craft|receipt|trade|fight|fightResult"
// with --play-endless gives the acting player a town with a smithy and a market and an enemy next to
// its unit, then opens the named screen the way a player's clicks would.
#include <string>

namespace Crafts {

std::string& EconomyDemo();
// Does nothing while the flag is not set.
void RunEconomyDemo();

}  // namespace Crafts
