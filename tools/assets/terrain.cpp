// Terrain part pictures. A terrain is a tileable 32x32 ground with optional objects (trees, peaks,
// reeds) that are the same in every part, so quarters of one field always fit together; only the
// rim along a side with a different neighbour changes from part to part.
#include <cmath>
#include <limits>
#include <string>

#include "families.h"

namespace qa {

namespace {

// The order matches the columns of kParts, because Info casts a column number straight to this
// type.
enum Case { Inside, InnerCorner, OpenSide, OpenTop, OuterCorner };

// Quarters run top left, top right, bottom left, bottom right: bit 0 means right and bit 1 means
// bottom, as Field uses them.
struct PartInfo {
    int quarter;
    Case kase;
};

// Rows of the autotile table: a, b and c same / a and b same / only a / only b / neither.
constexpr int kParts[4][5] = {{18, 2, 16, 10, 8}, {17, 3, 19, 9, 11}, {14, 6, 12, 22, 20}, {13, 7, 15, 21, 23}};

// Searches the table backwards, the inverse of PartIndex: part 22 is row 2, column 3, so the
// bottom left quarter with OpenTop. Parts 0, 1, 4 and 5 are not in the table and would come back
// as Inside; Terrain builds those without calling this.
PartInfo Info(int part) {
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 5; ++k)
            if (kParts[q][k] == part) return {q, Case(k)};
    return {0, Inside};
}

// Styles fills this by position, so moving or inserting a field changes the meaning of its lists.
// The objects function may be null.
struct Style {
    std::string id;
    std::function<Color(int x, int y)> ground;  // field pixel, y down, tiles every 32
    std::function<void(Image&)> objects;        // drawn in full on every part of the field
    // Colours from the edge inwards are rim, then band; outside fills the pixels that EdgeDistance
    // reports as negative.
    int rim = Ink, band = Ink, outside = Ink;
    // The band's width is in pixels. The wobble is the most that noise can add to the edge
    // distance, so it thins the rim and does not widen it.
    float bandWidth = 2, wobble = 0;
    uint32_t seed = 1;
    bool outline = false;  // frontier: only the rim is drawn
};

using Ground = std::function<Color(int, int)>;

// The fixed period of 32 is the field size, so noise patterns continue across neighbouring fields.
float N(int x, int y, uint32_t seed) { return TileFbm(float(x), float(y), 32, seed); }

// Two or three palette colours mixed by tileable noise with ordered dithering.
Ground Noisy(int a, int b, int c, uint32_t seed, float lo = 0.42f, float hi = 0.62f) {
    // Captures by value, since the function is stored in a Style and runs long after the arguments
    // here are gone.
    return [=](int x, int y) {
        float v = N(x, y, seed);
        // The blend from a to b is spread over the 0.12 below lo. With lo = 0.42, v = 0.36 gives
        // an even mix, and anything under 0.3 gives plain a.
        if (v < lo) return Pal(Dither(a, b, (v - (lo - 0.12f)) / 0.12f, x, y));
        if (v > hi) return Pal(Dither(b, c, (v - hi) / 0.1f, x, y));
        return Pal(b);
    };
}

Ground Speckled(Ground base, int color, float amount, uint32_t seed) {
    // The amount is the share of pixels replaced: 0.05 changes about 51 of the 1024 in a field.
    return [=](int x, int y) { return Hash(x, y, seed) < amount ? Pal(color) : base(x, y); };
}

Ground WaterGround(int deep, int mid, int light, int foam, uint32_t seed, float ripples) {
    return [=](int x, int y) {
        float v = N(x, y, seed);
        // The two ramps leave plain mid between them: from 0.45 to 0.6 the second one has a t of
        // zero or less.
        int c = v < 0.45f ? Dither(deep, mid, (v - 0.3f) / 0.15f, x, y) : Dither(mid, light, (v - 0.6f) / 0.15f, x, y);
        // short horizontal ripple strokes, placed by hash on a tileable lattice
        int cx = x / 8, cy = y / 4;
        if (Hash(cx, cy, seed + 7) < ripples) {
            // The offsets reach at most 4 across and 2 down, so a stroke of 3 pixels ends by
            // column 6 and stays inside its 8 x 4 cell. Longer strokes would be cut off at the
            // cell border.
            int ox = int(Hash(cx, cy, seed + 8) * 5), oy = int(Hash(cx, cy, seed + 9) * 3);
            if (y % 4 == oy && x % 8 >= ox && x % 8 < ox + 3) c = foam;
        }
        return Pal(c);
    };
}

Ground SnowGround(uint32_t seed) {
    return [=](int x, int y) {
        // drifts: white with soft grey hollows and a few blue glints
        float v = N(x, y, seed);
        if (Hash(x, y, seed + 5) < 0.025f) return Pal(PaleBlue);
        int c = v < 0.42f ? Dither(PaleGrey, White, (v - 0.3f) / 0.12f, x, y) : White;
        // This low the dither has already chosen PaleGrey; the three smallest of the 16 thresholds
        // turn blue.
        if (v < 0.3f && Bayer(x, y) < 0.2f) c = PaleBlue;
        return Pal(c);
    };
}

Ground Tufts(Ground base, int color, int dark, uint32_t seed, float amount) {
    return [=](int x, int y) {
        int cx = x / 4, cy = y / 4;
        if (Hash(cx, cy, seed) < amount) {
            // Both offsets are 1 or 2, which leaves a pixel free on every side so that the whole
            // tuft fits its 4 x 4 cell.
            int ox = 1 + int(Hash(cx, cy, seed + 1) * 2), oy = 1 + int(Hash(cx, cy, seed + 2) * 2);
            int lx = x % 4, ly = y % 4;
            // Two side blades, a tip above and a dark foot below; the pixel in the middle keeps
            // the base ground.
            if (ly == oy && (lx == ox - 1 || lx == ox + 1)) return Pal(color);
            if (ly == oy - 1 && lx == ox) return Pal(color);
            if (ly == oy + 1 && lx == ox) return Pal(dark);
        }
        return base(x, y);
    };
}

// The point (x, y) lies on the trunk and not at its foot, which is 0.8 r lower. For bare trees
// crown and light have no effect.
void Tree(Image& im, float x, float y, float r, int crown, int light, bool bare, bool snowy) {
    // The trunk goes first so that the crown covers its upper end.
    Line(im, x, y - r * 0.3f, x, y + r * 0.8f, 2, Pal(Brown));
    if (bare) {
        Line(im, x, y - r * 0.2f, x - r * 0.7f, y - r * 0.9f, 1, Pal(Brown));
        Line(im, x, y - r * 0.1f, x + r * 0.7f, y - r, 1, Pal(Brown));
        Line(im, x, y - r * 0.3f, x, y - r * 1.2f, 1, Pal(Brown));
        if (snowy) {
            Pixel(im, int(x - r * 0.7f), int(y - r), Pal(White));
            Pixel(im, int(x + r * 0.7f), int(y - r - 1), Pal(White));
            Pixel(im, int(x), int(y - r * 1.3f), Pal(White));
        }
        return;
    }
    Ellipse(im, x, y - r * 0.4f, r, r * 0.9f, Pal(crown));
    Ellipse(im, x - r * 0.3f, y - r * 0.7f, r * 0.45f, r * 0.35f, Pal(light));
    if (snowy) Ellipse(im, x - r * 0.1f, y - r * 1.05f, r * 0.7f, r * 0.3f, Pal(White));
}

void Pine(Image& im, float x, float y, float h, int body, bool snowy) {
    Line(im, x, y - 2, x, y + 1, 2, Pal(Brown));
    for (int k = 0; k < 3; ++k) {
        // Three tiers, each lower and wider than the last and overlapping it. For h = 10 the tops
        // are 10, 7.2 and 4.4 above y, and the half widths 2.5, 3.7 and 4.9.
        float top = y - h + k * h * 0.28f, bottom = y - h * 0.45f + k * h * 0.3f, w = h * (0.25f + k * 0.12f);
        Poly(im, {{x, top}, {x + w, bottom}, {x - w, bottom}}, Pal(body));
        // Snow is added tier by tier, so the next tier covers whatever hangs down into it.
        if (snowy)
            Poly(im,
                 {{x, top}, {x + w * 0.5f, top + (bottom - top) * 0.45f}, {x - w * 0.5f, top + (bottom - top) * 0.45f}},
                 Pal(White));
    }
}

void Peak(Image& im, float x0, float x1, float top, float base, bool winter) {
    // The ridge sits slightly right of the centre, which gives the light left face more room than
    // the dark right one.
    float mid = (x0 + x1) / 2 + (x1 - x0) * 0.05f;
    Poly(im, {{x0, base}, {mid, top}, {mid, base}}, Pal(LightGrey));
    Poly(im, {{mid, base}, {mid, top}, {x1, base}}, Pal(Grey));
    float cap = winter ? 0.55f : 0.28f;
    float cy = top + (base - top) * cap;
    // Scaling both half widths by the same share as the height puts the cap's ends exactly on the
    // slopes.
    float lx = mid + (x0 - mid) * cap, rx = mid + (x1 - mid) * cap;
    Poly(im, {{lx, cy}, {mid, top}, {rx, cy}, {mid + (rx - mid) * 0.4f, cy - 2}, {mid - (mid - lx) * 0.3f, cy + 1}},
         Pal(White));
    // Repaints the cap's right part in a darker tone, so that the snow follows the shading of the
    // two faces.
    Poly(im, {{mid, top}, {rx, cy}, {mid + (rx - mid) * 0.4f, cy - 2}}, Pal(PaleGrey));
    Line(im, mid, top + 2, mid, base - 1, 1, Pal(winter ? LightGrey : DarkGrey, 160));
}

void Hill(Image& im, float cx, float base, float rx, float ry, int body, int light) {
    // A picture of its own lets the cut and the outline below affect this hill alone and not the
    // ground or the hills behind it.
    Image h(im.w, im.h);
    Ellipse(h, cx, base, rx, ry, Pal(body));
    // Clearing everything from the base down turns the ellipse into a dome.
    for (int y = int(base); y < h.h; ++y)
        for (int x = 0; x < h.w; ++x) h.Set(x, y, Clear);
    Ellipse(h, cx - rx * 0.35f, base - ry * 0.55f, rx * 0.35f, ry * 0.22f, Pal(light));
    for (int y = int(base); y < h.h; ++y)
        for (int x = 0; x < h.w; ++x) h.Set(x, y, Clear);
    // This has to follow the cut so that the line also runs along the foot. Two steps down the
    // ramp turn Olive into Ink and PaleGrey into Grey.
    Outline(h, Pal(Darker(Darker(body))));
    im.Draw(h, 0, 0);
}

void Reeds(Image& im, uint32_t seed, int color) {
    for (int k = 0; k < 7; ++k) {
        // x stays within 3 to 28 and y within 6 to 27, so the second stalk at x + 2 and the tip at
        // y - 5 remain inside the field.
        int x = 3 + int(Hash(k, 1, seed) * 26), y = 6 + int(Hash(k, 2, seed) * 22);
        Line(im, x, y - 4, x, y, 1, Pal(color));
        Line(im, x + 2, y - 3, x + 2, y, 1, Pal(color));
        Pixel(im, x, y - 5, Pal(Brown));
    }
}

void Boulders(Image& im, int body, uint32_t seed) {
    const float pos[4][3] = {{8, 10, 5}, {22, 9, 4}, {14, 23, 6}, {27, 25, 4}};
    for (auto& p : pos) {
        // Every boulder is shaded and outlined alone before it is drawn, so boulders that touch
        // keep separate edges.
        Image b(32, 32);
        Ellipse(b, p[0], p[1], p[2] + 1, p[2] * 0.8f, Pal(body));
        Ellipse(b, p[0] - p[2] * 0.35f, p[1] - p[2] * 0.35f, p[2] * 0.4f, p[2] * 0.25f, Pal(Lighter(body)));
        Object(b);
        im.Draw(b, 0, 0);
    }
    (void)seed;
}

std::vector<Style> Styles() {
    std::vector<Style> s;
    auto grass = Tufts(Noisy(Green, LightGreen, YellowGreen, 11, 0.4f, 0.66f), YellowGreen, Green, 12, 0.35f);
    auto snow = SnowGround(21);
    auto water = WaterGround(Blue, Blue, LightBlue, PaleBlue, 31, 0.3f);

    s.push_back({"water", water, nullptr, PaleBlue, LightBlue, Sand, 3, 1.2f, 31});
    s.push_back({"waterWinter",
                 [](int x, int y) {
                     // The noise is cut into levels: ice above 0.68, a thin LightBlue line along
                     // its edge down to 0.655, and open water below.
                     float v = N(x, y, 33);
                     if (v > 0.68f) return Pal(Dither(PaleBlue, White, (v - 0.7f) / 0.05f, x, y));
                     if (v > 0.655f) return Pal(LightBlue);
                     return Pal(Dither(Blue, LightBlue, (v - 0.4f) / 0.2f, x, y));
                 },
                 nullptr, White, PaleBlue, PaleGrey, 3, 1.2f, 33});
    s.push_back({"deepWater", WaterGround(DarkBlue, DarkBlue, Blue, LightBlue, 35, 0.18f), nullptr, Blue, Blue, Blue, 3,
                 1.f, 35});
    s.push_back({"grass", grass, nullptr, DarkGreen, Green, Olive, 1.5f, 1.f, 11});
    s.push_back(
        {"grassWinter", Tufts(snow, Olive, Green, 13, 0.3f), nullptr, LightGrey, PaleGrey, LightGrey, 1.5f, 1.f, 13});
    auto steppe = Tufts(Noisy(Olive, YellowGreen, Sand, 15, 0.36f, 0.64f), Ochre, Olive, 16, 0.4f);
    s.push_back({"steppe", steppe, nullptr, Olive, Ochre, Olive, 1.5f, 1.f, 15});
    s.push_back({"steppeWinter", Tufts(snow, Ochre, LightBrown, 17, 0.35f), nullptr, LightGrey, PaleGrey, LightGrey,
                 1.5f, 1.f, 17});

    auto forestGround = Noisy(DarkGreen, Green, LightGreen, 41, 0.45f, 0.7f);
    // Trees stand inside the field (a neighbour does not draw what would stick out), back to front.
    auto trees = [](bool winter, bool bare) {
        return [=](Image& im) {
            // Trees are collected on an empty picture because Object finds edges by alpha. On the
            // opaque ground it would find no outline to draw around them.
            Image t(32, 32);
            const float pos[8][3] = {{7, 7, 4.5f},   {17, 5, 4}, {26, 8, 4.5f}, {11, 15, 5},
                                     {22, 16, 4.5f}, {5, 23, 4}, {15, 25, 5},   {26, 26, 4.5f}};
            for (auto& p : pos)
                Tree(t, p[0], p[1] + 2, p[2], winter ? DarkGreen : Green, winter ? Green : LightGreen, bare, winter);
            Object(t);
            im.Draw(t, 0, 0);
        };
    };
    s.push_back({"forest", forestGround, trees(false, false), DarkGreen, DarkGreen, Olive, 1.5f, 1.f, 41});
    s.push_back({"forestWinter", Speckled(snow, LightGrey, 0.05f, 43), trees(true, true), LightGrey, PaleGrey,
                 LightGrey, 1.5f, 1.f, 43});
    auto pines = [](bool winter) {
        return [=](Image& im) {
            Image t(32, 32);
            const float pos[7][3] = {{6, 12, 10},  {16, 10, 9}, {26, 13, 10}, {11, 21, 10},
                                     {22, 22, 10}, {5, 30, 9},  {17, 30, 9}};
            for (auto& p : pos) Pine(t, p[0], p[1], p[2], winter ? DarkGreen : Teal, winter);
            Object(t);
            im.Draw(t, 0, 0);
        };
    };
    s.push_back({"pine", Noisy(DarkGreen, Olive, Green, 45, 0.45f, 0.7f), pines(false), DarkGreen, DarkGreen, Ink, 1.5f,
                 1.f, 45});
    s.push_back({"pineWinter", Speckled(snow, LightGrey, 0.05f, 47), pines(true), LightGrey, PaleGrey, LightGrey, 1.5f,
                 1.f, 47});

    auto hills = [](bool winter) {
        return [=](Image& im) {
            int body = winter ? PaleGrey : Olive, light = winter ? White : YellowGreen;
            // Later hills cover earlier ones, so they are listed from the back to the front.
            Hill(im, 11, 17, 10, 9, body, light);
            Hill(im, 23, 28, 9, 8, body, light);
            Hill(im, 7, 30, 6, 5, body, light);
        };
    };
    s.push_back({"hills", Tufts(Noisy(Green, LightGreen, YellowGreen, 51, 0.38f, 0.6f), YellowGreen, Olive, 52, 0.2f),
                 hills(false), Olive, Green, DarkGreen, 1.5f, 1.f, 51});
    s.push_back({"hillsWinter", snow, hills(true), LightGrey, PaleGrey, LightGrey, 1.5f, 1.f, 53});

    auto peaks = [](bool winter) {
        return [=](Image& im) {
            Image m(32, 32);
            Peak(m, 1, 25, 4, 27, winter);
            Peak(m, 15, 31, 12, 31, winter);
            // Outline without Shade, as Peak has already painted a light and a dark face.
            Outline(m);
            im.Draw(m, 0, 0);
        };
    };
    s.push_back({"mountain", Noisy(Grey, LightGrey, Tan, 61, 0.4f, 0.66f), peaks(false), DarkGrey, Grey, DarkGrey, 1.5f,
                 1.f, 61});
    s.push_back({"mountainWinter", snow, peaks(true), LightGrey, PaleGrey, LightGrey, 1.5f, 1.f, 63});

    s.push_back({"desert",
                 [](int x, int y) {
                     // Over 32 pixels the phases make whole turns (two along x, four along y, one
                     // for the inner bend), so the dunes tile. Changing a divisor must keep that
                     // true.
                     float wave =
                         std::sin((x + 5.f * std::sin(y * 6.2832f / 32.f)) * 6.2832f / 16.f + y * 6.2832f / 8.f);
                     float v = N(x, y, 71) * 0.6f + (wave * 0.5f + 0.5f) * 0.4f;
                     if (wave > 0.92f) return Pal(Tan);
                     return Pal(v < 0.5f ? Dither(Tan, Sand, (v - 0.35f) / 0.15f, x, y)
                                         : Dither(Sand, Cream, (v - 0.66f) / 0.1f, x, y));
                 },
                 nullptr, Ochre, Tan, LightBrown, 1.5f, 1.f, 71});

    auto swamp = [](bool winter) {
        return [=](int x, int y) {
            float v = N(x, y, 81);
            // High noise forms the pools and the narrow step from 0.56 to 0.6 their bank. Both
            // seasons use the same seed, so the pools freeze where they lay in summer.
            if (v > 0.6f)
                return Pal(winter ? Dither(PaleBlue, White, (v - 0.62f) / 0.1f, x, y)
                                  : Dither(Teal, DarkBlue, (v - 0.64f) / 0.08f, x, y));
            if (v > 0.56f) return Pal(winter ? LightBlue : DarkGreen);
            if (winter) return SnowGround(83)(x, y);
            return Pal(Dither(DarkGreen, Olive, (v - 0.3f) / 0.2f, x, y));
        };
    };
    auto reeds = [](bool winter) {
        return [=](Image& im) {
            Image r(32, 32);
            Reeds(r, winter ? 85 : 84, winter ? LightBrown : Ochre);
            im.Draw(r, 0, 0);
        };
    };
    s.push_back({"swamp", swamp(false), reeds(false), Ink, DarkGreen, DarkBrown, 1.5f, 1.f, 81});
    s.push_back({"swampWinter", swamp(true), reeds(true), LightGrey, PaleGrey, LightGrey, 1.5f, 1.f, 82});
    s.push_back({"snow", Speckled(snow, PaleBlue, 0.04f, 91), nullptr, LightGrey, PaleGrey, LightGrey, 1.5f, 1.f, 91});
    s.push_back(
        {"caveFloor",
         Speckled(Speckled(Noisy(Brown, LightBrown, Tan, 101, 0.4f, 0.68f), DarkBrown, 0.05f, 102), Tan, 0.03f, 103),
         nullptr, DarkBrown, Brown, Ink, 1.5f, 1.f, 101});
    s.push_back({"rock",
                 [](int x, int y) {
                     float v = N(x, y, 111);
                     // The distance from 0.5 is small along the curves where smooth noise crosses
                     // that value, which turns a cloud pattern into thin connected cracks. A
                     // higher limit widens them.
                     float crack = std::fabs(TileNoise(float(x), float(y), 8, 32, 112) - 0.5f);
                     if (crack < 0.03f) return Pal(Ink);
                     return Pal(Dither(DarkGrey, Grey, (v - 0.4f) / 0.25f, x, y));
                 },
                 [](Image& im) { Boulders(im, Grey, 113); }, Ink, Ink, Ink, 1.5f, 0.f, 111});
    s.push_back({"lava",
                 [](int x, int y) {
                     float v = N(x, y, 121);
                     float crust = std::fabs(TileNoise(float(x), float(y), 8, 32, 122) - 0.5f);
                     // The same contour method as in rock, with two limits: Ink in the core and
                     // DarkRed on both sides of it.
                     if (crust < 0.05f) return Pal(crust < 0.025f ? Ink : DarkRed);
                     return Pal(v < 0.5f ? Dither(Red, Orange, (v - 0.35f) / 0.15f, x, y)
                                         : Dither(Orange, Yellow, (v - 0.6f) / 0.12f, x, y));
                 },
                 nullptr, Ink, DarkRed, Ink, 2.f, 1.f, 121});
    // The unknown below the surface: a dark void with faint drifting mist, so a generated level's
    // unmapped fields read as "nothing here" next to rock and cave floor.
    s.push_back({"invisible",
                 [](int x, int y) {
                     float v = N(x, y, 131);
                     if (v > 0.62f) return Pal(Dither(Night, Purple, (v - 0.62f) / 0.2f, x, y));
                     return Pal(Dither(Ink, Night, (v - 0.3f) / 0.3f, x, y));
                 },
                 nullptr, Ink, Night, Ink, 1.5f, 1.f, 131});
    Style frontier;
    frontier.id = "frontier";
    // A clear ground leaves the middle of the field transparent, so just the line drawn by Field's
    // outline branch remains.
    frontier.ground = [](int, int) { return Clear; };
    frontier.rim = White;
    frontier.outline = true;
    s.push_back(frontier);
    return s;
}

// Distance from the open side(s) of a quarter; infinite when nothing is open. Negative only outside
// a rounded outer corner.
float EdgeDistance(PartInfo p, int x, int y) {
    // Coordinates are those of the whole field, 0 to 31, and distances run from the outer side of
    // the quarter: x = 29 in a right quarter gives 2.
    float dh = (p.quarter == 0 || p.quarter == 2) ? float(x) : float(31 - x);
    float dv = (p.quarter == 0 || p.quarter == 1) ? float(y) : float(31 - y);
    switch (p.kase) {
    case Inside: return std::numeric_limits<float>::infinity();
    // Measured from the field's corner, where the diagonal neighbour differs. The corner pixel
    // itself gives 0.71 - 0.9, about -0.19, and so takes the outside colour; the next one along
    // gives about 0.68 and becomes rim.
    case InnerCorner: return std::hypot(dh + 0.5f, dv + 0.5f) - 0.9f;
    case OpenSide: return dh;
    case OpenTop: return dv;
    case OuterCorner: {
        const float r = 6.f;
        // The arc's centre lies 6 pixels in from both sides. The corner pixel has cx = cy = 5.5
        // and a distance of 5.5 - 7.78, about -2.3. Taking r - 0.5 lets the arc meet the straight
        // sides at about 0.
        float cx = r - (dh + 0.5f), cy = r - (dv + 0.5f);
        if (cx > 0 && cy > 0) return r - 0.5f - std::hypot(cx, cy);
        return std::min(dh, dv);
    }
    }
    return 0;
}

Image Field(const Style& st, int part) {
    Image f(32, 32);
    PartInfo info = Info(part);
    // The whole field is painted although one quarter is returned, so an object that crosses the
    // middle lines up with the other three quarters.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) f.Set(x, y, st.ground(x, y));
    if (st.objects) st.objects(f);
    int qx = (info.quarter & 1) * 16, qy = (info.quarter >> 1) * 16;
    for (int y = qy; y < qy + 16; ++y)
        for (int x = qx; x < qx + 16; ++x) {
            float d = EdgeDistance(info, x, y);
            // Nothing is open on this quarter, so the ground and objects stay as painted.
            if (!std::isfinite(d)) continue;
            if (st.outline) {
                // the coat colour tints white: a strong line with a faint glow inside it
                if (d < 0)
                    f.Set(x, y, Clear);
                else if (d < 2)
                    f.Set(x, y, Pal(White));
                else if (d < 4)
                    f.Set(x, y, Pal(White, 70));
                continue;
            }
            // Tested before the wobble is added, as noise could otherwise lift a pixel outside the
            // rounded corner back into the rim.
            if (d < 0) {
                f.Set(x, y, Pal(st.outside));
                continue;
            }
            // Noise in field coordinates with a period of 32 lets the ragged edge run on across
            // quarters and into the next field.
            d += st.wobble * TileNoise(float(x), float(y), 4, 32, st.seed + 99);
            if (d < 1)
                f.Set(x, y, Pal(st.rim));
            else if (d < 1 + st.bandWidth) {
                float t = (d - 1) / st.bandWidth;
                // The band is solid for its first half and then thins out by dithering. With a
                // width of 3, d = 3.25 gives t = 0.75, where 4 of 16 pixels still take the band
                // colour.
                if (t < 0.5f || Bayer(x, y) > t) f.Set(x, y, Pal(st.band));
            }
        }
    return f.Crop(qx, qy, 16, 16);
}

void Terrain(Output& out, const Style& st) {
    std::vector<Sprite> sprites;
    Image parts[24];
    // Parts 0, 1, 4 and 5 are left out here because they are cut from the finished parts below.
    for (int i = 2; i < 24; ++i)
        if (i != 4 && i != 5) parts[i] = Field(st, i);
    // The whole-field picture is a lone field: its four outer corners.
    Image whole(32, 32);
    // These four are the OuterCorner column of kParts, one for each quarter, so they must be ready
    // before this line.
    whole.Draw(parts[8], 0, 0), whole.Draw(parts[11], 16, 0), whole.Draw(parts[20], 0, 16),
        whole.Draw(parts[23], 16, 16);
    parts[0] = whole.Crop(0, 0, 16, 16);
    parts[1] = whole.Crop(16, 0, 16, 16);
    parts[5] = whole.Crop(16, 16, 16, 16);
    // This part is the full 32 x 32 picture; the other parts are 16 x 16.
    parts[4] = whole;
    for (int i = 0; i < 24; ++i) sprites.push_back({st.id + "_" + std::to_string(i), parts[i]});
    // At a width of 256 parts 0 to 14 fill the first row, which part 4 makes 32 high, and parts 15
    // to 23 follow below.
    out.Sheet("Terrain/" + st.id, sprites, 256);
}

}  // namespace

int PartIndex(int quarter, bool a, bool b, bool c) {
    // From the cases these columns lead to, a is the neighbour above or below, b the one at the
    // side and c the diagonal, which counts just when a and b both match. Quarter 1 with a alone
    // gives part 19, an open side. The quarter must be 0 to 3.
    int k = a && b ? (c ? 0 : 1) : a ? 2 : b ? 3 : 4;
    return kParts[quarter][k];
}

std::vector<Job> TerrainJobs() {
    std::vector<Job> jobs;
    // The style is captured by copy because the list from Styles() is gone once this function
    // returns, while the jobs run later.
    for (auto& st : Styles()) jobs.push_back([st](Output& out) { Terrain(out, st); });
    return jobs;
}

}  // namespace qa
