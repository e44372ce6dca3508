"""Kelp forest: tall kelp swaying up to the light, sun shafts, fish among the fronds."""
from ..figures import fish, school
from ..sea import bubbles, kelp, marine_snow, rock, seabed, water_column
from ..sky import finish
from ..svg import Group, Picture


def paint(_name):
    pic = Picture(2560, 1440, 3300)
    water_column(pic, "#4ab0a0", "#16607a", "#062a3e")
    rng = pic.rng
    with Group(pic, opacity=0.35):
        for x in range(100, 2560, 170):
            kelp(pic, x + rng.uniform(-40, 40), 1250, rng.uniform(900, 1250), "#3a6a4a", "#4a7a50", rng.uniform(-1, 1),
                 width=10)
    school(pic, 1300, 520, 70, 300, 24, "#c0e0d8", facing=1, opacity=0.55)
    seabed(pic, 1200, "#8a8a6a", "#3a3a2e", amp=40)
    for x, w, h in ((500, 500, 260), (1300, 380, 200), (2000, 560, 300)):
        rock(pic, x, 1300, w, h, "#3e4a4a", "#7a9a8a")
    for x in (420, 680, 980, 1180, 1560, 1760, 2100, 2300):
        kelp(pic, x + rng.uniform(-30, 30), 1380, rng.uniform(1100, 1450), "#5a4a1a", rng.choice(("#8a7a28", "#9a8430", "#7a7026")),
             rng.uniform(-1, 1), width=16)
    for x, y, s, b in ((1380, 820, 110, "#e8902a"), (900, 980, 80, "#d8c040"), (1700, 700, 90, "#c86a3a")):
        fish(pic, x, y, s, b, b, facing=rng.choice((-1, 1)))
    bubbles(pic, 30, 700, 1900, 100, 1200)
    marine_snow(pic, 300)
    finish(pic, 0.5, grain=0.05)
    return pic.text()
