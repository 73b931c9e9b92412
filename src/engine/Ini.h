#pragma once
// The strict INI dialect of our data files: ordered sections of ordered key/value pairs.
// Anything the dialect does not allow is an error with file and line, never silently skipped.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Errors.h"

namespace qe {

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<int> lines;  // the line of each pair, for messages
    int line = 0;            // the line of "[name]"

    const std::string* Find(const std::string& key) const;
    std::string Get(const std::string& key, const std::string& def = "") const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
};

struct IniFile {
    IniSection global;  // pairs before the first section (accepted, not used by the game)
    std::vector<IniSection> sections;

    const IniSection* Find(const std::string& name) const;
};

// Lines are trimmed and empty ones skipped; a line starting with ';' is a comment; "[name]" starts a
// section; "key = value" splits at the first '='. Names are case-sensitive. A repeated key within a
// section, a repeated section, or any other line throws IniError("file:line: reason").
// A leading UTF-8 byte order mark and CR LF line ends are accepted.
IniFile ParseIni(std::string_view text, const std::string& fileName);

}  // namespace qe
