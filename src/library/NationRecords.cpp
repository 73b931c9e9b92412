/*
 * Turns header and data pairs into the fields of the small records, makes the resource count texts
 * and lists the movement types. Each ParseElement takes the headers of its own record type and
 * passes the others to BaseMgmt. A header that fills a list adds an entry each time, while one
 * that fills a plain field overwrites it, so the last value stays.
 */
#include "library/NationRecords.h"

#include "library/ConvertHelper.h"
#include "library/T.h"

namespace Libraries::Nations {

// The order of the lines carries meaning: the first townNameLevel goes to index 0 and stands for
// level 1, and elements keep the order in which they were given.
void NationMgmt::ParseElement(Nation& ele, const std::string& header, const std::string& data) {
    if (header == "townNameLevel")
        ele.TownNameLevel.push_back(data);
    else if (header == "element")
        ele.elements.push_back(data);
    else if (header == "terrain")
        ele.Terrain = data;
    else if (header == "townNameGenerator")
        ele.TownNameGenerator = data;
    else if (header == "ethos")
        ele.Ethos = data;
    else if (header == "maxelement")
        ele.maxElement = Int(data);
    else if (header == "modi")
        Delimiter(ele.Modi, data);
    else
        BaseMgmt<Nation>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Nations

namespace Libraries::Elements {

void ElementMgmt::ParseElement(Element& ele, const std::string& header, const std::string& data) {
    if (header == "townhall")
        ele.townHall = data;
    else
        BaseMgmt<Element>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Elements

namespace Libraries::Res {

// Two lookups nest: the inner T gives the name that fits the count, and the outer one puts it into
// the "resourceCount" text. Both get the same converted number.
std::string Resource::Text(double count) const {
    std::string text = Tools::ConvertHelper::ToText(count);
    return Libraries::T("resourceCount", Libraries::T(id, text), text);
}

// The amount is a word, so no number can choose between singular and plural: id "wood" with "few"
// looks up "woodPlural".
std::string Resource::Text(const std::string& count) const {
    return Libraries::T("resourceCount", Libraries::T(id + "Plural"), count);
}

void ResourceMgmt::ParseElement(Resource& ele, const std::string& header, const std::string& data) {
    if (header == "price")
        ele.price = Float(data);
    else if (header == "weight")
        ele.weight = Float(data);
    else if (header == "hp")
        ele.hp = Float(data);
    else if (header == "ap")
        ele.ap = Float(data);
    else if (header == "combine")
        ele.combine = data;
    else if (header == "special")
        ele.special = Bool(data);
    else if (header == "overlay")
        ele.overlay.push_back(data);
    else if (header == "modi")
        Delimiter(ele.modi, data);
    else
        BaseMgmt<Resource>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Res

namespace Libraries::Researches {

// An area given twice stays as two entries, so a research can need it more than once.
void ResearchMgmt::ParseElement(Research& ele, const std::string& header, const std::string& data) {
    if (header == "element")
        ele.elements.push_back(data);
    else
        BaseMgmt<Research>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Researches

namespace Libraries::Usages {

// Without these headers rate stays 0 and factor stays 1.
void UsageMgmt::ParseElement(Usage& ele, const std::string& header, const std::string& data) {
    if (header == "rate")
        ele.rate = Float(data);
    else if (header == "factor")
        ele.factor = Int(data);
    else
        BaseMgmt<Usage>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Usages

namespace Libraries::Movements {

// Without a def line the value stays 0, which makes terrains with no cost of their own impassable
// for this type.
void MovementMgmt::ParseElement(Movement& ele, const std::string& header, const std::string& data) {
    if (header == "def")
        ele.def = Int(data);
    else
        BaseMgmt<Movement>::ParseElement(ele, header, data);
}

}  // namespace Libraries::Movements

#include "library/L.h"
#include "library/terrain/MovementLookup.h"

namespace Libraries::Terrains {

// Copies id, default cost and sprite of each movement record, in the order Values gives them. The
// list is empty while there is no game library or it has no movement manager.
std::vector<MovementType> LibraryMovementTypes() {
    std::vector<MovementType> out;
    if (!L::b || !L::b->movements) return out;
    for (auto* m : L::b->movements->Values()) out.push_back({m->id, m->def, m->Sprite()});
    return out;
}

}  // namespace Libraries::Terrains
