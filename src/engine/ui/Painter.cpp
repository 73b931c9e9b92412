/*
 * Estimates text width without a font: length 10 at size 12 gives 66.
 */
#include "engine/ui/Painter.h"

#include "engine/ui/Utf8.h"

namespace qe::ui {

float MeasuringPainter::MeasureText(std::string_view utf8, style::Face, float sizePx) {
    return static_cast<float>(utf8::Length(utf8)) * sizePx * 0.55f;
}

}  // namespace qe::ui
