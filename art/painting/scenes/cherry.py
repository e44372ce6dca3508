"""Cherry blossom Japan: a pagoda and a torii gate among cherry trees in bloom, the mountain beyond."""
from ..flora import blossom_tree
from ..land import mountains, ripples, water
from ..sky import clouds, finish, sky, sun
from ..svg import Group, Picture

RED = "#d2392e"


def pagoda(pic, x, base, w, h, storeys=5):
    sh = h / (storeys + 1.2)
    y = base
    for k in range(storeys):
        bw = w * (1 - k * 0.12)
        pic.rect(round(x - bw * 0.32), round(y - sh * 0.7), round(bw * 0.64), round(sh * 0.7), fill=RED)
        pic.rect(round(x - bw * 0.32), round(y - sh * 0.7), round(bw * 0.64), round(sh * 0.12), fill="#f4e8d0")
        with Group(pic, fill="#ffd890"):
            for j in (-1, 0, 1):
                pic.rect(round(x + j * bw * 0.18 - 10), round(y - sh * 0.5), 20, round(sh * 0.3))
        ry = y - sh * 0.7
        pic.path(f"M{x - bw * 0.62:.0f} {ry - sh * 0.05:.0f} Q{x - bw * 0.4:.0f} {ry + sh * 0.08:.0f} {x - bw * 0.3:.0f} "
                 f"{ry - sh * 0.2:.0f} L{x + bw * 0.3:.0f} {ry - sh * 0.2:.0f} Q{x + bw * 0.4:.0f} {ry + sh * 0.08:.0f} "
                 f"{x + bw * 0.62:.0f} {ry - sh * 0.05:.0f} L{x + bw * 0.45:.0f} {ry - sh * 0.32:.0f} "
                 f"L{x - bw * 0.45:.0f} {ry - sh * 0.32:.0f}Z", fill="#3a3440")
        y = ry - sh * 0.3
    pic.line(round(x), round(y), round(x), round(y - sh * 1.1), stroke="#c8a040", stroke_width=8)
    for k in range(6):
        pic.ellipse(round(x), round(y - k * sh * 0.16), 14, 5, fill="#c8a040")


def torii(pic, x, base, w, h):
    with Group(pic, fill=RED):
        pic.rect(round(x - w * 0.36), round(base - h), round(w * 0.08), round(h))
        pic.rect(round(x + w * 0.28), round(base - h), round(w * 0.08), round(h))
        pic.rect(round(x - w * 0.45), round(base - h * 0.8), round(w * 0.9), round(h * 0.07))
    pic.path(f"M{x - w * 0.58:.0f} {base - h * 0.95:.0f} Q{x:.0f} {base - h * 0.9:.0f} {x + w * 0.58:.0f} {base - h * 0.95:.0f} "
             f"L{x + w * 0.55:.0f} {base - h * 1.06:.0f} Q{x:.0f} {base - h * 1.0:.0f} {x - w * 0.55:.0f} {base - h * 1.06:.0f}Z",
             fill="#2a2228")
    pic.rect(round(x - w * 0.5), round(base - h * 0.93), round(w), round(h * 0.06), fill=RED)


def paint(_name):
    pic = Picture(2560, 1440, 3939)
    sky(pic, [(0, "#8ab0e0"), (0.4, "#c8d8f0"), (0.6, "#f8dce8"), (0.7, "#ffe8e0")], bottom=1000)
    sun(pic, 700, 300, 50, core="#fffaf0", glow="#ffe8d0", op=0.6)
    clouds(pic, 8, 200, 450, "#ffffff", 0.6, (160, 380))
    mountains(pic, 820, 40, "#8a98c8", snow="#f8f8ff", peaks=[(1280, 430, 760)], scale_=600, shadow="#6a70a8",
              snowline=0.35, shade=0.25)
    pic.rect(0, 800, 2560, 80, fill=pic.linear([(0, "#ffffff", 0), (1, "#f0e0ea", 0.8)]))
    water(pic, 860, 1100, "#a8c0e0", "#8aa8d0")
    ripples(pic, 870, 1100, "#ffffff", 80, 0.4)
    pic.rect(0, 850, 2560, 20, fill="#5a6a4a")
    pagoda(pic, 1720, 880, 300, 620)
    rng = pic.rng
    for x in range(400, 2200, 140):
        blossom_tree(pic, x + rng.uniform(-30, 30), 880, rng.uniform(80, 130))
    pic.rect(0, 1090, 2560, 350, fill=pic.linear([(0, "#8aa060"), (1, "#4a6a3a")]))
    pic.path("M1000 1440 Q1150 1250 1280 1090 L1330 1090 Q1400 1250 1560 1440Z", fill="#d8c8b0")
    torii(pic, 1300, 1130, 420, 380)
    blossom_tree(pic, 520, 1380, 480, lean=0.15)
    blossom_tree(pic, 2200, 1400, 460, lean=-0.2)
    # stone lanterns along the path
    for lx, s in ((1120, 1.0), (1500, 1.0)):
        pic.rect(lx - 14 * s, 1250, 28 * s, 120, fill="#8a8a84")
        pic.rect(lx - 40 * s, 1230, 80 * s, 24, fill="#9a9a94")
        pic.rect(lx - 30 * s, 1170, 60 * s, 60, fill="#fff0c0")
        pic.circle(lx, 1200, 90, fill=pic.glow("#ffe8a0", 0.5, 0.2))
        pic.poly([(lx - 56 * s, 1172), (lx, 1120), (lx + 56 * s, 1172)], fill="#7a7a74")
    with Group(pic, fill="#f8c0d4"):
        for _ in range(300):
            x, y = rng.uniform(0, 2560), rng.uniform(1100, 1440)
            pic.ellipse(round(x), round(y), round(rng.uniform(3, 7)), round(rng.uniform(2, 4)), opacity=0.8)
    finish(pic, 0.3, grain=0.05)
    return pic.text()
