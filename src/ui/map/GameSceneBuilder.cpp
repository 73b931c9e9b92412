#include "ui/map/GameSceneBuilder.h"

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
#include "ui/help/Lexicon.h"
#include "ui/debug/DebugWindow.h"
#include "ui/map/CameraMove.h"
#include "ui/map/InputAction.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/KAudio.h"
#include "ui/start/SceneReady.h"
#include "library/LoadingScreen.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/SplitElement.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/BuildingMgmt.h"
#include "world/UnitMgmt.h"

namespace UI {

using namespace qe::ui;
using qe::SceneObject;
using Game::S;
using MapElements::MapElementInfo;

namespace {

qe::Seam<GameScene>& SceneSeam() {
    static qe::Seam<GameScene> seam("UI::GameScene");
    return seam;
}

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

// A window wrapper the scene keeps while its window is on screen, so that a callback holding only a
// weak reference to it can still close or redraw the window.
class KeptWindow {
public:
    virtual ~KeptWindow() = default;
    virtual bool Alive() const = 0;
};

class ActionWindow : public Actions::IActionWindow, public KeptWindow {
public:
    bool Alive() const override { return static_cast<bool>(w_); }
    explicit ActionWindow(const std::string& title) : w_(&WindowPanelBuilder::Create(title)) {}
    PanelBuilder& Panel() override { return *w_->panel; }
    void AddClose() override {
        if (w_) w_->AddClose();
    }
    void Finish(int width) override {
        if (w_) w_->Finish(width);
    }
    void Close() override {
        if (w_) w_->Close();
    }

private:
    qe::Handle<WindowPanelBuilder> w_;
};

class EntryElement : public SplitElement {
public:
    explicit EntryElement(Actions::ActionSplitEntry e) : SplitElement(e.title, e.icon), entry_(std::move(e)) {
        disabled = entry_.disabled;
        audioPerform = entry_.audioPerform;
    }
    void ShowDetail(PanelBuilder& panel) override {
        if (entry_.detail) entry_.detail(panel);
        if (entry_.state) disabled = entry_.state();
    }
    void Perform() override {
        if (entry_.perform) entry_.perform();
    }

private:
    Actions::ActionSplitEntry entry_;
};

class ActionSplit : public Actions::IActionSplitWindow, public KeptWindow {
public:
    bool Alive() const override { return static_cast<bool>(w_); }
    ActionSplit(const std::string& title, std::optional<std::string> button)
        : w_(&WindowBuilderSplit::Create(title, std::move(button))) {}
    void Add(Actions::ActionSplitEntry entry) override {
        if (w_) w_->Add(std::make_shared<EntryElement>(std::move(entry)));
    }
    size_t Count() const override { return w_ ? static_cast<size_t>(w_->Count()) : 0; }
    void Finish() override {
        if (w_) w_->Finish();
    }
    void Close() override {
        if (w_) w_->CloseWindow();
    }
    void AddHelp(const std::string& category) override {
        if (w_ && !category.empty()) HelpMgmt::AddHelp(category, *w_);
    }
    void Reload() override {
        if (w_) w_->Reload();
    }

private:
    qe::Handle<WindowBuilderSplit> w_;
};

class ActionTabs : public Actions::IActionTabWindow, public KeptWindow {
public:
    bool Alive() const override { return static_cast<bool>(w_); }
    explicit ActionTabs(const std::string& title) : w_(&WindowTabBuilder::Create(title)) {}
    void Add(Actions::ActionTab tab) override {
        if (!w_) return;
        auto t = std::make_shared<SplitElementTab>(tab.name, tab.icon, tab.buttonText);
        for (auto& e : tab.entries) t->Add(std::make_shared<EntryElement>(std::move(e)));
        w_->Add(t);
    }
    size_t Count() const override { return w_ ? static_cast<size_t>(w_->Count()) : 0; }
    void Finish() override {
        if (w_) w_->Finish();
    }
    void Close() override {
        if (w_) w_->CloseWindow();
    }

private:
    qe::Handle<WindowTabBuilder> w_;
};

}  // namespace

// What the world and the actions ask of the screen, answered by the game scene.
// Pictures that change by themselves, stepped once per frame only while they do.
class SteppedPictures : public qe::Component {
public:
    bool ticking = false;
    // One frame; false once the picture stands.
    virtual bool Step() = 0;
};

// Shows the walking and gesture pictures of a unit's animator, one step per frame while it runs.
class UnitPictures : public SteppedPictures {
public:
    int64_t uid = -1;
    bool Step() override {
        auto* unit = S::IsRunning() ? S::Unit().ByUid(uid) : nullptr;
        if (!unit) return false;
        // A hidden unit's animator waits, as its frames would not be seen.
        if (IsActiveAndEnabled()) unit->animator.Update(unit->DataUnit());
        const std::string& shown = unit->animator.shown;
        if (!shown.empty() && shown != applied_) {
            applied_ = shown;
            if (auto* r = Object().GetComponent<qe::SpriteRenderer>())
                if (auto sprite = SpriteHelper::Load(shown)) {
                    r->sprite = sprite;
                    qe::RequestRedraw();
                }
        }
        return unit->animator.running;
    }

private:
    std::string applied_;
};

// Cycles the pictures of a building whose (winter) icon is an animation, each held six frames.
class BuildingPictures : public SteppedPictures {
public:
    // The building's icon was set: a new icon (built, winter or spring) runs its own frames from
    // the first. True when it is an animation, to be stepped.
    bool Shown(Buildings::BuildingInfo& b) {
        if (b.Sprite() != key_) {
            key_ = b.Sprite();
            frames_ = b.CreateAnimation();
            count_ = 0;
            act_ = 0;
        }
        return frames_.size() >= 2;
    }
    bool Step() override {
        if (frames_.size() < 2) return false;
        if (!IsActiveAndEnabled()) return true;  // hidden in the fog: waits, its frames unseen
        if (++count_ < 6) return true;
        count_ = 0;
        act_ = (act_ + 1) % frames_.size();
        if (auto* r = Object().GetComponent<qe::SpriteRenderer>())
            if (auto sprite = SpriteHelper::Load(frames_[act_])) {
                r->sprite = sprite;
                qe::RequestRedraw();
            }
        return true;
    }

private:
    std::string key_;
    std::vector<std::string> frames_;
    int count_ = 0;
    size_t act_ = 0;
};

// Ticks only the units whose animator runs (or has just stopped) and the animated buildings, so
// standing pictures cost nothing.
class PictureTicker : public qe::Component {
public:
    void Add(SteppedPictures& p) {
        if (p.ticking) return;
        p.ticking = true;
        active_.emplace_back(&p);
    }
    void Update() override {
        // Indexed: a step may stop an animator, which adds nothing new but may call Add.
        for (size_t i = 0; i < active_.size();) {
            SteppedPictures* p = active_[i].Get();
            if (p && p->Step()) {
                ++i;
                continue;
            }
            if (p) p->ticking = false;
            active_[i] = active_.back();
            active_.pop_back();
        }
    }

private:
    std::vector<qe::Handle<SteppedPictures>> active_;
};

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
                     const std::string& helpCategory) override {
        auto w = ActionSplit(title, button);
        for (auto& c : choices) {
            Actions::ActionSplitEntry e;
            e.title = c.title;
            e.icon = c.icon;
            e.perform = c.perform;
            if (c.detail) e.detail = c.detail;
            else e.detail = [t = c.title](PanelBuilder& p) { p.AddHeaderLabel(t); };
            w.Add(std::move(e));
        }
        w.AddHelp(helpCategory);
        w.Finish();
    }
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
        if (panel && panel->Object().Shown()) panel->ShowPanelMessageError(text);
        else if (!text.empty()) ui()->ShowPanelMessageError(text);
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
        if (fogged) it->second->SetTile({x, y}, fogTile_);
        else it->second->ClearTile({x, y});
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


// What the actions ask of the screen.
class GameSceneActions : public Actions::IActionUI {
public:
    GameSceneView* view = nullptr;
    OnMapUI* ui() { return OnMapUI::Get(); }
    void ActiveActionChanged(Classes::Actions::BaseActiveAction* action, bool building) override {
        if (!ui()) return;
        auto& panel = building ? ui()->buildingUI : ui()->unitUI;
        if (panel) panel->Rebuild();
    }
    void ShowPanelMessage(const std::string& text, bool building) override {
        if (!ui()) return;
        auto& panel = building ? ui()->buildingUI : ui()->unitUI;
        if (panel) panel->ShowPanelMessage(text);
    }
    void ShowPanelMessageError(const std::string& text, bool building) override {
        view->ShowPanelMessageError(text, !building);
    }
    void SetSelectionTile(const Tools::KVector& pos, int tile) override { view->SetSelectionTile(pos, tile); }
    void UpdatePanel(const Tools::KVector& pos) override { view->UpdatePanel(pos); }
    void PlaySound(const std::string& key) override { KAudio::Play(key); }
    void PlayCancel() override { KAudio::PlayCancel(); }
    void PlayBuzzer() override { KAudio::PlayBuzzer(); }
    std::shared_ptr<Actions::IActionWindow> CreateWindow(const std::string& title) override {
        return Keep(std::make_shared<ActionWindow>(title));
    }
    std::shared_ptr<Actions::IActionSplitWindow> CreateSplitWindow(const std::string& title,
                                                                   std::optional<std::string> buttonText) override {
        return Keep(std::make_shared<ActionSplit>(title, std::move(buttonText)));
    }
    std::shared_ptr<Actions::IActionTabWindow> CreateTabWindow(const std::string& title) override {
        return Keep(std::make_shared<ActionTabs>(title));
    }

private:
    std::vector<std::shared_ptr<KeptWindow>> kept_;
    template <class W>
    std::shared_ptr<W> Keep(std::shared_ptr<W> w) {
        std::erase_if(kept_, [](const std::shared_ptr<KeptWindow>& k) { return !k->Alive(); });
        kept_.push_back(w);
        return w;
    }

public:
    void ShowOk(const std::string& title, const std::string& text) override { UIHelper::ShowOk(title, text); }

};

namespace {

Text& Line(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    Text& t = MakeLabel(parent, "", spec);
    t.Object().SetName(name);
    t.wrap = false;
    t.fontSize = 14;
    t.SetValue("");
    return t;
}

SceneObject& Row(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    SceneObject& row = MakeObject(parent, name, spec);
    row.AddComponent<HorizontalStack>();
    return row;
}

// One panel at the bottom left (unit) or bottom right (building).
MapElementUI& BuildPanel(SceneObject& canvas, const std::string& name, float anchorX, float offsetX, bool building) {
    Image& frame = MakePanel(canvas, name, RectSpec::At({anchorX, 1}, {anchorX, 1}, {offsetX, -44}, {360, 96}));
    SceneObject& panel = frame.Object();
    auto& ui = panel.AddComponent<MapElementUI>();
    ui.building = building;
    Button& info = MakeIconButton(panel, SpriteRef(), RectSpec::At({0, 0.5f}, {0, 0.5f}, {8, 0}, {64, 64}));
    // The info button's picture is its second image.
    MakeImage(info.Object(), "Picture", SpriteRef(), RectSpec::Fill());
    ui.info = &info;
    // Two lines fit above the buttons: a name with its AP and a message such as a construction note.
    Text& line = Line(panel, "InfoText", RectSpec::At({0, 0}, {0, 0}, {80, 3}, {272, 30}));
    line.wrap = true;
    line.fontSize = 13;
    ui.infoText = &line;
    ui.actions = &Row(panel, "Actions", RectSpec::At({0, 0}, {0, 0}, {80, 34}, {272, 48}));
    panel.SetActive(false);
    return ui;
}

}  // namespace

GameScene* GameScene::Get() { return SceneSeam().Current(); }

// The one place the scene installs its parts into the seams of the lower layers: made in Start, dropped
// in OnDestroy, each seam then holds again what it held before (the window-less stand-ins of
// qm::Compose, or nothing).
struct GameScene::Seams {
    Seams(GameScene& scene, GameSceneView& view, GameSceneActions& actions)
        : scene_(SceneSeam(), &scene),
          debugEntry_(UI::InfoWindow::DebugEntry(), Debugs::DebugMapElementSplitElement::ForInfoWindow),
          animators_(Units::UnitAnimator::OnChange(), [v = &view](Units::UnitAnimator& a) { v->AnimatorChanged(a); }),
          view_(Game::GameView::Seam(), &view),
          actions_(Actions::ActionWindows::Seam(), &actions),
          // The "gameButton" action of notifications and records runs the game buttons of this scene.
          gameButtons_(Classes::Actions::ActionGameButton::Call(), [](Players::Player& p, const std::string& id) {
              UI::GameButton::Call((*Libraries::L::b->gameButtons)[id], &p);
          }) {
        Actions::ActionUI::DropActive();
        if (Libraries::LSys::tem) Libraries::LSys::tem->Load = scene.loading;
    }
    ~Seams() {
        Actions::ActionUI::DropActive();
        if (Libraries::LSys::tem) Libraries::LSys::tem->Load = nullptr;
    }
    qe::ScopedSeam<GameScene> scene_;
    qe::ScopedSeam<SplitElementPtr(MapElements::MapElementInfo&)> debugEntry_;
    qe::ScopedSeam<void(Units::UnitAnimator&)> animators_;
    qe::ScopedSeam<Game::IGameView> view_;
    qe::ScopedSeam<Actions::IActionUI> actions_;
    qe::ScopedSeam<void(Players::Player&, const std::string&)> gameButtons_;
};


void GameSceneBuilder::Build(SceneObject& root) {
    qe::SortingLayers::Define({"Default", "Overlay"});
    SceneObject& camObj = root.AddChild("MainCamera");
    auto& cam = camObj.AddComponent<qe::Camera>();
    cam.orthographicSize = 8;
    cam.background = qe::Color{0.05f, 0.06f, 0.08f, 1};
    camObj.AddComponent<CameraMove>();
    SceneObject& map = root.AddChild("Map");
    OnMapUI* onMap = nullptr;
    SceneObject* onMapObject = nullptr;
    SceneInterface iface = BuildInterface(root, [&](SceneObject& canvas) {
        SceneObject& holder = MakeObject(canvas, "OnMapUI", RectSpec::Fill());
        onMapObject = &holder;
        onMap = &holder.AddComponent<OnMapUI>();
        // Top bar: game buttons and a text line.
        Image& top = MakePanel(holder, "TopBar", RectSpec::TopStretch(40));
        onMap->menuButton = &Row(top.Object(), "MenuButton", RectSpec::At({0, 0}, {0, 0}, {6, 4}, {260, 32}));
        onMap->menuButtonText = &Line(top.Object(), "MenuButtonText", RectSpec::At({0, 0}, {0, 0}, {280, 10}, {700, 20}));
        // Notification bar under it.
        SceneObject& bar = MakeObject(holder, "InfoBar", RectSpec::At({0, 0}, {0, 0}, {6, 46}, {900, 36}));
        auto& info = bar.AddComponent<InfoUI>();
        info.infoButtons = &Row(bar, "InfoButtons", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {520, 32}));
        info.infoText = &Line(bar, "InfoText", RectSpec::At({0, 0}, {0, 0}, {0, 36}, {700, 20}));
        onMap->InfoUi = &info;
        // Bottom bar: game buttons and a text line, centred.
        Image& bottom = MakePanel(holder, "BottomBar", RectSpec::At({0.5f, 1}, {0.5f, 1}, {0, -4}, {420, 36}));
        onMap->bottomButton = &Row(bottom.Object(), "BottomButton", RectSpec::At({0, 0}, {0, 0}, {6, 2}, {180, 32}));
        onMap->bottomButtonText = &Line(bottom.Object(), "BottomButtonText", RectSpec::At({0, 0}, {0, 0}, {190, 8}, {224, 20}));
        onMap->unitUI = &BuildPanel(holder, "UnitUI", 0, 8, false);
        onMap->buildingUI = &BuildPanel(holder, "BuildingUI", 1, -8, true);
    });
    auto& scene = root.AddChild("GameScene").AddComponent<GameScene>();
    scene.mapObject = &map;
    scene.onMapObject = onMapObject;
    scene.loading = iface.loading;
}

void GameScene::Start() {
    factory_ = std::make_unique<Maps::EngineTileLayerFactory>(*mapObject);
    view_ = std::make_unique<GameSceneView>();
    view_->factory = factory_.get();
    view_->ticker = &Object().AddComponent<PictureTicker>();
    actions_ = std::make_unique<GameSceneActions>();
    actions_->view = view_.get();
    seams_ = std::make_unique<Seams>(*this, *view_, *actions_);
    task_ = Run();
}

qe::Task GameScene::Run() {
    auto* game = new Game::GameMgmt();
    game->newMap = std::make_unique<Maps::GameMap>(factory_.get());
    view_->map = game->newMap.get();
    game->sceneLoad = loading;
    game_.reset(game);
    co_await game->SceneStart();
    factory_->ShowAnimations();
    if (auto* p = S::ActPlayer()) {
        if (auto* ui = OnMapUI::Get()) ui->BuildMenus();
        (void)p;
    }
    ready_ = true;
    if (SceneReady()) SceneReady()(2);
}

void GameScene::Update() {
    if (!task_.Done()) {
        qe::RequestRedraw();
        try {
            task_.Step();
        } catch (...) {
            ready_ = false;
            task_ = qe::Task{};
            StartFailed(std::current_exception());
        }
        return;
    }
    if (game_) game_->Update();
}

void GameScene::StartFailed(std::exception_ptr error) {
    // A script error was shown once already and comes wrapped: show what went wrong, not the wrapper.
    for (;;) {
        try {
            std::rethrow_exception(error);
        } catch (const Tools::ExceptionHandlerError& e) {
            auto* nested = dynamic_cast<const std::nested_exception*>(&e);
            if (nested && nested->nested_ptr()) {
                error = nested->nested_ptr();
                continue;
            }
        } catch (...) {
        }
        break;
    }
    Tools::ErrorReport report;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        report = Tools::ExceptionHelper::Compose(e);
    } catch (...) {
        report.kind = "unknown";
        report.message = "unknown error";
    }
    report.resetRound = false;  // there is no round to go back to
    qe::Log::Error("The game could not start: " + report.kind + ": " + report.message);
    if (SceneFailed()) SceneFailed()(2, report.kind + ": " + report.message);
    if (WindowsMgmt::self)
        for (auto* w : WindowsMgmt::self->GetAllOpenWindow()) w->ObjectDestroy();
    // Nothing of the half-built game stays on screen behind the window.
    if (loading) loading->FinishLoading();
    if (mapObject) mapObject->SetActive(false);
    if (onMapObject) onMapObject->SetActive(false);
    WindowPanelBuilder& w = WindowPanelBuilder::Create(report.title);
    report.FillPanel(*w.panel);
    w.panel->AddButton("to main menu", [] { qe::App::Get().LoadScene(0); });
    w.Finish(300);
    w.FitLabels();
}

void GameScene::OnDestroy() {
    // Running field animations point into this game's library and draw through this scene's map.
    Maps::AnimationObject::Running().clear();
    Maps::AnimationObject::OnChange() = nullptr;
    seams_.reset();
    game_.reset();
}

}  // namespace UI

namespace UI {
GameScene::~GameScene() = default;
}
