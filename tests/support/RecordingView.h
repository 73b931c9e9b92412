#pragma once
// The game view of the tests: installs itself while it lives and remembers what the game asked to show.
// Walks end at once; the panel shows the unit of the last field asked for.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "world/GameView.h"

namespace qmtest {

class RecordingView : public Game::IGameView {
  public:
    // Titles of the windows in the order shown: important messages, "You won" / "You lose", choices.
    std::vector<std::string> windows;
    std::vector<Game::ViewChoice> choices;  // of the last choice window
    std::vector<bool> winLose;              // true for each "You won", false for each "You lose"
    std::vector<std::string> errors;        // panel and map errors
    std::vector<std::string> sounds, music;
    std::vector<std::pair<int, std::string>> overlays;  // player id, overlay id
    std::vector<std::pair<Tools::KVector, std::string>> animations;
    std::vector<std::tuple<int, int, int>> fogged;  // level, x, y
    std::vector<int> fogOrders;                     // per fog layer made
    MapElements::MapElementInfo* shown = nullptr;

    RecordingView() : installed_(Game::GameView::Seam(), this) {}
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    void PlaySound(const std::string& key) override { sounds.push_back(key); }
    void PlayMusic(const std::string& key, bool) override { music.push_back(key); }
    void AddInfoButton(const std::shared_ptr<Game::Info>&) override {}
    void UpdateInfoBar() override {}
    void ShowImportant(const std::string& title, const std::string&, std::function<void()>) override {
        windows.push_back(title);
    }
    void ShowWinLose(bool won) override {
        windows.push_back(won ? "You won" : "You lose");
        winLose.push_back(won);
    }
    // Turns go on at once, as without a screen.
    bool HandOver(const std::string&) override { return false; }
    bool HandingOver() const override { return false; }
    void ShowChoices(const std::string& title, const std::string&, std::vector<Game::ViewChoice> c,
                     const std::string&) override {
        windows.push_back(title);
        choices = std::move(c);
    }
    void BuildMenu(Players::Player&, const std::string&) override {}
    void ClearPanels() override {}
    void UpdatePanel(const Tools::KVector& pos) override;
    void ShowPanelMessageError(const std::string& text, bool) override { errors.push_back(text); }
    void ShowMapMessageError(const std::string& text) override { errors.push_back(text); }
    void MoveCamera(const Tools::KVector&) override {}
    MapElements::MapElementInfo* ShownUnit() override { return shown; }
    void ViewOverlay(Players::Player& player, const std::string& id) override;
    void FogCreateLayer(int, int, const std::string&, int order) override { fogOrders.push_back(order); }
    void FogSetTile(int, int level, int x, int y, bool f) override {
        if (f) fogged.emplace_back(level, x, y);
    }
    void FogShow(int, bool) override {}
    void ElementPlaced(MapElements::MapElementInfo&) override {}
    void ElementSprite(MapElements::MapElementInfo&, const std::string&) override {}
    void ElementTint(MapElements::MapElementInfo&, float, float, float, float) override {}
    void ElementShown(MapElements::MapElementInfo&, bool) override {}
    void ElementWalk(MapElements::MapElementInfo&, const std::vector<Tools::KVector>& points,
                     std::function<void(size_t)> onPoint, std::function<void()> onEnd) override {
        Game::WalkAtOnce(points, onPoint, onEnd);
    }
    void ElementRemoved(MapElements::MapElementInfo&) override {}
    void FieldAnimation(const Tools::KVector& pos, const std::string& animation) override {
        animations.emplace_back(pos, animation);
    }

  private:
    qe::ScopedSeam<Game::IGameView> installed_;
};

}  // namespace qmtest
