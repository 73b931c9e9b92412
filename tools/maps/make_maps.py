#!/usr/bin/env python3
"""Writes the built-in maps of data/Maps: coasts, rivers, forests, hills, mountains, deserts.

Deterministic (fixed seeds), so running it again gives the same files. Tile numbers are those of
data/Data/terrain.csv. Layer 0 is the ground everywhere; layer 1 holds forests, hills and
mountains over it (-1 elsewhere). Run from the repository root: python3 tools/maps/make_maps.py
"""
import math
import os
import random

WATER, DEEP, STEPPE, FOREST, PINE, HILLS, GRASS, MOUNTAIN, DESERT, SWAMP, SNOW = 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
CAVE, ROCK, LAVA = 11, 12, 13


def noise(w, h, seed, octaves=4, base=8.0):
    """Fractal value noise in [0, 1], indexed [y][x]."""
    rnd = random.Random(seed)
    out = [[0.0] * w for _ in range(h)]
    amp, total = 1.0, 0.0
    cell = base
    for _ in range(octaves):
        gw, gh = int(w / cell) + 3, int(h / cell) + 3
        grid = [[rnd.random() for _ in range(gw)] for _ in range(gh)]
        for y in range(h):
            fy = y / cell
            y0 = int(fy)
            ty = fy - y0
            ty = ty * ty * (3 - 2 * ty)
            for x in range(w):
                fx = x / cell
                x0 = int(fx)
                tx = fx - x0
                tx = tx * tx * (3 - 2 * tx)
                a = grid[y0][x0] * (1 - tx) + grid[y0][x0 + 1] * tx
                b = grid[y0 + 1][x0] * (1 - tx) + grid[y0 + 1][x0 + 1] * tx
                out[y][x] += amp * (a * (1 - ty) + b * ty)
        total += amp
        amp *= 0.5
        cell /= 2
    return [[v / total for v in row] for row in out]


def surface(w, h, seed, shape):
    height = noise(w, h, seed, 5, max(w, h) / 4)
    moist = noise(w, h, seed + 1, 4, max(w, h) / 5)
    for y in range(h):
        for x in range(w):
            nx, ny = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            if shape == "island":
                d = math.sqrt(nx * nx + ny * ny)
                height[y][x] = height[y][x] * 0.9 + 0.45 - 0.55 * d * d
            elif shape == "valley":
                # land with a long lake in the middle and a sea on the west
                height[y][x] = height[y][x] * 0.8 + 0.2 + 0.25 * min(1, abs(ny) * 1.6) - 0.35 * max(0, -nx - 0.6) * 2.5
            else:
                d = max(abs(nx) * 0.9, abs(ny))
                height[y][x] = height[y][x] * 0.85 + 0.5 - 0.45 * d ** 3
    # Thresholds by share of the fields, so every map gets the same mix whatever its noise.
    flat = sorted(v for row in height for v in row)
    q = lambda share: flat[min(len(flat) - 1, int(share * len(flat)))]
    sea = {"island": 0.42, "valley": 0.16, "continent": 0.30}[shape]
    deep_t, water_t = q(sea * 0.6), q(sea)
    hills_t, mountain_t = q(sea + (1 - sea) * 0.78), q(sea + (1 - sea) * 0.92)
    mflat = sorted(v for row in moist for v in row)
    mq = lambda share: mflat[min(len(mflat) - 1, int(share * len(mflat)))]
    dry_t, wet_t, forest_t = mq(0.28), mq(0.9), mq(0.58)
    ground = [[GRASS] * w for _ in range(h)]
    feature = [[-1] * w for _ in range(h)]
    for y in range(h):
        lat = y / max(1, h - 1)  # row 0 of this array is the top (north) row
        for x in range(w):
            e, m = height[y][x], moist[y][x]
            if e < deep_t:
                ground[y][x] = DEEP
            elif e < water_t:
                ground[y][x] = WATER
            else:
                if lat < 0.1:
                    ground[y][x] = SNOW
                elif lat > 0.72 and m < dry_t * 1.1:
                    ground[y][x] = DESERT
                elif m < dry_t:
                    ground[y][x] = STEPPE
                elif m > wet_t and e < (water_t + hills_t) / 2:
                    ground[y][x] = SWAMP
                else:
                    ground[y][x] = GRASS
                if e > mountain_t:
                    feature[y][x] = MOUNTAIN
                elif e > hills_t:
                    feature[y][x] = HILLS
                elif m > forest_t and ground[y][x] in (GRASS, SNOW, STEPPE):
                    feature[y][x] = PINE if lat < 0.3 else FOREST
    rivers(ground, feature, height, seed)
    return ground, feature


def rivers(ground, feature, height, seed):
    """From a few high fields downhill to the water; rivers are water fields in the ground layer."""
    h, w = len(ground), len(ground[0])
    rnd = random.Random(seed + 7)
    sources = [(x, y) for y in range(h) for x in range(w) if feature[y][x] == HILLS]
    rnd.shuffle(sources)
    for sx, sy in sources[: max(2, (w * h) // 900)]:
        x, y, seen = sx, sy, set()
        for _ in range(w + h):
            if ground[y][x] in (WATER, DEEP):
                break
            seen.add((x, y))
            ground[y][x] = WATER
            feature[y][x] = -1
            nxt = min(((x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                       if 0 <= x + dx < w and 0 <= y + dy < h and (x + dx, y + dy) not in seen),
                      key=lambda p: height[p[1]][p[0]], default=None)
            if nxt is None:
                break
            x, y = nxt


def caves(w, h, seed):
    n = noise(w, h, seed, 4, 6)
    lava = noise(w, h, seed + 3, 2, 10)
    g = [[ROCK] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if n[y][x] > 0.47:
                g[y][x] = LAVA if lava[y][x] > 0.72 else CAVE
    return g


def write_layer(path, rows):
    with open(path, "w", newline="\n") as f:
        for row in rows:
            f.write(",".join(str(v) for v in row) + "\n")


def main():
    root = os.path.join("data", "Maps")
    maps = [
        ("island", 32, 24, 11, "island",
         "[surface]\nstandard = yes\nlayer = 2\nformat = ground\n\n[underground]\ngenerate = underground\n", False),
        ("valley", 64, 48, 23, "valley",
         "[surface]\nstandard = yes\nlayer = 2\nformat = ground\n\n[caves]\nlayer = 1\nformat = caves\n\n"
         "[underground]\ngenerate = underground\n", True),
        ("continent", 128, 96, 37, "continent",
         "[peaks]\ngenerate = mountain\n\n[surface]\nstandard = yes\nlayer = 2\nformat = ground\n\n"
         "[underground]\ngenerate = underground\n\n[deep caves]\nlayer = 1\nformat = deep\n", True),
    ]
    for name, w, h, seed, shape, ini, own in maps:
        folder = os.path.join(root, name)
        os.makedirs(folder, exist_ok=True)
        ground, feature = surface(w, h, seed, shape)
        write_layer(os.path.join(folder, "ground0.csv"), ground)
        write_layer(os.path.join(folder, "ground1.csv"), feature)
        if own:
            fmt = "caves" if name == "valley" else "deep"
            write_layer(os.path.join(folder, fmt + "0.csv"), caves(w, h, seed + 100))
        with open(os.path.join(folder, "map.ini"), "w", newline="\n") as f:
            f.write(ini)
    tutorial_maps(root)


def tutorial_maps(root):
    """The three tutorial maps, 32 x 24, drawn by hand around the fields their scripts use.

    Fields are (x, y) with y counted from the bottom
    row, as the game reads them; the rows are written top row first.
    """
    w, h = 32, 24

    def grid(v):
        return [[v] * w for _ in range(h)]

    def put(g, x, y, v):
        if 0 <= x < w and 0 <= y < h:
            g[h - 1 - y][x] = v

    def rect(g, x0, y0, x1, y1, v):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                put(g, x, y, v)

    def at(g, x, y):
        return g[h - 1 - y][x]

    def texture(ground, feature, seed, keep):
        # Scattered forest and hills on open grass, away from the fields the scripts use.
        n = noise(w, h, seed, 3, 6)
        for y in range(h):
            for x in range(w):
                if (x, y) in keep or at(ground, x, y) != GRASS or at(feature, x, y) != -1:
                    continue
                v = n[h - 1 - y][x]
                if v > 0.68:
                    put(feature, x, y, FOREST)
                elif v < 0.26:
                    put(feature, x, y, HILLS)

    def near(cx, cy, r):
        return {(x, y) for x in range(cx - r, cx + r + 1) for y in range(cy - r, cy + r + 1)}

    def caves_level(seed, open_rects):
        g = caves(w, h, seed)
        flipped = [row[:] for row in g]
        for x0, y0, x1, y1 in open_rects:
            rect(flipped, x0, y0, x1, y1, CAVE)
        return flipped

    def write(name, levels, ini):
        folder = os.path.join(root, name)
        os.makedirs(folder, exist_ok=True)
        for fmt, layers in levels:
            for i, rows in enumerate(layers):
                write_layer(os.path.join(folder, fmt + str(i) + ".csv"), rows)
        with open(os.path.join(folder, "map.ini"), "w", newline="\n") as f:
            f.write(ini)

    # Level 0 is the underground, level 1 the surface (shown first), and the peaks over it are
    # generated from the surface.
    two_levels = lambda: ("[underground]\nlayer = 2\nformat = under\n\n"
                          "[surface]\nstandard = yes\nlayer = 2\nformat = ground\n\n"
                          "[peaks]\ngenerate = mountain\n")

    # Tutorial 1: grass around (16, 10) on the surface, a lake to the east, hills to the west and the
    # forest the script plants at (17, 9) and (17, 10).
    ground, feature = grid(GRASS), grid(-1)
    rect(ground, 0, 0, 31, 1, WATER)
    rect(ground, 24, 5, 29, 13, WATER)
    rect(ground, 25, 6, 28, 12, DEEP)
    rect(ground, 0, 20, 31, 23, SNOW)
    rect(feature, 9, 11, 11, 14, HILLS)
    put(feature, 10, 12, MOUNTAIN)
    rect(feature, 12, 3, 15, 5, FOREST)
    keep = near(16, 10, 3) | near(16, 7, 2) | {(x, 8) for x in range(8, 23)} | {(17, 9), (17, 10)}
    texture(ground, feature, 501, keep)
    under = caves_level(502, [(12, 6, 20, 14)])
    write("tutorial1", [("under", [under, grid(-1)]), ("ground", [ground, feature])], two_levels())

    # Tutorial 2: a cave hall around (14, 10) underground, with deep walls the shadow floats through.
    under = caves_level(511, [(8, 5, 22, 15)])
    under_f = grid(-1)
    rect(under, 18, 5, 19, 15, ROCK)
    rect(under, 18, 9, 19, 10, CAVE)
    for x, y in ((10, 6), (11, 6), (21, 14), (22, 13)):
        put(under, x, y, ROCK)
    ground, feature = grid(GRASS), grid(-1)
    rect(ground, 0, 0, 5, 23, WATER)
    texture(ground, feature, 512, set())
    write("tutorial2", [("under", [under, under_f]), ("ground", [ground, feature])], two_levels())

    # Tutorial 3: a dwarf hold around (20, 15) underground with mountains for copper to the west; on
    # the surface a river between the hold and the swamp at (16..17, 11..12).
    under = caves_level(521, [(14, 10, 26, 20), (4, 2, 12, 12)])
    under_f = grid(-1)
    rect(under, 3, 2, 5, 8, ROCK)
    ground, feature = grid(GRASS), grid(-1)
    for y in range(h):
        put(ground, 19 + (y % 5 == 0), y, WATER)
        put(ground, 20 + (y % 5 == 0), y, WATER)
    rect(ground, 13, 9, 18, 14, GRASS)
    rect(ground, 0, 20, 31, 23, SNOW)
    texture(ground, feature, 522, near(17, 12, 3))
    write("tutorial3", [("under", [under, under_f]), ("ground", [ground, feature])], two_levels())


if __name__ == "__main__":
    main()
