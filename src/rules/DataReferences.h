#pragma once
// The data check's look at what the records point at: every id a cell names is resolved through one
// table (per library and column, the library or code registry it refers to), requirements are checked
// against the grammar of their kind, and the chains that must end (winter terrains, upgrades) are
// followed. Runs after both libraries and the mods are read; the running game does not use it.
#include <string>
#include <vector>

#include "library/ReadContext.h"

namespace Rules {

// A column whose cells the check reads with the game's own parser, by the form its cells take.
struct CheckedColumn {
    std::string library;  // one library id
    std::string column;
    // "count" a whole number, "decimal" a number with a fraction, "flag" true or false, "id" an id of the library named
    // in `of`, "pair" key '=' count, "amount" key ':' count, "deposit", "modi", "req", "action", "option".
    std::string kind;
    std::string of;      // "id", "pair", "amount": the library the key names; "action": the action key
    std::string sample;  // a valid cell, built-in ids only
};

// Every column the check knows, each library and column once (an action column once per action key).
const std::vector<CheckedColumn>& CheckedColumns();

// Logs one error per broken reference, in the form
// "<file>:<line>: <library> <id> column <column>: unknown <library> '<value>'".
void CheckReferences(const std::vector<Libraries::ReadCell>& cells);

}  // namespace Rules
