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
    hills(pic, 820, 60, "#1e2a5a")
    town(pic, 380, 1000, 810, "#2a3668")
    hills(pic, 900, 50, "#242e5e")
    hills(pic, 1000, 40, "#3a3a62")
    for x, h, lean in ((560, 520, 0.15), (700, 420, -0.1), (1950, 480, -0.2), (2080, 560, 0.05)):
        palm(pic, x, 1080, h, lean, trunk="#3a2e2e", frond="#1e2a3a", frond_light="#2e3e4a")
    stable(pic, 1300, 1130, 620, 300)
    pic.rect(0, 1120, 2560, 320, fill=pic.linear([(0, "#4a4466"), (1, "#1e1a30")]))
    pic.ellipse(1300, 1160, 520, 70, fill=pic.glow("#ffb050", 0.5, 0.25))
    for x, y, s in ((800, 1250, 80), (900, 1300, 70), (1800, 1270, 84), (1700, 1330, 72), (1950, 1320, 64)):
        sheep(pic, x, y, s)
    finish(pic, 0.5)
    return pic.text()
