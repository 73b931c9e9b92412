// A tiny 3x5 bitmap font for the contact sheet's labels and the title lettering, so the generator
// needs no font library. Lower case is drawn as upper case.
#pragma once

#include <string>

#include "raster.h"

namespace qa {

bool Glyph(char c, int x, int y);  // pixel (x 0..2, y 0..4) of a character
int TextWidth(const std::string& text, int scale = 1);
void Text(Image& im, int x, int y, const std::string& text, Color c, int scale = 1);

}  // namespace qa
