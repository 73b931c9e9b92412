/*
 * Puts the world's requests on the screen as scene objects, tile maps, panels and windows. Element
 * calls go through Object, which finds or builds the scene object of a uid, and Refresh then gives
 * it its picture and hands animated buildings to the ticker. Units reach the ticker when their
 * object is built and again through AnimatorChanged. Fog is kept as one tile map per player and
 * level, selection marks as one per level, all under the factory's level objects. Without a
 * factory none of these are built, so it has to be set before the world starts placing things.
 * Calls for panels do nothing while there is no map UI.
 */
#include "ui/map/GameSceneView.h"

#include "engine/App.h"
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
#include "library/animations/KAnimation.h"
#include "map/EngineTileLayers.h"
#include "map/GameMap.h"
#include "map/MapOverlay.h"
#include "ui/map/CameraMove.h"
#include "ui/map/GameSceneActionWindows.h"
#include "ui/map/GameScenePictures.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/Info.h"
#include "world/MapElementInfo.h"
#include "world/UnitMgmt.h"

namespace UI {

using namespace qe::ui;
using MapElements::MapElementInfo;

namespace {

// A copy of the picture that covers exactly one field, whatever its pixel size.
qe::SpritePtr FieldSized(const std::string& key) {
    // The loaded sprite is copied before its scale changes, as other holders of the same sprite
    // would change size with it. With pixelsPerUnit equal to the width, a picture 64 pixels wide
    // spans 64 / 64 = 1 unit, the width of a field. A missing sprite, or one without width, is
    // returned as it is, since a scale of zero would be useless.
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

}  // namespace

// Animators are looked up by their address. One whose unit has no scene object yet is ignored
// here, because Object adds new unit pictures to the ticker itself. Repeated calls are harmless:
// Add skips pictures that are already ticking.
void GameSceneView::AnimatorChanged(Units::UnitAnimator& animator) {
    auto it = pictures_.find(&animator);
    if (it == pictures_.end()) return;
    if (UnitPictures* p = it->second.Get(); p && ticker) ticker->Add(*p);
}

OnMapUI* GameSceneView::ui() { return OnMapUI::Get(); }

GameSceneView::~GameSceneView() {
    // The end callback of a walk captures this view, so no walk may outlive it.
    for (int id : walks_) qe::Tweens::Cancel(id);
}

void GameSceneView::PlaySound(const std::string& key) { KAudio::Play(key); }

void GameSceneView::PlayMusic(const std::string& key, bool loop) { KAudio::PlayMusic(key, loop); }

void GameSceneView::AddInfoButton(const std::shared_ptr<Game::Info>& info) {
    if (ui() && ui()->InfoUi) ui()->InfoUi->AddInfoButton(info);
}

void GameSceneView::UpdateInfoBar() {
    if (ui() && ui()->InfoUi) ui()->InfoUi->UpdatePanel();
}

// Without an ok callback the window has only its close control. The button holds a handle, not a
// reference, because ok() runs first and may itself have closed the window.
void GameSceneView::ShowImportant(const std::string& title, const std::string& desc, std::function<void()> ok) {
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

// Only a winner gets the second button and may keep playing; a loser can only leave for scene 0.
// No close control is added, unlike in ShowImportant.
void GameSceneView::ShowWinLose(bool won) {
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

bool GameSceneView::HandOver(const std::string& line) {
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
    // The label must not catch the pointer, or a click on the text would miss the button on the
    // cover. The hint below is set the same way.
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

// A cover that was clicked away counts as gone as soon as it is marked destroyed, even if the
// handle can still reach it.
bool GameSceneView::HandingOver() const { return handOver_ && !handOver_->Destroyed(); }

void GameSceneView::BuildMenu(Players::Player& player, const std::string& category) {
    if (ui()) ui()->BuildMenus();
}

void GameSceneView::ClearPanels() {
    if (ui()) ui()->ClearPanels();
}

void GameSceneView::UpdatePanel(const Tools::KVector& pos) {
    if (ui()) ui()->UpdatePanel(pos);
}

void GameSceneView::ShowPanelMessageError(const std::string& text, bool unitPanel) {
    if (!ui()) return;
    // The chosen panel gets even an empty text while it is shown; the top bar is given only texts
    // that say something.
    auto& panel = unitPanel ? ui()->unitUI : ui()->buildingUI;
    // A hidden panel would swallow the refusal: the top bar shows it then.
    if (panel && panel->Object().Shown())
        panel->ShowPanelMessageError(text);
    else if (!text.empty())
        ui()->ShowPanelMessageError(text);
}

void GameSceneView::ShowMapMessageError(const std::string& text) {
    if (ui()) ui()->ShowPanelMessageError(text);
}

void GameSceneView::MoveCamera(const Tools::KVector& pos) {
    if (auto* c = CameraMove::Get()) c->MoveTo(pos);
}

MapElementInfo* GameSceneView::ShownUnit() { return ui() && ui()->unitUI ? ui()->unitUI->Active() : nullptr; }

void GameSceneView::ViewOverlay(Players::Player&, const std::string& id) { Maps::MapOverlay::ShowOverlay(id); }

// Only a GameError is caught and logged; other exceptions go on to the caller.
void GameSceneView::FieldAnimation(const Tools::KVector& pos, const std::string& animation) {
    try {
        Libraries::Animations::AnimationLib().Create(animation, pos);
    } catch (const Tools::GameError& e) {
        // A missing animation costs the picture, not the action that asked for it.
        qe::Log::Error("Animation " + animation + " at " + pos.ToString() + ": " + e.what());
    }
}

void GameSceneView::FogCreateLayer(int playerId, int level, const std::string& name, int sortingOrder) {
    if (!factory) return;
    auto& obj = factory->LevelObject(level).AddChild(name);
    auto& map = obj.AddComponent<qe::TileMap>();
    map.sortingLayer = "Overlay";
    map.sortingOrder = 30;
    fog_[{playerId, level}] = &map;
    // A layer may be built after FogShow has named its player, so it takes its visibility from
    // shownFog_. After FogShow(1, true), a new layer for player 1 starts visible and one for
    // player 2 starts hidden.
    obj.SetActive(playerId == shownFog_);
}

void GameSceneView::FogSetTile(int playerId, int level, int x, int y, bool fogged) {
    auto it = fog_.find({playerId, level});
    if (it == fog_.end() || !it->second || !map) return;
    // The fog tile is made at first use, when the map is known, and then shared by the layers of
    // all players and levels.
    if (!fogTile_) fogTile_ = FieldTile(map->prototypeFog);
    if (fogged)
        it->second->SetTile({x, y}, fogTile_);
    else
        it->second->ClearTile({x, y});
}

// The player is remembered even if no layer of theirs exists yet, for FogCreateLayer to read.
// Other players' layers are left alone, so the caller has to hide the previous player's fog
// itself. Inside the loop, map is a fog layer and hides the member of that name.
void GameSceneView::FogShow(int playerId, bool shown) {
    if (shown) shownFog_ = playerId;
    for (auto& [key, map] : fog_)
        if (key.first == playerId && map) map->Object().SetActive(shown);
}

void GameSceneView::ElementPlaced(MapElementInfo& info) {
    qe::SceneObject* obj = Object(info);
    if (!obj) return;
    auto& pos = info.Pos();
    // An element that changed level still hangs under its old level's object, so it is moved to
    // the matching parent on the new one.
    auto* parent = factory->LevelObject(pos.level).Find(info.IsBuilding() ? "Buildings" : "Units");
    if (parent && obj->Parent() != parent) obj->SetParent(*parent);
    // Fields are one unit wide and elements stand at their centre: field (3, 7) gives position
    // (3.5, 7.5).
    obj->transform.position = {pos.x + 0.5f, pos.y + 0.5f};
    Refresh(info, *obj);
}

// The key is not used. Refresh asks the element for its sprite, so the element must already hold
// the new one when this is called.
void GameSceneView::ElementSprite(MapElementInfo& info, const std::string& key) {
    if (auto* obj = Object(info)) Refresh(info, *obj);
}

void GameSceneView::ElementTint(MapElementInfo& info, float r, float g, float b, float a) {
    if (auto* obj = Object(info))
        if (auto* s = obj->GetComponent<qe::SpriteRenderer>()) s->color = {r, g, b, a};
    qe::RequestRedraw();
}

void GameSceneView::ElementShown(MapElementInfo& info, bool shown) {
    if (auto* obj = Object(info)) obj->SetActive(shown);
}

// Moves the picture along the points while the world hears of each one reached. Without a scene
// object or points there is nothing to animate, and the callbacks are passed to WalkAtOnce
// instead, so that the walk still gets finished.
void GameSceneView::ElementWalk(MapElementInfo& info, const std::vector<Tools::KVector>& points,
                                std::function<void(size_t)> onPoint, std::function<void()> onEnd) {
    qe::SceneObject* obj = Object(info);
    if (!obj || points.empty()) return Game::WalkAtOnce(points, onPoint, onEnd);
    std::vector<qe::Vec2> path{obj->transform.position};
    for (auto& p : points) path.push_back({p.x + 0.5f, p.y + 0.5f});
    qe::Handle<qe::SceneObject> h(obj);
    // The curve has one point more than the walk, its start, while the duration counts only the
    // steps, so longer walks take proportionally longer. Three points give a curve of four and a
    // duration of 3; reaching curve point 1 reports onPoint(0), and curve point 3 reports
    // onPoint(2).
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
            // Finished walks are dropped here, or the list would grow with every walk of the game.
            std::erase_if(walks_, [](int w) { return !qe::Tweens::IsRunning(w); });
            if (onEnd) onEnd();
        });
    walks_.push_back(id);
}

void GameSceneView::ElementRemoved(MapElementInfo& info) {
    // This entry is keyed by the animator's address, so it must go while the unit still exists,
    // and before the early return below.
    if (auto* unit = dynamic_cast<Units::UnitInfo*>(&info)) pictures_.erase(&unit->animator);
    auto it = elements_.find(info.Uid());
    if (it == elements_.end()) return;
    if (it->second) it->second->Destroy();
    elements_.erase(it);
}

// A negative tile clears the mark. Other values wrap around the number of marks the map offers:
// with four marks, tile 5 shows mark 1. Each mark's engine tile is made once and reused on all
// levels.
void GameSceneView::SetSelectionTile(const Tools::KVector& pos, int tile) {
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

// Finds the scene object of an element or builds it on first need, also when the stored handle has
// gone empty. Any element call can therefore create the object, but only ElementPlaced gives it
// its position. It returns null without a factory or when the level has no matching parent, and
// callers must check for that.
qe::SceneObject* GameSceneView::Object(MapElementInfo& info) {
    if (!factory) return nullptr;
    auto it = elements_.find(info.Uid());
    if (it != elements_.end() && it->second) return it->second.Get();
    auto& pos = info.Pos();
    auto* parent = factory->LevelObject(pos.level).Find(info.IsBuilding() ? "Buildings" : "Units");
    if (!parent) return nullptr;
    qe::SceneObject& obj = parent->AddChild(info.IsBuilding() ? "Building" : "Unit");
    auto& r = obj.AddComponent<qe::SpriteRenderer>();
    r.sortingLayer = "Overlay";
    // Within the Overlay layer units (20) draw above buildings (18), the fog (30) covers both, and
    // the selection marks (40) lie on top.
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

void GameSceneView::Refresh(MapElementInfo& info, qe::SceneObject& obj) {
    if (auto* s = obj.GetComponent<qe::SpriteRenderer>()) s->sprite = SpriteHelper::Load(info.Sprite());
    // Shown has to run at each refresh, because it restarts the frames when the icon has changed.
    // If the new icon is no animation, a building still in the ticker drops out at its next step.
    if (auto* pictures = obj.GetComponent<BuildingPictures>())
        if (auto* b = dynamic_cast<Buildings::BuildingInfo*>(&info); b && pictures->Shown(*b) && ticker)
            ticker->Add(*pictures);
    qe::RequestRedraw();
}

// Returns the selection layer of a level, building it at the first request. Null means there is no
// factory.
qe::TileMap* GameSceneView::Selection(int level) {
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
        // A choice without its own detail shows its title as a header. The title is copied into
        // that function because the choices end with this call, while the detail can be asked for
        // later.
        w.Add(std::move(e));
    }
    w.AddHelp(helpCategory);
    w.Finish();
}

}  // namespace UI
