/*
 * Holds the single registry in a function-local static, filled on the first Get, and hands out
 * references to checkers it owns.
 */
#include "rules/reqs/OLib.h"

#include "engine/Log.h"
#include "rules/reqs/ReqDummy.h"

namespace {
std::unique_ptr<OLib>& Instance() {
    static std::unique_ptr<OLib> instance;
    return instance;
}
}  // namespace

OLib& OLib::Get() {
    if (!Instance()) Init();
    return *Instance();
}

void OLib::Init() {
    auto lib = std::make_unique<OLib>();
    lib->RegisterKinds();
    // Swapped in only once filled; a former registry dies here, and references taken from it with
    // it.
    Instance() = std::move(lib);
}

void OLib::AddReq(const std::string& key, std::unique_ptr<reqs::BaseReq> checker) {
    checker->id = key;
    _req.Set(key, std::move(checker));
}

reqs::BaseReq& OLib::GetReq(const std::string& key) {
    if (auto* found = _req.Find(key)) return **found;
    qe::Log::Error("Req " + key + " is missing");
    if (auto* dummy = _req.Find("dummy")) return **dummy;
    AddReq("dummy", std::make_unique<reqs::ReqDummy>());
    return *_req.At("dummy");
}
