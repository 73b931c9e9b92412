// A small raster toolkit for the built-in art: the palette, an RGBA image, filled shapes with float
// coordinates, the outline and top-left light passes that give every object the same look, tileable
// noise, ordered dithering and sheet packing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qa {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

// The fixed palette. Ramps run dark to light; Lighter() and Darker() step along them.
enum P : int {
    Ink,
    DarkBrown,
    Brown,
    LightBrown,
    Tan,
    Sand,
    Cream,
    White,
    DarkGreen,
    Green,
    LightGreen,
    YellowGreen,
    DarkBlue,
    Blue,
    LightBlue,
    PaleBlue,
    DarkGrey,
    Grey,
    LightGrey,
    PaleGrey,
    DarkRed,
    Red,
    Orange,
    Yellow,
    Ochre,
    Purple,
    Violet,
    Teal,
    Olive,
    Skin,
    Pink,
    Night,
    PaletteSize
};

Color Pal(int index, uint8_t alpha = 255);
int Lighter(int index);
int Darker(int index);
constexpr Color Clear{0, 0, 0, 0};
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, uint8_t a);
Color Hex(uint32_t rgb);

class Image {
  public:
    Image() = default;
    Image(int w, int h, Color fill = Clear);

    int w = 0, h = 0;
    std::vector<Color> px;

    Color Get(int x, int y) const;      // transparent outside
    void Set(int x, int y, Color c);    // ignores pixels outside
    void Blend(int x, int y, Color c);  // source-over using c.a
    bool Opaque(int x, int y) const { return Get(x, y).a > 0; }
    void Fill(Color c);

    Image Crop(int x, int y, int cw, int ch) const;
    void Draw(const Image& src, int x, int y);  // blends src at (x, y)
    Image Scaled(int factor) const;             // nearest neighbour
    Image Half() const;                         // 2x2 box filter with alpha weighting
    Image Mirrored() const;
};

struct Pt {
    float x, y;
};

// Shapes cover a pixel when its centre lies inside. All blend with the colour's alpha.
void Rect(Image& im, float x0, float y0, float x1, float y1, Color c);
void Ellipse(Image& im, float cx, float cy, float rx, float ry, Color c);
void Poly(Image& im, const std::vector<Pt>& pts, Color c);
void Line(Image& im, float x0, float y0, float x1, float y1, float width, Color c);
void Ring(Image& im, float cx, float cy, float r, float width, Color c);
void Pixel(Image& im, int x, int y, Color c);

// Look passes. Shade lights the top-left rims and darkens the bottom-right ones along the palette
// ramps; Outline puts a 1-pixel dark line around everything opaque.
void Shade(Image& im);
void Outline(Image& im, Color ink = Pal(Ink));
void Object(Image& im);  // Shade then Outline
// Snaps every colour to the palette (keeping alpha); used after filters that mix colours.
void Quantize(Image& im);
// A soft drop shadow ellipse under a standing object, so it reads on every ground.
void GroundShadow(Image& im, float cx, float cy, float rx, float ry);

// Hash noise, deterministic per seed.
float Hash(int x, int y, uint32_t seed);
// Value noise that tiles with the given period (period a multiple of cell).
float TileNoise(float x, float y, int cell, int period, uint32_t seed);
float TileFbm(float x, float y, int period, uint32_t seed);
float Bayer(int x, int y);  // 4x4 ordered dither threshold in [0, 1)
// Picks a or b by t with ordered dithering.
int Dither(int a, int b, float t, int x, int y);

// Stretches a 9-slice picture to w x h: the border stays as it is, edges stretch along, the middle
// stretches both ways (nearest neighbour, as the game draws it).
Image NineSlice(const Image& src, int border, int w, int h);
Image NineSlice(const Image& src, int left, int top, int right, int bottom, int w, int h);

// A named picture inside a sheet.
struct Sprite {
    std::string name;
    Image image;
};
// Packs sprites in rows into one picture, returning it and the side text "name x y w h" per line.
std::pair<Image, std::string> PackSheet(const std::vector<Sprite>& sprites, int maxWidth = 512);

}  // namespace qa
