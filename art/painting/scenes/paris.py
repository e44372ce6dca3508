"""Paris: the iron tower over the Seine at dusk, stone quays, a bridge, lamps."""
from ..buildings import halo, lamp_post
from ..color import mix
from ..flora import round_tree
from ..land import reflection, ripples, water
from ..landmarks import lattice_tower, lit_windows
from ..sky import clouds, finish, sky, stars
from ..svg import Group, Picture


def mansion_row(pic, x0, x1, base, h, rng):
    x = x0
    while x < x1:
        w = rng.uniform(180, 300)
        wall = mix("#d8c8b0", "#6a5a8a", 0.45)
        pic.rect(round(x), round(base - h), round(w), round(h), fill=wall)
        pic.poly([(x - 4, base - h), (x + 18, base - h - 60), (x + w - 18, base - h - 60), (x + w + 4, base - h)],
                 fill="#3e4868")
        for k in range(int(w / 60)):
            pic.rect(round(x + 20 + k * 60), round(base - h - 48), 22, 30, fill="#ffd890", opacity=0.8)
        lit_windows(pic, x + 10, base - h + 12, w - 20, h - 30, int(w / 40), int(h / 50), 0.55, "#ffd08a", 0.45)
        with Group(pic, stroke="#3a3040", stroke_width=3, opacity=0.6):
            for k in range(1, int(h / 50)):
                pic.line(round(x), round(base - h + k * 50 + 38), round(x + w), round(base - h + k * 50 + 38))
        x += w + 4


def paint(_name):
    pic = Picture(2560, 1440, 1889)
    sky(pic, [(0, "#1a1e4e"), (0.3, "#4a3e80"), (0.5, "#a86a94"), (0.62, "#f0a080"), (0.7, "#ffd0a0")], bottom=900)
    stars(pic, 90, 0, 300, bright=0.7)
    clouds(pic, 10, 380, 640, "#c0789a", 0.45, (200, 500))
    rng = pic.rng
    # far city across the river
    for x in range(-20, 2600, 70):
        h = rng.uniform(60, 140)
        pic.rect(x, 880 - h, 66, h, fill="#5a4e7a")
    lattice_tower(pic, 1380, 905, 880, "#3a2a30", "#e8b860", glow="#ffc060")
    mansion_row(pic, -20, 820, 900, 230, rng)
    mansion_row(pic, 1900, 2600, 900, 250, rng)
    for x in range(460, 2200, 140):
        round_tree(pic, x + rng.uniform(-20, 20), 905, 60, "#2e3e4a", "#4e6a5a")
    pic.rect(0, 890, 2560, 40, fill="#8a7a7a")
    water(pic, 930, 1440, "#5a5a8a", "#22264e")
    reflection(pic, 1380, 200, 940, 1300, "#ffc870", 0.6, 32)
    for x in range(200, 2400, 220):
        reflection(pic, x + rng.uniform(-30, 30), 50, 940, 1060, "#ffd08a", 0.35, 8)
    ripples(pic, 940, 1440, "#c8b8e8", 120, 0.25)
    # a stone bridge with arches across the river
    by = 1010
    pic.rect(-20, by - 50, 2600, 60, fill="#b8a898")
    pic.rect(-20, by - 62, 2600, 14, fill="#d8c8b8")
    with Group(pic, fill="#3a3a5e"):
        for ax in range(100, 2560, 420):
            pic.path(f"M{ax} {by + 10} L{ax} {by - 10} A170 48 0 0 1 {ax + 340} {by - 10} L{ax + 340} {by + 10}Z")
    pic.rect(-20, by + 8, 2600, 6, fill="#8a7a7a")
    for lx in range(160, 2560, 300):
        lamp_post(pic, lx, by - 60, 90, glow_r=120)
    # a tour boat gliding along the river, its cabin lit
    bx, by = 1050, 1200
    pic.path(f"M{bx} {by} L{bx + 620} {by} Q{bx + 700} {by} {bx + 720} {by - 40} L{bx - 20} {by - 40}Z", fill="#2a2a3e")
    pic.rect(bx + 60, by - 96, 520, 58, rx=12, fill="#3a3a52")
    pic.rect(bx + 60, by - 104, 520, 12, rx=6, fill="#c8c8d8")
    with Group(pic, fill="#ffe0a0"):
        for k in range(12):
            pic.rect(bx + 76 + k * 42, by - 84, 30, 32, rx=4)
    halo(pic, bx + 320, by - 60, 420, "#ffc870", 0.25)
    reflection(pic, bx + 320, 260, by + 4, by + 120, "#ffd890", 0.5, 10)
    pic.path(f"M{bx - 40} {by + 6} Q{bx + 300} {by + 24} {bx + 760} {by + 4}", fill="none", stroke="#d8d8f0",
             stroke_width=4, opacity=0.5)
    # the near quay with a lamp and trees
    pic.rect(0, 1330, 2560, 110, fill=pic.linear([(0, "#8a7a86"), (1, "#3a3246")]))
    pic.rect(0, 1322, 2560, 14, fill="#c8b8b0")
    for lx in (700, 1860):
        lamp_post(pic, lx, 1330, 220)
        halo(pic, lx, 1400, 200, "#ffc870", 0.3)
    finish(pic, 0.45)
    return pic.text()
