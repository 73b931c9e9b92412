/*
 * Turns data cells into the fields of coat, craft, item and fight modifier records, and keeps the
 * numbering rules some of them depend on. A ParseElement override handles the headers its record
 * adds and passes the rest to BaseMgmt. Auto turns a player number into a kingdom coat id, which
 * works only while those ids count up from 0, so AfterLoad reports the ones that do not.
 * RebuildAfter keeps a similar row of numbered craft keys free of gaps.
 */
#include "library/CoatCraftItemRecords.h"

#include <cctype>

#include "engine/Log.h"
#include "library/SplitHelper.h"
#include "library/T.h"

namespace Libraries::Coats {

std::string Coat::Name() const {
    if (id.size() == 1) return Libraries::T("coat" + id);
    return Libraries::T(id);
}

std::optional<std::array<float, 4>> Coat::ParseColor(const std::string& text) {
    static const std::pair<const char*, std::array<float, 4>> names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}}};
    // Names match only in lower case and in full; anything else must start with '#'.
    for (auto& [n, c] : names)
        if (text == n) return c;
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    std::string hex = text.substr(1);
    // Checked before converting, because std::stoi would throw on a bad first digit and silently
    // stop at a later one.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto val = [&](size_t pos, size_t len) {
        int v = std::stoi(hex.substr(pos, len), nullptr, 16);
        // A single digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 88, so
        // "#f80" equals "#ff8800".
        return len == 1 ? (v * 17) / 255.0f : v / 255.0f;
    };
    // Alpha starts at 1 and stays there when the text has only three channels.
    std::array<float, 4> c{1, 1, 1, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t i = 0; i < hex.size(); ++i) c[i] = val(i, 1);
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i) c[i] = val(i * 2, 2);
    } else {
        return std::nullopt;
    }
    return c;
}

std::string CoatMgmt::Auto(int number) const {
    int n = static_cast<int>(GetAllByCategory("kingdom").size());
    // Without kingdom coats the modulo below would divide by zero. With 4 coats, player 6 gets 6 %
    // 4, the id "2".
    if (n == 0) return std::to_string(number);
    return std::to_string(number % n);
}

void CoatMgmt::AfterLoad() {
    auto kingdom = GetAllByCategory("kingdom");
    // The list position is compared with the id as text, so "01" is reported too. Reading goes on
    // after an error.
    for (size_t i = 0; i < kingdom.size(); ++i)
        if (kingdom[i]->id != std::to_string(i))
            qe::Log::Error("coat: the kingdom coat " + kingdom[i]->id + " must have the id " + std::to_string(i) +
                           ", so that players find their coats");
}

void CoatMgmt::ParseElement(Coat& ele, const std::string& header, const std::string& data) {
    if (header == "icon16")
        ele.icon16 = data;
    else if (header == "flag")
        ele.flag = data;
    else if (header == "flag16")
        ele.flag16 = data;
    else if (header == "color") {
        // A text that is no colour leaves the record's colour as it was, white unless set before.
        if (auto c = Coat::ParseColor(data)) ele.color = *c;
    } else
        BaseMgmt<Coat>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Coats

namespace Libraries::Crafts {

// With craft0, craft1 and craft2 and i = 1, craft1 takes the value of craft2 and craft2 is erased.
// If order i does not exist, nothing changes.
void CraftMgmt::RebuildAfter(int i, Tools::OrderedMap<std::string, std::string>& data) {
    int j = i;
    while (data.Contains("craft" + std::to_string(j))) {
        std::string next = "craft" + std::to_string(j + 1);
        if (auto* v = data.Find(next)) {
            data.Set("craft" + std::to_string(j), *v);
            ++j;
        } else {
            // The last order has no successor to copy, so its key goes; otherwise it would stand
            // twice.
            data.Erase("craft" + std::to_string(j));
            break;
        }
    }
}

void CraftMgmt::ParseElement(Craft& ele, const std::string& header, const std::string& data) {
    if (header == "craft") {
        auto [key, amount] = Tools::SplitHelper::SplitInt(data);
        // Tested before anything is written, so a repeated resource leaves both res and req
        // unchanged.
        if (ele.res.Contains(key))
            throw Tools::DuplicateKeyError("An item with the same key has already been added. Key: " + key);
        // A consumed resource also becomes a requirement: wood with -3 adds "res" with ">3:wood".
        // Zero and positive amounts add none.
        if (amount < 0) ele.req.Add("res", ">" + std::to_string(-amount) + ":" + key);
        ele.res.Add(key, amount);
    } else
        BaseMgmt<Craft>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Crafts

namespace Libraries::Items {

void ItemMgmt::ParseElement(Item& ele, const std::string& header, const std::string& data) {
    if (header == "action") {
        auto [key, setting] = Tools::SplitHelper::Delimiter(data);
        // Appended, so an item with several action cells keeps them in reading order.
        ele.action.actions.push_back(Actions::ActionRunner::Get().Create(key, setting));
    } else
        BaseMgmt<Item>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Items

namespace Libraries::FightModis {

void FightModiMgmt::ParseElement(FightModi& ele, const std::string& header, const std::string& data) {
    if (header == "modi")
        ele.modi = Int(data);
    else
        BaseMgmt<FightModi>::ParseElement(ele, header, data);
}

}  // namespace Libraries::FightModis
