"""Rome: the Colosseum and dark cypresses at sunset."""
import math

from ..flora import cypress, umbrella_pine
from ..land import hills
from ..sky import clouds, finish, lit_cloud_edges, sky, sun
from ..svg import Group, Picture

LIT = "#f0b070"
SHADE = "#a0604a"


def colosseum(pic, cx, base, rx, h):
    """The amphitheatre's outer wall: three storeys of arches and an attic, broken away on the left."""
    tiers = 4
    th = h / tiers
    cols = 26
    # the inner wall showing through the broken part
    pic.rect(round(cx - rx * 0.9), round(base - h * 0.9), round(rx * 0.9), round(h * 0.4), fill="#8a4a44")
    for t in range(tiers):
        y1 = base - t * th
        y0 = y1 - th
        for c in range(cols):
            a0 = math.pi * c / cols
            a1 = math.pi * (c + 1) / cols
            x0 = cx - rx * math.cos(a0)
            x1 = cx - rx * math.cos(a1)
            if t >= 2 and c < 6 - (t - 2) * 2:
                continue
            light = 0.5 + 0.5 * math.sin((a0 + a1) / 2) * (1 if c > cols / 3 else 0.6)
            shade = SHADE if c < cols * 0.25 else LIT
            pic.rect(round(min(x0, x1)), round(y0), round(abs(x1 - x0)) + 1, round(th) + 1, fill=shade,
                     opacity=round(0.75 + 0.25 * light, 2))
            if t < 3:
                aw = abs(x1 - x0) * 0.62
                ax = (x0 + x1) / 2 - aw / 2
                pic.path(f"M{ax:.0f} {y1 - th * 0.12:.0f} L{ax:.0f} {y0 + th * 0.35:.0f} A{aw / 2:.0f} {aw / 2:.0f} 0 0 1 "
                         f"{ax + aw:.0f} {y0 + th * 0.35:.0f} L{ax + aw:.0f} {y1 - th * 0.12:.0f}Z",
                         fill="#3a1e24" if t == 0 else "#5a2e30")
            else:
                pic.rect(round((x0 + x1) / 2 - 6), round(y0 + th * 0.4), 12, round(th * 0.3), fill="#5a2e30")
        pic.rect(round(cx - rx), round(y0 - 4), round(2 * rx), 10, fill="#ffd8a0", opacity=0.5)


def paint(_name):
    pic = Picture(2560, 1440, 753)
    sky(pic, [(0, "#3a3a7a"), (0.3, "#9a5a8a"), (0.5, "#f08a6a"), (0.62, "#ffc27a"), (0.7, "#ffe0a0")], bottom=1000)
    sun(pic, 1900, 720, 70, core="#fff4d0", glow="#ffb060", size=8, op=0.8)
    lit_cloud_edges(pic, 16, 300, 640, "#ffb088", 0.6)
    clouds(pic, 6, 200, 400, "#8a5a8a", 0.4)
    hills(pic, 880, 60, "#a86a6a")
    hills(pic, 930, 40, "#7a4a5a")
    colosseum(pic, 1240, 1080, 620, 560)
    rng = pic.rng
    for x, h in ((520, 520), (600, 420), (1960, 560), (2040, 460), (2120, 380)):
        cypress(pic, x, 1120, h, "#2a3a2a", "#6a6a3a")
    for x, h in ((380, 420), (2260, 460)):
        umbrella_pine(pic, x, 1130, h, "#2e3e2a", "#7a7a3a")
    pic.rect(0, 1080, 2560, 360, fill=pic.linear([(0, "#c88a5a"), (1, "#6a3a2e")]))
    with Group(pic, fill="#e8b078", opacity=0.35):
        for _ in range(120):
            pic.rect(round(rng.uniform(0, 2560)), round(rng.uniform(1100, 1440)), round(rng.uniform(20, 80)), 6, rx=3)
    # fallen drums and a column by the road
    pic.rect(820, 1180, 80, 260, fill="#e8c090")
    pic.rect(800, 1170, 120, 24, fill="#f0d0a0")
    pic.ellipse(1700, 1330, 110, 40, fill="#d8a878")
    pic.rect(1590, 1270, 220, 60, fill="#c89868")
    for x, h in ((300, 380), (2280, 420)):
        cypress(pic, x, 1440, h, "#1e2a1e", "#4a4a2a")
    finish(pic, 0.45)
    return pic.text()
