"""Figures and animals, kept simple: they read as silhouettes at wallpaper scale."""
import math

from .shapes import smooth
from .svg import Group


def reindeer(pic, x, base, size, color="#6a4a34", light="#9a7458", facing=1, head_up=True):
    """A reindeer standing in profile; facing 1 looks right. size is its height to the withers."""
    f = facing
    bw, bh = size * 0.72, size * 0.34
    by = base - size * 0.52
    with Group(pic, stroke=color, stroke_width=round(size * 0.075), stroke_linecap="round"):
        for dx, kick in ((-0.36, -0.03), (-0.24, 0.02), (0.26, 0.03), (0.38, -0.02)):
            pic.path(f"M{x + dx * bw * f:.0f} {by:.0f} L{x + (dx + kick) * bw * f:.0f} {by + size * 0.27:.0f} "
                     f"L{x + dx * bw * f:.0f} {base - 4:.0f}", fill="none")
    pic.ellipse(round(x), round(by - bh * 0.1), round(bw / 2), round(bh / 2), fill=color)
    pic.ellipse(round(x + bw * 0.05 * f), round(by + bh * 0.15), round(bw * 0.3), round(bh * 0.22), fill=light, opacity=0.6)
    pic.ellipse(round(x - bw * 0.5 * f), round(by - bh * 0.3), round(size * 0.05), round(size * 0.06), fill="#f4ece0")
    # neck and head
    nx, ny = x + bw * 0.36 * f, by - bh * 0.3
    hx, hy = nx + size * 0.2 * f, ny - size * (0.42 if head_up else 0.2)
    pic.path(f"M{nx - size * 0.1 * f:.0f} {ny + bh * 0.3:.0f} L{hx - size * 0.07 * f:.0f} {hy + size * 0.02:.0f} "
             f"L{hx + size * 0.05 * f:.0f} {hy + size * 0.06:.0f} L{nx + size * 0.12 * f:.0f} {ny + bh * 0.35:.0f}Z", fill=color)
    pic.path(f"M{nx + size * 0.02 * f:.0f} {ny + bh * 0.2:.0f} L{hx:.0f} {hy + size * 0.08:.0f} L{hx + size * 0.03 * f:.0f} "
             f"{hy + size * 0.14:.0f} L{nx + size * 0.1 * f:.0f} {ny + bh * 0.4:.0f}Z", fill="#efe6d8", opacity=0.8)
    pic.ellipse(round(hx + size * 0.05 * f), round(hy + size * 0.02), round(size * 0.13), round(size * 0.07), fill=color)
    pic.circle(round(hx + size * 0.17 * f), round(hy + size * 0.03), round(size * 0.03), fill="#2a1a14")
    pic.ellipse(round(hx - size * 0.07 * f), round(hy - size * 0.04), round(size * 0.05), round(size * 0.025), fill=color)
    pic.path(f"M{nx - size * 0.04 * f:.0f} {ny + bh * 0.05:.0f} Q{nx + size * 0.05 * f:.0f} {ny + bh * 0.35:.0f} "
             f"{nx + size * 0.13 * f:.0f} {ny - bh * 0.1:.0f}", fill="none", stroke="#c8302c", stroke_width=round(size * 0.04))
    pic.circle(round(nx + size * 0.05 * f), round(ny + bh * 0.32), round(size * 0.035), fill="#e8c040")
    with Group(pic, stroke="#d9c4a0", stroke_width=max(2, round(size * 0.025)), stroke_linecap="round", fill="none"):
        for s in (-1, 1):
            ax = hx - size * 0.02 * f + s * size * 0.025
            pic.path(smooth([(ax, hy - size * 0.04), (ax - size * 0.1 * f + s * size * 0.05, hy - size * 0.18),
                             (ax - size * 0.03 * f + s * size * 0.08, hy - size * 0.34)]))
            pic.line(round(ax - size * 0.07 * f + s * size * 0.04), round(hy - size * 0.14),
                     round(ax + size * 0.02 * f + s * size * 0.06), round(hy - size * 0.22))
            pic.line(round(ax - size * 0.06 * f + s * size * 0.07), round(hy - size * 0.26),
                     round(ax - size * 0.14 * f + s * size * 0.07), round(hy - size * 0.32))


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
