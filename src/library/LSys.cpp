/*
 * Keeps the system library in use, reads it behind its loading screen and answers option queries
 * that also work before the first reading.
 */
#include "library/LSys.h"

#include "library/Errors.h"

#include "library/LoadingScreen.h"

namespace Libraries {

std::unique_ptr<LSys> LSys::tem;

UI::LoadingScreen& LSys::LoadScreen() {
    if (tem && tem->Load) return *tem->Load;
    return UI::LoadingScreen::Shared();
}

// Not a coroutine itself: the new library is in place as soon as Init is called.
qe::Task LSys::Init(UI::LoadingScreen* load) {
    // The former library is destroyed here. The new one must stay in tem until the returned task
    // ends, because the reading runs on it.
    tem = std::make_unique<LSys>();
    tem->Load = load;
    return tem->Loading();
}

Option* LSys::SystemOption(const std::string& id) {
    if (!tem || !tem->options || !tem->options->ContainsKey(id)) return nullptr;
    return &(*tem->options)[id];
}

bool LSys::SystemFlag(const std::string& id) {
    Option* o = SystemOption(id);
    if (!o) return false;
    // A value that Bool refuses with an error counts as off and does not stop the caller.
    try {
        return o->Bool();
    } catch (const std::exception&) {
        return false;
    }
}

qe::Seam<void(LSys&)>& LSys::RegisterMgmts() {
    static qe::Seam<void(LSys&)> seam("Libraries::LSys::RegisterMgmts");
    return seam;
}

void LSys::Register() { RegisterMgmts()(*this); }

qe::Task LSys::Loading() {
    co_await LoadScreen().ShowMessage("Loading " + file);
    // A second Loading of the same object keeps its managers, since Add refuses an id registered
    // already.
    if (mgmts.empty()) Register();
    co_await LoadCommon();
}

}  // namespace Libraries
