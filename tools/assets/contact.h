// The contact sheet: every generated picture in a labelled grid, led by a small demo map put
// together from the generated parts the way the game joins them.
#pragma once

#include <string>

#include "output.h"

namespace qa {

// A built-in map drawn with the generated parts, summer above winter: reads the map folder's
// map.ini (its standard level), the layer CSVs and the terrain table of the data folder.
bool MapPreview(const Output& output, const std::string& mapDir, const std::string& file);

// The overview picture of every built-in map of the data folder's map table, named by the map's folder
// and id ("Maps/island/island"), drawn from its standard level.
bool MapOverviews(Output& output, const std::string& root);

bool ContactSheet(const Output& output, const std::string& file, const std::string& region = "");

}  // namespace qa
