/*
 * Connects the widget system to the engine on both ends. RunFrame gathers the input into one
 * UiInput and hands it to UiSystem::Frame; DrawFrame gives the UiSystem a painter for the current
 * backend and lets it draw. The painter takes rectangles in pixels, drops what would be invisible
 * and forwards the rest to the backend. The painter and the skin pictures are kept between frames
 * and replaced when another backend comes in.
 */
#include "engine/ui/Frame.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/Input.h"
#include "engine/Sprite.h"

namespace qe::ui {
namespace {

FontId FontOf(style::Face face) { return face == style::Face::Title ? TitleFont : BodyFont; }
// Fonts come in whole pixel sizes of at least 1: 13.5 becomes 14 and 0.3 becomes 1.
int PixelSize(float px) { return std::max(1, int(std::lround(px))); }

// Skin pictures per backend, looked up once each (a missing file is remembered as missing).
std::map<std::string, SpriteRef, std::less<>>& SkinCache(Backend& b) {
    static Backend* owner = nullptr;
    static std::map<std::string, SpriteRef, std::less<>> cache;
    // There is one cache, for the backend used last; a different backend empties it, so its
    // pictures are looked up afresh.
    if (owner != &b) {
        cache.clear();
        owner = &b;
    }
    return cache;
}

}  // namespace

void SkinBorders(std::string_view name, float out[4]) {
    struct Entry {
        std::string_view name;
        float l, t, r, b;
    };
    static const Entry table[] = {
        {style::SkinPanel, 8, 8, 8, 8},         {style::SkinWindow, 12, 12, 12, 12},
        {style::SkinButton, 8, 8, 8, 8},        {style::SkinButtonHover, 8, 8, 8, 8},
        {style::SkinButtonPressed, 8, 8, 8, 8}, {style::SkinButtonDisabled, 8, 8, 8, 8},
        {style::SkinSlider, 4, 4, 4, 4},        {style::SkinDropdown, 8, 8, 16, 8},
        {style::SkinInput, 6, 6, 6, 6},
    };
    // A name not in the table keeps zero borders.
    for (int i = 0; i < 4; ++i) out[i] = 0;
    for (const Entry& e : table)
        if (e.name == name) {
            out[0] = e.l, out[1] = e.t, out[2] = e.r, out[3] = e.b;
            return;
        }
}

UiInput ReadInput() {
    UiInput in;
    Vec2i screen = Input::ScreenSize();
    in.screen = {float(screen.x), float(screen.y)};
    in.pointer = Input::MousePosition();
    // Mouse0 is the left button, Mouse1 the right, Mouse2 the middle.
    const int keyOf[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        in.held[i] = Input::GetMouseButton(keyOf[i]);
        in.pressed[i] = Input::GetMouseButtonDown(keyOf[i]);
        in.released[i] = Input::GetMouseButtonUp(keyOf[i]);
    }
    in.wheel = Input::MouseWheel().y;
    in.text = Input::TextEntered();
    const std::pair<KeyCode, EditKey> keys[] = {
        {KeyCode::Backspace, EditKey::Backspace}, {KeyCode::Delete, EditKey::Delete},
        {KeyCode::LeftArrow, EditKey::Left},      {KeyCode::RightArrow, EditKey::Right},
        {KeyCode::Home, EditKey::Home},           {KeyCode::End, EditKey::End},
        {KeyCode::Return, EditKey::Enter},        {KeyCode::KeypadEnter, EditKey::Enter},
        {KeyCode::Escape, EditKey::Escape},
    };
    // Keys arrive in the order of this table, not in the order they were pressed, when several go
    // down in one frame.
    for (auto [code, key] : keys)
        if (Input::GetKeyDownOrRepeat(code)) in.keys.push_back(key);
    return in;
}

bool ScreenCovered() { return UiSystem::Get().ActiveCover() != nullptr; }

void RunFrame() { UiSystem::Get().Frame(ReadInput()); }

void DrawFrame(Backend& backend) {
    static std::unique_ptr<BackendPainter> painter;
    // The painter holds a reference to its backend, so it cannot be pointed at another one and is
    // made anew.
    if (!painter || &painter->backend() != &backend) painter = std::make_unique<BackendPainter>(backend);
    UiSystem& ui = UiSystem::Get();
    // The UiSystem gets a bare pointer; the static above keeps the painter alive after this call.
    ui.SetPainter(painter.get());
    ui.Draw();
    // Pops a clip the drawing may have left, so pushes and pops on the backend balance by the end
    // of the frame.
    painter->SetClip(nullptr);
}

void BackendPainter::Fill(const Rect& px, Color color) {
    if (px.w > 0 && px.h > 0 && color.a > 0) backend_.FillRect(px.ToRectF(), color);
}

void BackendPainter::Sprite(const SpriteRef& sprite, const Rect& src, const Rect& dst, Color tint) {
    if (!sprite || tint.a <= 0) return;
    const RectI& region = sprite.sprite->rect;
    // src counts from the sprite's own corner, while the texture may hold more than this sprite:
    // with a region starting at x = 64, src.x = 8 reads from 72.
    RectI s{region.x + int(std::lround(src.x)), region.y + int(std::lround(src.y)), int(std::lround(src.w)),
            int(std::lround(src.h))};
    backend_.DrawTexture(sprite.sprite->texture, s, dst.ToRectF(), tint);
}

void BackendPainter::Text(std::string_view utf8, style::Face face, float sizePx, Color color, Vec2 at) {
    if (color.a > 0) backend_.DrawText(FontOf(face), PixelSize(sizePx), utf8, at, color);
}

void BackendPainter::KeptText(std::string_view utf8, style::Face face, float sizePx, Color color, Vec2 at,
                              TextSlot& slot) {
    if (color.a > 0) backend_.DrawKeptText(FontOf(face), PixelSize(sizePx), utf8, at, color, slot);
}

// Uses the same rounded size as Text and KeptText, so measured widths belong to the font size that
// is drawn.
float BackendPainter::MeasureText(std::string_view utf8, style::Face face, float sizePx) {
    return backend_.MeasureText(FontOf(face), PixelSize(sizePx), utf8).x;
}

float BackendPainter::LineHeight(style::Face face, float sizePx) {
    return backend_.LineHeight(FontOf(face), PixelSize(sizePx));
}

void BackendPainter::SetClip(const Rect* px) {
    // At most one clip of this painter is on the backend's stack: a new one replaces the last
    // instead of narrowing it, and null only removes it.
    if (clipped_) backend_.PopClip();
    clipped_ = px != nullptr;
    if (px) backend_.PushClip(px->ToRectF());
}

SpriteRef BackendPainter::Skin(std::string_view name) {
    auto& cache = SkinCache(backend_);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    SpriteRef ref;
    std::string path(name);
    if (Sprites::Exists(path)) {
        ref.sprite = Sprites::Load(path);
        SkinBorders(name, ref.border);
    }
    // A missing picture is stored as an empty ref, so a file added later is not noticed while this
    // backend stays in use.
    cache.emplace(std::string(name), ref);
    return ref;
}

}  // namespace qe::ui
