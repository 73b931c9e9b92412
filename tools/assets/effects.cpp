// Field animations, the small map tiles (fog, border, selection marks) and the deposit icons.
#include <cmath>

#include "families.h"

namespace qa {

namespace {

// Draws animation frames at 32 by 32 pixels and map tiles and deposits at 16 by 16, and hands them
// to the Output under names built from an id and a number. Nothing is drawn while the job lists
// are built; the work happens when a job is called with its Output. A frame is computed from its
// arguments alone and the functions here keep no state between frames, so the jobs do not depend
// on their order. Effects turn the frame number into a phase t from 0 to 1 and derive positions,
// sizes and fading from it.
constexpr float kPi = 3.14159265f;

// Even corners lie at r and odd ones at r * inner, half a point apart. With 4 points, r 15 and
// inner 0.4, tips at 15 alternate with notches at 6, 45 degrees apart. rot is in radians, and at 0
// the first tip points right.
void Star(Image& im, float cx, float cy, float r, float inner, int points, float rot, Color c) {
    std::vector<Pt> pts;
    for (int k = 0; k < points * 2; ++k) {
        float a = rot + k * kPi / points, rr = (k & 1) ? r * inner : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    Poly(im, pts, c);
}

Image SandClock(int f) {
    Image im(32, 32);
    // frames 0-5 the sand runs down, 6-7 the glass turns over
    float tilt = f < 6 ? 0.f : (f - 5) * kPi / 3;
    // Reaches 1 at frame 5 and stays there, so the glass turns with all its sand below. Frames 6
    // and 7 are tilted by 60 and 120 degrees; frame 0, with the sand on top again, stands in for
    // the half turn when the sequence repeats.
    float fill = f < 6 ? f / 5.f : 1.f;
    Image g(32, 32);
    Rect(g, 9, 4, 23, 7, Pal(Brown));
    Rect(g, 9, 25, 23, 28, Pal(Brown));
    Poly(g, {{11, 7}, {21, 7}, {17, 16}, {21, 25}, {11, 25}, {15, 16}}, Pal(PaleBlue, 180));
    // Sinks from 8 to 15, just above the neck at 16. The sand's edge moves in by 4 for 9 rows, the
    // same slope as the glass wall.
    float top = 8 + 7 * fill;  // sand surface in the upper bulb
    if (fill < 1)
        Poly(g, {{11 + (top - 7) * 4 / 9, top}, {21 - (top - 7) * 4 / 9, top}, {16.5f, 16}, {15.5f, 16}}, Pal(Ochre));
    // The heap rises from 24 to 18 while its top edge narrows by 0.3 a row on both sides.
    float bottom = 24 - 6 * fill;
    Poly(g, {{11, 25}, {21, 25}, {21 - (25 - bottom) * 0.3f, bottom}, {11 + (25 - bottom) * 0.3f, bottom}}, Pal(Sand));
    // The falling stream stops at frame 5, when the upper bulb is empty.
    if (f < 5) Line(g, 16, 16, 16, bottom, 1, Pal(Sand));
    // Done before the turn, so the tilted frames carry the finished upright glass with them.
    Object(g);
    if (tilt == 0.f) return g;
    float ca = std::cos(tilt), sa = std::sin(tilt);
    // Works backwards from target to source: each target pixel looks up where it came from, which
    // leaves no holes. The 0.5 turns pixel centres about the middle at (16, 16).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            float sx = ca * dx + sa * dy + 16, sy = -sa * dx + ca * dy + 16;
            // floor keeps -0.3 at -1, where a plain cast would pull it into column 0. Turned
            // corners fall outside 0 to 31, so Get has to accept such coordinates.
            im.Set(x, y, g.Get(int(std::floor(sx)), int(std::floor(sy))));
        }
    return im;
}

// Frame 0 is the whole ball, frame 1 adds cracks, and frames 2 to 5 show the pieces flying apart.
Image Broken(int f) {
    Image im(32, 32);
    if (f < 2) {
        Ellipse(im, 16, 16, 8, 8, Pal(Violet));
        Ellipse(im, 13, 13, 3, 2, Pal(PaleGrey));
        if (f == 1)
            Line(im, 12, 9, 17, 17, 1, Pal(Ink)), Line(im, 17, 17, 15, 23, 1, Pal(Ink)),
                Line(im, 17, 17, 22, 14, 1, Pal(Ink));
        Object(im);
        return im;
    }
    // Runs from 0.2 at frame 2 to 0.8 at frame 5, so the shards are still visible at the end, with
    // an alpha of 135.
    float t = (f - 1) / 5.f;
    for (int k = 0; k < 6; ++k) {
        // Six shards, 60 degrees apart, move out from 5.6 to 13.4 pixels; the t * t term makes
        // them drop faster as they go.
        float a = k * kPi / 3 + 0.4f, d = 3 + t * 13;
        float cx = 16 + std::cos(a) * d, cy = 16 + std::sin(a) * d + t * t * 6;
        Poly(im, {{cx - 2, cy - 2}, {cx + 2.5f, cy - 1}, {cx, cy + 2.5f}},
             Pal(k & 1 ? Violet : Purple, uint8_t(255 - t * 150)));
    }
    Ellipse(im, 16, 16, 5 * (1 - t), 5 * (1 - t), Pal(Ink, 120));
    return im;
}

// f runs from 0 to 5. An id that matches no branch returns the image as it was created.
Image Effect(const std::string& id, int f) {
    Image im(32, 32);
    float t = f / 5.f;
    if (id == "attack") {
        // The blade sweeps from upper left to right, -2.4 to 0.2 radians with y pointing down. The
        // seven lines behind it lag by 0.12 each and fade from 240 to 44.
        float a0 = -2.4f + t * 2.6f;
        for (int k = 0; k < 8; ++k) {
            float a = a0 - k * 0.12f;
            Line(im, 16 + std::cos(a) * 6, 16 + std::sin(a) * 6, 16 + std::cos(a) * 13, 16 + std::sin(a) * 13,
                 2.f - k * 0.2f, Pal(k < 2 ? White : PaleGrey, uint8_t(240 - k * 28)));
        }
    } else if (id == "heal") {
        for (int k = 0; k < 5; ++k) {
            // The crosses climb and wrap after 24 pixels: the fifth at frame 2 has 8 + 20 = 28,
            // which wraps to 4 and puts it at y 24.
            float y = 28 - std::fmod(t * 20 + k * 5, 24.f), x = 6 + k * 5 + std::sin(f + k) * 2;
            Rect(im, x - 1, y - 3, x + 1, y + 3, Pal(LightGreen)),
                Rect(im, x - 3, y - 1, x + 3, y + 1, Pal(LightGreen));
        }
        Ellipse(im, 16, 28, 10 * (0.5f + t / 2), 2.5f, Pal(YellowGreen, 120));
    } else if (id == "build") {
        float a = (f % 2) ? -0.2f : -1.2f;
        Line(im, 12, 20, 12 + std::cos(a) * 10, 20 + std::sin(a) * 10, 2, Pal(Brown));
        float hx = 12 + std::cos(a) * 10, hy = 20 + std::sin(a) * 10;
        Rect(im, hx - 3, hy - 2, hx + 3, hy + 2, Pal(Grey));
        for (int k = 0; k < 3; ++k)
            Ellipse(im, 18.f + k * 4, 28 - t * 4 - k, 2 + t * 2, 1.5f + t, Pal(Tan, uint8_t(200 - t * 120)));
    } else if (id == "magic") {
        Star(im, 16, 16, 4 + t * 11, 0.4f, 4, t, Pal(LightBlue, uint8_t(255 - t * 120)));
        // Turned by about an eighth of a circle, so its tips fall into the notches of the first
        // star.
        Star(im, 16, 16, 2 + t * 6, 0.4f, 4, t + 0.78f, Pal(White, uint8_t(255 - t * 100)));
    } else if (id == "explode") {
        float r = 3 + t * 11;
        Ellipse(im, 16, 16, r, r, Pal(f < 4 ? Orange : Grey, uint8_t(255 - t * 130)));
        Ellipse(im, 16, 16, r * 0.65f, r * 0.65f, Pal(f < 3 ? Yellow : LightGrey, uint8_t(255 - t * 150)));
        if (f < 2) Ellipse(im, 16, 16, r * 0.3f, r * 0.3f, Pal(White));
    } else if (id == "smoke") {
        for (int k = 0; k < 3; ++k) {
            float y = 26 - t * 16 - k * 4, r = 3 + t * 4 + k;
            Ellipse(im, 14.f + k * 2, y, r, r * 0.8f, Pal(k & 1 ? LightGrey : PaleGrey, uint8_t(220 - t * 160)));
        }
    } else if (id == "sparkle") {
        const float pos[5][2] = {{8, 10}, {22, 8}, {16, 18}, {9, 25}, {25, 24}};
        for (int k = 0; k < 5; ++k) {
            // The 0.2 offsets stagger the stars. Phases 0 and 1 meet, so the last frame joins the
            // first; a star at 0.2 or below is left out.
            float s = std::sin((t + k * 0.2f) * kPi * 2) * 0.5f + 0.5f;
            if (s > 0.2f) Star(im, pos[k][0], pos[k][1], 1.5f + s * 3, 0.3f, 4, 0, Pal(s > 0.7f ? White : Yellow));
        }
    } else if (id == "levelUp") {
        float y = 24 - t * 14;
        Poly(im, {{16, y - 7}, {23, y}, {19, y}, {19, y + 6}, {13, y + 6}, {13, y}, {9, y}}, Pal(Yellow));
        Ring(im, 16, 20, 6 + t * 8, 1.5f, Pal(Cream, uint8_t(220 - t * 180)));
    }
    // Only these solid shapes get a rim; the other effects keep their soft edges.
    if (id == "heal" || id == "build" || id == "levelUp") {
        Image o = im;
        Outline(o, Pal(Ink, 180));
        return o;
    }
    return im;
}

// Fully opaque: the faintest see-through lets a bright winter field show its shapes under the fog.
Image Fog() {
    Image im(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float v =
                TileNoise(float(x), float(y), 4, 16, 201) * 0.6f + TileNoise(float(x), float(y), 8, 16, 202) * 0.4f;
            // Noise from 0.35 to 0.65 is stretched to the 0 to 1 blend between the two colours.
            int c = Dither(Ink, Night, (v - 0.35f) / 0.3f, x, y);
            // Grey specks appear only above 0.68, past the end of that blend, and the Bayer test
            // thins them out.
            if (v > 0.68f && Bayer(x, y) < 0.25f) c = DarkGrey;
            im.Set(x, y, Pal(c));
        }
    return im;
}

Image Border() {
    Image im(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Diagonal stripes repeat every 8 pixels. As 16 is a multiple of 8, they run on
            // unbroken from tile to tile.
            int c = ((x + y) % 8 < 2) ? DarkBrown : Ink;
            im.Set(x, y, Pal(c));
        }
    return im;
}

// A path mark covers a whole field. Each turn has its colour; a frame of it between a light and a
// dark rim keeps the mark readable on bright grass and sand as on dark water and forest.
Image Selected(int n) {
    // Indexed by n without a check, so n must be 0 to 3.
    const int colors[4] = {YellowGreen, Red, PaleBlue, Yellow};
    Color ink = Pal(Ink, 235), solid = Pal(colors[n]);
    Image im(32, 32);
    // Painted from the largest square inwards; each later one leaves a rim of the one before, 1
    // pixel of ink, 1 of white, then 2 of the turn's colour.
    Rect(im, 1, 1, 31, 31, ink);
    Rect(im, 2, 2, 30, 30, Pal(White));
    Rect(im, 3, 3, 29, 29, solid);
    Rect(im, 5, 5, 27, 27, Pal(Ink, 210));
    Rect(im, 6, 6, 26, 26, Pal(colors[n], 110));
    // the corners clipped, so the frame reads as a mark, not as a wall
    for (int a : {1, 30})
        for (int b : {1, 30}) im.Set(a, b, Color{});
    Ellipse(im, 16, 16, 6, 6, ink);
    Ellipse(im, 16, 16, 4.5f, 4.5f, solid);
    return im;
}

// One lump of a deposit at (x, y), about 6 pixels across.
void Lump(Image& im, const std::string& res, float x, float y) {
    // A name that matches no branch draws nothing. The commas keep two draw calls in one
    // statement, so the chain needs no braces.
    if (res == "gold")
        Ellipse(im, x, y, 3, 2.2f, Pal(Yellow)), Pixel(im, int(x - 1), int(y - 1), Pal(White));
    else if (res == "iron")
        Poly(im, {{x - 3, y + 2}, {x - 2, y - 2}, {x + 2, y - 2.5f}, {x + 3, y + 2}}, Pal(Grey)),
            Pixel(im, int(x), int(y), Pal(Orange));
    else if (res == "stone")
        Rect(im, x - 3, y - 2, x + 3, y + 2, Pal(LightGrey));
    else if (res == "fish")
        Ellipse(im, x, y, 3, 1.6f, Pal(LightBlue)),
            Poly(im, {{x + 2, y}, {x + 4.5f, y - 2}, {x + 4.5f, y + 2}}, Pal(LightBlue));
    else if (res == "wheat")
        Line(im, x, y + 3, x, y - 3, 1, Pal(Ochre)), Ellipse(im, x, y - 2, 1.3f, 2, Pal(Yellow));
}

// n is the number of lumps and must be 1 to 3, since n - 1 picks the row of the order table.
Image Deposit(const std::string& res, int n) {
    Image im(16, 16);
    const float pos[3][2] = {{8, 9}, {4.5f, 11}, {11.5f, 10.5f}};
    // Slots into pos in painting order, with -1 for none: one lump sits in the middle, two lie
    // side by side, and three add the middle one last, over the others.
    const int order[3][3] = {{0, -1, -1}, {1, 2, -1}, {1, 2, 0}};
    for (int k = 0; k < 3; ++k) {
        int i = order[n - 1][k];
        if (i < 0) continue;
        // With three lumps the middle one moves up from 9 to 5 and rests on the pair at 11 and
        // 10.5.
        float y = pos[i][1] - (n == 3 && i == 0 ? 4 : 0);
        Lump(im, res, pos[i][0], y);
    }
    // Run once after the last lump, so the deposit is finished as one object.
    Object(im);
    return im;
}

}  // namespace

std::vector<Job> AnimationJobs() {
    std::vector<Job> jobs;
    jobs.push_back([](Output& out) {
        std::vector<Sprite> s;
        for (int f = 0; f < 8; ++f) s.push_back({"sandClock_" + std::to_string(f), SandClock(f)});
        out.Sheet("Animations/sandClock", s, 256);
    });
    jobs.push_back([](Output& out) {
        std::vector<Sprite> s;
        for (int f = 0; f < 6; ++f) s.push_back({"broken_" + std::to_string(f), Broken(f)});
        out.Sheet("Animations/broken", s, 256);
    });
    // id is captured by copy because the jobs run after this loop has ended; a reference would
    // dangle.
    for (std::string id : {"attack", "heal", "build", "magic", "explode", "smoke", "sparkle", "levelUp"})
        jobs.push_back([id](Output& out) {
            std::vector<Sprite> s;
            for (int f = 0; f < 6; ++f) s.push_back({id + "_" + std::to_string(f), Effect(id, f)});
            out.Sheet("Animations/" + id, s, 256);
        });
    return jobs;
}

// The first job writes 6 pictures, the second 15: five resources with one to three lumps.
std::vector<Job> MapTileJobs() {
    return {[](Output& out) {
                out.Picture("Map/fog", Fog());
                out.Picture("Map/border", Border());
                for (int n = 0; n < 4; ++n) out.Picture("Map/selected_" + std::to_string(n), Selected(n));
            },
            [](Output& out) {
                // The resources that lie in the built-in terrains as deposits.
                for (std::string res : {"gold", "iron", "stone", "fish", "wheat"})
                    for (int n = 1; n <= 3; ++n)
                        out.Picture("Deposits/" + res + "_" + std::to_string(n), Deposit(res, n));
            }};
}

}  // namespace qa
