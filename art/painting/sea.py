"""Underwater helpers: the water column, the shimmering surface, the seabed, kelp and corals."""
import math

from .color import mix
from .shapes import ridge, smooth, smooth_below
from .sky import shafts
from .svg import Group


def water_column(pic, top="#1a8ab8", mid="#0e5a8e", deep="#06264e"):
    pic.rect(0, 0, pic.w, pic.h, fill=pic.linear([(0, top), (0.45, mid), (1, deep)]))
    rng = pic.rng
    with Group(pic, fill="#bfefff", opacity=0.35, filter=pic.blur(18)):
        for _ in range(16):
            pic.ellipse(round(rng.uniform(0, pic.w)), round(rng.uniform(-20, 60)), round(rng.uniform(80, 240)), 24)
    with Group(pic, stroke="#d8f6ff", stroke_linecap="round", fill="none", opacity=0.3):
        for _ in range(60):
            x, y = rng.uniform(0, pic.w), rng.uniform(0, 120)
            w = rng.uniform(30, 120)
            pic.path(f"M{x:.0f} {y:.0f} q{w / 2:.0f} {rng.uniform(-14, 14):.0f} {w:.0f} 0", stroke_width=3)
    shafts(pic, 9, "#d8f8ff", top=-40, length=1300, spread=(300, 2100), width=(60, 200), opacity=0.28, angle=0.12)


def marine_snow(pic, count=260):
    rng = pic.rng
    with Group(pic, fill="#dff6ff"):
        for _ in range(count):
            pic.circle(round(rng.uniform(0, pic.w)), round(rng.uniform(0, pic.h)), round(rng.uniform(1, 3), 1),
                       opacity=round(rng.uniform(0.1, 0.45), 2))


def bubbles(pic, count, x0, x1, y0, y1):
    rng = pic.rng
    for _ in range(count):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(4, 16)
        pic.circle(round(x), round(y), round(r), fill="#e8faff", fill_opacity=0.12, stroke="#e8faff", stroke_width=2,
                   stroke_opacity=0.6)
        pic.circle(round(x - r * 0.35), round(y - r * 0.35), max(1, round(r * 0.25)), fill="#ffffff", opacity=0.8)


def seabed(pic, top, light="#d8c89a", dark="#7a6a4a", amp=30):
    pts = ridge(pic, -50, pic.w + 50, top, amp, 420, 3, 30)
    d = smooth_below(pts, pic.h + 10)
    pic.path(d, fill=pic.linear([(0, light), (1, dark)]))
    rng = pic.rng
    clip = pic.clip(f'<path d="{d}"/>')
    with Group(pic, clip_path=clip):
        with Group(pic, fill="none", stroke="#fff6d8", stroke_linecap="round", opacity=0.25, filter=pic.blur(4)):
            for _ in range(40):
                x, y = rng.uniform(0, pic.w), rng.uniform(top, pic.h)
                pic.path(f"M{x:.0f} {y:.0f} q60 -14 120 0 t120 0", stroke_width=round(rng.uniform(3, 8)))
    return pts


def rock(pic, x, base, w, h, color, light):
    pts = [(x - w / 2, base), (x - w * 0.45, base - h * 0.5), (x - w * 0.2, base - h), (x + w * 0.2, base - h * 0.9),
           (x + w * 0.48, base - h * 0.4), (x + w / 2, base)]
    pic.path(smooth(pts) + "Z", fill=color)
    pic.path(smooth(pts[1:4]), fill="none", stroke=light, stroke_width=max(4, w * 0.03), opacity=0.5)


def kelp(pic, x, base, height, color, blade, sway, rng=None, width=14):
    rng = rng or pic.rng
    pts = []
    n = 14
    for i in range(n + 1):
        t = i / n
        pts.append((x + math.sin(t * 3.2 + sway) * 110 * t + sway * 60 * t, base - height * t))
    pic.path(smooth(pts), fill="none", stroke=color, stroke_width=width, stroke_linecap="round")
    for i in range(1, n):
        px, py = pts[i]
        side = 1 if i % 2 else -1
        length = rng.uniform(130, 240) * (1 - i / (n + 6))
        pic.path(f"M{px:.0f} {py:.0f} q{side * length * 0.5:.0f} {-length * 0.45:.0f} {side * length:.0f} "
                 f"{-length * 0.5:.0f} q{-side * length * 0.2:.0f} {length * 0.45:.0f} {-side * length:.0f} {length * 0.5:.0f}Z",
                 fill=blade if i % 3 else mix(blade, "#e0e890", 0.25))
        if i % 4 == 0:
            pic.circle(round(px), round(py), round(width * 0.9), fill=mix(color, "#e0c060", 0.4))


def branch_coral(pic, x, base, size, color, depth=4):
    rng = pic.rng

    def grow(x0, y0, angle, length, d):
        x1, y1 = x0 + math.cos(angle) * length, y0 + math.sin(angle) * length
        pic.line(round(x0), round(y0), round(x1), round(y1), stroke=color, stroke_width=max(3, round(d * size * 0.02)),
                 stroke_linecap="round")
        if d > 1:
            for s in (-1, 1):
                grow(x1, y1, angle + s * rng.uniform(0.25, 0.6), length * rng.uniform(0.6, 0.8), d - 1)
        else:
            pic.circle(round(x1), round(y1), max(3, round(size * 0.025)), fill=mix(color, "#ffffff", 0.3))

    grow(x, base, -math.pi / 2 + rng.uniform(-0.2, 0.2), size * 0.35, depth)


def brain_coral(pic, x, base, r, color):
    pic.path(f"M{x - r:.0f} {base:.0f} A{r:.0f} {r * 0.8:.0f} 0 0 1 {x + r:.0f} {base:.0f}Z",
             fill=pic.radial([(0, mix(color, "#ffffff", 0.3)), (1, mix(color, "#000000", 0.3))], cy=0.3))
    with Group(pic, fill="none", stroke=mix(color, "#000000", 0.35), stroke_width=3, opacity=0.6):
        for k in range(1, 5):
            rr = r * k / 5
            pic.path(f"M{x - rr:.0f} {base:.0f} A{rr:.0f} {rr * 0.8:.0f} 0 0 1 {x + rr:.0f} {base:.0f}")


def sea_fan(pic, x, base, size, color):
    rng = pic.rng
    with Group(pic, stroke=color, fill="none", stroke_linecap="round", opacity=0.9):
        for _ in range(26):
            a = -math.pi / 2 + rng.uniform(-0.9, 0.9)
            length = size * rng.uniform(0.5, 1)
            mx, my = x + math.cos(a) * length * 0.5 + rng.uniform(-20, 20), base + math.sin(a) * length * 0.5
            pic.path(f"M{x:.0f} {base:.0f} Q{mx:.0f} {my:.0f} {x + math.cos(a) * length:.0f} {base + math.sin(a) * length:.0f}",
                     stroke_width=round(rng.uniform(2, 5)))


def anemone(pic, x, base, size, color, tip):
    rng = pic.rng
    with Group(pic, stroke=color, stroke_linecap="round", fill="none"):
        for _ in range(18):
            a = -math.pi / 2 + rng.uniform(-1.1, 1.1)
            ex, ey = x + math.cos(a) * size, base + math.sin(a) * size
            pic.path(f"M{x:.0f} {base:.0f} Q{(x + ex) / 2 + rng.uniform(-14, 14):.0f} {(base + ey) / 2:.0f} {ex:.0f} {ey:.0f}",
                     stroke_width=round(size * 0.09))
            pic.circle(round(ex), round(ey), round(size * 0.06), fill=tip, stroke="none")


def tube_sponge(pic, x, base, h, color):
    rng = pic.rng
    for k in range(3):
        tx = x + (k - 1) * h * 0.22
        th = h * rng.uniform(0.6, 1.0)
        w = h * 0.16
        pic.rect(round(tx - w / 2), round(base - th), round(w), round(th), rx=round(w / 2),
                 fill=pic.linear([(0, mix(color, "#000000", 0.3)), (0.4, color), (1, mix(color, "#000000", 0.4))], 0, 0, 1, 0))
        pic.ellipse(round(tx), round(base - th + w * 0.2), round(w * 0.4), round(w * 0.18), fill=mix(color, "#000000", 0.6))


def reef_silhouette(pic, base, color):
    """The far reef: a soft lumpy ridge fading into the blue."""
    pts = ridge(pic, -50, pic.w + 50, base, 60, 160, 4, 20)
    pic.path(smooth_below(pts, pic.h + 10), fill=color)
