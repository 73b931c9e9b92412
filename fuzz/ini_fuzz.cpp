// Feeds arbitrary bytes to the INI reader: it must either parse or throw IniError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        qe::IniFile ini = qe::ParseIni(text, "fuzz.ini");
        // Every parsed pair must be findable again, and names are never empty.
        for (const auto& section : ini.sections) {
            if (section.name.empty() || ini.Find(section.name) != &section) __builtin_trap();
            for (const auto& [key, value] : section.pairs)
                if (key.empty() || section.Find(key) == nullptr) __builtin_trap();
        }
    } catch (const qe::IniError&) {
    }
    return 0;
}
