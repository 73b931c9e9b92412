#pragma once
// The nine town-name styles, and "town", which lends its call to one of them at random.
#include "library/BaseNameGenerator.h"

namespace Names {

class UnderWaterTownNameGenerator : public BaseNameGenerator {
  public:
    UnderWaterTownNameGenerator() : BaseNameGenerator("underwater") {}
    std::string Gen(const std::string& include) const override;
};

class GhostTownNameGenerator : public BaseNameGenerator {
  public:
    GhostTownNameGenerator() : BaseNameGenerator("ghost") {}
    std::string Gen(const std::string& include) const override;
};

class DwarfTownNameGenerator : public BaseNameGenerator {
  public:
    DwarfTownNameGenerator() : BaseNameGenerator("dwarf") {}
    std::string Gen(const std::string& include) const override;
};

class ElfTownNameGenerator : public BaseNameGenerator {
  public:
    ElfTownNameGenerator() : BaseNameGenerator("elf") {}
    std::string Gen(const std::string& include) const override;
};

class SkyTownNameGenerator : public BaseNameGenerator {
  public:
    SkyTownNameGenerator() : BaseNameGenerator("sky") {}
    std::string Gen(const std::string& include) const override;
    // The name for a roll from 0 to 8, which picks one of four patterns.
    static std::string Compose(int roll);
};

class OrcTownNameGenerator : public BaseNameGenerator {
  public:
    OrcTownNameGenerator() : BaseNameGenerator("orc") {}
    std::string Gen(const std::string& include) const override;
};

class SteamTownNameGenerator : public BaseNameGenerator {
  public:
    SteamTownNameGenerator() : BaseNameGenerator("steam") {}
    std::string Gen(const std::string& include) const override;
    // The name for a roll from 0 to 8, which picks one of four patterns.
    static std::string Compose(int roll);

  private:
    static void Word(std::string& name, int syllables, bool shortCoda);
};

class FantasyTownNameGenerator : public BaseNameGenerator {
  public:
    FantasyTownNameGenerator() : BaseNameGenerator("fantasy") {}
    std::string Gen(const std::string& include) const override;
};

class VikingTownNameGenerator : public BaseNameGenerator {
  public:
    VikingTownNameGenerator() : BaseNameGenerator("viking") {}
    std::string Gen(const std::string& include) const override;
};

class TownNameGenerator : public BaseNameGenerator {
  public:
    TownNameGenerator() : BaseNameGenerator("town") {}
    // A name of one of the nine styles, drawn afresh at each call; include is handed on.
    std::string Gen(const std::string& include) const override;
};

}  // namespace Names
