"""London: the clock tower and the palace by the river at dusk, the bridge and the great wheel."""
import math

from ..buildings import halo, lamp_post
from ..land import reflection, ripples, water
from ..landmarks import lit_windows
from ..sky import clouds, finish, sky, stars
from ..svg import Group, Picture

STONE = "#c8a878"
DARK = "#6a5a4a"


def clock_tower(pic, x, base, w, h):
    shaft_h = h * 0.62
    top = base - shaft_h
    pic.rect(round(x - w / 2), round(top), round(w), round(shaft_h),
             fill=pic.linear([(0, "#e8c890"), (0.5, STONE), (1, DARK)], 0, 0, 1, 0))
    with Group(pic, stroke=DARK, stroke_width=3, opacity=0.6):
        for k in range(1, 4):
            pic.line(round(x - w / 2 + k * w / 4), round(top), round(x - w / 2 + k * w / 4), round(base))
    lit_windows(pic, x - w * 0.4, top + 40, w * 0.8, shaft_h - 60, 4, 16, 0.35, "#ffd890")
    # the clock stage, wider, with its lit face
    cw = w * 1.25
    ch = w * 1.4
    cy = top - ch
    pic.rect(round(x - cw / 2), round(cy), round(cw), round(ch), fill=pic.linear([(0, "#e8c890"), (1, DARK)], 0, 0, 1, 0))
    fr = w * 0.46
    fcy = cy + ch * 0.5
    pic.circle(round(x), round(fcy), round(fr * 2.6), fill=pic.glow("#fff0b8", 0.5, 0.2))
    pic.circle(round(x), round(fcy), round(fr), fill=pic.radial([(0, "#fffbe0"), (1, "#f0d890")]), stroke="#3a2a1a",
               stroke_width=5)
    with Group(pic, stroke="#2a1a10", stroke_linecap="round"):
        pic.line(round(x), round(fcy), round(x), round(fcy - fr * 0.75), stroke_width=5)
        pic.line(round(x), round(fcy), round(x + fr * 0.5), round(fcy + fr * 0.1), stroke_width=7)
    # belfry and the tall pointed roof with pinnacles
    by = cy - w * 0.6
    pic.rect(round(x - w * 0.55), round(by), round(w * 1.1), round(w * 0.6), fill=STONE)
    lit_windows(pic, x - w * 0.45, by + 8, w * 0.9, w * 0.5, 4, 1, 1.0, "#ffe8b0", 0.5)
    pic.poly([(x - w * 0.6, by), (x, by - w * 1.7), (x + w * 0.6, by)], fill="#4a4a5a")
    pic.poly([(x, by - w * 1.7), (x + w * 0.6, by), (x + w * 0.1, by)], fill="#2a2a3a")
    for s in (-1, 1):
        pic.poly([(x + s * w * 0.6 - 8, by), (x + s * w * 0.6, by - w * 0.6), (x + s * w * 0.6 + 8, by)], fill="#4a4a5a")
    pic.line(round(x), round(by - w * 1.7), round(x), round(by - w * 2.1), stroke="#d8b45a", stroke_width=5)


def palace(pic, x0, x1, base, h):
    pic.rect(x0, base - h, x1 - x0, h, fill=pic.linear([(0, "#d8b888"), (1, "#7a6248")]))
    lit_windows(pic, x0 + 10, base - h + 20, x1 - x0 - 20, h - 30, int((x1 - x0) / 26), 5, 0.5, "#ffd890", 0.5)
    with Group(pic, fill="#b89a70"):
        x = x0
        while x < x1:
            pic.poly([(x - 6, base - h), (x, base - h - 46), (x + 6, base - h)])
            x += 38
    for tx in range(x0 + 60, x1, 260):
        pic.rect(tx - 18, base - h - 60, 36, 60, fill="#c8a878")
        pic.poly([(tx - 20, base - h - 60), (tx, base - h - 110), (tx + 20, base - h - 60)], fill="#4a4a5a")


def wheel(pic, x, y, r):
    with Group(pic, stroke="#e8e8f8", fill="none", opacity=0.8):
        pic.circle(x, y, r, stroke_width=6)
        pic.circle(x, y, r * 0.96, stroke_width=2)
        for k in range(32):
            a = k * math.tau / 32
            pic.line(round(x), round(y), round(x + math.cos(a) * r), round(y + math.sin(a) * r), stroke_width=1.5)
    for k in range(32):
        a = k * math.tau / 32
        pic.ellipse(round(x + math.cos(a) * r), round(y + math.sin(a) * r), 10, 6, fill="#c8e0ff")
    pic.line(x, y, x - r * 0.4, y + r * 1.05, stroke="#c8c8d8", stroke_width=8)
    pic.line(x, y, x + r * 0.05, y + r * 1.05, stroke="#c8c8d8", stroke_width=8)
    pic.circle(x, y, r * 1.2, fill=pic.glow("#9ac0ff", 0.15, 0.3))


def double_decker(pic, x, base, w):
    """The red double-decker bus crossing the bridge, its windows lit."""
    h = w * 0.42
    pic.rect(round(x), round(base - h), round(w), round(h * 0.9), rx=round(w * 0.05), fill="#c8202a")
    pic.rect(round(x), round(base - h), round(w), round(h * 0.12), rx=round(w * 0.05), fill="#e8404a")
    with Group(pic, fill="#ffe8b0"):
        for row in (0.16, 0.52):
            for k in range(6):
                pic.rect(round(x + w * (0.06 + k * 0.155)), round(base - h * (1 - row)), round(w * 0.12), round(h * 0.22),
                         rx=3)
    pic.rect(round(x), round(base - h * 0.5), round(w), round(h * 0.05), fill="#f4f0ea", opacity=0.8)
    for wx in (0.2, 0.8):
        pic.circle(round(x + w * wx), round(base - h * 0.08), round(h * 0.13), fill="#1c1a22")
    pic.circle(round(x + w), round(base - h * 0.25), round(h * 0.5), fill=pic.glow("#fff0c0", 0.5, 0.2))


def paint(_name):
    pic = Picture(2560, 1440, 1859)
    sky(pic, [(0, "#141a44"), (0.35, "#34407a"), (0.55, "#8a6a96"), (0.66, "#e89a88"), (0.72, "#ffc898")], bottom=940)
    stars(pic, 80, 0, 320, bright=0.6)
    clouds(pic, 10, 420, 660, "#b07a9a", 0.45, (200, 500))
    wheel(pic, 640, 620, 300)
    pic.rect(0, 880, 2560, 60, fill="#5a4e6a")
    palace(pic, 1050, 2250, 930, 170)
    clock_tower(pic, 1500, 930, 120, 760)
    halo(pic, 1500, 500, 300, "#ffd890", 0.2)
    water(pic, 930, 1440, "#5a5688", "#20244a")
    reflection(pic, 1500, 120, 940, 1300, "#ffd890", 0.55, 30)
    reflection(pic, 1650, 500, 940, 1080, "#ffcf80", 0.3, 14)
    reflection(pic, 640, 200, 940, 1150, "#b8d0ff", 0.35, 16)
    ripples(pic, 940, 1440, "#c0b8e8", 120, 0.25)
    # the bridge, low and green, with its lamps
    by = 1120
    pic.rect(-20, by - 40, 2600, 44, fill="#3a6a5a")
    pic.rect(-20, by - 52, 2600, 14, fill="#c8c0b0")
    with Group(pic, fill="#2a2e4e"):
        for ax in range(60, 2560, 360):
            pic.path(f"M{ax} {by + 40} L{ax} {by + 4} A150 40 0 0 1 {ax + 300} {by + 4} L{ax + 300} {by + 40}Z")
    pic.rect(-20, by + 2, 2600, 10, fill="#2e5a4a")
    for lx in range(180, 2560, 240):
        lamp_post(pic, lx, by - 50, 80, glow_r=110)
    double_decker(pic, 1080, by - 52, 300)
    pic.rect(0, 1330, 2560, 110, fill=pic.linear([(0, "#6a5a6a"), (1, "#2a2236")]))
    pic.rect(0, 1322, 2560, 12, fill="#b8a8a8")
    for lx in (760, 1900):
        lamp_post(pic, lx, 1330, 230)
    finish(pic, 0.45)
    return pic.text()
