"""Soft mottling like brushed paint: low-frequency value noise, drawn small and laid over the
whole picture enlarged, which costs far less to render than a full-size turbulence filter."""
import base64
import math
import random

from .png import encode_rgba

WIDTH, HEIGHT = 320, 180


def _lattice(rng, w, h):
    return [[rng.random() for _ in range(w + 2)] for _ in range(h + 2)]


def _sample(grid, x, y):
    ix, iy = int(x), int(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = grid[iy][ix] + (grid[iy][ix + 1] - grid[iy][ix]) * fx
    b = grid[iy + 1][ix] + (grid[iy + 1][ix + 1] - grid[iy + 1][ix]) * fx
    return a + (b - a) * fy


def grain_png(seed):
    rng = random.Random(seed)
    octaves = [(14.0, 0.55), (7.0, 0.3), (3.5, 0.15)]
    grids = [(_lattice(rng, math.ceil(WIDTH / cell), math.ceil(HEIGHT / cell)), cell, weight)
             for cell, weight in octaves]
    rows = []
    for y in range(HEIGHT):
        row = bytearray(WIDTH * 4)
        for x in range(WIDTH):
            n = sum(_sample(g, x / cell, y / cell) * wgt for g, cell, wgt in grids)
            a = max(0.0, min(1.0, (n - 0.42) * 2.6))
            row[x * 4:x * 4 + 4] = bytes((255, 255, 255, int(a * 255)))
        rows.append(row)
    return encode_rgba(WIDTH, HEIGHT, rows)


def grain_layer(pic, opacity):
    data = base64.b64encode(grain_png(pic.rng.randrange(1 << 30))).decode("ascii")
    pic.add(f'<image x="0" y="0" width="{pic.w}" height="{pic.h}" preserveAspectRatio="none" opacity="{opacity}" '
            f'href="data:image/png;base64,{data}"/>')
