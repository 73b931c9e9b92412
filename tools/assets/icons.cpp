// Icons for resources, actions and menus. Each icon is drawn on a 32-unit grid and rendered at 32
// pixels ("Icons/base") and at 16 pixels ("Icons/fugue"), then lit and outlined like every object.
#include <cmath>
#include <map>
#include <set>

#include "families.h"

namespace qa {

namespace {

// Holds the icons as small drawing functions keyed by name and renders them at two sizes.
// Coordinates are given on a 32-unit grid, and a thin canvas wrapper scales them to the pixels of
// the target image. IconJobs walks the table, Render gives each function a blank image, hardens
// its edges and finishes it, and the results are written as two sheets. Within an icon later
// shapes cover earlier ones, so the order of the calls is part of the drawing.
constexpr float kPi = 3.14159265f;

// Canvas over an image that it refers to but does not own, so the image must outlive it. s is
// pixels per grid unit: 1 at 32 pixels and 0.5 at 16. The methods take grid units and palette
// numbers, and scale before they draw.
struct C {
    Image& im;
    float s;
    void R(float x0, float y0, float x1, float y1, int c, uint8_t a = 255) {
        Rect(im, x0 * s, y0 * s, x1 * s, y1 * s, Pal(c, a));
    }
    void E(float x, float y, float rx, float ry, int c, uint8_t a = 255) {
        Ellipse(im, x * s, y * s, rx * s, ry * s, Pal(c, a));
    }
    // The points come by value, so scaling them in place leaves the caller's list alone.
    void P(std::vector<Pt> pts, int c) {
        for (auto& p : pts) p.x *= s, p.y *= s;
        Poly(im, pts, Pal(c));
    }
    // The width is held at 1 pixel or more. A 1.5-unit line would be 0.75 pixels wide in the small
    // size and could break up or fade away.
    void L(float x0, float y0, float x1, float y1, float w, int c) {
        Line(im, x0 * s, y0 * s, x1 * s, y1 * s, std::max(1.f, w * s), Pal(c));
    }
    void O(float x, float y, float r, float w, int c) { Ring(im, x * s, y * s, r * s, std::max(1.f, w * s), Pal(c)); }
    // Cuts an ellipse out of what is already drawn. The shape goes onto a blank mask of the same
    // size, and a pixel of the image is emptied wherever the mask has any alpha at all. Shapes
    // meant to stay inside the hole must be drawn afterwards.
    void EClr(float x, float y, float rx, float ry) {
        Image hole(im.w, im.h);
        Ellipse(hole, x * s, y * s, rx * s, ry * s, Pal(White));
        for (size_t i = 0; i < im.px.size(); ++i)
            if (hole.px[i].a) im.px[i] = Clear;
    }
    // Empties a rectangle; the right and bottom edges are not included and fractions are cut off.
    // Clr(16, 0, 32, 14) at 16 pixels clears columns 8 to 15 and rows 0 to 6.
    void Clr(float x0, float y0, float x1, float y1) {
        for (int y = int(y0 * s); y < int(y1 * s); ++y)
            for (int x = int(x0 * s); x < int(x1 * s); ++x) im.Set(x, y, Clear);
    }
};

using Draw = std::function<void(C&)>;

// Shared pieces.
void Arrow(C& c, float angle, int col, float len = 11) {
    // at turns a point given as u along the arrow and v across it into grid coordinates about the
    // centre (16, 16). As y points down, an angle of -kPi / 2 points up.
    float ca = std::cos(angle), sa = std::sin(angle);
    auto at = [&](float u, float v) { return Pt{16 + ca * u - sa * v, 16 + sa * u + ca * v}; };
    // The head is 8 units deep and 14 wide whatever len is; only the shaft changes. With len 11
    // the tip is at 11, the head starts at 3 and the tail ends at -11.
    c.P({at(len, 0), at(len - 8, -7), at(len - 8, -3), at(-len, -3), at(-len, 3), at(len - 8, 3), at(len - 8, 7)}, col);
}
// The blade runs from (x0, y0) at the hilt to the tip at (x1, y1). The two points must differ,
// because the direction is divided by their distance.
void Sword(C& c, float x0, float y0, float x1, float y1) {
    c.L(x0, y0, x1, y1, 3, PaleGrey);
    float dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy);
    float ux = dx / l, uy = dy / l;
    // The guard crosses the blade 3 units from the hilt, reaching 4 units to both sides along the
    // perpendicular (-uy, ux). The grip goes 4 units backwards, so leave room behind the start: a
    // sword from (8, 24) to (27, 5) has its grip end near (5.2, 26.8).
    float gx = x0 + ux * 3, gy = y0 + uy * 3;
    c.L(gx - uy * 4, gy + ux * 4, gx + uy * 4, gy - ux * 4, 2.5f, Ochre);
    c.L(x0, y0, x0 - ux * 4, y0 - uy * 4, 2.5f, Brown);
}
void Shield(C& c, int col) {
    c.P({{7, 6}, {25, 6}, {25, 16}, {16, 28}, {7, 16}}, col);
    // The right half is painted again in a darker shade from the middle line at x 16, which gives
    // the shield its ridge.
    c.P({{16, 6}, {25, 6}, {25, 16}, {16, 28}}, Darker(col));
}
void Hammer(C& c) {
    // The handle comes first so the head covers its upper end.
    c.L(9, 26, 20, 13, 3, Brown);
    c.P({{14, 6}, {24, 6}, {28, 12}, {24, 16}, {14, 16}}, Grey);
}
void Book(C& c, int col) {
    c.R(6, 7, 26, 26, col);
    c.R(8, 9, 24, 24, Cream);
    c.L(16, 9, 16, 24, 1.5f, Tan);
    // Text lines at y 12, 15, 18 and 21 on both pages, left and right of the fold at 16.
    for (float y = 12; y < 23; y += 3) c.L(10, y, 14, y, 1, LightBrown), c.L(18, y, 22, y, 1, LightBrown);
}
// The inner ring sits 2 units inside the edge, so r must be larger than 2.
void Coin(C& c, float x, float y, float r) {
    c.E(x, y, r, r, Yellow);
    c.O(x, y, r - 2, 1.5f, Ochre);
}
// x is the middle of the figure and y moves it down from its usual place, which lets two figures
// overlap with one standing lower.
void Person(C& c, int col, float x = 16, float y = 0) {
    c.E(x, 10 + y, 5, 5, Skin);
    c.P({{x - 8, 28 + y}, {x - 6, 17 + y}, {x + 6, 17 + y}, {x + 8, 28 + y}}, col);
}
void Disk(C& c) {
    c.R(5, 5, 27, 27, Blue);
    c.R(9, 5, 23, 13, PaleGrey);
    c.R(18, 6, 21, 12, Blue);
    c.R(8, 17, 24, 27, White);
}
// Eight teeth, 45 degrees apart, are short thick lines from 0.6 r to r. The disc of 0.75 r is
// drawn over them and hides their inner ends; the axle hole is painted dark, not cut out.
void Gear(C& c, float x, float y, float r, int col) {
    for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4;
        c.L(x + std::cos(a) * r * 0.6f, y + std::sin(a) * r * 0.6f, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.45f,
            col);
    }
    c.E(x, y, r * 0.75f, r * 0.75f, col);
    c.E(x, y, r * 0.3f, r * 0.3f, Ink);
}
// Ten corners, 36 degrees apart, alternate between r and 0.42 r. Starting at -kPi / 2 puts the
// first tip straight up.
void StarShape(C& c, float x, float y, float r, int col) {
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        float a = -kPi / 2 + k * kPi / 5, rr = (k & 1) ? r * 0.42f : r;
        pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
    }
    c.P(pts, col);
}
// The roof is drawn over the wall: the wall starts at 15 and the eaves lie at 16, so no gap shows
// between them.
void House(C& c, int wall, int roof) {
    c.R(8, 15, 24, 27, wall);
    c.P({{5, 16}, {16, 5}, {27, 16}}, roof);
    c.R(14, 20, 18, 27, DarkBrown);
}

// Builds a new table on each call. The map is sorted by name, so the order of the entries below
// has no effect on the sheets, and using a name twice would replace the earlier drawing. The
// drawing functions capture nothing and can be run at any size.
std::map<std::string, Draw> Icons() {
    std::map<std::string, Draw> m;
    // resources
    m["gold"] = [](C& c) {
        Coin(c, 12, 20, 8);
        Coin(c, 20, 13, 8);
    };
    m["wood"] = [](C& c) {
        for (int k = 0; k < 3; ++k) {
            // The k == 2 terms bring the third log back up to the first row: the centres are (10,
            // 12), (22, 18) and (16, 12). The block drawn next covers rows 15 to 27, so mainly the
            // upper row stays visible.
            float y = 12.f + k * 6 - (k == 2) * 12, x = k == 2 ? 16 : 10.f + k * 12;
            c.R(x - 6, y - 3, x + 6, y + 3, LightBrown), c.E(x + 6, y, 2.5f, 3, Tan);
        }
        c.R(3, 15, 27, 27, LightBrown);
        c.E(27, 18, 3, 3, Tan), c.E(27, 24, 3, 3, Tan);
        c.L(4, 21, 24, 21, 1, Brown);
    };
    m["stone"] = [](C& c) {
        c.P({{4, 26}, {6, 14}, {14, 9}, {22, 11}, {28, 18}, {27, 26}}, Grey);
        // Shares the edge from (14, 9) to (22, 11) with the rock's outline, so it reads as the lit
        // top face.
        c.P({{14, 9}, {22, 11}, {19, 17}, {9, 16}}, LightGrey);
    };
    m["food"] = [](C& c) {
        c.E(16, 18, 11, 9, Tan);
        c.E(16, 15, 9, 6, Sand);
        c.L(10, 15, 22, 15, 1, LightBrown);
        c.L(9, 19, 23, 19, 1, LightBrown);
    };
    m["iron"] = [](C& c) {
        c.P({{3, 24}, {8, 14}, {24, 14}, {29, 24}}, Grey);
        c.P({{8, 14}, {24, 14}, {21, 10}, {11, 10}}, LightGrey);
    };
    m["tools"] = [](C& c) {
        // The hammer lies underneath and the second tool's handle crosses over it.
        Hammer(c);
        c.L(8, 8, 24, 26, 3, Brown);
        c.P({{5, 5}, {11, 4}, {12, 10}}, LightGrey);
    };
    m["mana"] = [](C& c) {
        c.P({{16, 3}, {25, 15}, {16, 29}, {7, 15}}, Blue);
        // The two facets reuse corners of the crystal's outline, so they stay inside it and leave
        // the rest in the base blue.
        c.P({{16, 3}, {25, 15}, {16, 15}}, LightBlue);
        c.P({{7, 15}, {16, 15}, {16, 29}}, Purple);
    };
    m["research"] = [](C& c) {
        c.R(13, 4, 19, 13, PaleBlue);
        c.P({{13, 12}, {19, 12}, {27, 27}, {5, 27}}, PaleBlue);
        // The liquid starts at y 18, where the flask's sloping wall is at about 22.2; its corner
        // at 22 therefore meets the glass.
        c.P({{10, 18}, {22, 18}, {27, 27}, {5, 27}}, LightGreen);
        c.R(11, 3, 21, 5, Grey);
    };
    m["inhabitant"] = [](C& c) {
        Person(c, Blue, 11);
        // Drawn second and 2 units lower, so this figure stands in front of the other.
        Person(c, Red, 21, 2);
    };
    m["worker"] = [](C& c) {
        Person(c, Ochre);
        // The hat must follow Person, whose head spans y 5 to 15, or the head would cover it.
        c.R(9, 5, 23, 9, Yellow);
        c.R(7, 8, 25, 10, Ochre);
    };
    m["happiness"] = [](C& c) {
        c.E(16, 16, 12, 12, Yellow);
        c.R(11, 10, 13, 14, Ink);
        c.R(19, 10, 21, 14, Ink);
        c.P({{9, 18}, {23, 18}, {20, 23}, {12, 23}}, DarkRed);
    };
    m["plank"] = [](C& c) {
        c.R(3, 8, 29, 14, Tan);
        c.R(3, 17, 29, 23, LightBrown);
        c.L(8, 11, 14, 11, 1, Brown);
        c.L(16, 20, 26, 20, 1, Brown);
    };
    m["fish"] = [](C& c) {
        c.E(14, 16, 10, 6, LightBlue);
        c.P({{22, 16}, {30, 9}, {30, 23}}, Blue);
        c.E(9, 14, 1.5f, 1.5f, Ink);
    };
    m["wheat"] = [](C& c) {
        for (int k = -1; k <= 1; ++k) {
            // The outer stalks lean outwards by one unit: for k = -1 the foot is at 11 and the top
            // at 10. Four grains sit 3.5 units apart along the top.
            c.L(16 + k * 5, 28, 16 + k * 6, 10, 1.5f, Ochre);
            for (int j = 0; j < 4; ++j) c.E(16 + k * 6, 8.f + j * 3.5f, 2, 2, Yellow);
        }
    };
    m["bread"] = [](C& c) {
        c.E(16, 18, 13, 8, Ochre);
        c.E(16, 16, 11, 6, Tan);
        for (int k = 0; k < 3; ++k) c.L(10.f + k * 5, 12, 13.f + k * 5, 19, 1.5f, LightBrown);
    };
    m["herbs"] = [](C& c) {
        c.L(16, 28, 16, 10, 1.5f, Green);
        c.E(11, 14, 5, 3, LightGreen);
        c.E(21, 11, 5, 3, LightGreen);
        c.E(12, 22, 5, 3, Green);
        c.E(21, 19, 5, 3, Green);
    };
    m["armor"] = [](C& c) {
        c.P({{6, 8}, {12, 5}, {20, 5}, {26, 8}, {24, 27}, {8, 27}}, LightGrey);
        c.L(16, 6, 16, 26, 1.5f, Grey);
        c.R(4, 7, 9, 14, Grey);
        c.R(23, 7, 28, 14, Grey);
    };
    // actions
    m["move"] = [](C& c) {
        c.P({{10, 24}, {14, 20}, {18, 24}, {14, 28}}, Tan);
        c.E(12, 13, 5, 7, Brown);
        c.E(22, 19, 4, 6, Brown);
        c.E(20, 8, 2, 2, Brown);
        c.E(26, 12, 2, 2, Brown);
        c.Clr(0, 0, 0, 0);
    };
    m["attack"] = [](C& c) { Sword(c, 8, 24, 27, 5); };
    m["defend"] = [](C& c) {
        Shield(c, Blue);
        c.R(14, 9, 18, 24, Yellow);
        c.R(10, 12, 22, 15, Yellow);
    };
    m["foundTown"] = [](C& c) {
        House(c, Tan, Red);
        c.L(25, 28, 25, 4, 1.5f, DarkBrown);
        c.P({{25.5f, 4}, {31, 7}, {25.5f, 10}}, Yellow);
    };
    m["build"] = [](C& c) {
        c.R(4, 18, 20, 28, Red);
        c.L(4, 23, 20, 23, 1, DarkRed);
        c.L(12, 18, 12, 23, 1, DarkRed);
        // The hammer goes last so that it lies in front of the wall.
        Hammer(c);
    };
    m["train"] = [](C& c) {
        Person(c, Red, 13);
        Sword(c, 18, 26, 28, 8);
    };
    m["produce"] = [](C& c) {
        Gear(c, 12, 12, 9, Grey);
        Gear(c, 22, 22, 7, Ochre);
    };
    m["trade"] = [](C& c) {
        Coin(c, 10, 11, 7);
        c.R(16, 18, 28, 28, LightBrown);
        c.L(16, 22, 28, 22, 1, Brown);
        c.L(8, 22, 14, 27, 2, Green);
        c.L(24, 11, 18, 6, 2, Green);
    };
    m["explore"] = [](C& c) {
        c.E(16, 16, 12, 12, Cream);
        c.O(16, 16, 12, 2, Ochre);
        c.P({{16, 5}, {19, 16}, {16, 27}, {13, 16}}, Red);
        // Paints the lower half of the red needle grey, along the same corners, to tell its two
        // ends apart.
        c.P({{16, 16}, {19, 16}, {16, 27}, {13, 16}}, LightGrey);
    };
    m["examine"] = [](C& c) {
        c.O(13, 13, 8, 3, Grey);
        c.E(13, 13, 5.5f, 5.5f, PaleBlue, 200);
        // The handle starts where the ring ends on the diagonal: 13 + 8 * 0.707 is about 18.7,
        // next to (19, 19).
        c.L(19, 19, 27, 27, 4, Brown);
    };
    m["heal"] = [](C& c) {
        c.E(16, 16, 12, 12, White);
        c.R(13, 7, 19, 25, Red);
        c.R(7, 13, 25, 19, Red);
    };
    m["destroy"] = [](C& c) {
        c.P({{16, 3},
             {20, 11},
             {29, 9},
             {23, 17},
             {28, 26},
             {18, 22},
             {12, 29},
             {11, 21},
             {3, 20},
             {9, 14},
             {5, 6},
             {13, 10}},
            Orange);
        c.P({{16, 10}, {19, 15}, {23, 16}, {19, 19}, {18, 23}, {14, 19}, {9, 17}, {13, 14}}, Yellow);
    };
    // a shrine under the sun of the gods: evolving and the notices of its draw
    m["religion"] = [](C& c) {
        for (int k = 0; k < 5; ++k) {
            // Angles from kPi to 2 kPi have a negative sine, so the five rays fan out above the
            // sun's middle, clear of the roof.
            float a = kPi + k * kPi / 4;
            c.L(16 + std::cos(a) * 8, 11 + std::sin(a) * 8, 16 + std::cos(a) * 12, 11 + std::sin(a) * 12, 2, Yellow);
        }
        c.E(16, 11, 5, 5, Yellow);
        c.P({{5, 18}, {16, 12}, {27, 18}}, Red);
        c.R(7, 18, 25, 20, LightGrey);
        // Three columns at x 8, 14 and 20, between the beam that ends at y 20 and the step that
        // starts at 26.
        for (float x = 8; x < 25; x += 6) c.R(x, 20, x + 3, 26, White);
        c.R(5, 26, 27, 29, LightGrey);
    };
    m["sleep"] = [](C& c) {
        c.E(14, 17, 10, 10, Yellow);
        // Cutting a second circle out of the disc leaves the crescent. The strokes of the Z lie
        // inside the cut area, so they have to come after it or they would be erased.
        c.EClr(20, 12, 9, 9);
        c.L(20, 5, 27, 5, 2, PaleBlue);
        c.L(27, 5, 20, 12, 2, PaleBlue);
        c.L(20, 12, 27, 12, 2, PaleBlue);
    };
    m["cast"] = [](C& c) {
        c.L(6, 28, 20, 10, 3, Brown);
        // Covers the upper end of the wand, so the star has to be drawn after it.
        StarShape(c, 22, 9, 8, Yellow);
        c.E(22, 9, 2, 2, White);
    };
    m["learn"] = [](C& c) { Book(c, Green); };
    m["upgrade"] = [](C& c) {
        Arrow(c, -kPi / 2, LightGreen);
        c.R(6, 26, 26, 29, Green);
    };
    m["improve"] = [](C& c) {
        c.P({{12, 4}, {20, 4}, {28, 28}, {4, 28}}, LightGrey);
        for (float y = 8; y < 28; y += 6) c.R(15, y, 17, y + 3, Yellow);
    };
    m["claim"] = [](C& c) {
        c.L(10, 29, 10, 3, 2, DarkBrown);
        c.P({{11, 4}, {27, 8}, {11, 16}}, Red);
        c.E(10, 28, 6, 2, Green);
    };
    m["levelUp"] = [](C& c) {
        // Each slab starts 6 units further right and 5 higher than the last, and all end at x 28.
        // Their tops at 24, 19, 14 and 9 form the stairs.
        for (int k = 0; k < 4; ++k) c.R(4.f + k * 6, 24.f - k * 5, 28, 29.f - k * 5, LightGrey);
        // The shorter length of 8 keeps the diagonal arrow compact; its tip is about 5.7 units
        // right of and above the centre.
        Arrow(c, -kPi / 4, LightGreen, 8);
    };
    m["nextUnit"] = [](C& c) {
        Person(c, Blue, 12);
        c.P({{21, 8}, {30, 16}, {21, 24}}, Yellow);
    };
    m["nextRound"] = [](C& c) {
        c.O(16, 16, 11, 4, LightGreen);
        // Opens the upper right part of the ring. The arrowhead is drawn into that gap, so it must
        // come after the clearing.
        c.Clr(16, 0, 32, 14);
        c.P({{16, 0}, {26, 6}, {16, 12}}, LightGreen);
    };
    // game and menus
    m["quests"] = [](C& c) {
        c.R(7, 5, 25, 27, Cream);
        c.E(7, 5, 3, 3, Tan);
        c.E(25, 27, 3, 3, Tan);
        for (float y = 10; y < 24; y += 4) c.L(10, y, 22, y, 1, LightBrown);
        c.E(20, 22, 3, 3, Red);
    };
    m["kingdom"] = [](C& c) {
        c.P({{4, 22}, {4, 10}, {10, 16}, {16, 6}, {22, 16}, {28, 10}, {28, 22}}, Yellow);
        c.R(4, 22, 28, 26, Ochre);
        c.E(16, 14, 2, 2, Red);
    };
    m["town"] = [](C& c) {
        House(c, Tan, Red);
        c.R(2, 19, 8, 27, LightGrey);
        c.R(24, 12, 30, 27, LightGrey);
        c.P({{23, 12}, {27, 6}, {31, 12}}, Blue);
    };
    m["unit"] = [](C& c) {
        Person(c, Red);
        c.E(16, 8, 6, 4, LightGrey);
    };
    m["building"] = [](C& c) { House(c, LightGrey, Blue); };
    m["map"] = [](C& c) {
        c.P({{3, 7}, {11, 4}, {21, 7}, {29, 4}, {29, 25}, {21, 28}, {11, 25}, {3, 28}}, Sand);
        c.P({{11, 4}, {21, 7}, {21, 28}, {11, 25}}, Tan);
        c.E(16, 16, 3, 3, Red);
    };
    m["overlay"] = [](C& c) {
        // The layers are stacked from the bottom up; each higher one covers the back of the one
        // below and leaves its front edge in view.
        c.P({{4, 20}, {16, 26}, {28, 20}, {16, 14}}, Blue);
        c.P({{4, 14}, {16, 20}, {28, 14}, {16, 8}}, LightGreen);
        c.P({{4, 9}, {16, 15}, {28, 9}, {16, 3}}, Yellow);
    };
    m["fog"] = [](C& c) {
        c.E(11, 18, 8, 6, LightGrey);
        c.E(20, 14, 9, 7, PaleGrey);
        c.E(16, 21, 11, 5, LightGrey);
    };
    m["options"] = [](C& c) { Gear(c, 16, 16, 12, LightGrey); };
    m["help"] = [](C& c) {
        c.E(16, 16, 12, 12, Blue);
        c.O(16, 12, 5, 3, White);
        c.Clr(8, 12, 15, 18);
        c.R(14.5f, 16, 17.5f, 20, White);
        c.R(14.5f, 22, 17.5f, 25, White);
    };
    m["save"] = [](C& c) { Disk(c); };
    m["load"] = [](C& c) {
        c.P({{3, 9}, {12, 9}, {14, 12}, {29, 12}, {29, 27}, {3, 27}}, Ochre);
        // The front flap comes last and overlaps the folder's back from y 15 down, which makes the
        // folder look open.
        c.P({{6, 15}, {31, 15}, {27, 27}, {3, 27}}, Yellow);
    };
    m["exit"] = [](C& c) {
        c.R(5, 4, 19, 28, Brown);
        c.R(8, 7, 16, 28, Ink);
        // Drawn after the doorway, so the arrow runs out across the dark opening and the frame.
        Arrow(c, 0, Red, 10);
    };
    m["back"] = [](C& c) { Arrow(c, kPi, Yellow); };
    m["yes"] = [](C& c) {
        c.L(5, 17, 13, 25, 5, LightGreen);
        c.L(13, 25, 27, 8, 5, LightGreen);
    };
    m["no"] = [](C& c) {
        c.E(16, 16, 12, 12, Red);
        c.R(8, 14, 24, 18, White);
    };
    m["info"] = [](C& c) {
        c.E(16, 16, 12, 12, Blue);
        c.R(14, 14, 18, 24, White);
        c.R(14, 8, 18, 11, White);
    };
    m["lexicon"] = [](C& c) {
        Book(c, Brown);
        // Covers the left strip of the book, the page edge included, as its spine.
        c.R(6, 7, 9, 26, Ochre);
    };
    m["statistic"] = [](C& c) {
        c.R(5, 27, 27, 29, Ink);
        // The bars all end at y 27, where the base line begins; only their tops differ.
        c.R(6, 18, 11, 27, Blue);
        c.R(13, 9, 18, 27, LightGreen);
        c.R(20, 14, 25, 27, Yellow);
    };
    m["key"] = [](C& c) {
        c.O(10, 16, 6, 3, Yellow);
        c.R(15, 14.5f, 28, 17.5f, Yellow);
        c.R(22, 17, 24.5f, 22, Yellow);
        c.R(26, 17, 28, 21, Yellow);
    };
    m["debug"] = [](C& c) {
        c.E(16, 18, 7, 9, Red);
        c.E(16, 9, 4, 3, DarkGrey);
        for (int k = -1; k <= 1; ++k) c.L(4, 18.f + k * 5, 28, 18.f + k * 5, 1.5f, DarkGrey);
        c.L(16, 10, 16, 27, 1, Ink);
    };
    m["random"] = [](C& c) {
        c.R(5, 5, 27, 27, White);
        c.E(10, 10, 2.5f, 2.5f, Ink);
        c.E(22, 22, 2.5f, 2.5f, Ink);
        c.E(16, 16, 2.5f, 2.5f, Ink);
        c.E(22, 10, 2.5f, 2.5f, Ink);
        c.E(10, 22, 2.5f, 2.5f, Ink);
    };
    m["newGame"] = [](C& c) {
        c.R(7, 4, 25, 28, White);
        c.P({{19, 4}, {25, 10}, {19, 10}}, PaleGrey);
        // The star overlaps the lower right corner of the sheet of paper and so comes after it.
        StarShape(c, 22, 22, 7, Yellow);
    };
    m["campaign"] = [](C& c) {
        c.L(8, 29, 8, 3, 2, DarkBrown);
        c.P({{9, 4}, {27, 4}, {23, 10}, {27, 16}, {9, 16}}, Red);
        c.L(20, 29, 20, 12, 2, DarkBrown);
        c.P({{21, 13}, {30, 16}, {21, 19}}, Blue);
    };
    m["tutorial"] = [](C& c) {
        c.P({{2, 12}, {16, 6}, {30, 12}, {16, 18}}, DarkBlue);
        c.R(9, 15, 23, 22, DarkBlue);
        c.L(27, 13, 27, 23, 1.5f, Yellow);
        c.E(27, 24, 2, 2, Yellow);
    };
    m["mods"] = [](C& c) {
        c.R(5, 12, 27, 27, Ochre);
        c.R(5, 12, 27, 15, Yellow);
        c.E(13, 9, 3, 4, Ochre);
        c.E(22, 9, 3, 4, Ochre);
    };
    m["language"] = [](C& c) {
        c.E(16, 16, 12, 12, LightBlue);
        c.P({{9, 8}, {16, 10}, {15, 18}, {8, 21}, {5, 14}}, Green);
        c.P({{19, 18}, {26, 16}, {24, 25}, {19, 26}}, Green);
    };
    m["music"] = [](C& c) {
        c.E(10, 24, 5, 4, Ink);
        c.E(23, 21, 5, 4, Ink);
        c.R(13, 6, 15.5f, 24, Ink);
        c.R(26, 4, 28.5f, 21, Ink);
        c.P({{13, 6}, {28.5f, 3}, {28.5f, 8}, {13, 11}}, Ink);
    };
    m["sound"] = [](C& c) {
        c.P({{4, 12}, {10, 12}, {17, 5}, {17, 27}, {10, 20}, {4, 20}}, LightGrey);
        c.O(17, 16, 8, 2, LightGrey);
        c.O(17, 16, 13, 2, LightGrey);
        // Wipes everything left of x 19, which leaves only the right arcs of the two rings as
        // sound waves. The loudspeaker is wiped as well, so it is drawn again afterwards.
        c.Clr(0, 0, 19, 32);
        c.P({{4, 12}, {10, 12}, {17, 5}, {17, 27}, {10, 20}, {4, 20}}, LightGrey);
    };
    m["fullscreen"] = [](C& c) {
        c.R(4, 6, 28, 26, DarkBlue);
        c.P({{6, 8}, {13, 8}, {6, 15}}, White);
        c.P({{26, 24}, {19, 24}, {26, 17}}, White);
    };
    m["warning"] = [](C& c) {
        c.P({{16, 3}, {30, 28}, {2, 28}}, Yellow);
        c.R(14.5f, 11, 17.5f, 20, Ink);
        c.R(14.5f, 22, 17.5f, 25, Ink);
    };
    m["error"] = [](C& c) {
        c.P({{11, 3}, {21, 3}, {29, 11}, {29, 21}, {21, 29}, {11, 29}, {3, 21}, {3, 11}}, Red);
        c.L(11, 11, 21, 21, 3, White);
        c.L(21, 11, 11, 21, 3, White);
    };
    m["star"] = [](C& c) { StarShape(c, 16, 17, 13, Yellow); };
    m["clock"] = [](C& c) {
        c.E(16, 16, 12, 12, Cream);
        c.O(16, 16, 12, 2, Ochre);
        c.L(16, 16, 16, 8, 2, Ink);
        c.L(16, 16, 22, 18, 2, Ink);
    };
    m["menu"] = [](C& c) {
        // Three bars, 4 units high, with 3 units between them: they start at y 7, 14 and 21.
        for (int k = 0; k < 3; ++k) c.R(5, 7.f + k * 7, 27, 11.f + k * 7, LightGrey);
    };
    // libraries and elements
    m["spell"] = [](C& c) {
        c.R(6, 6, 26, 26, Cream);
        c.E(6, 16, 3, 10, Tan);
        c.E(26, 16, 3, 10, Tan);
        StarShape(c, 16, 16, 7, Violet);
    };
    m["item"] = [](C& c) {
        c.O(16, 19, 8, 3, Yellow);
        c.P({{12, 10}, {16, 5}, {20, 10}, {16, 13}}, LightBlue);
    };
    m["nation"] = [](C& c) {
        c.L(7, 29, 7, 3, 2, DarkBrown);
        c.P({{8, 4}, {26, 4}, {26, 18}, {17, 15}, {8, 18}}, Blue);
        StarShape(c, 17, 10, 4, Yellow);
    };
    m["element"] = [](C& c) {
        c.E(11, 11, 6, 6, Red);
        c.E(21, 11, 6, 6, LightBlue);
        c.E(11, 21, 6, 6, Green);
        c.E(21, 21, 6, 6, PaleGrey);
    };
    m["craft"] = [](C& c) {
        c.P({{4, 12}, {26, 12}, {26, 16}, {20, 18}, {20, 22}, {24, 27}, {8, 27}, {12, 22}, {12, 18}, {4, 16}},
            DarkGrey);
        c.P({{26, 12}, {31, 13}, {26, 15}}, DarkGrey);
    };
    m["terrain"] = [](C& c) {
        c.R(3, 18, 29, 28, Green);
        c.P({{3, 20}, {11, 8}, {19, 20}}, LightGrey);
        c.P({{13, 20}, {21, 11}, {29, 20}}, Grey);
        // The water goes last and covers the lower part of the ground, from y 24 down.
        c.R(3, 24, 29, 28, Blue);
    };
    m["movement"] = [](C& c) {
        c.P({{9, 4}, {17, 4}, {17, 20}, {27, 22}, {27, 28}, {9, 28}}, Brown);
        c.R(9, 25, 27, 28, DarkBrown);
    };
    m["modifier"] = [](C& c) {
        c.P({{10, 4}, {17, 12}, {13, 12}, {13, 27}, {7, 27}, {7, 12}, {3, 12}}, LightGreen);
        c.P({{22, 28}, {29, 20}, {25, 20}, {25, 5}, {19, 5}, {19, 20}, {15, 20}}, Red);
    };
    m["winter"] = [](C& c) {
        // Three lines through the centre, 60 degrees apart, give the six arms of the snowflake.
        for (int k = 0; k < 3; ++k) {
            float a = k * kPi / 3;
            c.L(16 - std::cos(a) * 12, 16 - std::sin(a) * 12, 16 + std::cos(a) * 12, 16 + std::sin(a) * 12, 3,
                PaleBlue);
        }
        c.E(16, 16, 3, 3, White);
    };
    m["summer"] = [](C& c) {
        for (int k = 0; k < 8; ++k) {
            float a = k * kPi / 4;
            // The rays start at 9 while the disc ends at 7, which keeps a narrow gap around the
            // sun.
            c.L(16 + std::cos(a) * 9, 16 + std::sin(a) * 9, 16 + std::cos(a) * 13, 16 + std::sin(a) * 13, 2.5f, Orange);
        }
        c.E(16, 16, 7, 7, Yellow);
    };
    m["chest"] = [](C& c) {
        c.R(5, 13, 27, 27, Brown);
        c.E(16, 13, 11, 6, LightBrown);
        c.R(5, 13, 27, 16, Ochre);
        c.R(14, 14, 18, 20, Yellow);
    };
    m["scenario"] = [](C& c) {
        c.P({{3, 7}, {11, 4}, {21, 7}, {29, 4}, {29, 25}, {21, 28}, {11, 25}, {3, 28}}, Sand);
        c.L(9, 22, 15, 15, 1.5f, Red);
        c.L(15, 15, 22, 18, 1.5f, Red);
        c.E(22, 12, 4, 4, Red);
        c.E(22, 12, 1.5f, 1.5f, White);
    };
    m["light"] = [](C& c) {
        c.E(16, 16, 12, 12, Cream);
        c.E(16, 16, 8, 8, Yellow);
    };
    m["shadow"] = [](C& c) {
        c.E(16, 16, 12, 12, Purple);
        c.EClr(21, 12, 10, 10);
        // The eye's centre is about 9.2 units from the middle of the cut, inside its radius of 10,
        // so it would vanish if it were drawn before EClr.
        c.E(12, 14, 1.5f, 1.5f, Red);
    };
    m["earth"] = [](C& c) {
        c.P({{4, 26}, {10, 12}, {16, 18}, {21, 8}, {28, 26}}, LightBrown);
        c.P({{21, 8}, {28, 26}, {22, 26}}, Brown);
    };
    m["water"] = [](C& c) {
        c.P({{16, 3}, {25, 18}, {22, 26}, {16, 28}, {10, 26}, {7, 18}}, LightBlue);
        c.E(13, 19, 2, 4, PaleBlue);
    };
    m["fire"] = [](C& c) {
        c.P({{8, 27}, {6, 16}, {11, 9}, {12, 15}, {16, 3}, {21, 12}, {23, 9}, {26, 17}, {24, 27}}, Orange);
        c.P({{11, 27}, {12, 19}, {16, 12}, {20, 19}, {21, 27}}, Yellow);
    };
    m["air"] = [](C& c) {
        c.L(4, 11, 20, 11, 2.5f, PaleGrey);
        // The small rings sit at the ends of the top and bottom strokes and curl them up and down.
        c.O(20, 8, 3.5f, 2, PaleGrey);
        c.L(4, 17, 26, 17, 2.5f, PaleGrey);
        c.L(6, 23, 18, 23, 2.5f, PaleGrey);
        c.O(18, 26, 3.5f, 2, PaleGrey);
    };
    m["nature"] = [](C& c) {
        c.P({{5, 27}, {8, 12}, {18, 5}, {27, 4}, {26, 14}, {20, 24}, {9, 27}}, LightGreen);
        c.L(5, 28, 20, 13, 1.5f, DarkGreen);
    };
    m["logo"] = [](C& c) {
        c.P({{3, 4}, {29, 4}, {29, 18}, {16, 30}, {3, 18}}, Blue);
        c.O(16, 14, 7, 3, Yellow);
        c.L(18, 17, 24, 23, 3, Yellow);
        c.P({{6, 4}, {10, 0}, {13, 4}}, Yellow), c.P({{19, 4}, {22, 0}, {26, 4}}, Yellow);
    };
    return m;
}

// size is the edge in pixels and sets the scale of the canvas: a size of 16 halves all
// coordinates. The same drawing function therefore serves both sheets.
Image Render(const Draw& d, int size) {
    Image im(size, size);
    C c{im, size / 32.f};
    d(c);
    // sub-pixel fringes of the small size would turn into specks under the outline
    for (auto& p : im.px) p.a = p.a >= 128 ? 255 : 0;
    // Must follow the alpha step above, so that it works on pixels that are either solid or empty.
    // That step also removes translucency: the lens of "examine", drawn with an alpha of 200, ends
    // up at 255.
    Object(im);
    return im;
}

// The calendar page is kept out of the table and drawn directly, without the alpha step of Render.
// IconJobs asks for it at 16 pixels only.
Image Date(int size) {
    Image im(size, size);
    C c{im, size / 32.f};
    c.R(4, 6, 28, 28, White);
    c.R(4, 6, 28, 12, Red);
    c.R(9, 3, 11, 9, Grey), c.R(21, 3, 23, 9, Grey);
    // Four by three day boxes. The last column ends at 7 + 16.5 + 3 = 26.5 and the last row at 15
    // + 8.4 + 2.5 = 25.9, both inside the page edge at 28.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) c.R(7.f + i * 5.5f, 15.f + j * 4.2f, 10.f + i * 5.5f, 17.5f + j * 4.2f, LightGrey);
    Object(im);
    return im;
}

}  // namespace

// The small forms the game names; the rest would only fill the sheet.
const std::set<std::string> kSmall = {"attack", "bread",    "explore", "foundTown", "gold",
                                      "random", "research", "trade",   "train",     "wheat"};
// Icons the game only shows small.
const std::set<std::string> kSmallOnly = {"random"};

// Two independent jobs, one per sheet. Each builds its own table, so they share no changing data
// and can run at the same time. "random" is in both name sets: it is left out of the large sheet
// and appears in the small one.
std::vector<Job> IconJobs() {
    return {[](Output& out) {
                std::vector<Sprite> s;
                // The loop keeps the returned map alive until it ends, so the references to name
                // and drawing stay valid; they must not be kept beyond it.
                for (auto& [name, d] : Icons())
                    if (!kSmallOnly.count(name)) s.push_back({name, Render(d, 32)});
                out.Sheet("Icons/base", s, 512);
            },
            [](Output& out) {
                std::vector<Sprite> s;
                for (auto& [name, d] : Icons())
                    if (kSmall.count(name)) s.push_back({name, Render(d, 16)});
                // Appended by hand after the loop, so it follows the sorted names instead of being
                // sorted in among them.
                s.push_back({"date", Date(16)});
                out.Sheet("Icons/fugue", s, 256);
            }};
}

}  // namespace qa
