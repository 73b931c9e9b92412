/*
 * Builds the game library in two ways: Init and Reload put a fresh one in b and read the data
 * files, while FromSave fills a separate one from stored records. Both go through Register, which
 * has to run first because index lines and stored records find their manager by name. AddModifiers
 * must be installed before that.
 */
#include "library/L.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "library/BaseMgmt.h"
#include "library/Errors.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"

namespace Libraries {

std::unique_ptr<L> L::b;
qe::Seam<Modifiers::ModifierMgmt*(L&)>& L::AddModifiers() {
    static qe::Seam<Modifiers::ModifierMgmt*(L&)> seam("Libraries::L::AddModifiers");
    return seam;
}

// Not a coroutine itself: the new library is in place as soon as Init is called.
qe::Task L::Init() {
    // The previous library is destroyed here, so pointers to it must not be kept across Init or
    // Reload.
    b = std::make_unique<L>();
    return b->Loading();
}

namespace {
// Takes the task by value, so this coroutine owns the reading until it is done; FinishLoading must
// not run earlier.
qe::Task FinishAfter(qe::Task reading) {
    co_await std::move(reading);
    LSys::LoadScreen().FinishLoading();
}
}  // namespace

qe::Task L::Reload() { return FinishAfter(Init()); }

// One line per manager, in index order. A later owner replaces its placeholder line with its class.
void L::Register() {
    terrains = Add<Terrains::TerrainMgmt>();
    // The rules create this manager themselves; the seam hands them the library to register it in
    // and gives back the pointer.
    modifiers = AddModifiers()(*this);
    nations = Add<Nations::NationMgmt>();
    improvements = Add<Improvements::ImprovementMgmt>();
    elements = Add<Elements::ElementMgmt>();
    rounds = Add<Rounds::RoundMgmt>();
    buildings = Add<Buildings::DataBuildingMgmt>();
    units = Add<Units::DataUnitMgmt>();
    usages = Add<Usages::UsageMgmt>();
    res = Add<Res::ResourceMgmt>();
    actions = Add<Classes::Actions::FActionMgmt>();
    researches = Add<Researches::ResearchMgmt>();
    movements = Add<Movements::MovementMgmt>();
    // These records have only the common fields, so the plain manager serves and is told its name
    // here.
    gameButtons = Add(std::make_unique<BaseMgmt<BaseData>>("gamebutton"));
    fightModis = Add<FightModis::FightModiMgmt>();
    gameOptions = Add<GameOptionMgmt>();
    playerOptions = Add<PlayerOptionMgmt>();
    crafts = Add<Crafts::CraftMgmt>();
    overlays = Add<Overlays::OverlayMgmt>();
    coats = Add<Coats::CoatMgmt>();
    items = Add<Items::ItemMgmt>();
    spells = Add<Spells::SpellMgmt>();
    animations = Add<Animations::AnimationMgmt>();
}

qe::Task L::Loading() {
    // Emptied first so that loading the same library again does not register its managers on top
    // of the old ones.
    mgmts.clear();
    Register();
    co_await LoadCommon();
}

namespace {

// What the reader gives every record: an id of its own, not empty, and numbers within the bound (its
// values, costs and pairs, and its holders' costs and counts; requirements keep numbers of their own).
void CheckRecords(const nlohmann::json& stored) {
    for (auto& pair : stored) {
        // Entries of another shape are passed over here; only lists of records are tested.
        if (!pair.is_array() || pair.size() < 2 || !pair[1].is_array()) continue;
        const std::string library = pair[0].is_string() ? pair[0].get<std::string>() : "";
        // Kept per library entry: the same id may stand in two libraries, but not twice in one
        // list.
        std::set<std::string> ids;
        for (auto& record : pair[1]) {
            if (!record.is_object()) continue;
            const std::string id =
                record.contains("id") && record["id"].is_string() ? record["id"].get<std::string>() : "";
            if (id.empty()) throw Tools::InvalidDataError("the library " + library + " has a record without an id");
            if (!ids.insert(id).second)
                throw Tools::InvalidDataError("the library " + library + " has the record " + id + " twice");
            for (auto& [key, value] : record.items()) {
                if (key == "req") continue;
                // A work list instead of recursion, so deeply nested values do not use up the call
                // stack. It holds pointers into stored, which stays unchanged meanwhile. "req" is
                // left out at the top and at deeper levels alike.
                std::vector<const nlohmann::json*> todo{&value};
                while (!todo.empty()) {
                    const nlohmann::json* j = todo.back();
                    todo.pop_back();
                    if (j->is_object()) {
                        for (auto& [k, v] : j->items())
                            if (k != "req") todo.push_back(&v);
                    } else if (j->is_array()) {
                        for (auto& v : *j) todo.push_back(&v);
                    } else if (j->is_number() && std::abs(j->get<double>()) > static_cast<double>(MaxRecordNumber)) {
                        throw Tools::InvalidDataError("the library " + library + " " + id + " holds the " + key + " " +
                                                      j->dump() + ", beyond the " + std::to_string(MaxRecordNumber) +
                                                      " a record counts");
                    }
                }
            }
        }
    }
}

}  // namespace

std::unique_ptr<L> L::FromSave(const nlohmann::json& stored) {
    // Tested before anything is built. b is not touched at all, so a save that raises leaves the
    // library in use as it was.
    CheckRecords(stored);
    auto lib = std::make_unique<L>();
    lib->Register();
    lib->LoadSaved(stored);
    return lib;
}

}  // namespace Libraries
