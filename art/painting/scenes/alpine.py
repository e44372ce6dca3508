"""Alpine ski village: chalets on a slope under high peaks, a chairlift, pines."""
from ..buildings import house
from ..figures import person
from ..flora import pine, pine_row
from ..land import mountains, snowfield
from ..shapes import smooth
from ..sky import clouds, finish, sky, sun
from ..svg import Group, Picture

SNOW = "#f6f8ff"


def chalet(pic, x, base, w, h):
    spots = house(pic, x, base, w, h, h * 0.42, "#8a5a36", "#3e2c24", SNOW, lit=0.6, rows=2, cols=3,
                  overhang=0.2, win=("#fff2c2", "#ffcc6a", "#e28a3a"))
    # a wooden balcony across the upper floor
    by = base - h * 0.5
    pic.rect(round(x - w * 0.06), round(by), round(w * 1.12), round(h * 0.07), fill="#5a3622")
    with Group(pic, stroke="#5a3622", stroke_width=4):
        for k in range(12):
            pic.line(round(x - w * 0.04 + k * w * 0.1), round(by), round(x - w * 0.04 + k * w * 0.1), round(by - h * 0.13))
        pic.line(round(x - w * 0.06), round(by - h * 0.13), round(x + w * 1.06), round(by - h * 0.13))
    pic.rect(round(x - w * 0.06), round(by - h * 0.16), round(w * 1.12), 8, rx=4, fill=SNOW)
    return spots


def chairlift(pic, pts, chairs=14):
    """Pylons along pts (bottom to top), a cable and a few chairs."""
    rng = pic.rng
    tops = []
    for i, (x, y) in enumerate(pts):
        h = 260 - i * 40
        wd = 14 - i * 2
        pic.rect(round(x - wd / 2), round(y - h), wd, round(h), fill="#34384a")
        pic.rect(round(x - 50 + i * 8), round(y - h - 10), round(100 - i * 16), 12, fill="#34384a")
        tops.append((x, y - h))
    for side in (-1, 1):
        cable = [(x + side * (46 - i * 8), y) for i, (x, y) in enumerate(tops)]
        pic.path(smooth(cable), fill="none", stroke="#22222c", stroke_width=4)
    for k in range(chairs):
        t = (k + 0.5) / chairs
        seg = t * (len(tops) - 1)
        i = min(int(seg), len(tops) - 2)
        f = seg - i
        x = tops[i][0] + (tops[i + 1][0] - tops[i][0]) * f
        y = tops[i][1] + (tops[i + 1][1] - tops[i][1]) * f + 8
        side = 1 if k % 2 else -1
        x += side * (46 - seg * 8)
        s = 1.6 - seg * 0.3
        pic.line(round(x), round(y), round(x), round(y + 40 * s), stroke="#22222c", stroke_width=3)
        pic.path(f"M{x - 18 * s:.0f} {y + 40 * s:.0f} L{x + 14 * s:.0f} {y + 40 * s:.0f} L{x + 14 * s:.0f} {y + 22 * s:.0f}",
                 fill="none", stroke=rng.choice(["#c8302c", "#2a5aa8", "#e8a020"]), stroke_width=round(6 * s))


def paint(_name):
    pic = Picture(2560, 1440, 8848)
    sky(pic, [(0, "#2e62a8"), (0.45, "#7aa6d8"), (0.7, "#f0c6b0"), (0.8, "#f8dcc0")], bottom=1100)
    sun(pic, 2050, 330, 44, core="#fff6dc", glow="#ffd08a", op=0.7)
    clouds(pic, 8, 200, 420, "#ffffff", 0.5, (160, 420), flat=0.25)
    mountains(pic, 700, 200, "#8a7f9e", snow="#fbe6e4", peaks=[(1150, 330, 520), (1750, 220, 420)],
              shadow="#4a4a8a", snowline=0.55)
    mountains(pic, 880, 110, "#4f5a80", snow="#e4e6f6", scale_=300, shadow="#23285a", snowline=0.45)
    # the ski slope, rising to the right
    slope = [(-50, 1080), (600, 1030), (1200, 960), (1800, 880), (2300, 800), (2650, 780)]
    pic.path(smooth(slope) + " L2650 1500 L-50 1500Z", fill=pic.linear([(0, "#f6f8ff"), (1, "#c6d2ee")]))
    pine_row(pic, 1500, 2560, 860, 60, 120, "#1f3a3e", "#e6ecff", gap=(0.3, 0.6), ydrift=30)
    # groomed piste lines
    with Group(pic, stroke="#d4def4", stroke_width=5, opacity=0.7, fill="none"):
        for k in range(6):
            pic.path(smooth([(700 + k * 40, 1440), (1200 + k * 30, 1150), (1700 + k * 20, 960), (2000, 860)]))
    chairlift(pic, [(1000, 1180), (1330, 1060), (1640, 950), (1930, 860), (2180, 790)])
    rng = pic.rng
    for px, py, h, coat in ((1380, 1090, 70, "#c8302c"), (1560, 1010, 60, "#2a5aa8"), (1250, 1150, 80, "#e8a020")):
        person(pic, px, py, h, coat, "#f4f0ea", lean=0.5, arms=0.5)
        pic.line(px - h * 0.35, py + 2, px + h * 0.3, py - 6, stroke="#1c1a22", stroke_width=4)
    snowfield(pic, 1170, "#f4f7ff", "#b9c8ea", amp=14, sparkle=True, shadow="#8a9ccc")
    for x, base, w, h in ((470, 1150, 260, 170), (760, 1210, 330, 220), (1140, 1240, 300, 200),
                          (1480, 1200, 250, 160), (1800, 1170, 280, 180)):
        chalet(pic, x, base, w, h)
    for px, h in ((420, 360), (1110, 220), (1430, 260), (2130, 380), (2260, 300)):
        pine(pic, px, 1310 + rng.uniform(-10, 30), h, "#1a3436", SNOW, light=-1)
    finish(pic, 0.35)
    return pic.text()
