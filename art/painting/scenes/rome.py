"""Rome: the Colosseum and dark cypresses at sunset."""
import math

from ..color import mix
from ..flora import cypress, umbrella_pine
from ..land import hills
from ..sky import clouds, finish, lit_cloud_edges, sky, sun
from ..svg import Group, Picture

LIT = "#f0b070"
SHADE = "#a0604a"


def colosseum(pic, cx, base, rx, h):
    """The amphitheatre's curved outer wall: three storeys of arches and an attic, lit from the
    right by the setting sun, its upper storeys broken away on the left."""
    tiers, cols = 4, 30
    th = h / tiers
    eye = base - h * 0.15

    def y_at(x, y):
        # the wall bulges towards the viewer: lines above eye level rise in the middle, below it sink
        u = (x - cx) / rx
        return eye + (y - eye) * (1 + 0.1 * (1 - u * u))

    # the inner wall shows above the broken part
    pic.path(f"M{cx - rx * 0.95:.0f} {y_at(cx - rx * 0.95, base - h * 0.55):.0f} L{cx - rx * 0.3:.0f} "
             f"{y_at(cx - rx * 0.3, base - h * 0.92):.0f} L{cx - rx * 0.3:.0f} {base:.0f} L{cx - rx * 0.95:.0f} {base:.0f}Z",
             fill="#7a4040")
    for t in range(tiers):
        for c in range(cols):
            a0, a1 = math.pi * c / cols, math.pi * (c + 1) / cols
            x0, x1 = cx - rx * math.cos(a0), cx - rx * math.cos(a1)
            broken = cols * (0.3 + 0.12 * (t - 2))
            if t >= 2 and c < broken:
                continue
            yt0, yb0 = y_at(x0, base - (t + 1) * th), y_at(x0, base - t * th)
            yt1, yb1 = y_at(x1, base - (t + 1) * th), y_at(x1, base - t * th)
            lit = (c + 0.5) / cols
            face = mix(SHADE, LIT, min(1.0, 0.25 + lit * 1.1))
            pic.poly([(x0, yt0), (x1, yt1), (x1, yb1), (x0, yb0)], fill=face)
            pic.line(round(x0), round(yt0), round(x1), round(yt1), stroke="#ffe0b0", stroke_width=5, opacity=0.5)
            xm = (x0 + x1) / 2
            ytm, ybm = (yt0 + yt1) / 2, (yb0 + yb1) / 2
            aw = abs(x1 - x0) * 0.6
            if t < 3:
                top = ytm + (ybm - ytm) * 0.3
                pic.path(f"M{xm - aw / 2:.0f} {ybm - (ybm - ytm) * 0.1:.0f} L{xm - aw / 2:.0f} {top + aw / 2:.0f} "
                         f"A{aw / 2:.0f} {aw / 2:.0f} 0 0 1 {xm + aw / 2:.0f} {top + aw / 2:.0f} L{xm + aw / 2:.0f} "
                         f"{ybm - (ybm - ytm) * 0.1:.0f}Z", fill=mix("#2a1418", "#6a3030", lit * 0.6))
            else:
                pic.rect(round(xm - 5), round(ytm + (ybm - ytm) * 0.4), 10, round((ybm - ytm) * 0.25), fill="#5a2e30")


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
    pic.rect(1560, 1290, 260, 80, fill=pic.linear([(0, "#f0d0a0"), (0.5, "#d8a878"), (1, "#8a5a40")]))
    pic.ellipse(1820, 1330, 24, 40, fill="#e8c090", stroke="#a87858", stroke_width=3)
    # the paved road towards the amphitheatre
    pic.path("M1060 1080 L1420 1080 L1900 1440 L580 1440Z", fill="#a8705a", opacity=0.55)
    with Group(pic, stroke="#7a4a3a", stroke_width=3, opacity=0.5):
        for k in range(12):
            y = 1090 + k * k * 2.6
            t = (y - 1080) / 360
            pic.line(round(1060 - 480 * t), round(y), round(1420 + 480 * t), round(y))
    for x, h in ((300, 380), (2280, 420)):
        cypress(pic, x, 1440, h, "#1e2a1e", "#4a4a2a")
    finish(pic, 0.45)
    return pic.text()
