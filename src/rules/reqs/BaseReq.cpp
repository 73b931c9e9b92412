/*
 * Turns a requirement's setting string into a verdict or a text, leaving the concrete kinds to
 * supply only values, names or inner checks. Numeric settings are cut into operator, amount,
 * percent mark and element; Check fetches the current value through the virtual ValueAct and lets
 * Compare decide. Negatable kinds get their setting stripped of "!" and packed with the call's
 * pointers into one argument, and Check flips the answer afterwards. Fight settings are split in
 * two, one half for each side. Nothing is stored between calls, so one checker can serve many
 * settings.
 */
#include "rules/reqs/BaseReq.h"

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/SplitHelper.h"

namespace reqs {

// Reached when a map-bound kind is asked without a map; the warning carries the id that
// OLib::AddReq assigned.
bool BaseReqOnlyMapElement::Check(Players::Player*, const std::string&) {
    qe::Log::Warning("Req " + id + ": Check only player not implemented");
    return false;
}

bool BaseReqOnlyMapElement::Final(Players::Player*, const std::string&) {
    qe::Log::Warning("Req " + id + ": Final only player not implemented");
    return false;
}

// Drops the operator, then the element, then the percent mark: ">3:farm" becomes "3:farm", then
// "3"; "<50%" becomes "50". The first character goes unseen, so a setting must start with an
// operator or it loses its first digit.
int BaseReqMinMax::Amount(const std::string& sett) {
    std::string rest = sett.empty() ? std::string() : sett.substr(1);
    rest = rest.substr(0, rest.find(':'));
    if (!rest.empty() && rest.back() == '%') rest.pop_back();
    return Tools::ConvertHelper::Int(rest);
}

// Only exactly two parts name an element: ">3:farm" gives "farm", while ">3" or a setting with a
// second ':' gives none.
std::optional<std::string> BaseReqMinMax::Element(const std::string& sett) {
    auto parts = Tools::SplitHelper::SplitAll(sett.empty() ? std::string() : sett.substr(1), ':');
    if (parts.size() == 2) return parts[1];
    return std::nullopt;
}

// Looks only at the character before the first ':' or the end, so a '%' inside an element id does
// not count.
bool BaseReqMinMax::IsPercent(const std::string& sett) {
    std::string head = sett.substr(0, sett.find(':'));
    return !head.empty() && head.back() == '%';
}

// Both bounds are inclusive. With "<50%", act 30 and max 100 the ratio is about 30, so it is met.
// With max 0, act 0 fails either operator, while a positive act meets ">" and fails "<".
bool BaseReqMinMax::Compare(const std::string& sett, int act, int max) {
    int amount = Amount(sett);
    if (IsPercent(sett)) {
        // A maximum of 0 gives no ratio (0/0) or an infinite one, as float division does.
        float ratio = static_cast<float>(act) / static_cast<float>(max) * 100.0f;
        float want = static_cast<float>(amount);
        return AtLeast(sett) ? ratio >= want : ratio <= want;
    }
    return AtLeast(sett) ? act >= amount : act <= amount;
}

bool BaseReqMinMax::Check(Players::Player* player, const std::string& sett) {
    auto element = Element(sett);
    int act = ValueAct(player, element, sett);
    // The maximum is fetched only for percent settings; the 0 passed otherwise is never read by
    // Compare.
    int max = IsPercent(sett) ? ValueMax(player, element, sett) : 0;
    return Compare(sett, act, max);
}

bool BaseReqMinMax::Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                          const Tools::KVector* pos) {
    auto element = Element(sett);
    int act = ValueAct(player, onMap, element, sett, pos);
    int max = IsPercent(sett) ? ValueMax(player, onMap, element, sett, pos) : 0;
    return Compare(sett, act, max);
}

std::string BaseReqMinMax::Desc(Players::Player* player, const std::string& sett) {
    std::string amount = std::to_string(Amount(sett));
    std::string name = Name(Element(sett), sett);
    return (AtLeast(sett) ? "Need at least " : "Need maximal ") + amount + "x " + name + ".";
}

std::string BaseReqMinMax::Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                                const Tools::KVector* pos) {
    auto element = Element(sett);
    return Desc(player, sett) + " You have " + std::to_string(ValueAct(player, onMap, element, sett, pos)) + "x " +
           Name(element, sett) + ".";
}

void BaseReqArgument::NeedMapException() const {
    if (!NeedMap()) throw Tools::NotImplementedError("The requirement " + sett + " needs a map element or a field");
}

BaseReqArgument BaseReqNeg::Arg(Players::Player* player, const std::string& sett, MapElements::MapElementInfo* onMap,
                                const Tools::KVector* pos) {
    return BaseReqArgument{player, Negated(sett) ? sett.substr(1) : sett, onMap, pos};
}

bool BaseReqNeg::Check(Players::Player* player, const std::string& sett) {
    // The inequality acts as the negation: an inner true with "!" gives false, an inner false with
    // "!" gives true, and without "!" the inner answer stands.
    return CheckIntern(Arg(player, sett, nullptr, nullptr)) != Negated(sett);
}
bool BaseReqNeg::Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                       const Tools::KVector* pos) {
    return CheckIntern(Arg(player, sett, onMap, pos)) != Negated(sett);
}
bool BaseReqNeg::Final(Players::Player* player, const std::string& sett) {
    return FinalIntern(Arg(player, sett, nullptr, nullptr));
}
bool BaseReqNeg::Final(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                       const Tools::KVector* pos) {
    return FinalIntern(Arg(player, sett, onMap, pos));
}
std::string BaseReqNeg::Desc(Players::Player* player, const std::string& sett) {
    return (Negated(sett) ? "Not " : "") + DescIntern(Arg(player, sett, nullptr, nullptr));
}
std::string BaseReqNeg::Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                             const Tools::KVector* pos) {
    return (Negated(sett) ? "Not " : "") + DescIntern(Arg(player, sett, onMap, pos));
}

bool BaseReqFight::Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                         const Tools::KVector* pos) {
    auto [own, enemy] = Tools::SplitHelper::Split(sett);
    // The acting element is passed on without a null test, so CheckMapElement must cope with null.
    if (!CheckMapElement(onMap, own)) return false;
    // Without a field, or with no element on it, there is no enemy and the requirement is unmet.
    MapElements::MapElementInfo* other = pos ? Libraries::GameContext::Get().MapElementAt(*pos) : nullptr;
    return other != nullptr && CheckMapElement(other, enemy);
}

std::string BaseReqFight::Desc(Players::Player* player, const std::string& sett) {
    auto [own, enemy] = Tools::SplitHelper::Split(sett);
    return "You needs the " + Name() + " " + own + " and your enemy " + enemy + ".";
}

}  // namespace reqs
