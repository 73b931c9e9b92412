// Joined pieces: roads over the terrain and the walls between buildings. A piece shows an arm to
// every joined side; the arms meet the field edge at the same place in every piece, so neighbours
// continue each other.
#include <cmath>

#include "families.h"

namespace qa {

namespace {

struct Sides {
    bool n, e, s, w;
};

Sides SidesOf(int piece) {
    for (int bits = 0; bits < 16; ++bits) {
        Sides sd{bool(bits & 8), bool(bits & 4), bool(bits & 2), bool(bits & 1)};
        if (JoinPiece(sd.n, sd.e, sd.s, sd.w) == piece) return sd;
    }
    return {};
}

// The road's footprint: a centre with arms of the given half width to each joined side.
Image Footprint(Sides sd, float half, float centre, Color c) {
    Image m(32, 32);
    const float lo = 16 - half, hi = 16 + half;
    Ellipse(m, 16, 16, centre, centre, c);
    if (sd.n) Rect(m, lo, 0, hi, 16, c);
    if (sd.s) Rect(m, lo, 16, hi, 32, c);
    if (sd.w) Rect(m, 0, lo, 16, hi, c);
    if (sd.e) Rect(m, 16, lo, 32, hi, c);
    return m;
}

Image Way(int piece, bool paved) {
    Sides sd = SidesOf(piece);
    bool lone = !sd.n && !sd.e && !sd.s && !sd.w;
    Image m = Footprint(sd, 5, lone ? 8 : 5.5f, Pal(White));
    Image out(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!m.Opaque(x, y)) continue;
            int c;
            if (paved) {
                // cobbles on a brick bond that lines up across fields
                int row = y / 3, off = (row & 1) * 2;
                bool joint = (y % 3 == 2) || ((x + off) % 4 == 3);
                c = joint ? Grey : (Hash((x + off) / 4, row, 5) < 0.5f ? LightGrey : PaleGrey);
            } else {
                float v = TileFbm(float(x), float(y), 32, 7);
                c = Dither(LightBrown, Tan, (v - 0.4f) / 0.2f, x, y);
                if (Hash(x, y, 8) < 0.06f) c = Brown;
            }
            out.Set(x, y, Pal(c));
        }
    // a darker kerb where the road meets the ground, left open at the field edges it joins
    Image kerb = out;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!m.Opaque(x, y)) continue;
            bool edge = false;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& k : d) {
                int nx = x + k[0], ny = y + k[1];
                if (nx < 0 || ny < 0 || nx > 31 || ny > 31) continue;
                if (!m.Opaque(nx, ny)) edge = true;
            }
            if (edge) kerb.Set(x, y, Pal(paved ? Grey : Brown));
        }
    Outline(kerb, Pal(paved ? DarkGrey : DarkBrown, 200));
    return kerb;
}

Image Farmland() {
    Image out(32, 32);
    for (int y = 3; y < 29; ++y)
        for (int x = 3; x < 29; ++x) {
            int c = (y % 4 < 2) ? Brown : LightBrown;
            if (y % 4 == 1 && Hash(x, y, 3) < 0.3f) c = LightGreen;
            if (y % 4 == 0 && Hash(x, y, 4) < 0.2f) c = Green;
            out.Set(x, y, Pal(c));
        }
    Outline(out, Pal(DarkBrown));
    return out;
}

// A wall: arms to the north and south are seen from above (a walk with its side face), arms to the
// east and west from the front (merlons, walk, face); a block in the middle carries the joints.
Image Wall(int piece, bool stone) {
    Sides sd = SidesOf(piece);
    int top = stone ? PaleGrey : Tan, face = stone ? LightGrey : LightBrown, dark = stone ? Grey : Brown;
    Image w(32, 32);
    auto across = [&](float x0, float x1) {
        Rect(w, x0, 12, x1, 15, Pal(top));
        Rect(w, x0, 15, x1, 24, Pal(face));
        for (int x = int(x0); x < int(x1); ++x) {
            if (stone) {
                if (x % 4 < 2) Rect(w, float(x), 9, x + 1.f, 12, Pal(top));
                for (int y = 15; y < 24; ++y)
                    if (y % 3 == 2 || (x + (y / 3) * 2) % 5 == 0) w.Set(x, y, Pal(dark));
            } else {
                // stakes with pointed tops
                int k = x % 3;
                for (int y = (k == 1 ? 8 : 10); y < 24; ++y) w.Set(x, y, Pal(k == 2 ? dark : k == 1 ? top : face));
            }
        }
    };
    auto along = [&](float y0, float y1) {
        Rect(w, 11, y0, 21, y1, Pal(top));
        Rect(w, 21, y0, 23, y1, Pal(dark));
        for (int y = int(y0); y < int(y1); ++y)
            for (int x = 11; x < 21; ++x)
                if (stone ? (y % 4 == 0 || ((x + (y / 4) * 3) % 6 == 0)) : (y % 3 == 0))
                    w.Set(x, y, Pal(stone ? LightGrey : LightBrown));
    };
    if (sd.n) along(0, 12);
    if (sd.s) along(20, 32);
    if (sd.w) across(0, 12);
    if (sd.e) across(20, 32);
    // the middle block rises a little above the walk
    Rect(w, 9, 8, 23, 12, Pal(top));
    Rect(w, 9, 12, 23, 25, Pal(face));
    for (int k = 0; k < 4; ++k) Rect(w, 9.f + k * 4, 5, 11.f + k * 4, 8, Pal(top));
    if (stone) {
        for (float y = 14; y < 25; y += 3) Line(w, 9, y, 23, y, 1, Pal(dark));
        Rect(w, 14, 16, 18, 22, Pal(Ink));
    } else {
        for (float x = 10; x < 23; x += 3) Line(w, x, 12, x, 25, 1, Pal(dark));
        Rect(w, 14, 15, 18, 19, Pal(Ink));
    }
    Image out = w;
    Outline(out);
    return out;
}

void Joined(Output& out, const std::string& path, const std::string& id, const std::function<Image(int)>& draw) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 16; ++i) sprites.push_back({id + "_" + std::to_string(i), draw(i)});
    out.Sheet(path, sprites, 256);
}

}  // namespace

int JoinPiece(bool north, bool east, bool south, bool west) {
    static constexpr int table[16] = {14, 3, 2, 1, 6, 11, 0, 8, 7, 5, 15, 9, 4, 13, 12, 10};
    return table[(north << 3) | (east << 2) | (south << 1) | int(west)];
}

std::vector<Job> ImprovementJobs() {
    return {
        [](Output& out) { Joined(out, "Improvements/way", "way", [](int i) { return Way(i, true); }); },
        [](Output& out) { Joined(out, "Improvements/trail", "trail", [](int i) { return Way(i, false); }); },
        [](Output& out) {
            out.Sheet("Improvements/farmland", {{"farmland_14", Farmland()}});
        },
        [](Output& out) { Joined(out, "Buildings/wall", "wall", [](int i) { return Wall(i, true); }); },
        [](Output& out) { Joined(out, "Buildings/palisade", "palisade", [](int i) { return Wall(i, false); }); },
    };
}

}  // namespace qa
