/*
 * Keeps the library of field improvements and places them on the map. A field's cell holds a small
 * number; the table here turns an id into its number and back, and the library turns the id into
 * its record. Set writes the cell first and redraws afterwards, because CalcSprite reads the cells
 * of the neighbours to choose a joined picture. The map is reached through the installed
 * ImprovementField, so the seam must be filled before a cell is read or drawn.
 */
#include "library/improvements/Improvement.h"

#include <deque>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "library/L.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "library/improvements/ImprovementField.h"

namespace Libraries::Improvements {

namespace {
ImprovementMgmt* gCurrent = nullptr;

// Null stands for an invalid position, for no map data and for an empty cell alike, so callers
// need one test. Cell does not check the position, which is why Valid comes first.
const std::string* StoredId(const Tools::KVector& pos) {
    if (!pos.Valid()) return nullptr;
    const ImprovementId* n = Field().Cell(pos);
    return n && *n ? &ImprovementName(*n) : nullptr;
}

// The ids by number; a deque keeps the names where they are as it grows. Saves are read on threads
// of their own, so the table is locked.
struct Numbers {
    std::mutex mutex;
    // Slot 0 is taken by the empty id from the start, so the first real id gets 1 and names.size()
    // is the next free number.
    std::deque<std::string> names{""};
    std::unordered_map<std::string, ImprovementId> numbers{{"", 0}};
};
Numbers& TheNumbers() {
    static Numbers n;
    return n;
}
}  // namespace

ImprovementId ImprovementNumber(const std::string& id) {
    auto& t = TheNumbers();
    std::lock_guard lock(t.mutex);
    if (auto it = t.numbers.find(id); it != t.numbers.end()) return it->second;
    // The highest number is 65535. With 65536 names the cast below would wrap to 0 and the new id
    // would read as no improvement.
    if (t.names.size() > std::numeric_limits<ImprovementId>::max())
        throw Tools::FormatError("There are more than " + std::to_string(std::numeric_limits<ImprovementId>::max()) +
                                 " improvements; " + id + " can not be kept");
    auto n = static_cast<ImprovementId>(t.names.size());
    t.names.push_back(id);
    t.numbers.emplace(id, n);
    return n;
}

// The reference may be used after the lock is released, because names are neither removed nor
// changed once given.
const std::string& ImprovementName(ImprovementId number) {
    auto& t = TheNumbers();
    std::lock_guard lock(t.mutex);
    return number < t.names.size() ? t.names[number] : t.names.front();
}

qe::Seam<ImprovementField>& FieldSeam() {
    static qe::Seam<ImprovementField> seam("Libraries::Improvements::Field");
    return seam;
}
ImprovementField& Field() { return FieldSeam().Get(); }

ImprovementMgmt::ImprovementMgmt() : BaseMgmt<Improvement>("improvement") { gCurrent = this; }
ImprovementMgmt::~ImprovementMgmt() {
    // A newer library may have taken the place already and must not be cleared when an older one
    // goes.
    if (gCurrent == this) gCurrent = nullptr;
}

ImprovementMgmt& ImprovementLib() {
    if (L::b && L::b->improvements) return *L::b->improvements;
    if (!gCurrent) throw Tools::MissingMemberError("Mgmt improvement is missing");
    return *gCurrent;
}

ImprovementMgmt* ImprovementLibIfAny() { return L::b && L::b->improvements ? L::b->improvements : gCurrent; }

// The sides form a four-bit index. Joined north and south gives 8 + 2 = 10 and so picture 15; no
// joined side gives index 0 and picture 14, the same one a piece that does not combine uses.
int ImprovementHelper::GetId(bool north, bool east, bool south, bool west) {
    static constexpr int table[16] = {14, 3, 2, 1, 6, 11, 0, 8, 7, 5, 15, 9, 4, 13, 12, 10};
    return table[(north ? 8 : 0) | (east ? 4 : 0) | (south ? 2 : 0) | (west ? 1 : 0)];
}

std::string Improvement::Sprite(int sprite) const {
    std::string out = Icon;
    const std::string n = std::to_string(sprite);
    // The search goes on behind the inserted number. Otherwise sprite 14 would find its own digits
    // again and the loop would not end.
    for (size_t at = out.find("14"); at != std::string::npos; at = out.find("14", at + n.size())) out.replace(at, 2, n);
    return out;
}

std::string Improvement::CalcSprite(const Tools::KVector& pos) const {
    if (!combine) return Sprite(14);
    auto joined = [this](const Tools::KVector& p) {
        // An invalid position counts as joined, so a piece beside it is drawn as running on in
        // that direction.
        if (!p.Valid()) return true;
        const std::string* other = StoredId(p);
        return other && *other == id;
    };
    return Sprite(ImprovementHelper::GetId(joined(pos.DiffY(1)), joined(pos.DiffX(1)), joined(pos.DiffY(-1)),
                                           joined(pos.DiffX(-1))));
}

void Improvement::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    if (modi.empty()) return;
    panel.AddHeaderLabel(T("modifier") + " (" + std::to_string(modi.size()) + ")");
    for (auto& [key, value] : modi) panel.AddImageLabel(T(key) + ": " + value, "logo");
}

void ImprovementMgmt::ParseElement(Improvement& ele, const std::string& header, const std::string& data) {
    if (header == "modi")
        Delimiter(ele.modi, data);
    else if (header == "combine")
        ele.combine = Bool(data);
    else
        BaseMgmt<Improvement>::ParseElement(ele, header, data);
}

void ImprovementMgmt::Set(const std::string& id, const Tools::KVector& pos) {
    qe::Log::Info("Set " + pos.ToString() + " to " + id);
    Improvement& record = (*this)[id];
    ImprovementId* stored = Field().Cell(pos);
    // Thrown before anything is written, so a failed call leaves the field as it was.
    if (!stored) throw Tools::InvalidDataError("No map to set " + id + " on");
    bool oldJoins = false;
    // The old piece has to be looked up before the cell is overwritten. An old id that the library
    // does not find counts as not joining and does not stop the replacement.
    if (*stored)
        if (auto* old = Data.Find(ImprovementName(*stored))) oldJoins = (*old)->combine;
    *stored = ImprovementNumber(id);
    UpdateSprite(pos);
    // The neighbours' pictures depend on this field when either the old or the new piece joins.
    if (record.combine || oldJoins)
        for (const Tools::KVector& n : {pos.DiffX(-1), pos.DiffX(1), pos.DiffY(-1), pos.DiffY(1)}) UpdateSprite(n);
}

Improvement* ImprovementMgmt::At(const Tools::KVector& pos) const {
    const std::string* id = StoredId(pos);
    return id ? &(*this)[*id] : nullptr;
}

bool ImprovementMgmt::Has(const Tools::KVector& pos) const { return StoredId(pos) != nullptr; }

void ImprovementMgmt::UpdateSprite(const Tools::KVector& pos) {
    // Set passes all four neighbours without checking them, so positions off the map end here.
    if (!pos.Valid()) return;
    Improvement* record = At(pos);
    if (!Field().Shown()) return;
    if (!record)
        Field().Draw(pos, "", false);
    else
        Field().Draw(pos, record->CalcSprite(pos), true);
}

}  // namespace Libraries::Improvements
