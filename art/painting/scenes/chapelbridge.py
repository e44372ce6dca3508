"""Chapel Bridge: the covered wooden bridge and its stone water tower in an old snowy town."""
from ..buildings import halo, house, lamp_post, spire, window, window_fill
from ..land import hills, mountains, reflection, ripples, snowfield, water
from ..sky import clouds, finish, sky, stars
from ..svg import Group, Picture

SNOW = "#eef2ff"


def bridge(pic, x0, y0, x1, y1, h0, h1, n=44):
    """The covered bridge seen at an angle: from (x0, y0) near and large to (x1, y1) far and small."""

    def at(t, k):
        """The point at fraction t along the bridge, k bridge heights above the deck."""
        h = h0 + (h1 - h0) * t
        return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - k * h

    def band(k0, k1, **kw):
        pic.poly([at(0, k0), at(1, k0), at(1, k1), at(0, k1)], **kw)

    for i in range(0, n + 1, 3):
        t = i / n
        x, y = at(t, 0)
        h = h0 + (h1 - h0) * t
        pic.rect(round(x - h * 0.05), round(y), round(h * 0.1), round(h * 0.6), fill="#2e221e")
    band(0, 0.14, fill="#4a3022")
    # the lit gallery inside, seen through the open upper side
    band(0.3, 0.62, fill=pic.linear([(0, "#ffcf7a"), (1, "#e08a3a")]))
    band(0.14, 0.34, fill="#7a5234")
    with Group(pic, stroke="#3a2418", stroke_linecap="square"):
        for i in range(n + 1):
            t = i / n
            h = h0 + (h1 - h0) * t
            (xa, ya), (xb, yb) = at(t, 0.14), at(t, 0.62)
            pic.line(round(xa), round(ya), round(xb), round(yb), stroke_width=max(2, round(h * 0.03)))
            if i < n:
                (xc, yc), (xd, yd) = at(t, 0.34), at((i + 1) / n, 0.14)
                pic.line(round(xc), round(yc), round(xd), round(yd), stroke_width=max(1.5, round(h * 0.012, 1)))
    for i in range(n):
        t = (i + 0.5) / n
        x, y = at(t, 0.37)
        h = h0 + (h1 - h0) * t
        pic.rect(round(x - h * 0.07), round(y), round(h * 0.14), round(h * 0.05), fill="#7a2620")
        pic.rect(round(x - h * 0.075), round(y - h * 0.025), round(h * 0.15), round(h * 0.035), rx=3, fill=SNOW)
    for i in range(0, n, 4):
        x, y = at((i + 0.5) / n, 0.5)
        halo(pic, x, y, (h0 + (h1 - h0) * i / n) * 0.6, "#ffb04a", 0.3)
    # the long pitched roof of dark tiles, snow on its upper part
    band(0.6, 0.92, fill="#6a3026")
    with Group(pic, stroke="#3e1a14", stroke_width=2, opacity=0.6):
        for i in range(0, 2 * n):
            t = i / (2 * n)
            (xa, ya), (xb, yb) = at(t, 0.62), at(t + 0.01, 0.88)
            pic.line(round(xa), round(ya), round(xb), round(yb))
    band(0.58, 0.64, fill="#2e1410")
    band(0.8, 1.02, fill=SNOW)
    band(0.8, 0.84, fill="#b8c4e6")


def water_tower(pic, x, base, w, h):
    """The octagonal stone tower standing in the river, with its pointed tiled roof."""
    top = base - h
    pic.rect(round(x - w / 2), round(top), round(w), round(h),
             fill=pic.linear([(0, "#8a7a70"), (0.3, "#c0ae9c"), (0.55, "#a8968a"), (1, "#5a4e50")], 0, 0, 1, 0))
    with Group(pic, stroke="#5a4a44", stroke_width=2, opacity=0.35):
        for k in range(1, int(h / 28)):
            pic.line(round(x - w / 2), round(top + k * 28), round(x + w / 2), round(top + k * 28))
        pic.line(round(x - w * 0.2), round(top), round(x - w * 0.2), round(base))
        pic.line(round(x + w * 0.2), round(top), round(x + w * 0.2), round(base))
    rh = h * 0.55
    pic.poly([(x - w * 0.58, top + 4), (x, top - rh), (x + w * 0.58, top + 4)],
             fill=pic.linear([(0, "#8a4030"), (0.45, "#6a2e24"), (1, "#3a1814")], 0, 0, 1, 0))
    pic.poly([(x - w * 0.58, top + 4), (x - w * 0.1, top - rh * 0.75), (x - w * 0.05, top - rh * 0.3), (x - w * 0.38, top + 6)],
             fill=SNOW, opacity=0.92)
    pic.line(round(x), round(top - rh), round(x), round(top - rh - 40), stroke="#c8a040", stroke_width=5)
    glow = window_fill(pic)
    for k, wy in enumerate((0.18, 0.45)):
        window(pic, x - w * 0.08, top + h * wy, w * 0.16, h * 0.1, k == 0, fill=glow, arch=True, cross=False)
    halo(pic, x, top + h * 0.23, w * 0.6, "#ffb04a", 0.35)


def paint(_name):
    pic = Picture(2560, 1440, 1333)
    sky(pic, [(0, "#101838"), (0.35, "#2c3670"), (0.55, "#6a5a94"), (0.66, "#d090a0"), (0.72, "#f2b498")], bottom=900)
    stars(pic, 160, 0, 420)
    clouds(pic, 9, 420, 560, "#9a78a8", 0.4)
    mountains(pic, 640, 170, "#5a5a8a", snow="#e0d8ec", peaks=[(1900, 160, 380)], scale_=360, shadow="#2a2a5a",
              snowline=0.5)
    hills(pic, 720, 40, "#3e4a7a")
    rng = pic.rng
    # the old town along the far bank
    spire(pic, 900, 760, 70, 260, 170, "#9a92aa", "#3a4a5a", SNOW, clock=None)
    spire(pic, 1010, 760, 70, 260, 170, "#9a92aa", "#3a4a5a", SNOW, clock=None)
    walls = ["#e2cfb0", "#d8b890", "#c9d2d8", "#e6c8b8", "#b8c8b0", "#e8dcc0"]
    roofs = ["#6b3b33", "#4a3a48", "#7a4535"]
    x = 380
    while x < 2200:
        w = rng.uniform(110, 170)
        h = rng.uniform(150, 230)
        house(pic, x, 860, w, h, h * rng.uniform(0.45, 0.65), rng.choice(walls), rng.choice(roofs), SNOW, lit=0.7,
              dusk=0.35, rows=3, cols=3, door=False, chimney=rng.random() < 0.5, overhang=0.05)
        x += w + rng.uniform(0, 6)
    pic.rect(0, 850, 2560, 30, fill="#e0e8fa")
    water(pic, 875, 1440, "#3a4a80", "#1a2450")
    for lx in range(460, 2150, 150):
        reflection(pic, lx + rng.uniform(-20, 20), 40, 890, 1060, "#ffc070", 0.35, 10)
    ripples(pic, 890, 1440, "#a8b8e8", 140, 0.25)
    water_tower(pic, 1560, 1080, 170, 520)
    reflection(pic, 1560, 100, 1090, 1300, "#c0a898", 0.35, 16)
    bridge(pic, 150, 1290, 2250, 920, 300, 86)
    reflection(pic, 1200, 600, 1240, 1330, "#ffb860", 0.3, 14)
    # the near bank: a snowy riverside walk with a railing and lamps
    snowfield(pic, 1325, "#dde5fa", "#9aaad8", amp=10, shadow="#7488c0",
              glow=[(700, 1360, 260, "#ffb060"), (1900, 1360, 260, "#ffb060")])
    with Group(pic, stroke="#2a2230", stroke_linecap="round"):
        pic.line(-20, 1300, 2580, 1300, stroke_width=7)
        for x in range(20, 2560, 90):
            pic.line(x, 1300, x, 1340, stroke_width=6)
    pic.rect(-20, 1292, 2600, 8, rx=4, fill=SNOW)
    for lx in (700, 1900):
        lamp_post(pic, lx, 1345, 200)
    finish(pic, 0.5)
    return pic.text()
