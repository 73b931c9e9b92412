#pragma once
// `quellmark --check-data [--data DIR] [--mod DIR]...`: reads both libraries and the mods without a
// window, prints every warning and error of the reading with its file and record, and a count of
// records per library. The exit code is 1 when an error was logged.
#include <string>

namespace Libraries {

int RunCheckData(int argc, char** argv, const std::string& defaultDataDir);

}  // namespace Libraries
