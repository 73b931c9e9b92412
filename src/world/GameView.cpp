#include "world/GameView.h"

namespace Game {

void WalkAtOnce(const std::vector<Tools::KVector>& points, const std::function<void(size_t)>& onPoint,
                const std::function<void()>& onEnd) {
    for (size_t i = 0; i < points.size(); ++i)
        if (onPoint) onPoint(i);
    if (onEnd) onEnd();
}

namespace {

// Benchmarks and starts without a game scene: nothing is drawn, walks end at once.
class HeadlessView : public IGameView {
public:
    void PlaySound(const std::string&) override {}
    void PlayMusic(const std::string&, bool) override {}
    void AddInfoButton(const std::shared_ptr<Info>&) override {}
    void UpdateInfoBar() override {}
    void ShowImportant(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowWinLose(bool) override {}
    bool HandOver(const std::string&) override { return false; }
    bool HandingOver() const override { return false; }
    void ShowChoices(const std::string&, const std::string&, std::vector<ViewChoice>, const std::string&) override {}
    void BuildMenu(Players::Player&, const std::string&) override {}
    void ClearPanels() override {}
    void UpdatePanel(const Tools::KVector&) override {}
    void ShowPanelMessageError(const std::string&, bool) override {}
    void ShowMapMessageError(const std::string&) override {}
    void MoveCamera(const Tools::KVector&) override {}
    MapElements::MapElementInfo* ShownUnit() override { return nullptr; }
    void ViewOverlay(Players::Player&, const std::string&) override {}
    void FogCreateLayer(int, int, const std::string&, int) override {}
    void FogSetTile(int, int, int, int, bool) override {}
    void FogShow(int, bool) override {}
    void ElementPlaced(MapElements::MapElementInfo&) override {}
    void ElementSprite(MapElements::MapElementInfo&, const std::string&) override {}
    void ElementTint(MapElements::MapElementInfo&, float, float, float, float) override {}
    void ElementShown(MapElements::MapElementInfo&, bool) override {}
    void ElementWalk(MapElements::MapElementInfo&, const std::vector<Tools::KVector>& points,
                     std::function<void(size_t)> onPoint, std::function<void()> onEnd) override {
        WalkAtOnce(points, onPoint, onEnd);
    }
    void ElementRemoved(MapElements::MapElementInfo&) override {}
    void FieldAnimation(const Tools::KVector&, const std::string&) override {}
};

HeadlessView headless;
IGameView* current = nullptr;

}  // namespace

IGameView& GameView::Get() { return current ? *current : headless; }
void GameView::Set(IGameView* view) { current = view; }

}  // namespace Game
