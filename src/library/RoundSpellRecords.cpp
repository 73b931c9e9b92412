/*
 * Turns the cells of round and spell records into fields, one header and value at a time, and
 * checks the calendar once it is loaded. Headers not handled here go on to BaseMgmt.
 */
#include "library/RoundSpellRecords.h"

#include "engine/Log.h"
#include "library/SplitHelper.h"
#include "library/T.h"

namespace Libraries::Rounds {

std::string Round::Name() const { return Libraries::T("round" + id); }

void RoundMgmt::AfterLoad() {
    if (Data.empty()) {
        qe::Log::Error("round: the calendar has no round record; a game needs at least the record 0");
        return;
    }
    int i = 0;
    for (auto& [key, rec] : Data) {
        // Compares each id as text with its position, so "01" fails where "1" is due. With the
        // records 0, 2 and 3, both 2 and 3 are reported, as 1 and 2 were due; the faults are only
        // logged and loading goes on.
        if (key != std::to_string(i))
            qe::Log::Error("round: the round record " + key + " should have the id " + std::to_string(i) +
                           "; the ids must be 0 to " + std::to_string(Data.size() - 1));
        ++i;
    }
}

void RoundMgmt::ParseElement(Round& ele, const std::string& header, const std::string& data) {
    if (header == "modi")
        Delimiter(ele.modi, data);
    else if (header == "season")
        ele.season = data;
    else if (header == "daytime")
        ele.daytime = data;
    else
        BaseMgmt<Round>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Rounds

namespace Libraries::Spells {

void SpellMgmt::ParseElement(Spell& ele, const std::string& header, const std::string& data) {
    // Each such cell appends an action, so repeated columns build a list in reading order;
    // reqTarget below grows the same way, while the other fields are overwritten.
    if (header == "action" || header == "actionFail") {
        auto [key, setting] = Tools::SplitHelper::Delimiter(data);
        (header == "action" ? ele.action : ele.actionFail)
            .actions.push_back(Actions::ActionRunner::Get().Create(key, setting));
    } else if (header == "difficult")
        ele.difficult = Int(data);
    else if (header == "cost")
        ele.cost = Int(data);
    else if (header == "animation")
        ele.animation = data;
    else if (header == "reqTarget")
        ele.reqTarget.Add(std::vector<std::string>{data});
    else
        BaseMgmt<Spell>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Spells
