/*
 * Moves the camera object step by step towards a field. MoveTo stores both ends and sets
 * startTime, which serves as the running flag; Update interpolates until it clears that flag.
 */
#include "ui/map/CameraMove.h"

#include <algorithm>

#include "engine/App.h"
#include "map/GameMap.h"
#include "world/GameMgmt.h"

namespace UI {

CameraMove* CameraMove::self_ = nullptr;

CameraMove* CameraMove::Get() { return self_; }

int ActiveLevel() {
    auto* g = Game::GameMgmt::Self();
    return g && g->newMap ? g->newMap->view.ActiveLevel() : 0;
}

void CameraMove::MoveTo(const Tools::KVector& pos) {
    auto p = Object().transform.position;
    startPosition = {p.x, p.y};
    endPosition = {static_cast<float>(pos.x), static_cast<float>(pos.y)};
    // Never 0, so a glide started in the very first frame still runs.
    startTime = std::max(0.001f, static_cast<float>(qe::App::Get().Time()));
    counter = 0;
    auto* g = Game::GameMgmt::Self();
    if (g && g->newMap && !g->newMap->levels.empty()) g->newMap->view.View(pos.level);
}

void CameraMove::MoveBy(int x, int y) {
    auto p = Object().transform.position;
    // Fractions are cut towards zero: from x 4.7, a step of 1 aims at 5.
    MoveTo(Tools::KVector(x + static_cast<int>(p.x), y + static_cast<int>(p.y), ActiveLevel()));
}

void CameraMove::Update() {
    if (startTime == 0) return;
    counter += 0.1f;
    float t = std::min(counter, 1.0f);
    auto& p = Object().transform.position;
    p.x = startPosition.x + (endPosition.x - startPosition.x) * t;
    p.y = startPosition.y + (endPosition.y - startPosition.y) * t;
    // Ten additions of 0.1f give slightly more than 1, so the tenth call ends the glide.
    if (counter > 1) startTime = 0;
}

}  // namespace UI
