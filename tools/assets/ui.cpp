// The interface skin: 9-slice frames in warm wood and parchment, the menu backdrop and the title
// lettering. Textures in the stretched middle are kept smooth so stretching shows no pattern.
#include <cmath>

#include "families.h"
#include "font.h"

namespace qa {

namespace {

// A rounded rectangle frame: outline, a light top-left and dark bottom-right bevel, a face colour.
Image Frame(int w, int h, int face, int light, int dark, bool sunken = false, int radius = 2) {
    Image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cx = std::min(x, w - 1 - x), cy = std::min(y, h - 1 - y);
            if (cx < radius && cy < radius && (radius - cx) + (radius - cy) > radius + 1) continue;  // cut corner
            int c = face;
            bool border =
                cx == 0 || cy == 0 || (cx < radius && cy < radius && (radius - cx) + (radius - cy) == radius + 1);
            if (border)
                c = Ink;
            else if (cx == 1 || cy == 1 ||
                     (cx < radius + 1 && cy < radius + 1 && (radius + 1 - cx) + (radius + 1 - cy) == radius + 2)) {
                bool topLeft = (x <= 1 + radius && cx <= cy) || (y <= 1 + radius && cy <= cx);
                if (x == 1 || y == 1) topLeft = x == 1 ? y < h - 2 : x < w - 2;
                if (x == w - 2 || y == h - 2) topLeft = false;
                c = (topLeft != sunken) ? light : dark;
            }
            im.Set(x, y, Pal(c));
        }
    return im;
}

// Every edge row and column is the same along its length, so stretching leaves no streaks.
Image Panel() {
    Image im = Frame(32, 32, Brown, LightBrown, DarkBrown);
    for (int k = 3; k < 29; ++k) {
        im.Set(k, 3, Pal(DarkBrown)), im.Set(3, k, Pal(DarkBrown));
        im.Set(k, 28, Pal(LightBrown)), im.Set(28, k, Pal(LightBrown));
    }
    return im;
}

Image Window() {
    Image im = Frame(48, 48, Brown, LightBrown, DarkBrown, false, 3);
    // parchment inside a gold trim
    for (int y = 10; y < 38; ++y)
        for (int x = 10; x < 38; ++x) im.Set(x, y, Pal(Cream));
    for (int k = 9; k < 39; ++k)
        im.Set(k, 9, Pal(Ochre)), im.Set(k, 38, Pal(Ochre)), im.Set(9, k, Pal(Ochre)), im.Set(38, k, Pal(Ochre));
    for (int k = 8; k < 40; ++k) im.Set(k, 8, Pal(DarkBrown)), im.Set(8, k, Pal(DarkBrown));
    for (int k = 10; k < 38; ++k) im.Set(k, 10, Pal(Sand)), im.Set(10, k, Pal(Sand));
    // rivets in the corners, inside the unscaled border
    const int rv[4][2] = {{4, 4}, {43, 4}, {4, 43}, {43, 43}};
    for (auto& r : rv) {
        Ellipse(im, r[0] + 0.5f, r[1] + 0.5f, 2, 2, Pal(Ochre));
        im.Set(r[0] - 1, r[1] - 1, Pal(Yellow));
    }
    return im;
}

Image Button(int face, int light, int dark, bool sunken) {
    Image im = Frame(32, 24, face, light, dark, sunken);
    // a soft sheen on the upper half, uniform along x so the middle stretches cleanly
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 30; ++x)
            if (!sunken && y < 6) im.Set(x, y, Mix(im.Get(x, y), Pal(light), 0.35f));
    Quantize(im);
    return im;
}

Image Check(bool on) {
    Image im = Frame(16, 16, Cream, DarkBrown, Sand, true);
    if (on) {
        Line(im, 3.5f, 8, 6.5f, 11.5f, 2, Pal(Green));
        Line(im, 6.5f, 11.5f, 12.5f, 4, 2, Pal(Green));
    }
    return im;
}

Image Dropdown() {
    Image im = Frame(40, 24, Tan, Sand, LightBrown);
    // the arrow and its divider lie in the unscaled right 16 pixels
    Poly(im, {{30, 10}, {37, 10}, {33.5f, 14}}, Pal(DarkBrown));
    Rect(im, 26, 4, 27, 20, Pal(LightBrown));
    return im;
}

Image Backdrop() {
    const int W = 320, H = 180;
    Image im(W, H);
    // dusk sky over the hills
    const int sky[5] = {Night, Purple, Violet, Orange, Yellow};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // solid bands with a narrow dithered seam between them, as a painted pixel sky
            float t = y / 110.f * 4;
            int i = std::min(3, int(t));
            float f = std::clamp((t - i - 0.7f) / 0.3f, 0.f, 1.f);
            im.Set(x, y, Pal(Dither(sky[i], sky[i + 1], f, x, y)));
        }
    for (int k = 0; k < 40; ++k) im.Set(int(Hash(k, 1, 5) * W), int(Hash(k, 2, 5) * 40), Pal(White));
    Ellipse(im, 250, 30, 9, 9, Pal(Cream));
    Ellipse(im, 254, 27, 8, 8, Pal(Night));
    auto ridge = [&](float base, float amp, float freq, uint32_t seed, int c) {
        for (int x = 0; x < W; ++x) {
            float v = base - amp * (TileNoise(x * freq, 0, 8, 1 << 20, seed) * 0.7f +
                                    TileNoise(x * freq, 0, 2, 1 << 20, seed + 1) * 0.3f);
            for (int y = int(v); y < H; ++y) im.Set(x, y, Pal(c));
        }
    };
    ridge(112, 60, 0.5f, 3, Purple);
    // snow on the far peaks
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            if (im.Get(x, y) == Pal(Purple) && y < 70 && Bayer(x, y) < (70 - y) / 18.f) im.Set(x, y, Pal(Violet));
    ridge(140, 30, 0.9f, 7, Night);
    ridge(158, 20, 1.2f, 9, DarkGreen);
    // a castle on the near hill with lit windows
    Rect(im, 60, 100, 110, 150, Pal(Ink));
    for (int k = 0; k < 7; ++k) Rect(im, 60.f + k * 7.5f, 95, 64.f + k * 7.5f, 100, Pal(Ink));
    Rect(im, 78, 70, 92, 100, Pal(Ink));
    Poly(im, {{76, 70}, {85, 54}, {94, 70}}, Pal(Ink));
    Rect(im, 50, 85, 62, 150, Pal(Ink));
    Poly(im, {{48, 85}, {56, 72}, {64, 85}}, Pal(Ink));
    Rect(im, 108, 88, 120, 150, Pal(Ink));
    Poly(im, {{106, 88}, {114, 76}, {122, 88}}, Pal(Ink));
    Line(im, 85, 54, 85, 46, 1, Pal(Ink));
    Poly(im, {{85.5f, 46}, {93, 49}, {85.5f, 52}}, Pal(Red));
    const int win[6][2] = {{83, 78}, {54, 95}, {112, 98}, {70, 110}, {96, 112}, {83, 120}};
    for (auto& w : win) Rect(im, float(w[0]), float(w[1]), w[0] + 2.f, w[1] + 4.f, Pal(Yellow));
    // the meadow in front and a winding road
    for (int y = 150; y < H; ++y)
        for (int x = 0; x < W; ++x) im.Set(x, y, Pal(Dither(DarkGreen, Green, (y - 150) / 30.f, x, y)));
    for (int y = 150; y < H; ++y) {
        float cx = 85 + (y - 150) * 3.2f + std::sin(y * 0.2f) * 6, hw = 2 + (y - 150) * 0.5f;
        for (int x = int(cx - hw); x < int(cx + hw); ++x) im.Set(x, y, Pal((x + y) % 7 ? Tan : LightBrown));
    }
    for (int k = 0; k < 14; ++k) {
        float x = Hash(k, 3, 9) * W, y = 150 + Hash(k, 4, 9) * 6;
        if (x > 40 && x < 140) continue;
        Poly(im, {{x, y - 14}, {x + 5, y}, {x - 5, y}}, Pal(Ink));
    }
    return im;
}

// Bold 5x7 letters for the title only; the label font is too thin for it.
bool TitleGlyph(char c, int x, int y) {
    static const struct {
        char c;
        const char* rows[7];
    } glyphs[] = {
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    };
    for (auto& g : glyphs)
        if (g.c == c) return g.rows[y][x] == '#';
    return false;
}

Image Logo() {
    const std::string title = "QUELLMARK";
    const int scale = 4, W = 224, H = 48;
    const int step = 5 * scale + 3, w = int(title.size()) * step - 3, x0 = (W - w) / 2, y0 = 8;
    Image letters(W, H);
    for (size_t k = 0; k < title.size(); ++k)
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if (TitleGlyph(title[k], gx, gy))
                    Rect(letters, float(x0 + int(k) * step + gx * scale), float(y0 + gy * scale),
                         float(x0 + int(k) * step + (gx + 1) * scale), float(y0 + (gy + 1) * scale), Pal(Yellow));
    // gold lettering: light on top, darker towards the foot, a dark edge and a deep red shadow
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (letters.Opaque(x, y)) {
                int row = y - y0;
                int c = row < 4 ? Cream : row < 16 ? Yellow : Ochre;
                letters.Set(x, y, Pal(c));
            }
    Image im(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (letters.Opaque(x, y)) im.Set(x + 3, y + 3, Pal(DarkRed));
    Outline(im);
    im.Draw(letters, 0, 0);
    Outline(im);
    return im;
}

}  // namespace

std::vector<Job> UiJobs() {
    return {[](Output& out) {
                out.Picture("UI/panel", Panel());
                out.Picture("UI/window", Window());
                out.Picture("UI/button", Button(Tan, Sand, LightBrown, false));
                out.Picture("UI/button_hover", Button(Sand, Cream, Tan, false));
                out.Picture("UI/button_pressed", Button(LightBrown, Brown, Tan, true));
                out.Picture("UI/button_disabled", Button(LightGrey, PaleGrey, Grey, false));
                out.Picture("UI/checkbox", Check(false));
                out.Picture("UI/checkbox_on", Check(true));
                Image groove = Frame(32, 8, DarkBrown, Ink, Brown, true);
                out.Picture("UI/slider", groove);
                Image knob = Frame(12, 16, Ochre, Yellow, Brown);
                for (int y = 5; y < 11; y += 2) Line(knob, 4, float(y) + 0.5f, 8, float(y) + 0.5f, 1, Pal(Brown));
                out.Picture("UI/slider_knob", knob);
                out.Picture("UI/dropdown", Dropdown());
                out.Picture("UI/input", Frame(32, 24, Cream, LightBrown, Sand, true));
            },
            [](Output& out) { out.Picture("UI/backdrop", Backdrop()); },
            [](Output& out) { out.Picture("UI/logo", Logo()); }};
}

}  // namespace qa
