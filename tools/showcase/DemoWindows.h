#pragma once
// Sample windows of the window framework, opened from the command line to look at their layout.
#include <string>

namespace UI {

// "split", "tab", "panel" or "message"; another name logs a warning.
void OpenDemoWindow(const std::string& name);

}  // namespace UI
