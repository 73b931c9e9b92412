#include "library/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Tools {

std::string GameError::Where() const {
    // The file from the repository's root: the compiler gives it as the build saw it (an absolute
    // path, or one relative to the build folder), which says nothing on another machine.
    std::string file = where_.file;
    size_t root = std::string::npos;
    for (const char* top : {"src/", "tests/", "tools/", "bench/", "fuzz/"}) {
        std::string t = top;
        if (file.rfind(t, 0) == 0) root = 0;
        size_t at = file.rfind("/" + t);
        if (at != std::string::npos && (root == std::string::npos || at + 1 > root)) root = at + 1;
    }
    if (root != std::string::npos) file = file.substr(root);
    return std::string("In ") + where_.function + " at " + file + ":" + std::to_string(where_.line);
}

std::string ErrorKind(const std::exception& e) {
    if (auto* g = dynamic_cast<const GameError*>(&e)) return g->Kind();
    int status = 0;
    const char* raw = typeid(e).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(raw);
}

}  // namespace Tools
