#pragma once
// A name generator proposes a new random name at every call. It holds nothing but its key, so the one
// instance the class registry keeps serves every caller; two calls may well return the same name.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Seam.h"

namespace Names {

using WordList = std::span<const std::string_view>;

class BaseNameGenerator {
  public:
    virtual ~BaseNameGenerator() = default;

    // include: extra text for the caller, empty for none. The town styles ignore it.
    virtual std::string Gen(const std::string& include) const = 0;

    // The shared list draw: every entry, the last one included, equally likely.
    static std::string_view getRndA(WordList ary);

    // Lets tests see every list draw (list and index); qm::Compose installs Unprobed.
    static qe::Seam<void(WordList, std::size_t)>& DrawProbe();
    static void Unprobed(WordList, std::size_t) {}

    std::string id;

  protected:
    explicit BaseNameGenerator(std::string key) : id(std::move(key)) {}

    // A draw whose index the caller chose; reported like any other draw.
    static std::string_view EntryAt(WordList ary, std::size_t index);
};

}  // namespace Names
