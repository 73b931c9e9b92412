#pragma once
// The action classes in the class registry's order; a key whose class is not written yet is absent,
// so a data cell naming it reads as "Action <key> is missing".
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Classes::Actions {

class BasePerformAction;

using ActionFactory = std::function<std::shared_ptr<BasePerformAction>()>;
const std::vector<std::pair<std::string, ActionFactory>>& ActionTable();

}  // namespace Classes::Actions
