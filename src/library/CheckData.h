#pragma once
// `quellmark --check-data [--data DIR] [--mod DIR]...`: reads both libraries and the mods without a
// window, prints every warning and error of the reading with its file, line, record and column, then
// what the references check finds, and a count of records per library. The exit code is 1 when an
// error was logged.
#include <functional>
#include <string>
#include <vector>

#include "library/ReadContext.h"

namespace Libraries {

// The checks that need the whole game (what the cells point at); handed in by the composition root.
using ReferenceCheck = std::function<void(const std::vector<ReadCell>& cells)>;

int RunCheckData(int argc, char** argv, const std::string& defaultDataDir, const ReferenceCheck& check = {});

}  // namespace Libraries
