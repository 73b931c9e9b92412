#pragma once
// Word wrapping for labels: breaks at spaces, keeps explicit line breaks, and splits a word that is
// wider than the line by characters so nothing is drawn outside the label.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qe::ui {

// Width of a piece of text in the units the caller wraps in.
using MeasureFn = std::function<float(std::string_view)>;

std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureFn& measure);

}  // namespace qe::ui
