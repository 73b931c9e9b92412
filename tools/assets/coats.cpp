// Coats of arms: a shield, a small shield, a banner and a pennant per coat. Each coat differs in its
// field colour, its division and its charge, so two players never look alike.
#include <cmath>

#include "families.h"

namespace qa {

namespace {

constexpr float kPi = 3.14159265f;

enum Division { Plain, HalvesV, Waves, Chief };

// A row of the table in Coats(). field, second and charge are palette indices that Pal turns into
// colours while painting. draw gets the centre of the charge and a scale s; the shapes below give
// their lengths as multiples of s, so one function serves both the shield (s = 0.95) and the
// banner (s = 0.6).
struct Coat {
    std::string id;
    int field, second;
    Division division;
    int charge;
    std::function<void(Image&, float cx, float cy, float s, Color c)> draw;
};

void Crown(Image& im, float x, float y, float s, Color c) {
    Poly(im,
         {{x - 8 * s, y + 5 * s},
          {x - 8 * s, y - 5 * s},
          {x - 4 * s, y},
          {x, y - 7 * s},
          {x + 4 * s, y},
          {x + 8 * s, y - 5 * s},
          {x + 8 * s, y + 5 * s}},
         c);
    Rect(im, x - 8 * s, y + 3 * s, x + 8 * s, y + 5.5f * s, Pal(Ochre));
}
void Sun(Image& im, float x, float y, float s, Color c) {
    for (int k = 0; k < 12; ++k) {
        // Twelve rays, 30 degrees apart, run from radius 5s to 9s. The disc of radius 5s comes
        // last and covers their inner ends.
        float a = k * kPi / 6;
        Line(im, x + std::cos(a) * 5 * s, y + std::sin(a) * 5 * s, x + std::cos(a) * 9 * s, y + std::sin(a) * 9 * s,
             1.5f * s, c);
    }
    Ellipse(im, x, y, 5 * s, 5 * s, c);
}
void Moon(Image& im, float x, float y, float s, Color c) {
    // The crescent is cut out on a scratch image, because clearing pixels on im itself would also
    // punch a hole in the field under the charge.
    Image m(im.w, im.h);
    Ellipse(m, x, y, 8 * s, 8 * s, c);
    Ellipse(m, x + 4 * s, y - 2 * s, 7 * s, 7 * s, Clear);
    for (int j = 0; j < im.h; ++j)
        for (int i = 0; i < im.w; ++i) {
            // Measured from the pixel's centre to the shifted centre; 49 * s * s is the square of
            // the radius 7s.
            float dx = i + 0.5f - (x + 4 * s), dy = j + 0.5f - (y - 2 * s);
            if (dx * dx + dy * dy < 49 * s * s) m.Set(i, j, Clear);
        }
    im.Draw(m, 0, 0);
}
void Oak(Image& im, float x, float y, float s, Color c) {
    Rect(im, x - 1.5f * s, y, x + 1.5f * s, y + 9 * s, Pal(Brown));
    Ellipse(im, x, y - 2 * s, 8 * s, 6.5f * s, c);
    Ellipse(im, x - 4 * s, y + 1 * s, 4 * s, 3.5f * s, c);
    Ellipse(im, x + 4 * s, y + 1 * s, 4 * s, 3.5f * s, c);
}
void Tower(Image& im, float x, float y, float s, Color c) {
    Rect(im, x - 5 * s, y - 5 * s, x + 5 * s, y + 9 * s, c);
    // Merlons 2.5s wide start 4.5s apart, which leaves gaps of 2s.
    for (int k = 0; k < 3; ++k)
        Rect(im, x - 6 * s + k * 4.5f * s, y - 8 * s, x - 3.5f * s + k * 4.5f * s, y - 5 * s, c);
    Rect(im, x - 2 * s, y + 3 * s, x + 2 * s, y + 9 * s, Pal(Ink));
}
void SwordCharge(Image& im, float x, float y, float s, Color c) {
    Poly(im,
         {{x, y - 11 * s},
          {x + 2 * s, y - 8 * s},
          {x + 2 * s, y + 5 * s},
          {x - 2 * s, y + 5 * s},
          {x - 2 * s, y - 8 * s}},
         c);
    Rect(im, x - 6 * s, y + 5 * s, x + 6 * s, y + 7 * s, Pal(Yellow));
    Rect(im, x - 1 * s, y + 7 * s, x + 1 * s, y + 11 * s, Pal(Brown));
}
void StarCharge(Image& im, float x, float y, float s, Color c) {
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        // Ten corners 36 degrees apart alternate between radius 10s (even k, the tips) and 4s (odd
        // k, the notches). Starting at -pi/2 puts the first tip straight up, as y grows downwards.
        float a = -kPi / 2 + k * kPi / 5, r = (k & 1) ? 4 * s : 10 * s;
        pts.push_back({x + std::cos(a) * r, y + std::sin(a) * r});
    }
    Poly(im, pts, c);
}
void CrossCharge(Image& im, float x, float y, float s, Color c) {
    Rect(im, x - 2.5f * s, y - 12 * s, x + 2.5f * s, y + 14 * s, c);
    Rect(im, x - 12 * s, y - 4 * s, x + 12 * s, y + 1 * s, c);
}
void Key(Image& im, float x, float y, float s, Color c) {
    Ring(im, x, y - 6 * s, 4 * s, 2 * s, c);
    Rect(im, x - 1 * s, y - 2 * s, x + 1.5f * s, y + 10 * s, c);
    Rect(im, x + 1 * s, y + 5 * s, x + 5 * s, y + 7 * s, c);
    Rect(im, x + 1 * s, y + 8.5f * s, x + 4 * s, y + 10 * s, c);
}
void Fish(Image& im, float x, float y, float s, Color c) {
    Ellipse(im, x - 1 * s, y, 7 * s, 3.5f * s, c);
    Poly(im, {{x + 4 * s, y}, {x + 9 * s, y - 4 * s}, {x + 9 * s, y + 4 * s}}, c);
    Pixel(im, int(x - 5 * s), int(y - 1 * s), Pal(Ink));
}
void Anchor(Image& im, float x, float y, float s, Color c) {
    Ring(im, x, y - 8 * s, 2.5f * s, 1.5f * s, c);
    Rect(im, x - 1 * s, y - 6 * s, x + 1 * s, y + 8 * s, c);
    Rect(im, x - 5 * s, y - 4 * s, x + 5 * s, y - 2.5f * s, c);
    // The arms are the lower part of a ring, drawn on its own image so that clearing the upper
    // rows does not touch the field, shank and stock already on im. On the shield y = 15 and s =
    // 0.95, so rows 0 to 16 are cleared.
    Image a(im.w, im.h);
    Ring(a, x, y + 1 * s, 8 * s, 2 * s, c);
    for (int j = 0; j < int(y + 3 * s); ++j)
        for (int i = 0; i < a.w; ++i) a.Set(i, j, Clear);
    im.Draw(a, 0, 0);
}
void Flame(Image& im, float x, float y, float s, Color c) {
    Poly(im,
         {{x - 6 * s, y + 7 * s},
          {x - 6 * s, y},
          {x - 3 * s, y - 4 * s},
          {x - 2 * s, y - 1 * s},
          {x, y - 11 * s},
          {x + 3 * s, y - 3 * s},
          {x + 5 * s, y - 6 * s},
          {x + 6 * s, y + 1 * s},
          {x + 6 * s, y + 7 * s}},
         c);
    Poly(im,
         {{x - 3 * s, y + 7 * s},
          {x - 2 * s, y + 1 * s},
          {x, y - 4 * s},
          {x + 2 * s, y + 1 * s},
          {x + 3 * s, y + 7 * s}},
         Pal(Yellow));
}
void Axes(Image& im, float x, float y, float s, Color c) {
    Line(im, x - 8 * s, y + 9 * s, x + 7 * s, y - 7 * s, 2 * s, Pal(Brown));
    Line(im, x + 8 * s, y + 9 * s, x - 7 * s, y - 7 * s, 2 * s, Pal(Brown));
    Ellipse(im, x + 6 * s, y - 7 * s, 4 * s, 3 * s, c);
    Ellipse(im, x - 6 * s, y - 7 * s, 4 * s, 3 * s, c);
}
void Rose(Image& im, float x, float y, float s, Color c) {
    for (int k = 0; k < 5; ++k) {
        float a = -kPi / 2 + k * 2 * kPi / 5;
        Ellipse(im, x + std::cos(a) * 4.5f * s, y + std::sin(a) * 4.5f * s, 3.5f * s, 3.5f * s, c);
    }
    // Each petal reaches in to 1s from the centre, so the heart of radius 3s is drawn after them
    // to cover their inner edges.
    Ellipse(im, x, y, 3 * s, 3 * s, Pal(Yellow));
}
void Peak(Image& im, float x, float y, float s, Color c) {
    Poly(im, {{x - 11 * s, y + 8 * s}, {x - 1 * s, y - 8 * s}, {x + 11 * s, y + 8 * s}}, c);
    Poly(im, {{x - 4 * s, y - 3 * s}, {x - 1 * s, y - 8 * s}, {x + 2.5f * s, y - 2.5f * s}, {x, y - 4 * s}},
         Pal(LightBlue));
}
void Wolf(Image& im, float x, float y, float s, Color c) {
    Poly(im,
         {{x - 7 * s, y - 8 * s},
          {x - 3 * s, y - 4 * s},
          {x + 3 * s, y - 4 * s},
          {x + 7 * s, y - 8 * s},
          {x + 7 * s, y + 1 * s},
          {x, y + 9 * s},
          {x - 7 * s, y + 1 * s}},
         c);
    Rect(im, x - 4 * s, y - 1 * s, x - 2 * s, y + 1 * s, Pal(Red));
    Rect(im, x + 2 * s, y - 1 * s, x + 4 * s, y + 1 * s, Pal(Red));
    Ellipse(im, x, y + 7 * s, 1.5f * s, 1.2f * s, Pal(Ink));
}

std::vector<Coat> Coats() {
    // second has no effect on a Plain coat. The id becomes part of the picture names, and the demo
    // pictures in contact.cpp look up crown by name, so renaming that row leaves gaps there.
    return {
        {"crown", Red, Red, Plain, Yellow, Crown},
        {"sun", Blue, Blue, Plain, Yellow, Sun},
        {"moon", DarkBlue, DarkBlue, Plain, White, Moon},
        {"tree", Yellow, Yellow, Plain, Green, Oak},
        {"tower", Green, DarkGreen, Chief, LightGrey, Tower},
        {"sword", Ink, Ink, Plain, PaleGrey, SwordCharge},
        {"star", Purple, Purple, Plain, Yellow, StarCharge},
        {"cross", White, White, Plain, Red, CrossCharge},
        {"key", Brown, Brown, Plain, Yellow, Key},
        {"fish", White, Blue, Waves, Blue, Fish},
        {"anchor", Teal, Teal, Plain, White, Anchor},
        {"flame", DarkRed, DarkRed, Plain, Orange, Flame},
        {"axe", Orange, Orange, Plain, PaleGrey, Axes},
        {"rose", White, Green, HalvesV, Red, Rose},
        {"mountain", Grey, DarkGrey, Chief, White, Peak},
        {"wolf", Yellow, Ochre, Plain, LightGrey, Wolf},
    };
}

// Paints the coat's field over whatever is opaque in the mask.
void FieldOf(Image& im, const Image& mask, const Coat& c, float scale) {
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (!mask.Opaque(x, y)) continue;
            int col = c.field;
            // Brings pixels to the 32-unit grid in which the divisions are measured. The pennant
            // passes 0.5, so its column 8 becomes u = 16 and HalvesV still splits the image in the
            // middle.
            float u = x / scale, v = y / scale;
            if (c.division == HalvesV && u >= 16) col = c.second;
            // The wavy edge swings 1.5 units either side of v = 17 and repeats about every 7.85
            // units, which is 2 * pi / 0.8.
            if (c.division == Waves && v > 17 + std::sin(u * 0.8f) * 1.5f) col = c.second;
            if (c.division == Chief && v < 9) col = c.second;
            im.Set(x, y, Pal(col));
        }
}

Image Shield(const Coat& c) {
    Image mask(32, 32);
    Poly(mask, {{3, 2}, {29, 2}, {29, 16}, {26, 24}, {16, 30}, {6, 24}, {3, 16}}, Pal(White));
    Image im(32, 32);
    FieldOf(im, mask, c, 1);
    c.draw(im, 16, 15, 0.95f, Pal(c.charge));
    // A charge is drawn without regard to the shield's shape, so whatever fell outside the mask is
    // cleared before the rim and outline are added.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!mask.Opaque(x, y)) im.Set(x, y, Clear);
    // a gold rim, light from the top left
    Image rim = im;
    // A rim pixel is an opaque mask pixel with at least one of its four neighbours outside. The
    // test reads the mask, not the painted image, so the rim follows the shield's edge even where
    // the charge reaches it.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (mask.Opaque(x, y) &&
                (!mask.Opaque(x - 1, y) || !mask.Opaque(x + 1, y) || !mask.Opaque(x, y - 1) || !mask.Opaque(x, y + 1)))
                rim.Set(x, y, Pal((x < 16 && y < 20) ? Yellow : Ochre));
    Outline(rim);
    return rim;
}

Image Banner(const Coat& c) {
    Image mask(32, 32);
    Poly(mask, {{7, 3}, {29, 3}, {29, 24}, {23, 20}, {18, 24}, {7, 24}}, Pal(White));
    Image im(32, 32);
    FieldOf(im, mask, c, 1);
    c.draw(im, 17.5f, 13, 0.6f, Pal(c.charge));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!mask.Opaque(x, y)) im.Set(x, y, Clear);
    Shade(im);
    // The pole lies left of the cloth, outside the mask, so the clearing loop would erase it if it
    // were drawn earlier. Coming after Shade, it is not shaded with the cloth.
    Rect(im, 4, 1, 6.5f, 31, Pal(Brown));
    Ellipse(im, 5.25f, 1.5f, 1.8f, 1.8f, Pal(Yellow));
    Outline(im);
    return im;
}

Image Pennant(const Coat& c) {
    Image im(16, 16);
    Image mask(16, 16);
    Poly(mask, {{4, 1.5f}, {15, 4.5f}, {4, 9}}, Pal(White));
    FieldOf(im, mask, c, 0.5f);
    // A small triangle in the charge colour takes the place of c.draw. It lies inside the cloth,
    // so no clearing loop is needed as in Shield and Banner.
    Poly(im, {{4, 4}, {10, 5}, {4, 6.5f}}, Pal(c.charge));
    Rect(im, 2, 1, 4, 15, Pal(Brown));
    Outline(im);
    return im;
}

}  // namespace

std::vector<Job> CoatJobs() {
    std::vector<Job> jobs;
    // Each job captures its own copy of the coat: the vector from Coats() is gone once this loop
    // ends, and the jobs are run after that.
    for (auto& c : Coats())
        jobs.push_back([c](Output& out) {
            Image shield = Shield(c);
            Image small = shield.Half();
            Quantize(small);
            // Makes each pixel fully opaque or fully clear: alpha 99 becomes 0 and 100 becomes
            // 255.
            for (auto& p : small.px) p.a = p.a >= 100 ? 255 : 0;
            out.Picture("Coats/" + c.id, shield);
            out.Picture("Coats/" + c.id + "Small", small);
            out.Picture("Coats/" + c.id + "Flag", Banner(c));
            out.Picture("Coats/" + c.id + "FlagSmall", Pennant(c));
        });
    return jobs;
}

}  // namespace qa
