"""Ocean reef: a coral reef with fish under slanting light rays."""
from ..figures import fish, school
from ..sea import (
    anemone,
    brain_coral,
    branch_coral,
    bubbles,
    marine_snow,
    reef_silhouette,
    rock,
    sea_fan,
    seabed,
    tube_sponge,
    water_column,
)
from ..sky import finish
from ..svg import Picture


def paint(_name):
    pic = Picture(2560, 1440, 2200)
    water_column(pic, "#2ab0d0", "#0f6a9e", "#08305e")
    school(pic, 1500, 420, 60, 260, 26, "#8fd0e8", facing=-1, opacity=0.5)
    reef_silhouette(pic, 1000, "#1e5a8a")
    reef_silhouette(pic, 1080, "#2a6e94")
    rng = pic.rng
    for x, w, h in ((600, 420, 300), (1280, 520, 360), (1980, 460, 320)):
        rock(pic, x, 1260, w, h, "#4e5e78", "#8ab0c0")
        for _ in range(6):
            pic.ellipse(round(x + rng.uniform(-0.35, 0.35) * w), round(1260 - rng.uniform(0.2, 0.8) * h),
                        round(rng.uniform(14, 34)), round(rng.uniform(8, 18)),
                        fill=rng.choice(("#c84a8a", "#e8a040", "#6ac0a0", "#8a5ac8")), opacity=0.8)
    seabed(pic, 1160, "#e6d6a8", "#9a8458")
    for x, c in ((760, "#e85a3a"), (1460, "#9a4ac8"), (2140, "#e8a030")):
        tube_sponge(pic, x, 1190, 170, c)
    for x, c in ((400, "#ff9a6a"), (1180, "#ff6a8a"), (1880, "#ffd04a")):
        branch_coral(pic, x, 1200, 260, c, depth=3)
    for x, c in ((520, "#ff7a6a"), (900, "#ffb04a"), (1700, "#e85a9a"), (2050, "#ff8a5a")):
        branch_coral(pic, x, 1150, 320, c)
    for x, r, c in ((760, 110, "#c8a048"), (1480, 140, "#a8c058"), (1900, 90, "#d07a58")):
        brain_coral(pic, x, 1200, r, c)
    for x, c in ((1120, "#b03a8a"), (2260, "#7a4ac0"), (380, "#c84a6a")):
        sea_fan(pic, x, 1170, 300, c)
    for x, c, t in ((1300, "#f08ac0", "#ffd0ea"), (1620, "#8ae0c0", "#e0fff0"), (1010, "#ffa060", "#fff0c0")):
        anemone(pic, x, 1260, 110, c, t)
    for x, y, s, b, f, st in ((1200, 760, 90, "#ff8a1a", "#ff8a1a", "#ffffff"), (1500, 880, 70, "#ff8a1a", "#ff8a1a",
                                                                                "#ffffff"),
                              (900, 640, 120, "#2a5ad8", "#f2d030", None), (1780, 680, 110, "#f2d030", "#f2d030", None),
                              (700, 900, 80, "#c84aa8", "#f2a030", None)):
        fish(pic, x, y, s, b, f, facing=rng.choice((-1, 1)), stripe=st)
    for x in (640, 1350, 1900):
        brain_coral(pic, x, 1440, 160, rng.choice(("#d07a58", "#c8a048", "#e06a8a")))
    school(pic, 1000, 880, 22, 160, 40, "#f2c030", facing=1, opacity=0.95)
    bubbles(pic, 40, 600, 2000, 100, 1100)
    marine_snow(pic)
    finish(pic, 0.45, grain=0.05)
    return pic.text()
