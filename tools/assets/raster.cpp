/*
 * Paints small RGBA pictures on the CPU in colours taken from one palette table. Shape functions
 * work out which pixel centres they cover and pass those pixels to Image::Blend; the look passes
 * then use the alpha left behind to find edges and recolour them. Get and Set accept coordinates
 * outside the picture, so filters and crops can look past an edge without tests of their own. The
 * noise and dithering functions keep no state, so equal arguments give equal pictures in whatever
 * order they are drawn.
 */
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qa {

namespace {

// Rows are looked up by the values of enum P, so the table must stay in the enum's order. The
// links need not be symmetric: Yellow lightens to Cream, but Cream darkens to Sand. A ramp's end
// links to itself, as Ink and White do.
struct Entry {
    uint32_t rgb;
    int lighter, darker;
};

// Earthy and warm, with enough blues and greys to tell water, stone and snow apart.
constexpr std::array<Entry, PaletteSize> kPalette{{
    {0x1a1420, DarkGrey, Ink},           // Ink
    {0x3b2a20, Brown, Ink},              // DarkBrown
    {0x6b4a2f, LightBrown, DarkBrown},   // Brown
    {0x9a6e43, Tan, Brown},              // LightBrown
    {0xc9a36b, Sand, LightBrown},        // Tan
    {0xe6cf94, Cream, Tan},              // Sand
    {0xf4ecd2, White, Sand},             // Cream
    {0xfcfaf4, White, PaleGrey},         // White
    {0x23432a, Green, Ink},              // DarkGreen
    {0x3f7a35, LightGreen, DarkGreen},   // Green
    {0x6fa844, YellowGreen, Green},      // LightGreen
    {0xb0c85a, Sand, LightGreen},        // YellowGreen
    {0x1c2e5a, Blue, Night},             // DarkBlue
    {0x2f5fa0, LightBlue, DarkBlue},     // Blue
    {0x5a9ad0, PaleBlue, Blue},          // LightBlue
    {0xb0dcec, White, LightBlue},        // PaleBlue
    {0x3a3a46, Grey, Ink},               // DarkGrey
    {0x6a6a76, LightGrey, DarkGrey},     // Grey
    {0xa2a2aa, PaleGrey, Grey},          // LightGrey
    {0xd6d6d8, White, LightGrey},        // PaleGrey
    {0x6a1e22, Red, Ink},                // DarkRed
    {0xb8362c, Orange, DarkRed},         // Red
    {0xe07a2a, Yellow, Red},             // Orange
    {0xf4cc48, Cream, Ochre},            // Yellow
    {0xc08a2a, Yellow, Brown},           // Ochre
    {0x5e3480, Violet, Night},           // Purple
    {0xa070c8, PaleGrey, Purple},        // Violet
    {0x2a7a78, LightBlue, DarkBlue},     // Teal
    {0x5a6a38, YellowGreen, DarkGreen},  // Olive
    {0xe0a878, Cream, LightBrown},       // Skin
    {0xe07aa0, Cream, Red},              // Pink
    {0x2a1e3a, Purple, Ink},             // Night
}};

// The slope is zero at t = 0 and t = 1, so interpolated noise shows no crease where two cells
// meet; t = 0.25 gives about 0.16.
float Smooth(float t) { return t * t * (3.f - 2.f * t); }

}  // namespace

Color Hex(uint32_t rgb) { return Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

// An index outside the palette is clamped to Ink or Night here, while Lighter and Darker index the
// table directly and need a valid entry.
Color Pal(int index, uint8_t alpha) {
    Color c = Hex(kPalette[std::clamp(index, 0, PaletteSize - 1)].rgb);
    c.a = alpha;
    return c;
}
int Lighter(int index) { return kPalette[index].lighter; }
int Darker(int index) { return kPalette[index].darker; }

Color Mix(Color a, Color b, float t) {
    // The subtraction is done in int, so fading downwards works too. Keep t in 0 to 1, because a
    // result outside 0 to 255 would wrap in the byte.
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
Color WithAlpha(Color c, uint8_t a) {
    c.a = a;
    return c;
}

Image::Image(int w_, int h_, Color fill) : w(w_), h(h_), px(size_t(w_) * size_t(h_), fill) {}

Color Image::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Clear;
    return px[size_t(y) * w + x];
}
void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    px[size_t(y) * w + x] = c;
}
void Image::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h || c.a == 0) return;
    Color& d = px[size_t(y) * w + x];
    // An opaque source or an empty target takes the new colour exactly, with no rounding. Since
    // c.a is not zero past the first test, oa below cannot be zero.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    float sa = c.a / 255.f, da = d.a / 255.f;
    float oa = sa + da * (1 - sa);
    // Colours are weighted by coverage and divided by the joint alpha. A value of 200 at alpha 128
    // over an opaque 100 gives about 150.
    auto ch = [&](uint8_t s, uint8_t t) { return uint8_t(std::lround((s * sa + t * da * (1 - sa)) / oa)); };
    d = Color{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))};
}
void Image::Fill(Color c) { std::fill(px.begin(), px.end(), c); }

Image Image::Crop(int x, int y, int cw, int ch) const {
    Image out(cw, ch);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) out.Set(i, j, Get(x + i, y + j));
    return out;
}
void Image::Draw(const Image& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) Blend(x + i, y + j, src.Get(i, j));
}
Image Image::Scaled(int f) const {
    Image out(w * f, h * f);
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i) out.Set(i, j, Get(i / f, j / f));
    return out;
}
Image Image::Half() const {
    // With an odd width or height the last column or row is dropped.
    Image out(w / 2, h / 2);
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                Color c = Get(2 * i + (k & 1), 2 * j + (k >> 1));
                // Weighting by alpha keeps the colour of clear pixels out of the average. One
                // opaque red pixel among three clear ones stays full red with alpha 255 / 4 = 63.
                r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
            }
            // Four clear pixels would divide by zero; the target is already clear.
            if (a <= 0) continue;
            out.Set(i, j, Color{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / 4)});
        }
    return out;
}
Image Image::Mirrored() const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.Set(w - 1 - i, j, Get(i, j));
    return out;
}

void Pixel(Image& im, int x, int y, Color c) { im.Blend(x, y, c); }

void Rect(Image& im, float x0, float y0, float x1, float y1, Color c) {
    // Covers centres from x0 up to but not including x1, so rectangles that share an edge do not
    // blend a pixel twice. From 0 to 3 it fills columns 0, 1 and 2.
    int ix0 = int(std::ceil(x0 - 0.5f)), ix1 = int(std::ceil(x1 - 0.5f));
    int iy0 = int(std::ceil(y0 - 0.5f)), iy1 = int(std::ceil(y1 - 0.5f));
    for (int y = std::max(iy0, 0); y < std::min(iy1, im.h); ++y)
        for (int x = std::max(ix0, 0); x < std::min(ix1, im.w); ++x) im.Blend(x, y, c);
}

void Ellipse(Image& im, float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = std::max(0, int(cy - ry - 1)), y1 = std::min(im.h - 1, int(cy + ry + 1));
    int x0 = std::max(0, int(cx - rx - 1)), x1 = std::min(im.w - 1, int(cx + rx + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.f) im.Blend(x, y, c);
        }
}

// r is the outer radius and the width grows inwards from it.
void Ring(Image& im, float cx, float cy, float r, float width, Color c) {
    int y0 = std::max(0, int(cy - r - 1)), y1 = std::min(im.h - 1, int(cy + r + 1));
    int x0 = std::max(0, int(cx - r - 1)), x1 = std::min(im.w - 1, int(cx + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d >= r - width) im.Blend(x, y, c);
        }
}

void Poly(Image& im, const std::vector<Pt>& pts, Color c) {
    if (pts.size() < 3) return;
    float ymin = pts[0].y, ymax = pts[0].y;
    for (auto& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    std::vector<float> xs;
    for (int y = std::max(0, int(ymin) - 1); y <= std::min(im.h - 1, int(ymax) + 1); ++y) {
        float sy = y + 0.5f;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex on the scan line once per crossing and skips
            // horizontal edges, so the division below never sees equal y values and the crossings
            // come in pairs.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are filled pair by pair, the even-odd rule: where a polygon overlaps
        // itself twice, a hole remains.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int xa = int(std::ceil(xs[i] - 0.5f)), xb = int(std::ceil(xs[i + 1] - 0.5f));
            for (int x = std::max(xa, 0); x < std::min(xb, im.w); ++x) im.Blend(x, y, c);
        }
    }
}

void Line(Image& im, float x0, float y0, float x1, float y1, float width, Color c) {
    float r = width / 2.f;
    int bx0 = std::max(0, int(std::min(x0, x1) - r - 1)), bx1 = std::min(im.w - 1, int(std::max(x0, x1) + r + 1));
    int by0 = std::max(0, int(std::min(y0, y1) - r - 1)), by1 = std::min(im.h - 1, int(std::max(y0, y1) + r + 1));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // t is the nearest point along the segment, clamped to its ends, which makes the ends
            // round. A zero-length line becomes a dot.
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
            float ex = px - t * dx, ey = py - t * dy;
            // The slack keeps centres that lie exactly on the edge despite rounding. A vertical
            // line of width 1 at x = 10 therefore covers columns 9 and 10, whose centres are both
            // 0.5 away.
            if (ex * ex + ey * ey <= r * r + 0.01f) im.Blend(x, y, c);
        }
}

namespace {
// Squared distance weighted 3, 4, 2 for red, green and blue, ignoring alpha. On a tie the lower
// palette index wins.
int Nearest(Color c) {
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < PaletteSize; ++i) {
        Color p = Pal(i);
        long d =
            long(p.r - c.r) * (p.r - c.r) * 3 + long(p.g - c.g) * (p.g - c.g) * 4 + long(p.b - c.b) * (p.b - c.b) * 2;
        if (bestD < 0 || d < bestD) best = i, bestD = d;
    }
    return best;
}
}  // namespace

void Quantize(Image& im) {
    for (auto& c : im.px)
        if (c.a) {
            uint8_t a = c.a;
            c = Pal(Nearest(c), a);
        }
}

void Shade(Image& im) {
    Image src = im;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            Color c = src.Get(x, y);
            // Translucent pixels such as soft shadows keep their colour.
            if (c.a < 200) continue;
            bool lit = !src.Opaque(x - 1, y) || !src.Opaque(x, y - 1);
            bool dark = !src.Opaque(x + 1, y) || !src.Opaque(x, y + 1);
            // Equal flags mean either an inner pixel or a thin part open on both sides, such as a
            // one-pixel stroke; both keep their colour.
            if (lit == dark) continue;
            int i = Nearest(c);
            im.Set(x, y, Pal(lit ? Lighter(i) : Darker(i), c.a));
        }
}

void Outline(Image& im, Color ink) {
    // Neighbours are read from a copy, since otherwise fresh ink would count as part of the shape
    // and spread right and down. A shape that touches the picture border has no room for a line
    // there.
    Image src = im;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            if (src.Get(x, y).a >= 128) continue;
            bool edge = src.Get(x - 1, y).a >= 128 || src.Get(x + 1, y).a >= 128 || src.Get(x, y - 1).a >= 128 ||
                        src.Get(x, y + 1).a >= 128;
            if (edge) im.Set(x, y, ink);
        }
}

void Object(Image& im) {
    // Shading has to come first: after Outline the rim pixels would be the ink line, and Shade
    // would lighten that instead of the object.
    Shade(im);
    Outline(im);
}

void GroundShadow(Image& im, float cx, float cy, float rx, float ry) {
    Image s(im.w, im.h);
    Ellipse(s, cx, cy, rx, ry, Color{20, 16, 24, 90});
    // The picture is blended over the shadow and not the reverse, so the shadow shows through
    // clear and translucent pixels without darkening the object.
    Image out = s;
    out.Draw(im, 0, 0);
    im = out;
}

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stays below 1 and int(Hash * n) gives 0 to n - 1.
    return (h & 0xffffff) / float(0x1000000);
}

float TileNoise(float x, float y, int cell, int period, uint32_t seed) {
    int n = std::max(1, period / cell);
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    // Lattice points wrap after n cells, which makes the noise tile. With cell 8 and period 32,
    // column 4 reads column 0; the second modulo turns column -1 into 3.
    auto at = [&](int i, int j) { return Hash(((i % n) + n) % n, ((j % n) + n) % n, seed); };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// The weights add up to 1, so the sum keeps the range of a single layer. The period must be a
// multiple of 8, the largest cell.
float TileFbm(float x, float y, int period, uint32_t seed) {
    float v = TileNoise(x, y, 8, period, seed) * 0.55f + TileNoise(x, y, 4, period, seed + 1) * 0.3f +
              TileNoise(x, y, 2, period, seed + 2) * 0.15f;
    return v;
}

float Bayer(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5f) / 16.f;
}

// Values of t outside 0 to 1 are fine and give plain a or plain b, so callers can pass an
// unclamped ramp. At t = 0.5, 8 of the 16 thresholds lie below it and those pixels take b.
int Dither(int a, int b, float t, int x, int y) { return t > Bayer(x, y) ? b : a; }

Image NineSlice(const Image& src, int left, int top, int right, int bottom, int w, int h) {
    Image out(w, h);
    // Near borders copy from the start, far borders count back from the end, and the middle is
    // scaled. For a 12-pixel source drawn 20 wide with borders of 4, column 10 reads 4 + 6 * 4 /
    // 12 = 6 and column 17 reads 9.
    auto map = [](int v, int outSize, int srcSize, int lo, int hi) {
        if (v < lo) return v;
        if (v >= outSize - hi) return srcSize - (outSize - v);
        int inner = std::max(1, srcSize - lo - hi), span = std::max(1, outSize - lo - hi);
        return lo + (v - lo) * inner / span;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.Set(x, y, src.Get(map(x, w, src.w, left, right), map(y, h, src.h, top, bottom)));
    return out;
}

Image NineSlice(const Image& src, int border, int w, int h) {
    return NineSlice(src, border, border, border, border, w, h);
}

std::pair<Image, std::string> PackSheet(const std::vector<Sprite>& sprites, int maxWidth) {
    // Shelf packing in the given order keeps frames of one strip next to each other.
    struct Place {
        int x, y;
    };
    std::vector<Place> at;
    int x = 0, y = 0, rowH = 0, width = 0;
    for (auto& s : sprites) {
        // A row breaks when the next sprite would not fit. The x > 0 test lets a sprite wider than
        // maxWidth have a row to itself, and the sheet then grows beyond maxWidth.
        if (x > 0 && x + s.image.w > maxWidth) x = 0, y += rowH, rowH = 0;
        at.push_back({x, y});
        x += s.image.w;
        rowH = std::max(rowH, s.image.h);
        width = std::max(width, x);
    }
    // An empty list still gives a valid 1 x 1 picture.
    Image sheet(std::max(width, 1), std::max(y + rowH, 1));
    std::string text;
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto& s = sprites[i];
        for (int j = 0; j < s.image.h; ++j)
            for (int k = 0; k < s.image.w; ++k) sheet.Set(at[i].x + k, at[i].y + j, s.image.Get(k, j));
        text += s.name + " " + std::to_string(at[i].x) + " " + std::to_string(at[i].y) + " " +
                std::to_string(s.image.w) + " " + std::to_string(s.image.h) + "\n";
    }
    return {std::move(sheet), std::move(text)};
}

}  // namespace qa
