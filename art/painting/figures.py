"""Figures and animals, kept simple: they read as silhouettes at wallpaper scale."""
import math

from .shapes import smooth
from .svg import Group


def reindeer(pic, x, base, size, color="#6a4a34", light="#9a7458", facing=1, head_up=True):
    f = facing
    bw, bh = size * 0.6, size * 0.28
    by = base - size * 0.4
    with Group(pic, stroke=color, stroke_width=round(size * 0.055), stroke_linecap="round"):
        for dx in (-0.4, -0.28, 0.3, 0.42):
            pic.line(round(x + dx * bw * f), round(by), round(x + dx * bw * f + size * 0.02), round(base))
    pic.ellipse(round(x), round(by - bh * 0.2), round(bw / 2), round(bh / 2), fill=color)
    pic.ellipse(round(x - bw * 0.05 * f), round(by - bh * 0.45), round(bw * 0.38), round(bh * 0.22), fill=light,
                opacity=0.5)
    nx, ny = x + bw * 0.42 * f, by - bh * 0.5
    hx, hy = nx + size * 0.12 * f, ny - size * (0.32 if head_up else 0.15)
    pic.path(f"M{nx - size * 0.07 * f:.0f} {ny + bh * 0.3:.0f} L{hx - size * 0.03 * f:.0f} {hy:.0f} L{hx + size * 0.04 * f:.0f} "
             f"{hy + size * 0.05:.0f} L{nx + size * 0.06 * f:.0f} {ny + bh * 0.2:.0f}Z", fill=color)
    pic.ellipse(round(hx + size * 0.06 * f), round(hy + size * 0.03), round(size * 0.1), round(size * 0.055), fill=color)
    with Group(pic, stroke="#d9c4a0", stroke_width=max(2, round(size * 0.022)), stroke_linecap="round", fill="none"):
        for s in (-1, 1):
            ax = hx - size * 0.01 * f + s * size * 0.02
            pic.path(smooth([(ax, hy - size * 0.02), (ax - size * 0.09 * f + s * size * 0.04, hy - size * 0.16),
                             (ax - size * 0.02 * f + s * size * 0.06, hy - size * 0.3)]))
            pic.line(round(ax - size * 0.06 * f + s * size * 0.03), round(hy - size * 0.12),
                     round(ax + size * 0.02 * f + s * size * 0.05), round(hy - size * 0.2))
    with Group(pic, fill=color):
        pic.poly([(x - bw * 0.5 * f, by - bh * 0.4), (x - bw * 0.62 * f, by - bh * 0.6), (x - bw * 0.5 * f, by - bh * 0.1)])


def person(pic, x, base, h, coat, hat="#c8302c", lean=0.0, arms=0.4, skates=False, skin="#f0c9a8"):
    """A small figure in a winter coat; lean tilts it, arms spreads the arms (skaters)."""
    head_r = h * 0.09
    hip = (x + lean * h * 0.1, base - h * 0.42)
    neck = (x + lean * h * 0.35, base - h * 0.8)
    with Group(pic, stroke="#1e1c26", stroke_width=round(h * 0.07), stroke_linecap="round"):
        pic.line(round(hip[0] - h * 0.05), round(hip[1]), round(x - h * 0.12 - lean * h * 0.1), round(base - 3))
        pic.line(round(hip[0] + h * 0.05), round(hip[1]), round(x + h * 0.14), round(base - h * 0.04))
    if skates:
        with Group(pic, stroke="#d8dde8", stroke_width=3):
            pic.line(round(x - h * 0.2 - lean * h * 0.1), round(base), round(x - h * 0.05 - lean * h * 0.1), round(base))
    pic.path(f"M{hip[0] - h * 0.13:.0f} {hip[1] + h * 0.05:.0f} L{neck[0] - h * 0.09:.0f} {neck[1]:.0f} "
             f"L{neck[0] + h * 0.09:.0f} {neck[1]:.0f} L{hip[0] + h * 0.13:.0f} {hip[1] + h * 0.05:.0f}Z", fill=coat)
    with Group(pic, stroke=coat, stroke_width=round(h * 0.06), stroke_linecap="round"):
        for s in (-1, 1):
            ex = neck[0] + s * h * (0.15 + arms * 0.3)
            ey = neck[1] + h * (0.32 - arms * 0.25)
            pic.line(round(neck[0] + s * h * 0.06), round(neck[1] + h * 0.04), round(ex), round(ey))
    pic.circle(round(neck[0]), round(neck[1] - head_r * 0.9), round(head_r), fill=skin)
    pic.path(f"M{neck[0] - head_r:.0f} {neck[1] - head_r:.0f} Q{neck[0]:.0f} {neck[1] - head_r * 3.2:.0f} "
             f"{neck[0] + head_r:.0f} {neck[1] - head_r:.0f}Z", fill=hat)
    pic.circle(round(neck[0]), round(neck[1] - head_r * 2.3), round(head_r * 0.35), fill="#f4f0ea")


def fish(pic, x, y, size, body, fin, facing=1, stripe=None):
    f = facing
    d = (f"M{x - size * 0.5 * f:.0f} {y:.0f} Q{x:.0f} {y - size * 0.38:.0f} {x + size * 0.5 * f:.0f} {y:.0f} "
         f"Q{x:.0f} {y + size * 0.38:.0f} {x - size * 0.5 * f:.0f} {y:.0f}Z")
    pic.poly([(x - size * 0.42 * f, y), (x - size * 0.8 * f, y - size * 0.26), (x - size * 0.72 * f, y),
              (x - size * 0.8 * f, y + size * 0.26)], fill=fin)
    pic.path(d, fill=body)
    if stripe:
        for k in (-0.12, 0.12):
            pic.path(f"M{x + k * size * f:.0f} {y - size * 0.28:.0f} Q{x + (k + 0.06) * size * f:.0f} {y:.0f} "
                     f"{x + k * size * f:.0f} {y + size * 0.28:.0f}", stroke=stripe, stroke_width=max(2, round(size * 0.07)),
                     fill="none")
    pic.circle(round(x + size * 0.3 * f), round(y - size * 0.05), max(1.5, round(size * 0.045, 1)), fill="#101018")


def school(pic, cx, cy, count, spread, size, color, facing=1, opacity=0.8):
    rng = pic.rng
    with Group(pic, opacity=opacity):
        for _ in range(count):
            a = rng.uniform(0, math.tau)
            d = spread * math.sqrt(rng.random())
            fish(pic, cx + math.cos(a) * d, cy + math.sin(a) * d * 0.45, size * rng.uniform(0.7, 1.1), color, color,
                 facing)
