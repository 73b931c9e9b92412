#pragma once
// The overlay pictures, one shared instance per key: the owner's flag on building fields, town
// and player areas outlined in their coat colour, and the deposits of examined fields.
#include <string>

#include "library/KVector.h"
#include "map/IDataLevel.h"
#include "map/MapWorld.h"

namespace Libraries::Terrains {
class DataTerrain;
}

namespace Maps {
class TileMapConfig16;
}

namespace Classes::Overlays {

using Maps::CellPos;
using Maps::TileMapConfig16;

class BaseOverlay {
  public:
    virtual ~BaseOverlay() = default;
    // Draws every field of the shown level the player can see.
    virtual void Run(int player, TileMapConfig16& tile);
    virtual void SetTile(TileMapConfig16& tile, const Tools::KVector& pos) = 0;
    virtual std::string ID() const = 0;
};

class OwnerOverlay : public BaseOverlay {
  public:
    void SetTile(TileMapConfig16& tile, const Tools::KVector& pos) override;
    std::string ID() const override { return "owner"; }
};

// Outlines the area of the highest keeper of an overlay id in its colour; the keeper's id is the
// value the autotiler joins on.
class AreaOverlay : public BaseOverlay, public Maps::IDataLevel {
  public:
    void Run(int player, TileMapConfig16& tile) override;
    void SetTile(TileMapConfig16& tile, const Tools::KVector& pos) override;
    int At(CellPos pos, bool winter) const override;

  protected:
    virtual int OwnerAt(const Tools::KVector& pos) const = 0;
    virtual Maps::Color OwnerColor(int owner) const = 0;
    const Libraries::Terrains::DataTerrain* _frontier = nullptr;
    Tools::KVector _pos;
};

class BoundaryOverlay : public AreaOverlay {
  public:
    std::string ID() const override { return "boundary"; }

  protected:
    int OwnerAt(const Tools::KVector& pos) const override;
    Maps::Color OwnerColor(int owner) const override;
};

class FrontierOverlay : public AreaOverlay {
  public:
    std::string ID() const override { return "frontier"; }

  protected:
    int OwnerAt(const Tools::KVector& pos) const override;
    Maps::Color OwnerColor(int owner) const override;
};

class ResOverlay : public BaseOverlay {
  public:
    void SetTile(TileMapConfig16& tile, const Tools::KVector& pos) override;
    std::string ID() const override { return "res"; }
};

}  // namespace Classes::Overlays
