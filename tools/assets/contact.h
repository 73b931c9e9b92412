// The contact sheet: every generated picture in a labelled grid, led by a small demo map put
// together from the generated parts the way the game joins them.
#pragma once

#include <string>

#include "output.h"

namespace qa {

bool ContactSheet(const Output& output, const std::string& file, const std::string& region = "");

}  // namespace qa
