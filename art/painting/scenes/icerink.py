"""Village ice rink: a frozen pond with skaters and lamps before the village at evening."""
from ..buildings import house, lamp_post, spire, string_lights
from ..figures import person
from ..flora import pine, pine_silhouettes
from ..land import hills, snowfield
from ..sky import clouds, finish, sky, stars
from ..svg import Group, Picture

SNOW = "#eef2ff"


def paint(_name):
    pic = Picture(2560, 1440, 3131)
    sky(pic, [(0, "#0f1538"), (0.35, "#28306c"), (0.58, "#5a5290"), (0.68, "#c48aa0"), (0.74, "#f0b090")], bottom=960)
    stars(pic, 200, 0, 460)
    clouds(pic, 8, 480, 620, "#8e6a9e", 0.4)
    hills(pic, 760, 50, "#4a5590")
    pine_silhouettes(pic, -40, 2600, 800, 40, 90, "#343e74")
    rng = pic.rng
    walls = ["#e2d2b8", "#d8c0a0", "#c8d0d8", "#e8d8c8", "#d0a890"]
    roofs = ["#6b3b33", "#4a3a48", "#7a4535", "#3a4a5a"]
    spire(pic, 1620, 860, 100, 300, 220, "#9a92aa", "#4e3040", SNOW, clock="#f2e2b0")
    x = 420
    while x < 2150:
        w = rng.uniform(170, 240)
        if 1500 < x + w / 2 < 1720:
            x += w * 0.8
            continue
        h = rng.uniform(150, 210)
        house(pic, x, 880, w, h, h * rng.uniform(0.5, 0.7), rng.choice(walls), rng.choice(roofs), SNOW,
              lit=0.7, dusk=0.4, smoke="#c8c8e0" if rng.random() < 0.3 else None, gable=rng.random() < 0.6)
        x += w + rng.uniform(6, 20)
    snowfield(pic, 870, "#c8d2f0", "#8696c8", amp=6, shadow="#5a6aa0")
    # the rink: an oval of ice with a trodden bank round it
    pic.ellipse(1280, 1180, 900, 220, fill="#e2e9fb")
    pic.ellipse(1280, 1180, 860, 200, fill=pic.linear([(0, "#8ea8d8"), (0.5, "#b8cced"), (1, "#7d94c8")]))
    clip = pic.clip('<ellipse cx="1280" cy="1180" rx="860" ry="200"/>')
    with Group(pic, clip_path=clip):
        for lx in (620, 1000, 1560, 1940):
            pic.ellipse(lx, 1180, 200, 70, fill=pic.glow("#ffd49a", 0.45, 0.2))
        with Group(pic, stroke="#f2f6ff", fill="none", opacity=0.35, stroke_linecap="round"):
            for _ in range(40):
                cx, cy = rng.uniform(500, 2060), rng.uniform(1020, 1340)
                w = rng.uniform(60, 260)
                pic.path(f"M{cx - w:.0f} {cy:.0f} Q{cx:.0f} {cy + rng.uniform(-30, 30):.0f} {cx + w:.0f} {cy:.0f}",
                         stroke_width=round(rng.uniform(1.5, 3.5), 1))
        # reflections of the skaters and lamps
        for lx in (620, 1000, 1560, 1940):
            pic.rect(lx - 6, 1010, 12, 140, fill="#ffe0a0", opacity=0.25, filter=pic.blur(6))
    coats = ["#c8302c", "#2a5aa8", "#e8a020", "#2f7a4a", "#7a3a9a", "#e86a8a"]
    for px, py, h, lean in ((760, 1150, 150, 0.4), (930, 1240, 170, -0.3), (1120, 1110, 130, 0.5),
                            (1310, 1270, 180, 0.2), (1350, 1265, 160, 0.25), (1540, 1140, 140, -0.4),
                            (1720, 1230, 165, 0.35), (1880, 1130, 130, -0.2)):
        person(pic, px, py, h, rng.choice(coats), rng.choice(coats), lean=lean, arms=rng.uniform(0.2, 0.8),
               skates=True)
    string_lights(pic, [(380, 930), (800, 960), (1280, 950), (1760, 960), (2180, 930)], sag=20, spacing=36)
    for lx, ly in ((620, 990), (1000, 960), (1560, 960), (1940, 990)):
        lamp_post(pic, lx, ly, 150, glow_r=170)
    # the near bank, with a bench and skates left in the snow
    snowfield(pic, 1370, "#dfe6fb", "#9aabd8", amp=16, shadow="#7488c0")
    pic.rect(1180, 1335, 200, 14, fill="#5a3a26")
    pic.rect(1180, 1300, 200, 10, fill="#5a3a26")
    for bx in (1195, 1355):
        pic.rect(bx, 1335, 10, 40, fill="#3a2a1e")
    pic.rect(1175, 1292, 210, 10, rx=5, fill=SNOW)
    for px, h in ((430, 320), (560, 250), (2000, 260), (2130, 340)):
        pine(pic, px, 1420 + rng.uniform(-10, 10), h, "#183040", SNOW, light=-1)
    finish(pic, 0.5)
    return pic.text()
