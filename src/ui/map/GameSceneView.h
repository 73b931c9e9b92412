#pragma once
// What the world asks of the screen, answered by the game scene: its map pictures, panels, fog and
// selection marks, sounds and info buttons.
#include <unordered_map>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "library/ExceptionHelper.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/animations/KAnimation.h"
#include "map/AnimationObject.h"
#include "map/EngineTileLayers.h"
#include "map/GameMap.h"
#include "map/MapOverlay.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/PlayerActions.h"
#include "ui/buttons/GameButton.h"
#include "ui/buttons/GameButtonRuns.h"
#include "ui/debug/DebugWindow.h"
#include "ui/help/Lexicon.h"
#include "ui/map/CameraMove.h"
#include "ui/map/GameScenePictures.h"
#include "ui/map/InputAction.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/KAudio.h"
#include "ui/start/SceneReady.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/SplitElement.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace UI {

using namespace qe::ui;
using Game::S;
using MapElements::MapElementInfo;
using qe::SceneObject;

namespace detail {
qe::SpritePtr FieldSized(const std::string& key);
qe::TilePtr FieldTile(const Maps::Tile& tile);
}  // namespace detail
using detail::FieldSized;
using detail::FieldTile;

// What the world and the actions ask of the screen, answered by the game scene.
class GameSceneView : public Game::IGameView {
  public:
    Maps::EngineTileLayerFactory* factory = nullptr;
    // The fog and the selection marks are drawn with its tiles.
    const Maps::GameMap* map = nullptr;
    PictureTicker* ticker = nullptr;

    // An animator that starts or stops is ticked until its picture stands.
    void AnimatorChanged(Units::UnitAnimator& animator) {
        auto it = pictures_.find(&animator);
        if (it == pictures_.end()) return;
        if (UnitPictures* p = it->second.Get(); p && ticker) ticker->Add(*p);
    }

    OnMapUI* ui() { return OnMapUI::Get(); }

    ~GameSceneView() override {
        for (int id : walks_) qe::Tweens::Cancel(id);
    }

    // --- world ---
    void PlaySound(const std::string& key) override { KAudio::Play(key); }
    void PlayMusic(const std::string& key, bool loop) override { KAudio::PlayMusic(key, loop); }
    void AddInfoButton(const std::shared_ptr<Game::Info>& info) override {
        if (ui() && ui()->InfoUi) ui()->InfoUi->AddInfoButton(info);
    }
    void UpdateInfoBar() override {
        if (ui() && ui()->InfoUi) ui()->InfoUi->UpdatePanel();
    }
    void ShowImportant(const std::string& title, const std::string& desc, std::function<void()> ok) override {
        WindowPanelBuilder& w = WindowPanelBuilder::Create(title);
        w.panel->RichText(desc);
        qe::Handle<WindowPanelBuilder> h(&w);
        if (ok)
            w.panel->AddButton("Ok", [ok, h] {
                ok();
                if (h) h->Close();
            });
        w.AddClose();
        w.Finish();
    }
    void ShowWinLose(bool won) override {
        WindowPanelBuilder& w = WindowPanelBuilder::Create(won ? "You won" : "You lose");
        w.panel->AddButton("End Game", [] { qe::App::Get().LoadScene(0); });
        if (won) {
            qe::Handle<WindowPanelBuilder> h(&w);
            w.panel->AddButton("Play a little more", [h] {
                if (h) h->Close();
            });
        }
        w.Finish();
    }
    bool HandOver(const std::string& line) override {
        // An opaque cover over the whole screen, itself one big button: the last player's map stays
        // hidden and the next player's is drawn only after the click.
        qe::SceneObject& root = qe::ui::MakeObject(WindowsMgmt::Root(), "Hand over", qe::ui::RectSpec::Fill());
        auto& cover = root.AddComponent<qe::ui::Image>();
        cover.SetSkin("", qe::ui::Flat::Solid);
        cover.color = {0.06f, 0.07f, 0.1f, 1};
        root.AddComponent<WindowMarker>();
        // The cover itself takes the click; both lines stand light on its dark, centred on the screen.
        qe::ui::Button& b = root.AddComponent<qe::ui::Button>();
        qe::ui::Text& title = qe::ui::MakeLabel(root, line, qe::ui::RectSpec::Centered(1200, 48));
        title.fontSize = 32;
        title.color = qe::ui::style::Gold;
        title.align = qe::ui::HAlign::Center;
        title.wrap = false;
        title.hitTarget = false;
        qe::ui::RectSpec below = qe::ui::RectSpec::Centered(800, 24);
        below.position = {0, 48};
        qe::ui::Text& hint = qe::ui::MakeLabel(root, "Click to begin your turn.", below);
        hint.color = qe::ui::style::TextColor;
        hint.fontSize = 18;
        hint.align = qe::ui::HAlign::Center;
        hint.hitTarget = false;
        qe::Handle<qe::SceneObject> h(&root);
        b.onClick.Add([h] {
            KAudio::Play("click");
            if (h) h->Destroy();
        });
        handOver_ = h;
        return true;
    }
    bool HandingOver() const override { return handOver_ && !handOver_->Destroyed(); }
    void ShowChoices(const std::string& title, const std::string& button, std::vector<Game::ViewChoice> choices,
                     const std::string& helpCategory) override;
    void BuildMenu(Players::Player& player, const std::string& category) override {
        if (ui()) ui()->BuildMenus();
    }
    void ClearPanels() override {
        if (ui()) ui()->ClearPanels();
    }
    void UpdatePanel(const Tools::KVector& pos) override {
        if (ui()) ui()->UpdatePanel(pos);
    }
    void ShowPanelMessageError(const std::string& text, bool unitPanel) override {
        if (!ui()) return;
        auto& panel = unitPanel ? ui()->unitUI : ui()->buildingUI;
        // A hidden panel would swallow the refusal: the top bar shows it then.
        if (panel && panel->Object().Shown())
            panel->ShowPanelMessageError(text);
        else if (!text.empty())
            ui()->ShowPanelMessageError(text);
    }
    void ShowMapMessageError(const std::string& text) override {
        if (ui()) ui()->ShowPanelMessageError(text);
    }
    void MoveCamera(const Tools::KVector& pos) override {
        if (auto* c = CameraMove::Get()) c->MoveTo(pos);
    }
    MapElementInfo* ShownUnit() override { return ui() && ui()->unitUI ? ui()->unitUI->Active() : nullptr; }
    // The choice is the player's option already; it is drawn with the acting player's sight.
    void ViewOverlay(Players::Player&, const std::string& id) override { Maps::MapOverlay::ShowOverlay(id); }
    void FieldAnimation(const Tools::KVector& pos, const std::string& animation) override {
        try {
            Libraries::Animations::AnimationLib().Create(animation, pos);
        } catch (const Tools::GameError& e) {
            // A missing animation costs the picture, not the action that asked for it.
            qe::Log::Error("Animation " + animation + " at " + pos.ToString() + ": " + e.what());
        }
    }

    void FogCreateLayer(int playerId, int level, const std::string& name, int sortingOrder) override {
        if (!factory) return;
        auto& obj = factory->LevelObject(level).AddChild(name);
        auto& map = obj.AddComponent<qe::TileMap>();
        map.sortingLayer = "Overlay";
        map.sortingOrder = 30;
        fog_[{playerId, level}] = &map;
        obj.SetActive(playerId == shownFog_);
    }
    void FogSetTile(int playerId, int level, int x, int y, bool fogged) override {
        auto it = fog_.find({playerId, level});
        if (it == fog_.end() || !it->second || !map) return;
        if (!fogTile_) fogTile_ = FieldTile(map->prototypeFog);
        if (fogged)
            it->second->SetTile({x, y}, fogTile_);
        else
            it->second->ClearTile({x, y});
    }
    void FogShow(int playerId, bool shown) override {
        if (shown) shownFog_ = playerId;
        for (auto& [key, map] : fog_)
            if (key.first == playerId && map) map->Object().SetActive(shown);
    }

    void ElementPlaced(MapElementInfo& info) override {
        qe::SceneObject* obj = Object(info);
        if (!obj) return;
        auto& pos = info.Pos();
        auto* parent = factory->LevelObject(pos.level).Find(info.IsBuilding() ? "Buildings" : "Units");
        if (parent && obj->Parent() != parent) obj->SetParent(*parent);
        obj->transform.position = {pos.x + 0.5f, pos.y + 0.5f};
        Refresh(info, *obj);
    }
    void ElementSprite(MapElementInfo& info, const std::string& key) override {
        if (auto* obj = Object(info)) Refresh(info, *obj);
    }
    void ElementTint(MapElementInfo& info, float r, float g, float b, float a) override {
        if (auto* obj = Object(info))
            if (auto* s = obj->GetComponent<qe::SpriteRenderer>()) s->color = {r, g, b, a};
        qe::RequestRedraw();
    }
    void ElementShown(MapElementInfo& info, bool shown) override {
        if (auto* obj = Object(info)) obj->SetActive(shown);
    }
    void ElementWalk(MapElementInfo& info, const std::vector<Tools::KVector>& points,
                     std::function<void(size_t)> onPoint, std::function<void()> onEnd) override {
        qe::SceneObject* obj = Object(info);
        if (!obj || points.empty()) return Game::WalkAtOnce(points, onPoint, onEnd);
        std::vector<qe::Vec2> path{obj->transform.position};
        for (auto& p : points) path.push_back({p.x + 0.5f, p.y + 0.5f});
        qe::Handle<qe::SceneObject> h(obj);
        int id = qe::Tweens::Path<qe::Vec2>(
            path, static_cast<float>(points.size()),
            [h](qe::Vec2 at) {
                if (h) h->transform.position = at;
            },
            [onPoint](int i) {
                // Point 0 of the curve is where the walk starts.
                if (i > 0 && onPoint) onPoint(static_cast<size_t>(i - 1));
            },
            [this, onEnd] {
                std::erase_if(walks_, [](int w) { return !qe::Tweens::IsRunning(w); });
                if (onEnd) onEnd();
            });
        walks_.push_back(id);
    }
    void ElementRemoved(MapElementInfo& info) override {
        if (auto* unit = dynamic_cast<Units::UnitInfo*>(&info)) pictures_.erase(&unit->animator);
        auto it = elements_.find(info.Uid());
        if (it == elements_.end()) return;
        if (it->second) it->second->Destroy();
        elements_.erase(it);
    }

    void SetSelectionTile(const Tools::KVector& pos, int tile) {
        qe::TileMap* layer = Selection(pos.level);
        if (!layer) return;
        if (tile < 0) {
            layer->ClearTile({pos.x, pos.y});
            return;
        }
        if (!map) return;
        auto& marks = map->prototypeSelected;
        size_t mark = static_cast<size_t>(tile) % marks.size();
        auto& t = selectTiles_[mark];
        if (!t) t = FieldTile(marks[mark]);
        layer->SetTile({pos.x, pos.y}, t);
    }

  private:
    qe::SceneObject* Object(MapElementInfo& info) {
        if (!factory) return nullptr;
        auto it = elements_.find(info.Uid());
        if (it != elements_.end() && it->second) return it->second.Get();
        auto& pos = info.Pos();
        auto* parent = factory->LevelObject(pos.level).Find(info.IsBuilding() ? "Buildings" : "Units");
        if (!parent) return nullptr;
        qe::SceneObject& obj = parent->AddChild(info.IsBuilding() ? "Building" : "Unit");
        auto& r = obj.AddComponent<qe::SpriteRenderer>();
        r.sortingLayer = "Overlay";
        r.sortingOrder = info.IsBuilding() ? 18 : 20;
        if (info.IsBuilding()) {
            obj.AddComponent<BuildingPictures>();
        } else {
            auto& pictures = obj.AddComponent<UnitPictures>();
            pictures.uid = info.Uid();
            if (auto* unit = dynamic_cast<Units::UnitInfo*>(&info)) {
                pictures_[&unit->animator] = &pictures;
                // The first picture is applied by a first step.
                if (ticker) ticker->Add(pictures);
            }
        }
        elements_[info.Uid()] = &obj;
        return &obj;
    }
    void Refresh(MapElementInfo& info, qe::SceneObject& obj) {
        if (auto* s = obj.GetComponent<qe::SpriteRenderer>()) s->sprite = SpriteHelper::Load(info.Sprite());
        if (auto* pictures = obj.GetComponent<BuildingPictures>())
            if (auto* b = dynamic_cast<Buildings::BuildingInfo*>(&info); b && pictures->Shown(*b) && ticker)
                ticker->Add(*pictures);
        qe::RequestRedraw();
    }
    qe::TileMap* Selection(int level) {
        if (!factory) return nullptr;
        auto it = selection_.find(level);
        if (it != selection_.end()) return it->second;
        auto& obj = factory->LevelObject(level).AddChild("Selected");
        auto& map = obj.AddComponent<qe::TileMap>();
        map.sortingLayer = "Overlay";
        map.sortingOrder = 40;  // above the fog, so a path into the unknown shows
        selection_[level] = &map;
        return &map;
    }

    std::unordered_map<int64_t, qe::Handle<qe::SceneObject>> elements_;
    std::vector<int> walks_;
    std::unordered_map<const Units::UnitAnimator*, qe::Handle<UnitPictures>> pictures_;
    std::map<std::pair<int, int>, qe::TileMap*> fog_;
    std::map<int, qe::TileMap*> selection_;
    qe::TilePtr fogTile_;
    std::map<size_t, qe::TilePtr> selectTiles_;
    int shownFog_ = -1;
    qe::Handle<qe::SceneObject> handOver_;
};

}  // namespace UI
