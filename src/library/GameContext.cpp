/*
 * Gives library code its access to the running game through one seam, and supplies the shared
 * context that answers when no game runs.
 */
#include "library/GameContext.h"

#include "library/LSys.h"

namespace Libraries {

bool IGameContext::Debug() const {
    // Each test guards the next, so the answer is false before the options exist; a value
    // ParseBool cannot read counts as false too.
    if (!LSys::tem || !LSys::tem->options || !LSys::tem->options->ContainsKey("debug")) return false;
    auto v = Tools::ConvertHelper::ParseBool((*LSys::tem->options)["debug"].Value());
    return v.value_or(false);
}

qe::Seam<IGameContext>& GameContext::Seam() {
    static qe::Seam<IGameContext> seam("Libraries::GameContext");
    return seam;
}

IGameContext& GameContext::Get() { return Seam().Get(); }

NoGameContext& NoGameContext::Shared() {
    static NoGameContext context;
    return context;
}

}  // namespace Libraries
