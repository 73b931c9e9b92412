/*
 * Draws an image with the first look it can find: its sprite, then the skin picture by name, then
 * a flat shape made of filled rectangles. Image::Draw works out the pixel rectangle and the tint,
 * and asks the owning widget for its state's look if followsState is set. DrawSprite then handles
 * plain and nine-part pictures, and DrawFlat the shapes. Each drawing also records whether the
 * surface came out light, for LightSurface.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace qe::ui {
namespace {

// A rectangle with its corners cut, which reads as rounded at small sizes.
void Rounded(Painter& p, const Rect& r, Color fill, Color border, float s, Color bevel) {
    // The corner cut and the border width are both held to half the rectangle, so no fill below
    // gets a negative size. At scale 1 a 100 x 30 box has a cut of 2 and a border of 1.
    float c = std::min({2 * s, r.w / 2, r.h / 2});
    float t = std::min({std::max(1.f, s), r.w / 2, r.h / 2});
    // Two overlapping bars form a cross that leaves the corner squares empty; the fill repeats the
    // shape one border width further in.
    p.Fill({r.x + c, r.y, r.w - 2 * c, r.h}, border);
    p.Fill({r.x, r.y + c, r.w, r.h - 2 * c}, border);
    p.Fill({r.x + c, r.y + t, r.w - 2 * c, r.h - 2 * t}, fill);
    p.Fill({r.x + t, r.y + c, r.w - 2 * t, r.h - 2 * c}, fill);
    if (bevel.a > 0) p.Fill({r.x + c, r.y + t, r.w - 2 * c, t}, bevel);
}

}  // namespace

void DrawFlat(Painter& p, Flat flat, const Rect& r, Color tint, float s) {
    using namespace style;
    auto k = [&](Color c) { return c * tint; };
    // An alpha of 0 tells Rounded to leave out the bevel line.
    Color none{0, 0, 0, 0};
    switch (flat) {
    case Flat::None: return;
    case Flat::Solid: p.Fill(r, tint); return;
    case Flat::Highlight: p.Fill(r, k(WithAlpha(Gold, 0.25f))); return;
    case Flat::Panel: Rounded(p, r, k(Panel), k(Border), s, none); return;
    case Flat::Window: Rounded(p, r, k(Panel), k(GoldDark), s, none); return;
    case Flat::Button: Rounded(p, r, k(PanelLight), k(Border), s, k(Hex(0x505870))); return;
    case Flat::ButtonHover: Rounded(p, r, k(Hex(0x485066)), k(Gold), s, k(Hex(0x5c6680))); return;
    case Flat::ButtonPressed: Rounded(p, r, k(PanelDark), k(Gold), s, none); return;
    case Flat::ButtonDisabled: Rounded(p, r, k(Hex(0x34373e)), k(Hex(0x464950)), s, none); return;
    case Flat::Field: Rounded(p, r, k(PanelDark), k(Border), s, none); return;
    case Flat::Groove: Rounded(p, r, k(PanelDark), k(Border), s, none); return;
    case Flat::Knob: Rounded(p, r, k(Gold), k(GoldDark), s, k(Hex(0xf0c870))); return;
    case Flat::Box:
    case Flat::BoxOn: {
        // The box is a square at the left of the rectangle, centred vertically.
        float side = std::min(r.h, 16 * s);
        // In a row 24 pixels high at scale 1 the side is 16 and the box starts 4 pixels down; a
        // lower row shrinks the box to its height.
        Rect box{r.x, r.y + (r.h - side) / 2, side, side};
        Rounded(p, box, k(PanelDark), k(Border), s, none);
        if (flat == Flat::BoxOn) {
            // The mark is inset by 4 on each side, so a 16 pixel box holds an 8 pixel mark.
            float in = 4 * s;
            p.Fill({box.x + in, box.y + in, box.w - 2 * in, box.h - 2 * in}, k(Gold));
        }
        return;
    }
    }
}

void DrawSprite(Painter& p, const SpriteRef& sp, const Rect& dst, Color tint, float borderScale) {
    if (!sp || sp.Width() <= 0 || sp.Height() <= 0) return;
    if (!sp.Sliced()) {
        p.Sprite(sp, {0, 0, sp.Width(), sp.Height()}, dst, tint);
        return;
    }
    // Nine parts: the borders keep their size (scaled with the canvas), the middle stretches.
    float sl = sp.border[0], st = sp.border[1], sr = sp.border[2], sb = sp.border[3];
    // The pixel-art borders grow by whole steps on whole pixels: a fractional step doubles some of
    // their pixel columns and leaves stray lines along every frame.
    float step = borderScale >= 1 ? std::floor(borderScale) : borderScale;
    float dl = sl * step, dt = st * step, dr = sr * step, db = sb * step;
    // Borders that do not fit shrink in proportion: 8 + 8 in a width of 12 gives a factor of 0.75,
    // so 6 each and no middle. The two axes shrink independently.
    float fx = std::min(1.f, dst.w / std::max(1.f, dl + dr)), fy = std::min(1.f, dst.h / std::max(1.f, dt + db));
    dl *= fx, dr *= fx, dt *= fy, db *= fy;
    float sx[4] = {0, sl, sp.Width() - sr, sp.Width()};
    float sy[4] = {0, st, sp.Height() - sb, sp.Height()};
    // The outer edges are rounded first and the inner ones are measured from them in whole pixels,
    // so neighbouring parts share an edge, with no gap or overlap.
    float left = std::round(dst.x), top = std::round(dst.y), right = std::round(dst.Right()),
          bottom = std::round(dst.Bottom());
    float dx[4] = {left, left + std::round(dl), right - std::round(dr), right};
    float dy[4] = {top, top + std::round(dt), bottom - std::round(db), bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A part can be empty, such as the middle when the borders use up the whole width.
            if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) p.Sprite(sp, src, d, tint);
        }
}

void Image::Draw(DrawContext& ctx) {
    Rect box = Bounds().rect;
    // Held to a quarter of the height, so at least half of the image remains: an inset of 12 in a
    // height of 40 becomes 10 and leaves 20.
    float inset = std::min(verticalInset, box.h / 4);
    Rect dst = Rect{box.x, box.y + inset, box.w, box.h - 2 * inset}.Scaled(ctx.scale);
    Color tint = color;
    tint.a *= ctx.alpha;
    Selectable* owner = OwningSelectable(Object());
    // Cleared for each drawing, so a sprite leaves it empty even if a skin was drawn the time
    // before.
    lightSurface_.reset();
    if (sprite_) {
        // Darkens the sprite of a disabled widget but leaves its alpha alone.
        if (owner && !owner->IsInteractable()) tint = tint * Color{0.55f, 0.55f, 0.55f, 1};
        if (preserveAspect && sprite_.Width() > 0 && sprite_.Height() > 0) {
            // The smaller factor makes the whole picture fit: 64 x 32 in 100 x 100 gives 1.5625,
            // so 100 x 50 with 25 free above and below.
            float f = std::min(dst.w / sprite_.Width(), dst.h / sprite_.Height());
            float w = sprite_.Width() * f, h = sprite_.Height() * f;
            dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
        }
        DrawSprite(*ctx.painter, sprite_, dst, tint, ctx.scale);
        return;
    }
    std::string skin = skin_;
    Flat flat = flat_;
    // The widget changes local copies, so skin_ and flat_ keep what SetSkin stored and the next
    // state starts from them again.
    if (followsState && owner) owner->AdjustLook(*this, skin, flat, tint);
    if (!skin.empty())
        if (SpriteRef s = ctx.painter->Skin(skin)) {
            // A light picture at half alpha or less is not counted as light, because what lies
            // behind it shows through.
            lightSurface_ = style::IsLightSkin(skin) && tint.a > 0.5f;
            DrawSprite(*ctx.painter, s, dst, tint, ctx.scale);
            return;
        }
    // None and Highlight leave the value empty, as they put no solid surface under a text.
    if (flat != Flat::None && flat != Flat::Highlight) lightSurface_ = false;
    DrawFlat(*ctx.painter, flat, dst, tint, ctx.scale);
}

}  // namespace qe::ui
