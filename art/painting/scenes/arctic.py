"""Arctic camp: glowing tents on the snow under a sweeping aurora."""
from ..buildings import halo, smoke_plume
from ..figures import person
from ..land import mountains, snowfield
from ..sky import aurora, finish, sky, stars
from ..svg import Group, Picture

SNOW = "#e6eeff"


def dome_tent(pic, x, base, w, h, color, glow=True):
    body = f"M{x - w / 2:.0f} {base:.0f} Q{x - w * 0.45:.0f} {base - h * 1.3:.0f} {x:.0f} {base - h:.0f} " \
           f"Q{x + w * 0.45:.0f} {base - h * 1.3:.0f} {x + w / 2:.0f} {base:.0f}Z"
    pic.path(body, fill=color)
    if glow:
        pic.path(body, fill=pic.radial([(0, "#fff2c0", 0.95), (0.5, "#ffb050", 0.6), (1, "#ffb050", 0)], cy=0.75))
        halo(pic, x, base - h * 0.4, w * 1.1, "#ffa040", 0.35)
    with Group(pic, stroke="#2a2024", stroke_width=3, fill="none", opacity=0.6):
        pic.path(f"M{x - w * 0.35:.0f} {base:.0f} Q{x:.0f} {base - h * 1.5:.0f} {x + w * 0.35:.0f} {base:.0f}")
        pic.path(f"M{x:.0f} {base - h:.0f} L{x:.0f} {base:.0f}")
    pic.path(f"M{x - w * 0.12:.0f} {base:.0f} Q{x:.0f} {base - h * 0.7:.0f} {x + w * 0.12:.0f} {base:.0f}Z", fill="#3a2418",
             opacity=0.55)
    pic.path(f"M{x - w * 0.5:.0f} {base - 4:.0f} Q{x:.0f} {base + 10:.0f} {x + w * 0.5:.0f} {base - 4:.0f}", fill="none",
             stroke=SNOW, stroke_width=10, stroke_linecap="round")


def bell_tent(pic, x, base, w, h):
    pic.poly([(x - w / 2, base), (x - w * 0.42, base - h * 0.45), (x, base - h), (x + w * 0.42, base - h * 0.45),
              (x + w / 2, base)], fill="#c8b898")
    pic.poly([(x - w / 2, base), (x - w * 0.42, base - h * 0.45), (x, base - h), (x + w * 0.42, base - h * 0.45),
              (x + w / 2, base)], fill=pic.radial([(0, "#ffe8b0", 0.8), (1, "#ff9a40", 0.15)], cy=0.8))
    pic.poly([(x - w * 0.08, base), (x, base - h * 0.55), (x + w * 0.1, base)], fill="#ffd27a")
    halo(pic, x, base - h * 0.3, w * 1.3, "#ffa040", 0.4)
    pic.line(round(x), round(base - h), round(x), round(base - h - 40), stroke="#3a3030", stroke_width=6)
    pic.poly([(x - w * 0.42, base - h * 0.45), (x, base - h), (x + w * 0.42, base - h * 0.45), (x, base - h * 0.9)],
             fill=SNOW, opacity=0.9)


def sled(pic, x, base, w):
    pic.path(f"M{x:.0f} {base:.0f} L{x + w:.0f} {base:.0f} Q{x + w * 1.12:.0f} {base:.0f} {x + w * 1.1:.0f} {base - 24:.0f}",
             fill="none", stroke="#6a4a30", stroke_width=7, stroke_linecap="round")
    pic.rect(round(x + w * 0.05), round(base - 46), round(w * 0.9), 22, fill="#8a5a34")
    pic.rect(round(x + w * 0.1), round(base - 100), round(w * 0.6), 56, rx=14, fill="#2a4a6a")
    pic.rect(round(x + w * 0.1), round(base - 106), round(w * 0.6), 14, rx=7, fill=SNOW)


def husky(pic, x, base, s, facing=1):
    """A husky lying in the snow, head up."""
    f = facing
    pic.ellipse(round(x), round(base - s * 0.22), round(s * 0.5), round(s * 0.22), fill="#5a5e6a")
    pic.ellipse(round(x), round(base - s * 0.14), round(s * 0.42), round(s * 0.12), fill="#e8ecf4")
    hx, hy = x + s * 0.42 * f, base - s * 0.5
    pic.circle(round(hx), round(hy), round(s * 0.17), fill="#5a5e6a")
    pic.ellipse(round(hx + s * 0.14 * f), round(hy + s * 0.06), round(s * 0.1), round(s * 0.07), fill="#e8ecf4")
    for dx in (-0.08, 0.08):
        pic.poly([(hx + (dx - 0.06) * s, hy - s * 0.1), (hx + dx * s, hy - s * 0.32), (hx + (dx + 0.06) * s, hy - s * 0.1)],
                 fill="#4a4e5a")
    pic.path(f"M{x - s * 0.48 * f:.0f} {base - s * 0.3:.0f} q{-s * 0.2 * f:.0f} {-s * 0.2:.0f} {-s * 0.05 * f:.0f} "
             f"{-s * 0.35:.0f}", fill="none", stroke="#6a6e7a", stroke_width=round(s * 0.08), stroke_linecap="round")


def paint(_name):
    pic = Picture(2560, 1440, 6622)
    sky(pic, [(0, "#02040f"), (0.4, "#07132e"), (0.62, "#10284a"), (0.72, "#1e4060")], bottom=1000)
    stars(pic, 520, 0, 760)
    aurora(pic, [(600, 120, 200, 2400, 360), (420, 70, 700, 2100, 240)], ("#4dffa6", "#2fd8c2", "#a060ff"))
    mountains(pic, 880, 130, "#27405e", snow="#9ab6d8", scale_=340, shadow="#0c1a34", snowline=0.55, shade=0.5)
    snowfield(pic, 950, "#b9cce8", "#5e76a8", amp=10, shadow="#3e5488",
              glow=[(1100, 1120, 520, "#ffa850"), (1560, 1080, 360, "#ffa850")])
    with Group(pic, fill="#4dffa6", opacity=0.08, filter=pic.blur(40)):
        pic.ellipse(1280, 1000, 1200, 60)
    # ice ridges and drifts
    rng = pic.rng
    for _ in range(6):
        x, y = rng.uniform(300, 2300), rng.uniform(980, 1080)
        w = rng.uniform(120, 260)
        pic.poly([(x - w, y), (x - w * 0.2, y - w * 0.4), (x + w * 0.1, y - w * 0.25), (x + w, y)], fill="#a9c0e2")
        pic.poly([(x - w * 0.2, y - w * 0.4), (x + w * 0.1, y - w * 0.25), (x + w, y), (x + w * 0.1, y)], fill="#6d86b8",
                 opacity=0.6)
    bell_tent(pic, 1560, 1090, 240, 230)
    dome_tent(pic, 1080, 1170, 340, 190, "#e07a30")
    dome_tent(pic, 1840, 1140, 220, 130, "#3a78c0")
    # campfire between the tents
    fx, fy = 1360, 1200
    pic.circle(fx, fy - 30, 160, fill=pic.glow("#ff9a30", 0.6, 0.15))
    for k, col in enumerate(("#ff6a20", "#ffb030", "#fff0a0")):
        s = 1 - k * 0.3
        pic.path(f"M{fx - 34 * s:.0f} {fy:.0f} Q{fx - 30 * s:.0f} {fy - 60 * s:.0f} {fx:.0f} {fy - 100 * s:.0f} "
                 f"Q{fx + 30 * s:.0f} {fy - 60 * s:.0f} {fx + 34 * s:.0f} {fy:.0f}Z", fill=col)
    with Group(pic, stroke="#4a3020", stroke_width=12, stroke_linecap="round"):
        pic.line(fx - 50, fy + 6, fx + 40, fy - 8)
        pic.line(fx - 40, fy - 8, fx + 50, fy + 6)
    smoke_plume(pic, fx, fy - 100, 260, "#a0a8c8", 0.2)
    person(pic, 1250, 1230, 140, "#c8402c", "#2a4a7a", arms=0.15)
    person(pic, 1480, 1235, 130, "#2a6a5a", "#e8c040", lean=-0.2, arms=0.3)
    sled(pic, 720, 1290, 260)
    # a flag pole and a line of footprints
    pic.line(2000, 1180, 2000, 920, stroke="#3a3030", stroke_width=6)
    pic.path("M2000 920 Q2050 915 2090 935 Q2050 948 2000 960Z", fill="#d03040")
    with Group(pic, fill="#8aa0cc", opacity=0.6):
        for k in range(16):
            pic.ellipse(round(900 + k * 60 + (k % 2) * 12), round(1420 - k * 14), 12, 5)
    snowfield(pic, 1340, "#cbdaf2", "#8aa0cc", amp=14, shadow="#5a70a8", sparkle=True)
    for hx, hy, hs, f in ((600, 1380, 130, 1), (1040, 1370, 120, -1), (830, 1420, 140, 1)):
        husky(pic, hx, hy, hs, f)
    finish(pic, 0.5)
    return pic.text()
