#include "library/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Tools {

std::string GameError::Where() const {
    return std::string(where_.file) + ":" + std::to_string(where_.line) + " " + where_.function;
}

std::string ErrorKind(const std::exception& e) {
    if (auto* g = dynamic_cast<const GameError*>(&e)) return g->Kind();
    int status = 0;
    const char* raw = typeid(e).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(raw);
}

}  // namespace Tools
