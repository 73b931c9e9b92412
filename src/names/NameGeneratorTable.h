#pragma once
// Every name generator with its key, in registration order, for the class registry to build from.
#include "library/BaseNameGenerator.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Names {

using GeneratorFactory = std::function<std::unique_ptr<BaseNameGenerator>()>;

const std::vector<std::pair<std::string, GeneratorFactory>>& GeneratorTable();

}  // namespace Names
