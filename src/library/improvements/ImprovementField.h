#pragma once
// What improvements need of the map: the improvement cell of a field and its picture on screen.
// The map implements it; the composition root installs it.
#include <cstdint>
#include <string>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace Libraries::Improvements {

// A field's improvement in memory: a small number for its id, 0 for none. The numbers are given once
// for the whole program, so a number stands for the same id in every game; saves keep the ids.
using ImprovementId = uint16_t;
// The number of the id ("" is 0), given on first use; raises a FormatError when no number is left.
ImprovementId ImprovementNumber(const std::string& id);
// The id of the number; "" for 0 and for a number never given.
const std::string& ImprovementName(ImprovementId number);

class ImprovementField {
  public:
    virtual ~ImprovementField() = default;
    // The stored improvement of the field (0 for none); null without map data. The field is not checked.
    virtual ImprovementId* Cell(const Tools::KVector& pos) = 0;
    // The stored improvements of column x of a level, fields y = 0 .. height - 1 one after another;
    // null when the level's columns are not that high. Passes over a whole level read these.
    virtual const ImprovementId* Column(int level, int x, int height) { return nullptr; }
    // Whether a map is on screen to draw on.
    virtual bool Shown() const = 0;
    // Draws the picture of the field ("" for none) on the map on screen; resetPaths finds its paths again.
    virtual void Draw(const Tools::KVector& pos, const std::string& sprite, bool resetPaths) = 0;
};

// The installed field (qm::Compose).
ImprovementField& Field();
qe::Seam<ImprovementField>& FieldSeam();

}  // namespace Libraries::Improvements
