"""The snowflake atlas: 8 x 4 cells of white flakes with soft straight alpha.

Cells 0 to 7 of the first row hold the flakes; the colour is white everywhere, also under
transparent texels, so that filtering never darkens a flake's edge."""
import math
import random

from .png import encode_rgba

CELL = 128
COLS, ROWS = 8, 4


class Cell:
    def __init__(self):
        self.a = [[0.0] * CELL for _ in range(CELL)]

    def dab(self, x, y, r, strength=1.0):
        """A soft round touch of the brush; alpha adds like paint laid over paint."""
        reach = r * 2.2
        for py in range(max(0, int(y - reach)), min(CELL, int(y + reach) + 2)):
            row = self.a[py]
            dy = (py + 0.5 - y) ** 2
            for px in range(max(0, int(x - reach)), min(CELL, int(x + reach) + 2)):
                d2 = ((px + 0.5 - x) ** 2 + dy) / (r * r)
                if d2 < 4.84:
                    v = strength * math.exp(-d2 * 1.4)
                    row[px] = row[px] + v * (1 - row[px])

    def stroke(self, x0, y0, x1, y1, r, strength=1.0):
        n = max(2, int(math.hypot(x1 - x0, y1 - y0) / max(0.6, r * 0.6)))
        for i in range(n + 1):
            t = i / n
            self.dab(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, strength)


def crystal(cell, arms, length, width, branches, rot, rng, tip=True):
    c = CELL / 2
    for k in range(arms):
        a = rot + k * math.tau / arms
        ex, ey = c + math.cos(a) * length, c + math.sin(a) * length
        cell.stroke(c, c, ex, ey, width, 0.55)
        for b in range(branches):
            t = (b + 1) / (branches + 1)
            bl = length * (1 - t) * 0.55
            bx, by = c + math.cos(a) * length * t, c + math.sin(a) * length * t
            for s in (-1, 1):
                ba = a + s * math.pi / 3
                cell.stroke(bx, by, bx + math.cos(ba) * bl, by + math.sin(ba) * bl, width * 0.75, 0.5)
        if tip:
            cell.dab(ex, ey, width * 1.3, 0.5)
    cell.dab(c, c, width * 2.2, 0.6)


def paint_cells():
    rng = random.Random(31)
    c = CELL / 2
    cells = []
    soft = Cell()
    soft.dab(c, c, 22, 0.9)
    cells.append(soft)
    dot = Cell()
    dot.dab(c, c, 26, 0.45)
    dot.dab(c, c, 12, 0.8)
    cells.append(dot)
    star = Cell()
    crystal(star, 6, 54, 3.2, 3, 0.1, rng)
    cells.append(star)
    plate = Cell()
    for k in range(6):
        a = k * math.tau / 6 + math.pi / 6
        b = a + math.tau / 6
        plate.stroke(c + math.cos(a) * 40, c + math.sin(a) * 40, c + math.cos(b) * 40, c + math.sin(b) * 40, 4, 0.6)
        plate.stroke(c, c, c + math.cos(a) * 40, c + math.sin(a) * 40, 2.5, 0.35)
    plate.dab(c, c, 30, 0.3)
    cells.append(plate)
    clump = Cell()
    for _ in range(9):
        clump.dab(c + rng.uniform(-20, 20), c + rng.uniform(-20, 20), rng.uniform(9, 16), 0.5)
    cells.append(clump)
    fern = Cell()
    crystal(fern, 6, 58, 2.4, 5, 0.4, rng)
    fern.dab(c, c, 30, 0.15)
    cells.append(fern)
    ring = Cell()
    ring.dab(c, c, 30, 0.35)
    ring.dab(c, c, 10, 0.6)
    for k in range(60):
        a = k * math.tau / 60
        ring.dab(c + math.cos(a) * 34, c + math.sin(a) * 34, 4, 0.5)
    cells.append(ring)
    needle = Cell()
    crystal(needle, 6, 50, 4.2, 1, 0.25, rng, tip=False)
    needle.dab(c, c, 18, 0.4)
    cells.append(needle)
    return cells


def paint_atlas():
    cells = paint_cells()
    width, height = CELL * COLS, CELL * ROWS
    rows = []
    for y in range(height):
        row = bytearray(b"\xff" * (width * 4))
        for i in range(width):
            row[i * 4 + 3] = 0
        r, cy = divmod(y, CELL)
        if r == 0:
            for ci, cell in enumerate(cells):
                src = cell.a[cy]
                base = ci * CELL
                for x in range(CELL):
                    row[(base + x) * 4 + 3] = min(255, int(src[x] * 255 + 0.5))
        rows.append(row)
    return encode_rgba(width, height, rows)
