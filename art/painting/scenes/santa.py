"""Santa's workshop: the red workshop with glowing windows, the sleigh, presents, the reindeer stable."""
from ..buildings import halo, house, lamp_post, present, smoke_plume, snow_cap, window, window_fill
from ..figures import reindeer
from ..flora import pine, pine_silhouettes
from ..land import hills, snowfield
from ..shapes import smooth
from ..sky import aurora, finish, sky, stars
from ..svg import Group, Picture

SNOW = "#eef3ff"


def workshop(pic, x, base, w, h):
    """The big two-storey workshop with a wide gable, a sign and a wreath."""
    house(pic, x, base, w, h, h * 0.55, "#a8322e", "#3a2a2e", SNOW, lit=1.0, rows=2, cols=5, smoke="#d0d4ea",
          door="#6a3a1e", dusk=0.2)
    # timber corner posts and white trim
    with Group(pic, fill="#f1e6d0"):
        pic.rect(x - 6, base - h, 14, h)
        pic.rect(x + w - 8, base - h, 14, h)
        pic.rect(x, base - h * 0.5 - 6, w, 10)
    cx = x + w / 2
    sy = base - h - h * 0.24
    pic.rect(round(cx - w * 0.16), round(sy - 32), round(w * 0.32), 64, rx=12, fill="#2f5a3a", stroke="#e9c65a",
             stroke_width=5)
    for i in range(5):
        pic.circle(round(cx - w * 0.1 + i * w * 0.05), round(sy), 9, fill=["#ffd35a", "#ff6a5a"][i % 2])
    wreath_y = base - h * 0.36
    pic.circle(round(cx), round(wreath_y), 30, fill="none", stroke="#2c6a3a", stroke_width=16)
    pic.circle(round(cx), round(wreath_y + 26), 8, fill="#d02a2a")


def stable(pic, x, base, w, h):
    """A timber stable with open glowing stalls and reindeer looking out."""
    wall = "#6a4630"
    pic.rect(x, base - h, w, h, fill=wall)
    with Group(pic, stroke="#4a2e1e", stroke_width=3):
        for i in range(1, int(h / 22)):
            pic.line(x, base - h + i * 22, x + w, base - h + i * 22)
    roof = [(x - 30, base - h + 6), (x + w * 0.5, base - h - h * 0.45), (x + w + 30, base - h + 6)]
    pic.poly(roof, fill="#3a2a26")
    snow_cap(pic, [roof[0], (x + w * 0.25, base - h - h * 0.22), roof[1]], 22, SNOW, icicles=False)
    snow_cap(pic, [roof[1], (x + w * 0.75, base - h - h * 0.22), roof[2]], 22, SNOW, icicles=False)
    glow = window_fill(pic)
    stalls = 3
    sw = w / stalls
    for i in range(stalls):
        sx = x + i * sw + sw * 0.14
        pic.rect(round(sx), round(base - h * 0.72), round(sw * 0.72), round(h * 0.72), fill=glow)
        halo(pic, sx + sw * 0.36, base - h * 0.4, sw * 0.9, "#ffb04a", 0.3)
        reindeer(pic, sx + sw * 0.36, base + h * 0.1, sw * 0.95, "#4a3222", "#7a5a40", facing=1 if i % 2 else -1)
        pic.rect(round(sx - 6), round(base - h * 0.3), round(sw * 0.72 + 12), 14, fill="#8a5a3a")
        with Group(pic, stroke="#8a5a3a", stroke_width=10):
            pic.line(round(sx), round(base - h * 0.3), round(sx + sw * 0.72), round(base))
    pic.poly([(x + w * 0.42, base - h - h * 0.05), (x + w * 0.58, base - h - h * 0.05), (x + w * 0.58, base - h + 40),
              (x + w * 0.42, base - h + 40)], fill="#4a2e1e")
    window(pic, x + w * 0.45, base - h - h * 0.03, w * 0.1, h * 0.16, True, fill=glow)


def sleigh(pic, x, base, w):
    h = w * 0.42
    body = [(x, base - h * 0.35), (x + w * 0.05, base - h * 0.95), (x + w * 0.2, base - h * 0.6),
            (x + w * 0.75, base - h * 0.6), (x + w * 0.95, base - h * 1.05), (x + w * 1.02, base - h * 0.5),
            (x + w * 0.85, base - h * 0.25), (x + w * 0.15, base - h * 0.22)]
    pic.path(f"M{x - w * 0.05:.0f} {base - h * 0.05:.0f} L{x + w * 1.02:.0f} {base - h * 0.05:.0f} "
             f"Q{x + w * 1.18:.0f} {base - h * 0.05:.0f} {x + w * 1.14:.0f} {base - h * 0.35:.0f}", fill="none",
             stroke="#d8b04a", stroke_width=8, stroke_linecap="round")
    with Group(pic, stroke="#d8b04a", stroke_width=6):
        for k in (0.2, 0.5, 0.8):
            pic.line(round(x + w * k), round(base - h * 0.22), round(x + w * k), round(base - h * 0.05))
    # presents heaped in the sack before the body hides its foot
    pic.path(smooth([(x + w * 0.25, base - h * 0.6), (x + w * 0.3, base - h * 1.35), (x + w * 0.5, base - h * 1.55),
                     (x + w * 0.72, base - h * 1.3), (x + w * 0.76, base - h * 0.6)]), fill="#8a6a48")
    present(pic, x + w * 0.32, base - h * 1.05, w * 0.16, h * 0.35, "#2f6a4a", "#f2d060")
    present(pic, x + w * 0.5, base - h * 1.1, w * 0.14, h * 0.45, "#3a5aa8", "#f4f0e0")
    pic.path(smooth(body, closed=True), fill=pic.linear([(0, "#e0443a"), (1, "#8a1a1e")]))
    pic.path(smooth(body[1:6]), fill="none", stroke="#e8c25a", stroke_width=7)
    pic.path(smooth([(x + w * 0.3, base - h * 0.45), (x + w * 0.5, base - h * 0.35), (x + w * 0.7, base - h * 0.45)]),
             fill="none", stroke="#e8c25a", stroke_width=5)


def paint(_name):
    pic = Picture(2560, 1440, 1225)
    sky(pic, [(0, "#050a22"), (0.35, "#0e1d45"), (0.6, "#1f3a66"), (0.7, "#3b5a86")], bottom=1000)
    stars(pic, 320, 0, 640)
    aurora(pic, [(420, 60, 300, 2300, 260), (300, 40, 700, 2000, 200)], ("#62ffb5", "#39d2c0", "#7a62ff"))
    hills(pic, 840, 70, "#2b3f68")
    pine_silhouettes(pic, -40, 2600, 880, 50, 110, "#1d2c52")
    hills(pic, 920, 30, "#8aa0cc")
    snowfield(pic, 960, "#c9d6f2", "#7f95c8", amp=8, shadow="#55689e",
              glow=[(1280, 1060, 700, "#ffb060"), (1960, 1060, 380, "#ffb060"), (720, 1250, 300, "#ffd080")])
    workshop(pic, 900, 1000, 760, 360)
    stable(pic, 1760, 1010, 420, 220)
    rng = pic.rng
    for px, h in ((470, 300), (610, 380), (2250, 340), (2380, 260)):
        pine(pic, px, 1000 + rng.uniform(-10, 20), h, "#16303a", "#c9d4f0", light=-1)
    lamp_post(pic, 820, 1120, 180)
    # candy-cane pole
    pic.rect(700, 880, 22, 300, fill="#f6f0ea")
    with Group(pic, stroke="#d22a2a", stroke_width=10):
        for k in range(10):
            pic.line(700, 890 + k * 30, 722, 875 + k * 30)
    pic.circle(711, 870, 24, fill="#f2d060")
    sleigh(pic, 1020, 1300, 420)
    for px, w, h, box, rib in ((1560, 110, 90, "#b8322c", "#f2d060"), (1690, 80, 120, "#2f6a4a", "#f4f0e0"),
                               (1490, 70, 60, "#6a3aa8", "#f2d060"), (1780, 90, 70, "#3a5aa8", "#ffd35a")):
        present(pic, px, 1260, w, h, box, rib, SNOW)
    reindeer(pic, 1560, 1380, 260, "#6a4a34", "#a07a58", facing=-1)
    smoke_plume(pic, 1880, 730, 200, "#c0c6e0", 0.25)
    finish(pic, 0.5)
    return pic.text()
