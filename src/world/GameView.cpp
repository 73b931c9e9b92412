#include "world/GameView.h"

namespace Game {

// Headless: a walk ends at once, every point reached in order.
void IGameView::ElementWalk(MapElements::MapElementInfo&, const std::vector<Tools::KVector>& points,
                            std::function<void(size_t)> onPoint, std::function<void()> onEnd) {
    for (size_t i = 0; i < points.size(); ++i)
        if (onPoint) onPoint(i);
    if (onEnd) onEnd();
}

namespace {
IGameView headless;
IGameView* current = nullptr;
}  // namespace

IGameView& GameView::Get() { return current ? *current : headless; }
void GameView::Set(IGameView* view) { current = view; }

}  // namespace Game
