// Buildings: 32x32, standing on the bottom of the field, front view with the roof seen from above.
// Winter images put snow on every upward surface.
#include <cmath>
#include <memory>

#include "families.h"

namespace qa {

namespace {

// Draws buildings, stairs and a chest as 32x32 pictures and sends them out as single images or as
// frames on one sheet. Small helpers paint parts such as walls, roofs and doors; Buildings
// combines them into one drawing function per id, where later calls paint over earlier ones.
// Render finishes such a drawing with shading, optional snow, outline and ground shadow, in that
// order. BuildingJobs shares the list between its closures and splits animated entries from still
// ones. Since y grows downwards, a roof's ridge has a smaller y than its eave.
constexpr float kPi = 3.14159265f;

void Walls(Image& im, float x0, float x1, float top, float base, int wall) { Rect(im, x0, top, x1, base, Pal(wall)); }

// The roof overhangs the walls by 1.5 pixels on each side and peaks midway between them. Callers
// pass an eave one row below the top of the walls, so that roof and wall overlap without a gap.
void Gable(Image& im, float x0, float x1, float eave, float ridge, int roof) {
    Poly(im, {{x0 - 1.5f, eave}, {(x0 + x1) / 2, ridge}, {x1 + 1.5f, eave}}, Pal(roof));
    Line(im, x0 - 1, eave - 0.5f, x1 + 1, eave - 0.5f, 1, Pal(Darker(roof)));
}

// The ridge is drawn in by 0.8 pixels for each row of height: walls from 3 to 29 with eave 17 and
// ridge 7 give an inset of 8 and a ridge from 11 to 21. The walls must be wider than twice the
// inset, or the ridge ends would cross.
void Hip(Image& im, float x0, float x1, float eave, float ridge, int roof) {
    float inset = (eave - ridge) * 0.8f;
    Poly(im, {{x0 - 1.5f, eave}, {x0 + inset, ridge}, {x1 - inset, ridge}, {x1 + 1.5f, eave}}, Pal(roof));
    // Rows of tiles every second pixel; their ends use the same 0.8 slope as the outline, so they
    // widen with the roof towards the eave.
    for (float y = ridge + 2; y < eave; y += 2)
        Line(im, x0 + (eave - y) * 0.8f - 1, y, x1 - (eave - y) * 0.8f + 1, y, 1, Pal(Darker(roof), 110));
}

// cx is the middle and base the bottom edge. The darker panel is a pixel smaller at the sides and
// top but reaches the ground, so w must be more than 2 for it to show.
void Door(Image& im, float cx, float base, float w, float h, int c = DarkBrown) {
    Rect(im, cx - w / 2, base - h, cx + w / 2, base, Pal(c));
    Rect(im, cx - w / 2 + 1, base - h + 1, cx + w / 2 - 1, base, Pal(Darker(c)));
}

void Window(Image& im, float x, float y, int c = Yellow) {
    Rect(im, x, y, x + 3, y + 3, Pal(c));
    Pixel(im, int(x), int(y), Pal(White));
}

void Flag(Image& im, float x, float top, int c) {
    Line(im, x, top, x, top + 8, 1, Pal(DarkBrown));
    Poly(im, {{x + 0.5f, top}, {x + 6, top + 1.5f}, {x + 0.5f, top + 3.5f}}, Pal(c));
}

// Merlons 2 pixels wide every 4, standing on the row given by top. From 8 to 24 they start at 8,
// 12, 16 and 20; the 0.1 forgives rounding when the last one ends exactly at x1.
void Crenels(Image& im, float x0, float x1, float top, int c) {
    for (float x = x0; x + 2 <= x1 + 0.1f; x += 4) Rect(im, x, top - 2, x + 2, top, Pal(c));
}

// Three puffs a third of a cycle apart, so that one is low while another is high. Each rises 10
// pixels, drifts right and grows as t goes from 0 to 1.
void Smoke(Image& im, float x, float y, int frame) {
    for (int k = 0; k < 3; ++k) {
        // A frame advances t by a quarter, so frame 4 would equal frame 0 and four frames loop
        // without a jump. At frame 1 the first puff has t = 0.25 and sits 2.5 pixels up.
        float t = std::fmod(frame * 0.25f + k / 3.f, 1.f);
        Ellipse(im, x + std::sin(t * 6) * 1.5f + t * 2, y - t * 10, 1.5f + t * 2, 1.2f + t * 1.5f,
                Pal(k & 1 ? LightGrey : PaleGrey, uint8_t(230 - t * 150)));
    }
}

void WaterStrip(Image& im, float y0, int frame) {
    for (int y = int(y0); y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Light stripes 2 pixels wide repeat every 8, slanted by the y term. A frame shifts
            // them by 2, so the pattern would be back in place after four frames.
            int c = ((x + y * 3 + frame * 2) % 8 < 2) ? LightBlue : Blue;
            im.Set(x, y, Pal(c));
        }
}

// Snow on everything that faces up, and a drift at the foot.
void Snow(Image& im) {
    // Tests read this copy, so snow already painted can't influence what counts as a surface
    // further down.
    Image src = im;
    for (int x = 0; x < im.w; ++x) {
        int depth = 0;
        for (int y = 0; y < im.h; ++y) {
            // A gap or a pixel with alpha below 200 ends the run, so a ledge below an opening gets
            // its own snow. In a column solid from row 9 down, rows 9 and 10 turn white, row 11
            // may turn pale grey and the rest keeps its colour.
            if (!src.Opaque(x, y) || src.Get(x, y).a < 200) {
                depth = 0;
                continue;
            }
            ++depth;
            if (depth <= 2)
                im.Set(x, y, Pal(White));
            else if (depth == 3 && Hash(x, y, 9) < 0.6f)
                im.Set(x, y, Pal(PaleGrey));
        }
    }
    // The drift covers the bottom row except for the outer columns. Integer division gives three
    // neighbouring columns the same hash, so the second row rises in small heaps instead of single
    // dots.
    for (int x = 1; x < 31; ++x) {
        im.Blend(x, 31, Pal(White));
        if (Hash(x / 3, 0, 4) < 0.5f) im.Blend(x, 30, Pal(White));
    }
}

using Draw = std::function<void(Image&, int frame)>;

struct Building {
    std::string id;
    Draw draw;
    // Whether a still building also gets a picture with snow; stairs and chest switch it off.
    bool winter = true;
    // Filled in at the end of Buildings, not in the single entries.
    bool animated = false;
};

// The opening reaches half the height of the cloth, and the pole shows 2 pixels above the peak.
void Tent(Image& im, float cx, float base, float w, float h, int c) {
    Poly(im, {{cx - w / 2, base}, {cx, base - h}, {cx + w / 2, base}}, Pal(c));
    Poly(im, {{cx - 1.5f, base}, {cx, base - h * 0.5f}, {cx + 1.5f, base}}, Pal(DarkBrown));
    Line(im, cx, base - h - 2, cx, base - h + 1, 1, Pal(Brown));
}

// The flame's size swings by up to a quarter around 1, following a sine of the frame number; at
// frame 0 the outer tip is 7 pixels above base.
void Fire(Image& im, float cx, float base, int frame) {
    float f = 1 + 0.25f * std::sin(frame * 1.7f);
    Line(im, cx - 3, base, cx + 3, base - 1, 1.5f, Pal(Brown));
    Poly(im, {{cx - 2.5f * f, base - 1}, {cx, base - 7 * f}, {cx + 2.5f * f, base - 1}}, Pal(Orange));
    // The inner tip leans half a pixel to one side on even frames and to the other on odd ones, so
    // it flickers even when the size changes little.
    Poly(im, {{cx - 1.2f, base - 1}, {cx + (frame % 2 ? 0.5f : -0.5f), base - 4 * f}, {cx + 1.2f, base - 1}},
         Pal(Yellow));
}

// Entries give id, drawing function and, where it differs from the default, the winter flag. The
// lambdas capture nothing from this function and get image and frame on each call, so they stay
// usable after it returns.
std::vector<Building> Buildings() {
    std::vector<Building> b;
    b.push_back({"hallCamp", [](Image& im, int f) {
                     Tent(im, 10, 29, 14, 13, Tan);
                     Tent(im, 23, 27, 12, 11, Sand);
                     Fire(im, 18, 31, f);
                 }});
    b.push_back({"hallVillage", [](Image& im, int) {
                     Walls(im, 4, 28, 18, 30, Brown);
                     // Plank lines start one row below the wall top, and the roof drawn next
                     // covers their upper ends.
                     for (float x = 6; x < 28; x += 4) Line(im, x, 19, x, 30, 1, Pal(DarkBrown, 120));
                     Gable(im, 4, 28, 19, 6, Ochre);
                     Door(im, 16, 30, 6, 8);
                     Window(im, 7, 22), Window(im, 22, 22);
                 }});
    b.push_back({"hallTown", [](Image& im, int) {
                     Walls(im, 3, 29, 16, 30, LightGrey);
                     Hip(im, 3, 29, 17, 7, Red);
                     Door(im, 16, 30, 6, 9);
                     Window(im, 6, 20), Window(im, 23, 20);
                     Flag(im, 16, 0, Yellow);
                 }});
    // town halls of the nation elements
    b.push_back({"hallLight", [](Image& im, int) {
                     Walls(im, 4, 28, 17, 30, White);
                     for (float x = 6; x < 27; x += 4) Rect(im, x, 18, x + 1.5f, 30, Pal(PaleGrey));
                     Ellipse(im, 16, 17, 9, 9, Pal(Yellow));
                     Rect(im, 6, 17, 26, 19, Pal(Cream));
                     for (int k = 0; k < 8; ++k) {
                         // The angles run from pi to 2 pi in seven equal steps, where the sine is
                         // zero or negative, so the rays point from left over the top to right.
                         // The factor 0.8 flattens the fan.
                         float a = 3.1416f + k * 3.1416f / 7;
                         Line(im, 16 + std::cos(a) * 10, 9 + std::sin(a) * 10 * 0.8f, 16 + std::cos(a) * 13,
                              9 + std::sin(a) * 13 * 0.8f, 1, Pal(Yellow));
                     }
                     Door(im, 16, 30, 5, 7, Ochre);
                 }});
    b.push_back({"hallShadow", [](Image& im, int) {
                     Walls(im, 6, 26, 14, 30, Night);
                     Poly(im, {{4, 15}, {9, 2}, {12, 15}}, Pal(Purple));
                     Poly(im, {{20, 15}, {23, 2}, {28, 15}}, Pal(Purple));
                     Poly(im, {{11, 15}, {16, 5}, {21, 15}}, Pal(Night));
                     Rect(im, 9, 19, 11, 22, Pal(Red)), Rect(im, 21, 19, 23, 22, Pal(Red)),
                         Rect(im, 15, 11, 17, 13, Pal(Red));
                     Poly(im, {{13, 30}, {13, 25}, {16, 22}, {19, 25}, {19, 30}}, Pal(Ink));
                 }});
    b.push_back({"hallEarth", [](Image& im, int) {
                     // The ellipse is centred on row 30, so the hill is its upper half; the next
                     // call covers the rows below with Clear.
                     Ellipse(im, 16, 30, 16, 22, Pal(Grey));
                     Rect(im, 0, 30, 32, 32, Clear);
                     Ellipse(im, 10, 14, 4, 3, Pal(LightGrey));
                     Poly(im, {{9, 30}, {9, 19}, {16, 14}, {23, 19}, {23, 30}}, Pal(Ochre));
                     Poly(im, {{11, 30}, {11, 20}, {16, 16.5f}, {21, 20}, {21, 30}}, Pal(DarkBrown));
                     Rect(im, 15.5f, 18, 16.5f, 30, Pal(Ochre));
                     Rect(im, 4, 22, 6, 25, Pal(Yellow)), Rect(im, 26, 22, 28, 25, Pal(Yellow));
                 }});
    b.push_back({"hallWater", [](Image& im, int f) {
                     // The water comes first so that the piles stand in front of it, and the walls
                     // then hide the tops of the piles.
                     WaterStrip(im, 25, f);
                     for (float x = 6; x < 28; x += 5) Rect(im, x, 22, x + 1.5f, 31, Pal(Brown));
                     Walls(im, 4, 28, 14, 23, Sand);
                     Ellipse(im, 16, 14, 13, 7, Pal(Teal));
                     Rect(im, 2, 14, 30, 16, Clear);
                     Rect(im, 3, 13, 29, 15, Pal(Teal));
                     Ellipse(im, 16, 8, 3, 3, Pal(Pink));
                     // The base is 23 rather than the usual 30, since the walls end there, above
                     // the water.
                     Door(im, 16, 23, 4, 6, Blue);
                     Window(im, 7, 16, LightBlue), Window(im, 22, 16, LightBlue);
                 }});
    b.push_back({"hallFire", [](Image& im, int f) {
                     Walls(im, 4, 28, 15, 30, Red);
                     for (float y = 18; y < 30; y += 3) Line(im, 4, y, 28, y, 1, Pal(DarkRed));
                     Hip(im, 4, 28, 16, 8, DarkGrey);
                     Rect(im, 7, 3, 11, 10, Pal(DarkGrey)), Rect(im, 21, 3, 25, 10, Pal(DarkGrey));
                     // The second fire is drawn one frame ahead, so the two flames never have the
                     // same shape in a picture.
                     Fire(im, 9, 4, f), Fire(im, 23, 4, f + 1);
                     Door(im, 16, 30, 6, 8, Orange);
                     Rect(im, 14, 24, 18, 30, Pal(Yellow));
                 }});
    b.push_back({"hallAir", [](Image& im, int) {
                     Ellipse(im, 16, 28, 14, 4, Pal(White));
                     Ellipse(im, 9, 27, 6, 4, Pal(PaleGrey)), Ellipse(im, 24, 26, 6, 4, Pal(PaleGrey));
                     Poly(im, {{11, 27}, {13, 8}, {19, 8}, {21, 27}}, Pal(PaleBlue));
                     Poly(im, {{10, 9}, {16, 0}, {22, 9}}, Pal(LightBlue));
                     Window(im, 14.5f, 12, White), Window(im, 14.5f, 19, White);
                     Poly(im, {{19, 10}, {29, 13}, {19, 17}}, Pal(Cream));
                     Poly(im, {{13, 13}, {3, 16}, {13, 20}}, Pal(Cream));
                 }});
    b.push_back({"house", [](Image& im, int) {
                     Walls(im, 8, 24, 19, 30, Tan);
                     Line(im, 8, 24, 24, 24, 1, Pal(Brown, 140));
                     Gable(im, 8, 24, 20, 9, Red);
                     Rect(im, 19, 9, 22, 15, Pal(Brown));
                     Door(im, 13, 30, 4, 7);
                     Window(im, 18, 22);
                 }});
    b.push_back({"farm", [](Image& im, int) {
                     // Yellow on even rows and ochre on odd ones make up the field beside the
                     // barn.
                     for (int y = 24; y < 31; y += 2) Line(im, 1, float(y), 12, float(y), 1, Pal(Yellow));
                     for (int y = 25; y < 31; y += 2) Line(im, 1, float(y), 12, float(y), 1, Pal(Ochre));
                     Walls(im, 13, 30, 16, 30, Red);
                     Gable(im, 13, 30, 17, 6, Brown);
                     Door(im, 21.5f, 30, 6, 8, White);
                     Line(im, 19, 23, 24, 29, 1, Pal(Red)), Line(im, 24, 23, 19, 29, 1, Pal(Red));
                 }});
    b.push_back({"lumberjack", [](Image& im, int) {
                     Walls(im, 3, 19, 18, 30, Brown);
                     Gable(im, 3, 19, 19, 9, Olive);
                     Door(im, 11, 30, 4, 7);
                     for (int k = 0; k < 3; ++k) Ellipse(im, 23.f + k * 3, 28 - (k == 1) * 3.f, 2.5f, 2.5f, Pal(Tan));
                     Ellipse(im, 26, 25, 2.5f, 2.5f, Pal(Tan));
                     Rect(im, 21, 27, 30, 30, Pal(LightBrown));
                     Line(im, 26, 14, 29, 21, 1.5f, Pal(Brown)), Rect(im, 24, 13, 28, 16, Pal(LightGrey));
                 }});
    b.push_back(
        {"quarry", [](Image& im, int) {
             Poly(im, {{1, 30}, {4, 12}, {14, 6}, {27, 9}, {31, 30}}, Pal(Grey));
             Poly(im, {{7, 30}, {9, 17}, {22, 15}, {25, 30}}, Pal(LightGrey));
             Rect(im, 10, 24, 15, 29, Pal(PaleGrey)), Rect(im, 16, 25, 22, 30, Pal(PaleGrey)),
                 Rect(im, 13, 19, 19, 24, Pal(PaleGrey));
             Line(im, 24, 20, 29, 27, 1.5f, Pal(Brown)), Poly(im, {{22, 19}, {27, 18}, {26, 21}}, Pal(DarkGrey));
         }});
    b.push_back({"mine", [](Image& im, int) {
                     Ellipse(im, 16, 30, 16, 20, Pal(Olive));
                     Rect(im, 0, 30, 32, 32, Clear);
                     Poly(im, {{9, 30}, {9, 17}, {16, 13}, {23, 17}, {23, 30}}, Pal(Ink));
                     Rect(im, 8, 16, 10, 30, Pal(Brown)), Rect(im, 22, 16, 24, 30, Pal(Brown)),
                         Rect(im, 7, 14, 25, 17, Pal(LightBrown));
                     Rect(im, 12, 25, 20, 29, Pal(Grey)), Ellipse(im, 13, 30, 1.5f, 1.5f, Pal(DarkGrey)),
                         Ellipse(im, 19, 30, 1.5f, 1.5f, Pal(DarkGrey));
                     Ellipse(im, 16, 24.5f, 3, 1.5f, Pal(Ochre));
                 }});
    b.push_back({"market", [](Image& im, int) {
                     // The lambda captures im by reference, which is fine because it is only
                     // called before this drawing returns.
                     auto stall = [&](float x0, int c) {
                         Rect(im, x0, 20, x0 + 13, 30, Pal(LightBrown));
                         Rect(im, x0 + 1, 24, x0 + 12, 30, Pal(Brown));
                         // Awning strips are 3.75 pixels wide and set 3.75 apart, so they join
                         // without gaps. Each awning spans x0 - 1 to x0 + 14, so the stalls at 2
                         // and 17 meet at column 16.
                         for (int k = 0; k < 4; ++k)
                             Rect(im, x0 - 1 + k * 3.75f, 13, x0 + 1 + k * 3.75f + 1.75f, 20, Pal(k & 1 ? White : c));
                         Ellipse(im, x0 + 4, 23, 2, 1.5f, Pal(Red)), Ellipse(im, x0 + 9, 23, 2, 1.5f, Pal(Yellow));
                     };
                     stall(2, Red), stall(17, Blue);
                     Rect(im, 13, 25, 19, 30, Pal(Tan));
                 }});
    b.push_back({"tower", [](Image& im, int) {
                     Walls(im, 10, 22, 8, 30, LightGrey);
                     // The platform is 2 pixels wider than the shaft on each side, and the crenels
                     // use the same edges and colour to look like one piece with it.
                     Rect(im, 8, 6, 24, 10, Pal(PaleGrey));
                     Crenels(im, 8, 24, 6, PaleGrey);
                     Rect(im, 14, 14, 18, 19, Pal(Ink)), Door(im, 16, 30, 4, 6);
                     for (float y = 12; y < 30; y += 4) Line(im, 11, y, 21, y, 1, Pal(Grey, 120));
                     Flag(im, 16, -2, Red);
                 }});
    b.push_back({"library", [](Image& im, int) {
                     Walls(im, 4, 28, 15, 30, Sand);
                     Hip(im, 4, 28, 16, 6, Blue);
                     Ellipse(im, 16, 21, 4, 4, Pal(LightBlue));
                     Line(im, 12, 21, 20, 21, 1, Pal(DarkBlue)), Line(im, 16, 17, 16, 25, 1, Pal(DarkBlue));
                     Door(im, 16, 30, 4, 4);
                     for (int k = 0; k < 3; ++k)
                         Rect(im, 6.f + k * 2, 24, 7.5f + k * 2, 30, Pal(k == 0 ? Red : k == 1 ? Green : Blue));
                 }});
    b.push_back({"workshop", [](Image& im, int f) {
                     Walls(im, 3, 27, 17, 30, LightBrown);
                     Gable(im, 3, 27, 18, 8, Brown);
                     Rect(im, 21, 5, 25, 13, Pal(Grey));
                     Door(im, 10, 30, 6, 8);
                     Ring(im, 21, 24, 3.5f, 2, Pal(Ochre)), Ellipse(im, 21, 24, 1, 1, Pal(Ochre));
                     // Smoke starts at the middle of the chimney's top edge, so moving the chimney
                     // means moving this too.
                     Smoke(im, 23, 5, f);
                 }});
    b.push_back({"mill", [](Image& im, int f) {
                     Poly(im, {{10, 30}, {12, 12}, {20, 12}, {22, 30}}, Pal(Cream));
                     Poly(im, {{10, 13}, {16, 5}, {22, 13}}, Pal(Brown));
                     Door(im, 16, 30, 4, 6);
                     // Each frame turns the sails by an eighth of pi. Four frames make a quarter
                     // turn, the angle between two sails, so the next round starts on the same
                     // picture.
                     float a0 = f * kPi / 8;
                     for (int k = 0; k < 4; ++k) {
                         // The sail's cloth lies to one side of the arm: (-sa, ca) is at right
                         // angles to it, scaled to 3 pixels. At frame 0 the first sail has the
                         // corners (20, 11), (29, 11), (29, 14) and (20, 14).
                         float a = a0 + k * kPi / 2, ca = std::cos(a), sa = std::sin(a);
                         float ex = 16 + ca * 13, ey = 11 + sa * 13;
                         Line(im, 16, 11, ex, ey, 1, Pal(DarkBrown));
                         Poly(im,
                              {{16 + ca * 4, 11 + sa * 4},
                               {ex, ey},
                               {ex - sa * 3, ey + ca * 3},
                               {16 + ca * 4 - sa * 3, 11 + sa * 4 + ca * 3}},
                              Pal(PaleGrey, 230));
                     }
                     // The hub comes last to cover the spot where the arms meet.
                     Ellipse(im, 16, 11, 1.5f, 1.5f, Pal(DarkBrown));
                 }});
    b.push_back({"smithy", [](Image& im, int f) {
                     Walls(im, 3, 22, 16, 30, Grey);
                     Hip(im, 3, 22, 17, 9, DarkGrey);
                     Rect(im, 16, 4, 20, 12, Pal(DarkGrey));
                     Door(im, 10, 30, 6, 8, DarkBrown);
                     // The glow lies inside the door painted just before and switches colour on
                     // each frame.
                     Rect(im, 8, 24, 12, 30, Pal(f % 2 ? Orange : Yellow));
                     Rect(im, 23, 25, 30, 27, Pal(DarkGrey)), Rect(im, 25, 27, 28, 30, Pal(DarkGrey)),
                         Rect(im, 22, 25, 24, 26, Pal(DarkGrey));
                     Smoke(im, 18, 4, f);
                 }});
    b.push_back({"stairUp",
                 [](Image& im, int) {
                     // Each step is 4 pixels higher and 2 pixels narrower on both sides than the
                     // one below: the first spans 6 to 26, the fifth 14 to 18. Steps are 3 rows
                     // high, leaving a row between them.
                     for (int k = 0; k < 5; ++k)
                         Rect(im, 6.f + k * 2, 28.f - k * 4, 26.f - k * 2, 31.f - k * 4,
                              Pal(k & 1 ? LightGrey : PaleGrey));
                     Poly(im, {{16, 1}, {22, 7}, {18, 7}, {18, 10}, {14, 10}, {14, 7}, {10, 7}}, Pal(LightGreen));
                 },
                 false});
    b.push_back({"stairDown",
                 [](Image& im, int) {
                     Ellipse(im, 16, 20, 14, 10, Pal(DarkGrey));
                     Ellipse(im, 16, 21, 11, 7.5f, Pal(Ink));
                     // The steps narrow and darken on the way down, from 9 to 23 in grey to 13 to
                     // 19 in the darkest shade, which gives the hole its depth.
                     for (int k = 0; k < 3; ++k)
                         Rect(im, 9.f + k * 2, 17.f + k * 3, 23.f - k * 2, 19.f + k * 3,
                              Pal(k == 0   ? Grey
                                  : k == 1 ? DarkGrey
                                           : Night));
                     Poly(im, {{16, 11}, {21, 5}, {18, 5}, {18, 1}, {14, 1}, {14, 5}, {11, 5}}, Pal(Orange));
                 },
                 false});
    b.push_back({"chest",
                 [](Image& im, int) {
                     Rect(im, 8, 16, 24, 28, Pal(Brown));
                     Ellipse(im, 16, 17, 8, 5, Pal(LightBrown));
                     Rect(im, 8, 17, 24, 19, Pal(LightBrown));
                     Rect(im, 8, 19, 24, 21, Pal(Ochre));
                     Rect(im, 11, 12, 13, 28, Pal(Ochre)), Rect(im, 19, 12, 21, 28, Pal(Ochre));
                     Rect(im, 15, 19, 17, 23, Pal(Yellow));
                 },
                 false});
    // Matching is by id, so renaming one of these turns it back into a still picture. The other
    // drawings that use the frame, such as hallCamp and hallWater, are only drawn at frame 0.
    for (auto& x : b) x.animated = x.id == "mill" || x.id == "workshop" || x.id == "smithy";
    return b;
}

// The order matters: snow goes on after shading so that it keeps its own colours, and before
// outline and ground shadow so that neither is taken for a surface to cover.
Image Render(const Building& b, int frame, bool winter) {
    Image im(32, 32);
    b.draw(im, frame);
    Shade(im);
    if (winter) Snow(im);
    Image out = im;
    Outline(out);
    GroundShadow(out, 16, 30.5f, 14, 2.5f);
    return out;
}

}  // namespace

// The jobs run after this function has returned, so they share ownership of one list and refer to
// entries by index. Animated entries get a job too, but it returns without output.
std::vector<Job> BuildingJobs() {
    std::vector<Job> jobs;
    auto all = std::make_shared<std::vector<Building>>(Buildings());
    for (size_t i = 0; i < all->size(); ++i)
        jobs.push_back([all, i](Output& out) {
            const Building& b = (*all)[i];
            // Animated buildings are shown from their frames only.
            if (b.animated) return;
            // A winter picture differs only by the suffix: house gives house and houseWinter.
            out.Picture("Buildings/" + b.id, Render(b, 0, false));
            if (b.winter) out.Picture("Buildings/" + b.id + "Winter", Render(b, 0, true));
        });
    // A single job draws all animated buildings, because their frames go onto one sheet together.
    jobs.push_back([all](Output& out) {
        std::vector<Sprite> frames;
        for (auto& b : *all)
            if (b.animated) {
                // Four frames match the cycle of smoke and sails; another count would make the
                // loop jump. Summer frames come before the winter ones, with names such as
                // millAnimation_0 and millWinterAnimation_3.
                for (int f = 0; f < 4; ++f)
                    frames.push_back({b.id + "Animation_" + std::to_string(f), Render(b, f, false)});
                for (int f = 0; f < 4; ++f)
                    frames.push_back({b.id + "WinterAnimation_" + std::to_string(f), Render(b, f, true)});
            }
        out.Sheet("Buildings/animated", frames, 256);
    });
    return jobs;
}

}  // namespace qa
