#pragma once
// The data check's look at what the records point at: every id a cell names is resolved through one
// table (per library and column, the library or code registry it refers to), requirements are checked
// against the grammar of their kind, and the chains that must end (winter terrains, upgrades) are
// followed. Runs after both libraries and the mods are read; the running game does not use it.
#include <vector>

#include "library/ReadContext.h"

namespace Rules {

// Logs one error per broken reference, in the form
// "<file>:<line>: <library> <id> column <column>: unknown <library> '<value>'".
void CheckReferences(const std::vector<Libraries::ReadCell>& cells);

}  // namespace Rules
