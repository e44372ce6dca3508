"""Christmas village: a square at dusk, timbered houses, a lit tree, a church spire."""
import math

from ..buildings import halo, house, lamp_post, present, snowman, spire, string_lights
from ..flora import pine, pine_silhouettes
from ..land import hills, snowfield
from ..shapes import star_points
from ..sky import clouds, finish, moon, sky, stars
from ..svg import Group, Picture

SNOW = "#f2f5ff"


def christmas_tree(pic, x, base, h):
    rng = pic.rng
    pine(pic, x, base, h, "#1d4a36", None, light=-1, width=0.4, tiers=9, trunk="#3b2417")
    # golden garlands swinging across the tree
    with Group(pic, fill="none", stroke="#e8c050", stroke_linecap="round", opacity=0.9):
        for k in range(6):
            t = 0.2 + k * 0.13
            y = base - h * 0.92 + t * h * 0.82
            half = h * 0.36 * (0.12 + 0.88 * t) * 0.9
            pic.path(f"M{x - half:.0f} {y - h * 0.03:.0f} Q{x:.0f} {y + h * 0.07:.0f} {x + half:.0f} {y + h * 0.01:.0f}",
                     stroke_width=5)
    colors = ["#ffd35a", "#ff5a4e", "#6ad1ff", "#ffffff", "#ff9a3c"]
    # garland of bulbs spiralling down the tree
    for i in range(140):
        t = i / 140
        y = base - h * 0.92 + t * h * 0.82
        half = h * 0.36 * (0.12 + 0.88 * t)
        sx = x + half * 0.9 * math.sin(t * 38 + rng.uniform(-0.2, 0.2))
        col = colors[i % len(colors)]
        pic.circle(round(sx), round(y), 22, fill=pic.glow(col, 0.5, 0.2))
        pic.circle(round(sx), round(y), 5, fill=col)
    pic.circle(x, base - h - 18, 130, fill=pic.glow("#ffe8a0", 0.8, 0.15))
    pic.poly(star_points(x, base - h - 18, 42, 17, 5), fill="#ffe27a", stroke="#fff6d0", stroke_width=3)
    halo(pic, x, base - h * 0.45, h * 0.75, "#ffb860", 0.22)


def paint(_name):
    pic = Picture(2560, 1440, 2024)
    sky(pic, [(0, "#0b1030"), (0.3, "#1d2559"), (0.52, "#4a4786"), (0.64, "#a8789a"), (0.72, "#e9a98f")], bottom=1000)
    stars(pic, 260, 0, 520)
    moon(pic, 1840, 250, 52)
    clouds(pic, 10, 520, 640, "#8a6d9a", 0.45, (220, 520))
    # far hills with forests, paling into the dusk
    hills(pic, 800, 60, "#4e5a92")
    pine_silhouettes(pic, -40, 2600, 830, 40, 90, "#3d4680")
    hills(pic, 870, 40, "#36406f")
    # church behind the houses
    pic.rect(1560, 640, 340, 300, fill="#8f89a0")
    pic.poly([(1540, 650), (1730, 520), (1920, 650)], fill="#5a3a40")
    pic.poly([(1540, 640), (1640, 575), (1700, 560), (1580, 650)], fill=SNOW, opacity=0.9)
    spire(pic, 1560, 940, 130, 420, 300, "#a69cae", "#4e3040", SNOW, clock="#f2e2b0")
    # houses around the square, back row
    rng = pic.rng
    walls = ["#e9dcc4", "#e6cfa9", "#d9c3a5", "#efe2cc", "#d7b99b"]
    roofs = ["#6b3b33", "#54352f", "#7a4535", "#4b3a44"]
    x = 360
    while x < 2200:
        w = rng.uniform(190, 260)
        if 1430 < x + w / 2 < 1700:
            x += w * 0.6
            continue
        h = rng.uniform(170, 240)
        house(pic, x, 965, w, h, h * rng.uniform(0.55, 0.75), rng.choice(walls), rng.choice(roofs), SNOW,
              timber="#4a2e22", lit=0.75, dusk=0.38, smoke="#c8c8e0" if rng.random() < 0.35 else None)
        x += w + rng.uniform(8, 24)
    # the square
    snowfield(pic, 960, "#cdd6f2", "#8698cc", amp=6, shadow="#5e70a8",
              glow=[(1180, 1200, 420, "#ffc070"), (760, 1150, 260, "#ffb060"), (1660, 1150, 260, "#ffb060"),
                    (1000, 990, 700, "#ffb060"), (1900, 990, 500, "#ffb060")])
    # footpaths trodden through the square
    with Group(pic, fill="none", stroke="#aebce2", stroke_linecap="round", opacity=0.55, filter=pic.blur(6)):
        pic.path("M300 1440 Q900 1180 1180 1190", stroke_width=60)
        pic.path("M2300 1440 Q1600 1150 1180 1190", stroke_width=50)
    string_lights(pic, [(460, 810), (900, 760), (1300, 740), (1460, 700)], sag=30)
    string_lights(pic, [(1660, 720), (1950, 760), (2150, 800)], sag=30)
    christmas_tree(pic, 1180, 1200, 620)
    for lx in (760, 1660):
        lamp_post(pic, lx, 1130, 190)
    # front corners: snowy spruces framing the view
    for px, h in ((520, 330), (660, 250), (1950, 300), (2080, 360)):
        pine(pic, px, 1300 + rng.uniform(-10, 20), h, "#1b3a3a", SNOW, light=-1)
    snowman(pic, 880, 1330, 230)
    for px, w, h, box, rib in ((1330, 90, 70, "#b8322c", "#f2d060"), (1420, 70, 95, "#2f6a4a", "#f4f0e0"),
                               (1260, 60, 50, "#3a5aa8", "#f2d060")):
        present(pic, px, 1215, w, h, box, rib, SNOW)
    finish(pic, 0.5)
    return pic.text()
