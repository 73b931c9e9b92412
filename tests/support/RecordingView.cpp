/*
 * Defines the two view methods that need the world's full types, keeping those includes out of the
 * header.
 */
#include "support/RecordingView.h"

#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace qmtest {

void RecordingView::UpdatePanel(const Tools::KVector& pos) { shown = Game::S::Unit(pos); }

void RecordingView::ViewOverlay(Players::Player& player, const std::string& id) {
    overlays.emplace_back(player.id, id);
}

}  // namespace qmtest
