// Units: small figures on 32x32 frames, feet at the bottom centre, with a soft shadow so they read on
// any ground. Twelve walking frames (down, left, right, up; three each, the middle one standing)
// and twelve gesture frames (nod, head shake, laugh, cast).
#include <cmath>
#include <memory>

#include "families.h"

namespace qa {

namespace {

// Unit writes the walking frames in this order, three per direction, so the frames facing right
// begin at walk_6.
enum Dir { Down, Left, Right, Up };
// HeldItem draws nothing for NoItem or Pack. A pack belongs to the body, so Person paints it
// itself.
enum Item { NoItem, Sword, Bow, Staff, Hammer, Lance, Glass, Bundle, Pack };
// Hair means a bare head. It is the one value whose colour comes from Look::hair; the rest use
// hatColor.
enum Hat { Hair, Helmet, Hood, PointedHat, Cap, Plume };

// Looks fills this struct by position, so a field added or moved here shifts the meaning of every
// row there. Boats and spirits use only id and kind; their colours are filled in but not read.
struct Look {
    std::string id;
    int tunic, legs, hatColor, hair;
    Hat hat;
    Item item;
    // Only the ball on top of a Staff takes this colour; the other items have fixed ones.
    int itemColor;
    int sash;
    enum Kind { Person, Rider, Boat, Spirit } kind = Person;
};

// One moment of movement, shared by all kinds of figure. Offsets are in pixels with y growing
// downwards, so a negative headDy or bodyDy lifts. Each painter uses what suits it: a boat reads
// only dir and step, a spirit ignores bodyDy.
struct Pose {
    Dir dir = Down;
    int step = 0;  // -1, 0, 1
    int headDx = 0, headDy = 0, bodyDy = 0;
    int arms = 0;  // 0 down, 1 half raised, 2 raised
    bool mouth = false, spark = false;
};

// The point (hx, hy) is the hand, and the item is laid out around it. Sideways offsets are
// multiplied by s, so one set of numbers serves both directions: a sword tip at hx + 2 facing
// right lies at hx - 2 facing left.
void HeldItem(Image& im, Item item, int color, float hx, float hy, bool facingLeft, bool raised) {
    float s = facingLeft ? -1.f : 1.f;
    switch (item) {
    case Sword:
        Line(im, hx, hy, hx + s * 2, hy - 8, 1.5f, Pal(PaleGrey));
        Line(im, hx - 2, hy - 1, hx + 2, hy - 1, 1, Pal(Ochre));
        break;
    case Bow:
        // The bow starts as a full ring, then the half behind the hand is cleared to leave one
        // arc. The string has to come last, or the clearing would take it away too.
        Ring(im, hx - s * 1, hy - 3, 5, 1.3f, Pal(Brown));
        Rect(im, facingLeft ? hx - 1 : hx - 6, hy - 9, facingLeft ? hx + 6 : hx + 1, hy + 3, Clear);
        Line(im, hx + s * 0.5f, hy - 8, hx + s * 0.5f, hy + 2, 1, Pal(PaleGrey));
        break;
    case Staff:
        Line(im, hx, hy + 5, hx, hy - (raised ? 10 : 9), 1.5f, Pal(Brown));
        Ellipse(im, hx, hy - (raised ? 11 : 10), 2, 2, Pal(color));
        break;
    case Hammer:
        Line(im, hx, hy + 2, hx + s * 2, hy - 6, 1.5f, Pal(Brown));
        Rect(im, hx + s * 2 - 2.5f, hy - 8, hx + s * 2 + 2.5f, hy - 5, Pal(Grey));
        break;
    case Lance:
        Line(im, hx - s * 3, hy + 3, hx + s * 8, hy - 9, 1.5f, Pal(LightBrown));
        Poly(im, {{hx + s * 8, hy - 9}, {hx + s * 10, hy - 12}, {hx + s * 7, hy - 10}}, Pal(PaleGrey));
        break;
    case Glass: Line(im, hx, hy, hx + s * 4, hy - 2, 2, Pal(Ochre)); break;
    case Bundle:
        Line(im, hx, hy + 3, hx + s * 2, hy - 7, 1, Pal(Brown));
        Ellipse(im, hx + s * 2, hy - 8, 2.5f, 2, Pal(Red));
        Pixel(im, int(hx + s * 2), int(hy - 9), Pal(White));
        break;
    case Pack:
    case NoItem: break;
    }
}

// Paints a figure from back to front, so the order of the blocks decides what covers what. Body
// measures are in units of scale, taken from the point between the feet, which lets the same code
// draw a walker and the smaller rider. ox and oy move the whole figure in pixels and are not
// scaled.
void Person(Image& im, const Look& lk, const Pose& p, float ox = 0, float oy = 0, float scale = 1) {
    const bool side = p.dir == Left || p.dir == Right;
    const bool left = p.dir == Left;
    float cx = 16 + ox, base = 30 + oy + p.bodyDy;
    auto X = [&](float dx) { return cx + dx * scale; };
    // Heights count upwards from the feet. With base 30 and scale 1, the shoulders at Y(14) fall
    // on row 16.
    auto Y = [&](float dy) { return base - dy * scale; };
    // legs
    int l1 = p.step == -1 ? 1 : 0, l2 = p.step == 1 ? 1 : 0;
    if (side) {
        // The feet swing in opposite directions. At step 1 they stand at -3 and 3, at step -1 they
        // have crossed to 1 and -1, and at step 0 they are together under the hips.
        Line(im, X(-1), Y(6), X(-1 - p.step * 2), Y(0.5f), 2.2f * scale, Pal(lk.legs));
        Line(im, X(1), Y(6), X(1 + p.step * 2), Y(0.5f), 2.2f * scale, Pal(Darker(lk.legs)));
    } else {
        // From the front or behind, a step shows as one leg ending a unit higher: the left one in
        // the picture at step -1, the right one at step 1.
        Rect(im, X(-3), Y(6), X(-1), Y(0 + l1), Pal(lk.legs));
        Rect(im, X(1), Y(6), X(3), Y(0 + l2), Pal(lk.legs));
    }
    // pack on the back, seen from behind or the side
    if (lk.item == Pack && p.dir != Down)
        Rect(im, side ? (left ? X(2) : X(-6)) : X(-4), Y(14), side ? (left ? X(6) : X(-2)) : X(4), Y(7),
             Pal(LightBrown));
    // body
    Poly(im, {{X(-4), Y(14)}, {X(4), Y(14)}, {X(5), Y(5)}, {X(-5), Y(5)}}, Pal(lk.tunic));
    Line(im, X(-4), Y(9), X(4), Y(9), 1.2f * scale, Pal(lk.sash));
    // arms
    float ay = p.arms == 2 ? 20 : p.arms == 1 ? 15 : 8;
    // Hands spread wider once raised. Fully raised they reach height 20, above the head's centre
    // at 17.5.
    float axo = p.arms ? 7 : 5.5f;
    // From the side a lowered arm is a single one swinging with the step, in a darker shade to
    // stand out from the tunic. A raised pose shows both arms from every direction.
    if (!side || p.arms) {
        Line(im, X(-4), Y(13), X(-axo), Y(ay), 2 * scale, Pal(lk.tunic));
        Line(im, X(4), Y(13), X(axo), Y(ay), 2 * scale, Pal(lk.tunic));
        Ellipse(im, X(-axo), Y(ay), 1.2f * scale, 1.2f * scale, Pal(Skin));
        Ellipse(im, X(axo), Y(ay), 1.2f * scale, 1.2f * scale, Pal(Skin));
    } else {
        float sw = p.step * 2.f;
        Line(im, X(0), Y(13), X(left ? -sw : sw), Y(8), 2 * scale, Pal(Darker(lk.tunic)));
    }
    // head
    float hx = X(p.headDx), hy = Y(17.5f) + p.headDy;
    Ellipse(im, hx, hy, 4.2f * scale, 4.2f * scale, Pal(Skin));
    int hc = lk.hat == Hair ? lk.hair : lk.hatColor;
    switch (lk.hat) {
    case Hair:
    case Cap:
        // Hair and cap share this dome; the cap adds a darker brim below it.
        Ellipse(im, hx, hy - 2 * scale, 4.4f * scale, 2.6f * scale, Pal(hc));
        if (lk.hat == Cap)
            Rect(im, hx - 5 * scale, hy - 1.5f * scale, hx + 5 * scale, hy - 0.3f * scale, Pal(Darker(hc)));
        break;
    case Helmet:
        Ellipse(im, hx, hy - 2.2f * scale, 4.6f * scale, 2.8f * scale, Pal(hc));
        Rect(im, hx - 5 * scale, hy - 1.2f * scale, hx + 5 * scale, hy - 0.2f * scale, Pal(Darker(hc)));
        break;
    case Hood: Ellipse(im, hx, hy - 1, 4.8f * scale, 4 * scale, Pal(hc)); break;
    case PointedHat:
        Poly(im,
             {{hx - 6 * scale, hy - 1.5f * scale},
              {hx + 1 * scale, hy - 11 * scale},
              {hx + 6 * scale, hy - 1.5f * scale}},
             Pal(hc));
        break;
    case Plume:
        Ellipse(im, hx, hy - 1.5f * scale, 4.6f * scale, 3.2f * scale, Pal(LightGrey));
        Ellipse(im, hx - 1, hy - 5 * scale, 1.5f, 3 * scale, Pal(hc));
        break;
    }
    // face
    if (p.dir == Up) {
        // From behind there are no eyes, and this patch hides the skin of the head. The hood
        // continues in its own colour, while a bare head or a cap shows hair.
        if (lk.hat == Hair || lk.hat == Cap || lk.hat == Hood)
            Ellipse(im, hx, hy, 4.3f * scale, 3.5f * scale, Pal(lk.hat == Hood ? hc : lk.hair));
    } else if (side) {
        float ex = hx + (left ? -2.2f : 2.2f) * scale;
        Pixel(im, int(ex), int(hy), Pal(Ink));
    } else {
        Pixel(im, int(hx - 1.8f * scale), int(hy), Pal(Ink));
        Pixel(im, int(hx + 1.8f * scale), int(hy), Pal(Ink));
        if (p.mouth) Rect(im, hx - 1, hy + 1.8f, hx + 1, hy + 3, Pal(DarkRed));
    }
    // item in the leading hand
    if (p.dir != Up || lk.item == Staff || lk.item == Lance) {
        // From the front the item follows the hand up when the arms are raised. From the side it
        // stays at height 9 in every pose.
        float ix = side ? X(left ? -4 : 4) : X(p.arms ? 7 : 6), iy = side ? Y(9) : Y(p.arms ? ay : 9);
        HeldItem(im, lk.item, lk.itemColor, ix, iy, left, p.arms > 0);
    }
    // From the front the body hides the pack except for this narrow strip beside one shoulder.
    if (lk.item == Pack && p.dir == Down) Rect(im, X(-5), Y(15), X(-4), Y(7), Pal(Brown));
    if (p.spark) {
        // Height 25 is row 5 for a standing figure, above the crown of the head. The spark is
        // painted last, so a tall hat cannot cover it.
        float sx = X(0), sy = Y(25);
        Line(im, sx - 3, sy, sx + 3, sy, 1, Pal(Yellow)), Line(im, sx, sy - 3, sx, sy + 3, 1, Pal(Yellow));
        Pixel(im, int(sx), int(sy), Pal(White));
    }
}

void Horse(Image& im, const Pose& p) {
    bool side = p.dir == Left || p.dir == Right, left = p.dir == Left;
    float s = left ? -1.f : 1.f;
    if (side) {
        Ellipse(im, 16, 21, 9, 4.5f, Pal(LightBrown));
        for (int k = 0; k < 4; ++k) {
            // Neighbouring legs swing against each other: at step 1 the first foot moves 1.5
            // pixels left and the second 1.5 pixels right.
            float lx = 10.f + k * 4, sw = ((k & 1) ? p.step : -p.step) * 1.5f;
            Line(im, lx, 23, lx + sw, 30, 1.8f, Pal(Brown));
        }
        Line(im, 16 + s * 7, 20, 16 + s * 11, 13, 3.5f, Pal(LightBrown));
        Ellipse(im, 16 + s * 12, 13, 3, 2, Pal(LightBrown));
        Line(im, 16 + s * 8, 15, 16 + s * 10, 11, 1.5f, Pal(DarkBrown));
        Line(im, 16 - s * 9, 20, 16 - s * 11, 25, 1.5f, Pal(DarkBrown));
    } else {
        Ellipse(im, 16, 21, 5, 6, Pal(LightBrown));
        // The comparison counts as 0 or 1, so the lifted leg ends one pixel higher, on the same
        // step as in Person.
        Rect(im, 12, 24, 14, 30 - (p.step == -1), Pal(Brown));
        Rect(im, 18, 24, 20, 30 - (p.step == 1), Pal(Brown));
        if (p.dir == Up) Line(im, 16, 24, 16, 29, 1.5f, Pal(DarkBrown));
    }
}

// The horse's head seen from the front sits before the rider's legs.
void HorseHead(Image& im) {
    Ellipse(im, 16, 22, 3, 5, Pal(LightBrown));
    Ellipse(im, 16, 25.5f, 2.2f, 1.8f, Pal(Tan));
    Pixel(im, 14, 20, Pal(Ink)), Pixel(im, 17, 20, Pal(Ink));
    Poly(im, {{13, 18}, {14, 15}, {15, 18}}, Pal(LightBrown));
    Poly(im, {{17, 18}, {18, 15}, {19, 18}}, Pal(LightBrown));
}

void Boat(Image& im, const Pose& p, int frame) {
    // The boat rides half a pixel high, level, then half a pixel low over each group of three
    // frames. The ripples leave bob out, so the hull moves against still water.
    float bob = (frame % 3 == 1) ? 0 : (frame % 3 == 0 ? -0.5f : 0.5f);
    bool side = p.dir == Left || p.dir == Right, left = p.dir == Left;
    float s = left ? -1.f : 1.f;
    // Dashes of three pixels with gaps of three move two pixels left per frame. After three frames
    // they have moved six, one full period, so the walking cycle loops without a jump.
    for (int x = 2; x < 30; ++x)
        if ((x + frame * 2) % 6 < 3) Pixel(im, x, 30, Pal(PaleBlue, 200));
    if (side) {
        Poly(im, {{16 - s * 12, 22 + bob}, {16 + s * 13, 21 + bob}, {16 + s * 9, 28 + bob}, {16 - s * 10, 28 + bob}},
             Pal(Brown));
        Line(im, 16 - s * 11, 23.5f + bob, 16 + s * 11, 22.5f + bob, 1, Pal(Ochre));
        Line(im, 16, 22 + bob, 16, 3 + bob, 1.5f, Pal(DarkBrown));
        Poly(im, {{16.5f, 4 + bob}, {16 + s * 9, 10 + bob + p.step}, {16.5f, 19 + bob}}, Pal(Cream));
        Poly(im, {{16 - s * 0.5f, 6 + bob}, {16 - s * 7, 18 + bob}, {16 - s * 0.5f, 18 + bob}}, Pal(White));
    } else {
        Poly(im, {{9, 20 + bob}, {23, 20 + bob}, {21, 29 + bob}, {11, 29 + bob}}, Pal(Brown));
        Ellipse(im, 16, 20 + bob, 7, 2, Pal(LightBrown));
        Line(im, 16, 20 + bob, 16, 3 + bob, 1.5f, Pal(DarkBrown));
        Rect(im, 8, 6 + bob, 24, 17 + bob, Pal(p.dir == Down ? Cream : PaleGrey));
        Line(im, 8, 11 + bob, 24, 11 + bob, 1, Pal(Red));
    }
}

// A spirit has no separate head, so headDx and headDy move the whole body and a nod or head shake
// still shows. The light flag chooses the colours and adds the ring of rays.
void Spirit(Image& im, bool light, const Pose& p, int frame) {
    float bob = std::sin(frame * 1.3f) * 1.2f + p.headDy;
    float cx = 16 + p.headDx + (p.dir == Left ? -1.f : p.dir == Right ? 1.f : 0.f);
    int body = light ? Yellow : Night, glow = light ? Cream : Purple;
    if (light)
        for (int k = 0; k < 8; ++k) {
            // 0.785 is about an eighth of a turn, which spaces the eight rays evenly; the frame
            // term turns the ring slowly.
            float a = k * 0.785f + frame * 0.2f;
            Line(im, cx + std::cos(a) * 8, 15 + bob + std::sin(a) * 8, cx + std::cos(a) * 11,
                 15 + bob + std::sin(a) * 11, 1, Pal(Yellow, 170));
        }
    Ellipse(im, cx, 16 + bob, 8, 8, Pal(glow, 150));
    Ellipse(im, cx, 16 + bob, 6, 7, Pal(body));
    // The two tail tips stay on row 29 while the body bobs, so the spirit stretches instead of
    // leaving the ground. The step sways them sideways.
    Poly(im, {{cx - 6, 17 + bob}, {cx + 6, 17 + bob}, {cx + 3 + p.step, 29}, {cx, 25 + bob}, {cx - 3 + p.step, 29}},
         Pal(body));
    if (p.dir != Up) {
        int eye = light ? DarkBrown : Red;
        float ex = p.dir == Left ? -2.f : p.dir == Right ? 2.f : 0.f;
        Rect(im, cx + ex - 3, 14 + bob, cx + ex - 1, 16 + bob, Pal(eye));
        Rect(im, cx + ex + 1, 14 + bob, cx + ex + 3, 16 + bob, Pal(eye));
        if (p.mouth) Rect(im, cx + ex - 1, 18 + bob, cx + ex + 1, 20 + bob, Pal(eye));
    }
    if (p.arms) {
        Line(im, cx - 5, 18 + bob, cx - 9, 18 + bob - p.arms * 4, 2, Pal(body));
        Line(im, cx + 5, 18 + bob, cx + 9, 18 + bob - p.arms * 4, 2, Pal(body));
    }
    if (p.spark) Ellipse(im, cx, 3, 2, 2, Pal(light ? White : Violet));
}

// Paints the figure for its kind, then runs Object, and adds the shadow last so that Object works
// on the figure alone. A boat gets no ground shadow.
Image Frame(const Look& lk, const Pose& p, int frame) {
    Image im(32, 32);
    switch (lk.kind) {
    case Look::Person: Person(im, lk, p); break;
    case Look::Rider: {
        // The rider needs a layer of its own, because its lower rows are cleared before joining
        // and that must not cut into the horse.
        Image horse(32, 32), rider(32, 32);
        Horse(horse, p);
        Pose rp = p;
        // The horse does the walking; the rider's legs keep still.
        rp.step = 0;
        // This sets the rider's feet on row 22 and the centre of the head on row 22 - 17.5 * 0.8 =
        // 8.
        Person(rider, lk, rp, 0, -8, 0.8f);
        // the rider's legs hide behind the horse's flank
        for (int y = 24; y < 32; ++y)
            for (int x = 0; x < 32; ++x) rider.Set(x, y, Clear);
        im.Draw(horse, 0, 0);
        im.Draw(rider, 0, 0);
        // Facing the viewer, the horse's head is nearest and must be painted over the rider.
        if (p.dir == Down) HorseHead(im);
        break;
    }
    case Look::Boat: Boat(im, p, frame); break;
    // The id decides the look here: a spirit with any id other than "light" is drawn dark.
    case Look::Spirit: Spirit(im, lk.id == "light", p, frame); break;
    }
    Object(im);
    if (lk.kind != Look::Boat && lk.kind != Look::Spirit) GroundShadow(im, 16, 30, lk.kind == Look::Rider ? 10 : 6, 2);
    if (lk.kind == Look::Spirit) GroundShadow(im, 16, 30, 5, 1.5f);
    return im;
}

// The id also names the sheet under Units/, so changing one renames the output.
std::vector<Look> Looks() {
    return {
        {"settler", LightBrown, DarkBrown, Green, Brown, Cap, Bundle, Red, Yellow},
        {"worker", Ochre, Brown, Brown, DarkBrown, Cap, Hammer, Grey, Blue},
        {"warrior", Red, DarkBrown, LightGrey, Brown, Helmet, Sword, PaleGrey, Yellow},
        {"mage", Purple, Night, Violet, PaleGrey, PointedHat, Staff, LightBlue, Yellow},
        {"scout", Olive, Brown, Teal, Brown, Hood, Glass, Ochre, Orange},
        {"ship", Brown, Brown, Brown, Brown, Hair, NoItem, Tan, Red, Look::Boat},
        {"light", Yellow, Yellow, Yellow, Yellow, Hair, NoItem, Yellow, Yellow, Look::Spirit},
        {"shadow", Night, Night, Night, Night, Hair, NoItem, Night, Red, Look::Spirit},
    };
}

// Builds one sheet: walking frames first, then gestures. The frame number is passed on to Frame,
// where it drives the bobbing and the ripples.
void Unit(Output& out, const Look& lk) {
    std::vector<Sprite> sprites;
    const Dir dirs[4] = {Down, Left, Right, Up};
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 3; ++s) {
            Pose p;
            p.dir = dirs[d];
            p.step = s - 1;
            // Since n % 3 equals s, a boat's bob keeps time with its step.
            int n = d * 3 + s;
            sprites.push_back({"walk_" + std::to_string(n), Frame(lk, p, n)});
        }
    // A boat has no gestures to play.
    for (int n = 0; n < 12 && lk.kind != Look::Boat; ++n) {
        Pose p;
        // g is the gesture and k the moment within it: n = 7 gives g = 2 and k = 1, the middle of
        // the laugh. The direction is left at its default, so gestures face the viewer.
        int g = n / 3, k = n % 3;
        if (g == 0) p.headDy = k - 1;                            // nod
        if (g == 1) p.headDx = k - 1;                            // shake
        if (g == 2) p.mouth = true, p.bodyDy = k == 1 ? 0 : -1;  // laugh
        if (g == 3) p.arms = k == 0 ? 1 : 2, p.spark = k == 2;   // cast
        sprites.push_back({"gesture_" + std::to_string(n), Frame(lk, p, n)});
    }
    out.Sheet("Units/" + lk.id, sprites, 384);
}

}  // namespace

std::vector<Job> UnitJobs() {
    std::vector<Job> jobs;
    // lk is captured by copy because the list from Looks() is gone once the loop ends, while the
    // jobs run later.
    for (auto& lk : Looks()) jobs.push_back([lk](Output& out) { Unit(out, lk); });
    return jobs;
}

}  // namespace qa
