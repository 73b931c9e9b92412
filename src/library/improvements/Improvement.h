#pragma once
// Work on a field that is not a building, such as a road: modifiers on its field and, when it
// combines, a picture joined with the same improvement on the four neighbours.
#include <string>

#include "library/BaseData.h"
#include "library/BaseMgmt.h"
#include "library/KVector.h"
#include "library/OrderedMap.h"

namespace Libraries::Improvements {

class Improvement : public BaseData {
  public:
    Tools::OrderedMap<std::string, std::string> modi;
    bool combine = false;

    // The picture of this improvement on the field.
    std::string CalcSprite(const Tools::KVector& pos) const;
    // The icon with every "14" replaced by the picture number.
    std::string Sprite(int sprite) const;
    using BaseData::Sprite;
    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, modi, combine)
};

struct ImprovementHelper {
    // The picture number of a joined piece from its joined neighbours.
    static int GetId(bool north, bool east, bool south, bool west);
};

class ImprovementMgmt : public BaseMgmt<Improvement> {
  public:
    ImprovementMgmt();
    ~ImprovementMgmt() override;

    // Puts the improvement on the field and redraws it and, where a picture joins, its neighbours.
    void Set(const std::string& id, const Tools::KVector& pos);
    Improvement* At(const Tools::KVector& pos) const;
    bool Has(const Tools::KVector& pos) const;
    void UpdateSprite(const Tools::KVector& pos);

  protected:
    void ParseElement(Improvement& ele, const std::string& header, const std::string& data) override;
};

ImprovementMgmt& ImprovementLib();
// The same, or none while no game library is read.
ImprovementMgmt* ImprovementLibIfAny();

}  // namespace Libraries::Improvements
