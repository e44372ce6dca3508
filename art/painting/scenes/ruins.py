"""Sunken ruins: fallen and standing columns and statues in blue water."""
from ..figures import fish, school
from ..sea import anemone, bubbles, marine_snow, sea_fan, seabed, water_column
from ..sky import finish
from ..svg import Group, Picture

STONE = ("#e2dccc", "#a8a292", "#6a6a6a")


def column(pic, x, base, w, h, broken=False):
    top = base - h
    pic.rect(round(x - w / 2), round(top), round(w), round(h),
             fill=pic.linear([(0, STONE[2]), (0.35, STONE[0]), (0.7, STONE[1]), (1, STONE[2])], 0, 0, 1, 0))
    with Group(pic, stroke=STONE[2], stroke_width=3, opacity=0.45):
        for k in range(1, 6):
            x0 = x - w / 2 + k * w / 6
            pic.line(round(x0), round(top), round(x0), round(base))
    pic.rect(round(x - w * 0.65), round(base - 30), round(w * 1.3), 30, fill=STONE[1])
    if broken:
        pic.path(f"M{x - w / 2:.0f} {top:.0f} L{x - w * 0.2:.0f} {top - 30:.0f} L{x:.0f} {top - 8:.0f} "
                 f"L{x + w * 0.25:.0f} {top - 40:.0f} L{x + w / 2:.0f} {top - 12:.0f} L{x + w / 2:.0f} {top + 2:.0f} "
                 f"L{x - w / 2:.0f} {top + 2:.0f}Z", fill=STONE[0])
    else:
        pic.rect(round(x - w * 0.7), round(top - 26), round(w * 1.4), 28, fill=STONE[0])
        pic.path(f"M{x - w * 0.7:.0f} {top - 10:.0f} q-20 10 0 20 M{x + w * 0.7:.0f} {top - 10:.0f} q20 10 0 20",
                 fill="none", stroke=STONE[1], stroke_width=8)
    pic.rect(round(x - w / 2), round(top), round(w), round(h), fill="#2a8a7a", opacity=0.15)


def statue(pic, x, base, h):
    """A robed figure on a plinth, one arm raised."""
    pic.rect(round(x - h * 0.22), round(base - h * 0.2), round(h * 0.44), round(h * 0.2), fill=STONE[1])
    body = (f"M{x - h * 0.14:.0f} {base - h * 0.2:.0f} L{x - h * 0.1:.0f} {base - h * 0.72:.0f} Q{x:.0f} "
            f"{base - h * 0.8:.0f} {x + h * 0.1:.0f} {base - h * 0.72:.0f} L{x + h * 0.15:.0f} {base - h * 0.2:.0f}Z")
    pic.path(body, fill=pic.linear([(0, STONE[2]), (0.4, STONE[0]), (1, STONE[1])], 0, 0, 1, 0))
    pic.circle(round(x), round(base - h * 0.84), round(h * 0.07), fill=STONE[0])
    pic.path(f"M{x + h * 0.08:.0f} {base - h * 0.7:.0f} L{x + h * 0.2:.0f} {base - h * 0.95:.0f}", stroke=STONE[0],
             stroke_width=round(h * 0.05), stroke_linecap="round")
    with Group(pic, stroke=STONE[2], stroke_width=3, fill="none", opacity=0.5):
        for k in range(4):
            pic.path(f"M{x - h * 0.08 + k * h * 0.05:.0f} {base - h * 0.65:.0f} L{x - h * 0.1 + k * h * 0.06:.0f} {base - h * 0.22:.0f}")


def paint(_name):
    pic = Picture(2560, 1440, 5150)
    water_column(pic, "#2a9ad0", "#105a9a", "#06224a")
    rng = pic.rng
    # a far temple front fading into the blue
    with Group(pic, opacity=0.35):
        for x in range(1500, 2150, 110):
            column(pic, x, 1000, 56, 380)
        pic.poly([(1440, 600), (1830, 470), (2200, 600)], fill="#a8b8c8")
        pic.rect(1440, 598, 760, 30, fill="#a8b8c8")
    school(pic, 900, 460, 50, 240, 22, "#a8d8ec", opacity=0.5)
    seabed(pic, 1130, "#d8cca0", "#7a6a48")
    column(pic, 760, 1220, 110, 620)
    column(pic, 1010, 1200, 100, 420, broken=True)
    column(pic, 1920, 1230, 110, 540, broken=True)
    statue(pic, 1380, 1250, 560)
    # a fallen column drum and a stone head in the sand
    pic.ellipse(1700, 1340, 190, 36, fill="#4a3e28", opacity=0.35)
    pic.rect(1530, 1260, 340, 70, fill=pic.linear([(0, STONE[0]), (1, STONE[2])]))
    pic.ellipse(1870, 1295, 30, 36, fill=STONE[0])
    # a marble head half sunk in the sand, curls and profile towards the light
    pic.ellipse(600, 1395, 120, 24, fill="#4a3e28", opacity=0.35)
    pic.ellipse(600, 1330, 74, 84, fill=pic.radial([(0, STONE[0]), (1, STONE[2])], cx=0.6, cy=0.4))
    for k in range(7):
        pic.circle(545 + k * 16, 1262 + abs(k - 3) * 6, 18, fill=STONE[1])
    pic.path("M670 1318 l18 26 l-16 6", fill=STONE[0], stroke=STONE[2], stroke_width=3)
    pic.path("M640 1310 q12 -6 22 0", fill="none", stroke=STONE[2], stroke_width=4)
    pic.path("M650 1370 q10 4 18 -2", fill="none", stroke=STONE[2], stroke_width=4)
    # sea grass along the floor
    with Group(pic, stroke="#3a8a6a", fill="none", stroke_linecap="round", opacity=0.85):
        for _ in range(60):
            x, y = rng.uniform(380, 2180), rng.uniform(1170, 1420)
            h = rng.uniform(30, 80)
            pic.path(f"M{x:.0f} {y:.0f} q{rng.uniform(-16, 16):.0f} {-h / 2:.0f} {rng.uniform(-20, 20):.0f} {-h:.0f}",
                     stroke_width=round(rng.uniform(3, 6)))
    for x, c in ((880, "#d05a8a"), (2140, "#7a4ac0")):
        sea_fan(pic, x, 1230, 260, c)
    for x, c, t in ((1130, "#f08ac0", "#ffd0ea"), (1600, "#8ae0c0", "#e0fff0")):
        anemone(pic, x, 1300, 90, c, t)
    for x, y, s, b in ((1180, 700, 90, "#f2d030"), (1650, 820, 80, "#ff8a3a"), (520, 760, 70, "#5ab0f0")):
        fish(pic, x, y, s, b, b, facing=rng.choice((-1, 1)))
    bubbles(pic, 40, 600, 2000, 100, 1150)
    marine_snow(pic)
    finish(pic, 0.5, grain=0.05)
    return pic.text()
