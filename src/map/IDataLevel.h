#pragma once
// A source of field values for autotiling: two fields join when their values are equal.
namespace Maps {

struct CellPos {
    int x = 0;
    int y = 0;
    int z = 0;  // the layer
};

class IDataLevel {
  public:
    virtual ~IDataLevel() = default;
    bool operator==(const IDataLevel&) const = default;
    virtual int At(CellPos pos, bool winter) const = 0;
};

}  // namespace Maps
