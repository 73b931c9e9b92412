/*
 * Plays a walk to its end without drawing it, and hands out the current view through one seam
 * shared by every caller.
 */
#include "world/GameView.h"

namespace Game {

void WalkAtOnce(const std::vector<Tools::KVector>& points, const std::function<void(size_t)>& onPoint,
                const std::function<void()>& onEnd) {
    for (size_t i = 0; i < points.size(); ++i)
        if (onPoint) onPoint(i);
    if (onEnd) onEnd();
}

qe::Seam<IGameView>& GameView::Seam() {
    static qe::Seam<IGameView> seam("Game::GameView");
    return seam;
}

IGameView& GameView::Get() { return Seam().Get(); }

}  // namespace Game
