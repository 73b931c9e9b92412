#pragma once
// What can be built and trained: the building and unit types. Templates only; a building or unit on
// the map keeps its own record and refers back to its type by id.
#include <string>

#include "library/ActionHolder.h"
#include "library/BaseMgmt.h"

namespace Libraries::Buildings {

class BaseDataBuildingUnit : public BaseData {
  public:
    int buildTime = 0;        // rounds of construction or training
    int visibilityRange = 1;  // ring steps
    int hp = 5;
    int ap = 5;  // action points per round
    int atk = 0;
    int def = 0;
    int damMin = 0;
    int damMax = 0;
    Tools::OrderedMap<std::string, int> cost;          // resource id -> amount
    Tools::OrderedMap<std::string, std::string> modi;  // modifier id -> value
    Actions::ActionHolders action;

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;
    virtual void ShowWorker(UI::PanelBuilder& panel) {}

    QM_SAVED_FIELDS(BaseData, buildTime, visibilityRange, hp, ap, atk, def, damMin, damMax, cost, modi, action)
};

class DataBuilding : public BaseDataBuildingUnit {
  public:
    int width = 0;
    int height = 0;
    std::string connected;  // buildings of one group join their pictures; "wall" has its own pieces
    std::string winter;     // picture shown in winter
    int worker = 0;         // above 0 houses inhabitants, below 0 needs workers

    using BaseDataBuildingUnit::ShowLexicon;
    // Only a building on the field is this building's element.
    void ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) override;
    void ShowWorker(UI::PanelBuilder& panel) override;

    QM_SAVED_FIELDS(BaseDataBuildingUnit, width, height, connected, winter, worker)
};

}  // namespace Libraries::Buildings

namespace Libraries::Units {

class DataUnit : public Buildings::BaseDataBuildingUnit {
  public:
    std::string movement;   // movement type id for path finding
    std::string type;       // unit type
    std::string animation;  // picture pattern of the gestures

    // A unit's name is a name: "Worker", though the resource of the same key reads "worker".
    std::string Name() const override;

    // The icon (or animation) key with every "1" replaced by the frame number.
    std::string Sprite(int n) const;
    std::string Animation(int n) const;
    using BaseData::Sprite;

    using BaseDataBuildingUnit::ShowLexicon;
    // Only a unit on the field is this unit's element.
    void ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) override;

    QM_SAVED_FIELDS(Buildings::BaseDataBuildingUnit, movement, type, animation)
};

}  // namespace Libraries::Units

namespace Libraries::Buildings {

// The cells shared by both managers; true when the header was one of them.
bool ParseBuildingUnitCell(BaseDataBuildingUnit& ele, const std::string& header, const std::string& data,
                           const std::string& library, std::string& lastActionId, int& lastActionIndex,
                           std::string& failedAction, Actions::ActionHolder* lastAction);

// Reads the columns both kinds share, the action cells included. Action data and requirements go to
// the holder made last by this manager, which may be one of an earlier row or file.
template <class T> class BaseDataBuildingUnitMgmt : public BaseMgmt<T> {
  public:
    using BaseMgmt<T>::BaseMgmt;

    // Where the last "action" cell put its holder: the record id and the index in its list, so that a
    // list growing later never leaves a dangling reference.
    std::string lastActionId;
    int lastActionIndex = -1;
    // The action cell that failed last, while no holder has been made since.
    std::string failedAction;

    Actions::ActionHolder* LastAction() {
        if (lastActionIndex < 0) return nullptr;
        auto* rec = this->Data.Find(lastActionId);
        if (!rec || lastActionIndex >= static_cast<int>((*rec)->action.actions.size())) return nullptr;
        return &(*rec)->action.actions[static_cast<size_t>(lastActionIndex)];
    }

  protected:
    void ParseElement(T& ele, const std::string& header, const std::string& data) override {
        if (header == "buildtime")
            ele.buildTime = this->Int(data);
        else if (header == "visible")
            ele.visibilityRange = this->Int(data);
        else if (header == "hp")
            ele.hp = this->Int(data);
        else if (header == "ap")
            ele.ap = this->Int(data);
        else if (header == "atk")
            ele.atk = this->Int(data);
        else if (header == "def")
            ele.def = this->Int(data);
        else if (header == "dammin")
            ele.damMin = this->Int(data);
        else if (header == "dammax")
            ele.damMax = this->Int(data);
        else if (header == "cost")
            this->Res(ele.cost, data);
        else if (header == "modi")
            this->Delimiter(ele.modi, data);
        else if (header == "action" || header == "actiondata" || header == "actionreq")
            ParseBuildingUnitCell(ele, header, data, this->id, lastActionId, lastActionIndex, failedAction,
                                  LastAction());
        else
            BaseMgmt<T>::ParseElement(ele, header, data);
    }
};

class DataBuildingMgmt : public BaseDataBuildingUnitMgmt<DataBuilding> {
  public:
    DataBuildingMgmt() : BaseDataBuildingUnitMgmt<DataBuilding>("building", "build") {}

  protected:
    void ParseElement(DataBuilding& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Buildings

namespace Libraries::Units {

class DataUnitMgmt : public Buildings::BaseDataBuildingUnitMgmt<DataUnit> {
  public:
    DataUnitMgmt() : Buildings::BaseDataBuildingUnitMgmt<DataUnit>("unit", "train") {}

  protected:
    void ParseElement(DataUnit& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Units
