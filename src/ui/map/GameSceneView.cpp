#include "ui/map/GameSceneView.h"

#include "ui/map/GameSceneActionWindows.h"

namespace UI::detail {

// A copy of the picture that covers exactly one field, whatever its pixel size.
qe::SpritePtr FieldSized(const std::string& key) {
    qe::SpritePtr orig = Maps::EngineTileLayer::LoadSprite(key);
    if (!orig || orig->rect.w <= 0) return orig;
    auto copy = std::make_shared<qe::Sprite>(*orig);
    copy->pixelsPerUnit = static_cast<float>(orig->rect.w);
    return copy;
}

// The engine tile of one of the map's own tiles, its picture covering exactly one field.
qe::TilePtr FieldTile(const Maps::Tile& tile) {
    auto& c = tile.color;
    return std::make_shared<qe::Tile>(qe::Tile{FieldSized(tile.sprite), qe::Color{c.r, c.g, c.b, c.a}});
}

}  // namespace UI::detail

namespace UI {

void GameSceneView::ShowChoices(const std::string& title, const std::string& button,
                                std::vector<Game::ViewChoice> choices, const std::string& helpCategory) {
    auto w = ActionSplit(title, button);
    for (auto& c : choices) {
        Actions::ActionSplitEntry e;
        e.title = c.title;
        e.icon = c.icon;
        e.perform = c.perform;
        if (c.detail)
            e.detail = c.detail;
        else
            e.detail = [t = c.title](PanelBuilder& p) { p.AddHeaderLabel(t); };
        w.Add(std::move(e));
    }
    w.AddHelp(helpCategory);
    w.Finish();
}

}  // namespace UI
