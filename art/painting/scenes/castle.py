"""Castle: a fairy-tale castle with lit towers on a snowy hill at twilight."""
from ..buildings import halo, lamp_post, window, window_fill
from ..flora import pine, pine_row
from ..land import mountains, snowfield
from ..shapes import smooth
from ..sky import clouds, finish, moon, sky, stars
from ..svg import Group, Picture

SNOW = "#eef2ff"
STONE = "#b6b2c8"
ROOF = "#3e4a8a"


def tower(pic, x, base, w, h, roof_h, roof=ROOF, windows=2, flag=None):
    top = base - h
    pic.rect(round(x - w / 2), round(top), round(w), round(h),
             fill=pic.linear([(0, "#d8d4e6"), (0.45, STONE), (1, "#6a6688")], 0, 0, 1, 0))
    pic.rect(round(x - w * 0.58), round(top - 6), round(w * 1.16), 16, fill="#8a86a2")
    pic.poly([(x - w * 0.62, top - 4), (x, top - roof_h), (x + w * 0.62, top - 4)],
             fill=pic.linear([(0, "#6070b8"), (0.5, roof), (1, "#1e2550")], 0, 0, 1, 0))
    pic.poly([(x - w * 0.62, top - 4), (x - w * 0.15, top - roof_h * 0.6), (x - w * 0.08, top - roof_h * 0.3),
              (x - w * 0.4, top - 2)], fill=SNOW, opacity=0.9)
    if flag:
        fx, fy = x, top - roof_h
        pic.line(round(fx), round(fy), round(fx), round(fy - 60), stroke="#2a2a34", stroke_width=4)
        pic.path(f"M{fx:.0f} {fy - 60:.0f} Q{fx + 30:.0f} {fy - 62:.0f} {fx + 56:.0f} {fy - 48:.0f} Q{fx + 28:.0f} {fy - 44:.0f} "
                 f"{fx:.0f} {fy - 36:.0f}Z", fill=flag)
    glow = window_fill(pic)
    for i in range(windows):
        wy = top + h * (0.15 + i * 0.3)
        window(pic, x - w * 0.14, wy, w * 0.28, h * 0.16, True, fill=glow, arch=True, cross=False)
        halo(pic, x, wy + h * 0.08, w * 0.9, "#ffb04a", 0.3)


def crenellated_wall(pic, x0, x1, base, h):
    pic.rect(x0, base - h, x1 - x0, h, fill=pic.linear([(0, "#a8a4bc"), (1, "#6e6a8a")]))
    x = x0
    while x < x1:
        pic.rect(round(x), round(base - h - 22), 26, 24, fill="#a8a4bc")
        pic.rect(round(x), round(base - h - 28), 26, 8, rx=3, fill=SNOW)
        x += 46
    with Group(pic, stroke="#8a86a2", stroke_width=2, opacity=0.5):
        for k in range(1, int(h / 30)):
            pic.line(x0, base - h + k * 30, x1, base - h + k * 30)


def paint(_name):
    pic = Picture(2560, 1440, 1189)
    sky(pic, [(0, "#0c0f2e"), (0.35, "#2a2a66"), (0.55, "#6a4f8e"), (0.68, "#d48aa0"), (0.74, "#f2b89c")], bottom=1000)
    stars(pic, 220, 0, 480)
    moon(pic, 700, 240, 46)
    clouds(pic, 8, 560, 700, "#9a6a9a", 0.35)
    mountains(pic, 820, 130, "#4a4a7e", snow="#c8bcdc", scale_=380, shadow="#22244e", snowline=0.45)
    # the castle hill
    hill = [(-50, 1180), (300, 1120), (700, 980), (1000, 830), (1280, 780), (1560, 830), (1860, 980), (2260, 1120),
            (2610, 1180)]
    pic.path(smooth(hill) + " L2610 1460 L-50 1460Z", fill=pic.linear([(0, "#d6def6"), (1, "#8a9ad0")]))
    pine_row(pic, 560, 1000, 990, 70, 120, "#1f3040", "#c8d2f0", gap=(0.3, 0.5), ydrift=40)
    pine_row(pic, 1580, 2000, 990, 70, 120, "#1f3040", "#c8d2f0", gap=(0.3, 0.5), ydrift=40)
    base = 830
    crenellated_wall(pic, 930, 1630, base, 150)
    pic.rect(1110, 380, 340, 450, fill=pic.linear([(0, "#d0cce0"), (0.6, STONE), (1, "#6a6688")], 0, 0, 1, 0))
    pic.poly([(1090, 384), (1280, 240), (1470, 384)], fill=ROOF)
    pic.poly([(1090, 384), (1200, 300), (1230, 320), (1130, 386)], fill=SNOW, opacity=0.9)
    glow = window_fill(pic)
    for r in range(3):
        for c in range(4):
            wx, wy = 1140 + c * 78, 430 + r * 120
            window(pic, wx, wy, 36, 70, True, fill=glow, arch=True, cross=False)
            halo(pic, wx + 18, wy + 35, 70, "#ffb04a", 0.22)
    tower(pic, 1280, 300, 120, 160, 190, flag="#d23a4a")
    tower(pic, 1000, base + 20, 130, 420, 240, flag="#e8c04a")
    tower(pic, 1570, base + 20, 140, 460, 260, flag="#d23a4a")
    tower(pic, 880, base + 50, 90, 250, 150)
    tower(pic, 1690, base + 50, 96, 270, 160)
    # gate
    pic.path("M1230 830 L1230 720 A50 50 0 0 1 1330 720 L1330 830Z", fill=glow)
    halo(pic, 1280, 780, 160, "#ffb04a", 0.35)
    # the path up the hill, lanterns along it
    path = [(1280, 840), (1180, 930), (1350, 1040), (1150, 1160), (1280, 1300), (1200, 1460)]
    pic.path(smooth(path), fill="none", stroke="#aab6de", stroke_width=60, stroke_linecap="round", opacity=0.7)
    pic.path(smooth(path), fill="none", stroke="#ffd9a0", stroke_width=14, opacity=0.25, filter=pic.blur(8))
    snowfield(pic, 1240, "#dbe3fa", "#97a7d6", amp=18,
              glow=[(1280, 1300, 400, "#ffc080")])
    for lx, ly in ((1120, 980), (1420, 1080), (1080, 1220), (1380, 1360)):
        lamp_post(pic, lx, ly, 90, glow_r=110)
    rng = pic.rng
    for px, h in ((460, 380), (600, 300), (1960, 320), (2100, 400)):
        pine(pic, px, 1330 + rng.uniform(-10, 20), h, "#182c3a", SNOW, light=-1)
    finish(pic, 0.5)
    return pic.text()
