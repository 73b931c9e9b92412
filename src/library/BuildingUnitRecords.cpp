/*
 * Reads the columns that are special to buildings and units, and builds the actions their records
 * carry. Each ParseElement takes its own columns and passes the others to the shared base manager.
 * An action cell makes a holder and notes where it lies, so that the data and requirement cells
 * after it can be added to it; the order of the columns therefore matters.
 */
#include "library/BuildingUnitRecords.h"

#include "library/TextHelper.h"

#include "library/Errors.h"
#include "library/SplitHelper.h"

namespace Libraries::Buildings {

// Handles "action" and "actiondata"; any other header is taken as a requirement of the action, so
// the caller must pass nothing else. It returns true or throws. lastAction is null when there is
// no holder to extend.
bool ParseBuildingUnitCell(BaseDataBuildingUnit& ele, const std::string& header, const std::string& data,
                           const std::string& library, std::string& lastActionId, int& lastActionIndex,
                           std::string& failedAction, Actions::ActionHolder* lastAction) {
    if (header == "action") {
        // Until this cell makes a holder, the data and requirements after it have none to go to:
        // they must not land on the holder of an earlier row, another record's perhaps.
        lastActionIndex = -1;
        // Noted before the two calls that may throw and cleared only after success, so later cells
        // can name the action they lost.
        failedAction = data;
        auto [key, setting] = Tools::SplitHelper::Delimiter(data);
        Actions::ActionHolder holder = Actions::ActionRunner::Get().Create(key, setting);
        ele.action.actions.push_back(std::move(holder));
        lastActionId = ele.id;
        // An index stays valid when a later push_back moves the holders, unlike a pointer. The
        // first action gets 0, the second 1.
        lastActionIndex = static_cast<int>(ele.action.actions.size()) - 1;
        failedAction.clear();
        return true;
    }
    if (!lastAction && !failedAction.empty())
        throw Tools::InvalidDataError(header + " " + data + " of " + ele.id + " in " + library +
                                      " is dropped: its action " + failedAction + " could not be made");
    if (!lastAction)
        throw Tools::InvalidDataError(header + " " + data + " of " + ele.id + " in " + library +
                                      " has no action before it");
    if (header == "actiondata") {
        auto [key, value] = Tools::SplitHelper::Delimiter(data);
        lastAction->data.Add(key, value);
    } else {
        lastAction->req.Add(std::vector<std::string>{data});
    }
    return true;
}

void DataBuildingMgmt::ParseElement(DataBuilding& ele, const std::string& header, const std::string& data) {
    if (header == "width")
        ele.width = Int(data);
    else if (header == "height")
        ele.height = Int(data);
    else if (header == "worker")
        ele.worker = Int(data);
    else if (header == "connected")
        ele.connected = data;
    else if (header == "winter")
        ele.winter = data;
    else
        BaseDataBuildingUnitMgmt<DataBuilding>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Buildings

namespace Libraries::Units {

namespace {
// Replaces each '1' of the key with the whole number: "walk1" with 12 gives "walk12", and "a11"
// with 3 gives "a33". A key without '1' comes back unchanged.
std::string Frame(const std::string& key, int n) {
    std::string num = std::to_string(n), out;
    for (char c : key) out += (c == '1') ? num : std::string(1, c);
    return out;
}
}  // namespace

std::string DataUnit::Name() const { return Tools::TextHelper::Cap(BaseData::Name()); }

// Works on Icon directly, without the "logo" fallback of the Sprite that takes no number.
std::string DataUnit::Sprite(int n) const { return Frame(Icon, n); }
std::string DataUnit::Animation(int n) const { return Frame(animation, n); }

void DataUnitMgmt::ParseElement(DataUnit& ele, const std::string& header, const std::string& data) {
    if (header == "movement")
        ele.movement = data;
    else if (header == "type")
        ele.type = data;
    else if (header == "animation")
        ele.animation = data;
    else
        Buildings::BaseDataBuildingUnitMgmt<DataUnit>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Units
