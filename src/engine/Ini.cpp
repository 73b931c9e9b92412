/*
 * Turns INI text into ordered sections and looks values up in them. ParseIni takes the text one
 * line at a time and adds each pair to the current section, which is the global one until a
 * section line switches it. The first bad line throws, so a caller gets a complete IniFile or
 * none. Lookups are linear scans.
 */
#include "engine/Ini.h"

#include <set>

#include "engine/Files.h"

namespace qe {
namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace

// The pointer aims into pairs, so it is good only until the vector changes or the section goes
// away.
const std::string* IniSection::Find(const std::string& key) const {
    for (const auto& [k, v] : pairs)
        if (k == key) return &v;
    return nullptr;
}

std::string IniSection::Get(const std::string& key, const std::string& def) const {
    const std::string* v = Find(key);
    return v ? *v : def;
}

const IniSection* IniFile::Find(const std::string& name) const {
    for (const auto& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

IniFile ParseIni(std::string_view text, const std::string& fileName) {
    text = Files::StripBom(text);
    IniFile file;
    IniSection* current = &file.global;
    std::set<std::string> sectionNames;
    std::set<std::string> keys;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') throw IniError(fileName, lineNo, "section line must end with ']'");
            std::string name(Trim(line.substr(1, line.size() - 2)));
            if (name.empty()) throw IniError(fileName, lineNo, "empty section name");
            if (!sectionNames.insert(name).second) throw IniError(fileName, lineNo, "repeated section [" + name + "]");
            file.sections.push_back(IniSection{name, {}, {}, lineNo});
            // Taken anew after each push_back, since growing the vector can move the earlier
            // sections.
            current = &file.sections.back();
            // Keys need to be unique only within their section.
            keys.clear();
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            throw IniError(fileName, lineNo, "line is neither a section, a key nor a comment");
        std::string key(Trim(line.substr(0, eq)));
        // "a = b = c" gives key "a" and value "b = c"; "a =" gives an empty value.
        std::string value(Trim(line.substr(eq + 1)));
        if (key.empty()) throw IniError(fileName, lineNo, "missing key before '='");
        if (!keys.insert(key).second)
            throw IniError(fileName, lineNo,
                           "repeated key '" + key + "'" + (current->name.empty() ? "" : " in [" + current->name + "]"));
        current->pairs.emplace_back(std::move(key), std::move(value));
        // Pushed together with the pair, so lines[i] belongs to pairs[i].
        current->lines.push_back(lineNo);
    }
    return file;
}

}  // namespace qe
