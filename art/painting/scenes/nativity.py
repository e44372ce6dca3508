"""Nativity: the stable under the great star, shepherds' hills and palms at night."""
from ..buildings import halo
from ..flora import palm
from ..land import hills
from ..shapes import smooth, star_points
from ..sky import finish, sky, stars
from ..svg import Group, Picture


def town(pic, x0, x1, base, color):
    rng = pic.rng
    x = x0
    while x < x1:
        w, h = rng.uniform(40, 90), rng.uniform(30, 80)
        pic.rect(round(x), round(base - h), round(w), round(h), fill=color)
        if rng.random() < 0.25:
            pic.path(f"M{x:.0f} {base - h:.0f} A{w / 2:.0f} {w / 2.4:.0f} 0 0 1 {x + w:.0f} {base - h:.0f}Z", fill=color)
        if rng.random() < 0.5:
            pic.rect(round(x + w * 0.4), round(base - h * 0.6), 6, 8, fill="#ffc870")
        x += w - 4


def stable(pic, x, base, w, h):
    # the glow inside spills out first
    pic.circle(x, base - h * 0.4, w * 0.9, fill=pic.glow("#ffb050", 0.5, 0.25))
    pic.rect(round(x - w / 2), round(base - h), round(w), round(h), fill=pic.radial([(0, "#ffe0a0"), (0.6, "#d08a40"),
                                                                                       (1, "#6a3a20")], cy=0.7))
    with Group(pic, stroke="#3a2416", stroke_linecap="round"):
        for px in (x - w / 2, x + w / 2, x - w * 0.1):
            pic.line(round(px), round(base), round(px), round(base - h - 10), stroke_width=18)
    roof = [(x - w * 0.62, base - h + 20), (x - w * 0.1, base - h - h * 0.45), (x + w * 0.62, base - h + 10)]
    pic.poly(roof, fill="#5a3a24")
    with Group(pic, stroke="#c8a060", stroke_width=3, opacity=0.5):
        for k in range(14):
            t = k / 13
            pic.line(round(roof[0][0] + (roof[2][0] - roof[0][0]) * t), round(roof[0][1] + (roof[2][1] - roof[0][1]) * t),
                     round(roof[1][0] + (roof[2][0] - roof[0][0]) * t * 0.2), round(roof[1][1] + 10))
    # the family and the manger
    mx = x + w * 0.05
    pic.path(f"M{mx - 60:.0f} {base:.0f} L{mx - 40:.0f} {base - 50:.0f} L{mx + 40:.0f} {base - 50:.0f} L{mx + 60:.0f} {base:.0f}Z",
             fill="#6a4424")
    pic.ellipse(round(mx), round(base - 56), 46, 16, fill="#f0d8a0")
    pic.circle(round(mx), round(base - 70), 70, fill=pic.glow("#fff4c0", 0.8, 0.25))
    pic.path(smooth([(mx - 200, base), (mx - 210, base - 90), (mx - 170, base - 150), (mx - 130, base - 100),
                     (mx - 110, base)]) + "Z", fill="#2a4a9a")
    pic.circle(round(mx - 168), round(base - 160), 24, fill="#e8e0f0")
    pic.path(smooth([(mx + 120, base), (mx + 115, base - 160), (mx + 150, base - 220), (mx + 185, base - 160),
                     (mx + 190, base)]) + "Z", fill="#7a4a2a")
    pic.circle(round(mx + 150), round(base - 228), 24, fill="#c89a6a")
    pic.line(round(mx + 210), round(base), round(mx + 200), round(base - 260), stroke="#4a2e1a", stroke_width=8)
    for sx in (x - w * 0.38, x + w * 0.4):
        pic.ellipse(round(sx), round(base - 40), 60, 34, fill="#8a6a4a")
        pic.ellipse(round(sx + 50), round(base - 70), 24, 20, fill="#8a6a4a")
    halo(pic, x, base - h * 0.3, w * 0.5, "#ffd890", 0.4)


def sheep(pic, x, base, s):
    pic.ellipse(round(x), round(base - s * 0.5), round(s * 0.6), round(s * 0.4), fill="#e8e0d8")
    pic.ellipse(round(x + s * 0.55), round(base - s * 0.6), round(s * 0.2), round(s * 0.16), fill="#3a3030")
    with Group(pic, stroke="#3a3030", stroke_width=max(2, round(s * 0.08))):
        for dx in (-0.3, 0.3):
            pic.line(round(x + dx * s), round(base - s * 0.2), round(x + dx * s), round(base))


def camel(pic, x, base, s, color, rider=None):
    """A camel in profile with a rider, walking to the right."""
    with Group(pic, stroke=color, stroke_width=max(3, round(s * 0.06)), stroke_linecap="round"):
        for dx, lift in ((-0.35, 0), (-0.2, 0.08), (0.25, 0.06), (0.4, 0)):
            pic.line(round(x + dx * s), round(base - s * 0.75), round(x + dx * s + lift * s), round(base))
    pic.path(smooth([(x - s * 0.5, base - s * 0.8), (x - s * 0.3, base - s * 1.2), (x, base - s * 1.05),
                     (x + s * 0.3, base - s * 1.15), (x + s * 0.5, base - s * 0.8), (x, base - s * 0.68)], closed=True),
             fill=color)
    pic.path(f"M{x + s * 0.42:.0f} {base - s * 0.9:.0f} Q{x + s * 0.62:.0f} {base - s * 0.95:.0f} {x + s * 0.66:.0f} "
             f"{base - s * 1.35:.0f}", fill="none", stroke=color, stroke_width=round(s * 0.12), stroke_linecap="round")
    pic.ellipse(round(x + s * 0.74), round(base - s * 1.36), round(s * 0.12), round(s * 0.06), fill=color)
    if rider:
        pic.path(f"M{x - s * 0.12:.0f} {base - s * 1.1:.0f} L{x - s * 0.05:.0f} {base - s * 1.55:.0f} "
                 f"L{x + s * 0.08:.0f} {base - s * 1.55:.0f} L{x + s * 0.14:.0f} {base - s * 1.1:.0f}Z", fill=rider)
        pic.circle(round(x + s * 0.02), round(base - s * 1.62), round(s * 0.08), fill=color)
        pic.poly([(x - s * 0.06, base - s * 1.66), (x + s * 0.02, base - s * 1.8), (x + s * 0.1, base - s * 1.66)],
                 fill="#e8c040")


def shepherd(pic, x, base, h, robe):
    pic.path(f"M{x - h * 0.16:.0f} {base:.0f} L{x - h * 0.08:.0f} {base - h * 0.8:.0f} L{x + h * 0.08:.0f} {base - h * 0.8:.0f} "
             f"L{x + h * 0.16:.0f} {base:.0f}Z", fill=robe)
    pic.circle(round(x), round(base - h * 0.88), round(h * 0.09), fill="#c89a6a")
    pic.path(f"M{x - h * 0.11:.0f} {base - h * 0.84:.0f} Q{x:.0f} {base - h * 1.02:.0f} {x + h * 0.11:.0f} {base - h * 0.84:.0f} "
             f"L{x + h * 0.13:.0f} {base - h * 0.6:.0f} L{x - h * 0.13:.0f} {base - h * 0.6:.0f}Z", fill="#d8c8a8")
    pic.path(f"M{x + h * 0.25:.0f} {base:.0f} L{x + h * 0.25:.0f} {base - h * 1.05:.0f} q0 -{h * 0.12:.0f} "
             f"-{h * 0.1:.0f} -{h * 0.08:.0f}", fill="none", stroke="#5a3a22", stroke_width=max(3, round(h * 0.03)))


def paint(_name):
    pic = Picture(2560, 1440, 2512)
    sky(pic, [(0, "#030618"), (0.4, "#0c1640"), (0.65, "#1e2e66"), (0.75, "#3a4a80")], bottom=1000)
    stars(pic, 500, 0, 800)
    sx, sy = 1340, 230
    with Group(pic, filter=pic.blur(6)):
        pic.poly([(sx - 14, sy), (sx + 14, sy), (sx + 140, 1050), (sx - 60, 1050)],
                 fill=pic.linear([(0, "#fff4d0", 0.5), (1, "#fff4d0", 0)]))
    pic.circle(sx, sy, 320, fill=pic.glow("#e8f0ff", 0.5, 0.12))
    pic.poly(star_points(sx, sy, 140, 10, 4), fill="#ffffff", opacity=0.9)
    pic.poly(star_points(sx, sy, 70, 8, 4, rot=0.78), fill="#fff8e0", opacity=0.8)
    pic.circle(sx, sy, 18, fill="#ffffff")
    hills(pic, 820, 60, "#24306a")
    town(pic, 420, 1000, 810, "#2e3a70")
    hills(pic, 900, 50, "#2e3868")
    for k, x in enumerate((1720, 1880, 2040)):
        camel(pic, x, 905 + k * 6, 70, "#141a3a", ("#7a2a4a", "#2a4a7a", "#6a5a1a")[k])
    hills(pic, 1000, 40, "#4a4a72")
    for x, h, lean in ((560, 520, 0.15), (700, 420, -0.1), (1950, 480, -0.2), (2080, 560, 0.05)):
        palm(pic, x, 1080, h, lean, trunk="#3a2e2e", frond="#1e2a3a", frond_light="#2e3e4a")
    stable(pic, 1300, 1130, 620, 300)
    pic.rect(0, 1120, 2560, 320, fill=pic.linear([(0, "#6a6086"), (1, "#2e2844")]))
    rng = pic.rng
    with Group(pic, fill="none", stroke="#8a80a8", stroke_linecap="round", opacity=0.35, filter=pic.blur(4)):
        for _ in range(24):
            x, y, w = rng.uniform(0, 2560), rng.uniform(1150, 1440), rng.uniform(100, 300)
            pic.path(f"M{x - w:.0f} {y:.0f} Q{x:.0f} {y - 18:.0f} {x + w:.0f} {y:.0f}", stroke_width=round(rng.uniform(4, 10)))
    pic.ellipse(1300, 1170, 700, 110, fill=pic.glow("#ffb050", 0.55, 0.25))
    shepherd(pic, 620, 1330, 230, "#5a4a3a")
    shepherd(pic, 2010, 1300, 200, "#4a3a5a")
    for x, y, s in ((800, 1250, 80), (900, 1300, 70), (1800, 1270, 84), (1700, 1330, 72), (1950, 1320, 64)):
        sheep(pic, x, y, s)
    finish(pic, 0.5)
    return pic.text()
