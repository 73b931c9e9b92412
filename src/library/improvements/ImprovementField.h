#pragma once
// What improvements need of the map: the improvement cell of a field and its picture on screen.
// The map implements it; the composition root installs it.
#include <string>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace Libraries::Improvements {

class ImprovementField {
public:
    virtual ~ImprovementField() = default;
    // The stored id of the field ("" for none); null without map data. The field is not checked.
    virtual std::string* Cell(const Tools::KVector& pos) = 0;
    // The stored ids of column x of a level, fields y = 0 .. height - 1 one after another; null when
    // the level's columns are not that high. Passes over a whole level read these.
    virtual const std::string* Column(int level, int x, int height) { return nullptr; }
    // Whether a map is on screen to draw on.
    virtual bool Shown() const = 0;
    // Draws the picture of the field ("" for none) on the map on screen; resetPaths finds its paths again.
    virtual void Draw(const Tools::KVector& pos, const std::string& sprite, bool resetPaths) = 0;
};

// The installed field (qm::Compose).
ImprovementField& Field();
qe::Seam<ImprovementField>& FieldSeam();

}  // namespace Libraries::Improvements
