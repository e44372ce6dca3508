"""Tokyo: the red lattice tower, neon streets, the snow-capped mountain far off at dusk."""
from ..buildings import halo
from ..land import mountains
from ..landmarks import lattice_tower, lit_windows, skyline
from ..sky import finish, sky, stars
from ..svg import Group, Picture

NEON = ["#ff3a8a", "#3ae0ff", "#ffd23a", "#8a5aff", "#3aff9a", "#ff6a3a"]


def neon_sign(pic, x, y, w, h, color):
    pic.rect(round(x - w * 1.5), round(y - 30), round(w * 4), round(h + 60), fill=pic.glow(color, 0.45, 0.3))
    pic.rect(round(x), round(y), round(w), round(h), rx=4, fill="#14101e", stroke=color, stroke_width=4)
    rng = pic.rng
    with Group(pic, fill=color):
        cy = y + 10
        while cy < y + h - 16:
            gh = rng.uniform(14, 24)
            pic.rect(round(x + w * 0.2), round(cy), round(w * 0.6), round(gh * 0.3))
            pic.rect(round(x + w * rng.uniform(0.2, 0.6)), round(cy), round(w * 0.2), round(gh))
            cy += gh + 10


def paint(_name):
    pic = Picture(2560, 1440, 3776)
    sky(pic, [(0, "#0e0c30"), (0.35, "#2a2466"), (0.55, "#7a4a8a"), (0.68, "#f08a7a"), (0.76, "#ffc090")], bottom=1000)
    stars(pic, 80, 0, 300, bright=0.6)
    mountains(pic, 760, 20, "#6a5a8a", snow="#f4e0ea", peaks=[(1900, 330, 560)], scale_=500, shadow="#3a2e5a",
              snowline=0.55, shade=0.3, x0=1200, x1=2700)
    skyline(pic, -20, 2600, 930, 120, 300, "#3a3060", 0.35, "#ffd8a0", tint="#6a4a8a")
    lattice_tower(pic, 1180, 930, 800, "#e8402a", "#ff6a3a", bands="#f4f0ea", glow="#ff8a4a")
    skyline(pic, -20, 2600, 990, 80, 220, "#241c3e", 0.5, "#ffe0b0")
    # the neon street: buildings on both sides and a wet road reflecting it all
    pic.rect(0, 980, 2560, 460, fill=pic.linear([(0, "#2a2040"), (1, "#0c0a18")]))
    rng = pic.rng
    for side, xs in ((-1, range(380, 1000, 150)), (1, range(1560, 2200, 150))):
        for x in xs:
            h = rng.uniform(260, 420)
            pic.rect(x, 1250 - h, 140, h, fill="#1a1430")
            lit_windows(pic, x + 8, 1250 - h + 10, 124, h - 30, 5, int(h / 34), 0.45, "#ffd8a0")
            neon_sign(pic, x + (110 if side < 0 else 6), 1250 - h + 30, 30, h * 0.5, rng.choice(NEON))
            pic.rect(x + 10, 1190, 120, 40, fill=rng.choice(NEON), opacity=0.7)
    road = "M1000 1250 L1560 1250 L2400 1440 L160 1440Z"
    pic.path(road, fill=pic.linear([(0, "#2a2240"), (1, "#3a2e52")]))
    with Group(pic, filter=pic.blur(10), opacity=0.5):
        for x in range(420, 2200, 110):
            pic.rect(x, 1260, 40, 170, fill=rng.choice(NEON))
    with Group(pic, fill="#f4f0ea", opacity=0.7):
        for k in range(5):
            y = 1270 + k * 34
            pic.rect(1240 - k * 6, y, 80 + k * 12, 8 + k * 3)
    for x in (1100, 1460):
        halo(pic, x, 1250, 140, "#ffe0a0", 0.35)
        pic.circle(x, 1250, 8, fill="#fff8e0")
    # cars: tail lights going away on the left, headlights coming on the right
    for cx, cy, s, col in ((1150, 1300, 1.0, "#ff3a3a"), (1040, 1370, 1.4, "#ff3a3a"), (1420, 1310, 1.0, "#fff4d0"),
                           (1540, 1390, 1.5, "#fff4d0")):
        pic.rect(round(cx - 40 * s), round(cy - 22 * s), round(80 * s), round(30 * s), rx=round(8 * s), fill="#1a1626")
        for dx in (-28, 28):
            pic.circle(round(cx + dx * s), round(cy), round(26 * s), fill=pic.glow(col, 0.6, 0.2))
            pic.circle(round(cx + dx * s), round(cy), round(5 * s), fill=col)
    # the elevated railway crossing the street between the towers
    pic.rect(380, 1030, 1800, 34, fill="#1c1830")
    for px in (560, 1000, 1560, 2000):
        pic.rect(px, 1064, 30, 186, fill="#1c1830")
    for k in range(10):
        pic.rect(700 + k * 70, 1002, 60, 28, rx=6, fill="#2a2a44")
        pic.rect(706 + k * 70, 1008, 48, 10, fill="#ffe8b0", opacity=0.85)
    finish(pic, 0.45)
    return pic.text()
