"""Log cabin by the lake: a cabin with smoke and lit windows by a frozen lake under the moon."""
from ..buildings import halo, smoke_plume, snow_cap, window, window_fill
from ..flora import pine, pine_row, pine_silhouettes
from ..land import ice, mountains, reflection
from ..shapes import smooth
from ..sky import finish, moon, sky, stars
from ..svg import Group, Picture

SNOW = "#e8efff"


def log_cabin(pic, x, base, w, h):
    roof_h = h * 0.75
    top = base - h
    logs = int(h / 26)
    lh = h / logs
    pic.rect(x, top, w, h, fill="#5a3a26")
    for i in range(logs):
        y = top + i * lh
        pic.rect(round(x - 14), round(y + 2), round(w + 28), round(lh - 3), rx=round(lh / 2), fill="#7a5234")
        pic.rect(round(x - 14), round(y + 3), round(w + 28), round(lh * 0.3), rx=4, fill="#9a6e48", opacity=0.6)
        for ex in (x - 14, x + w + 14):
            pic.circle(round(ex), round(y + lh / 2), round(lh / 2 - 1), fill="#b08a62", stroke="#5a3a26", stroke_width=2)
    pic.poly([(x, top), (x + w / 2, top - roof_h + 10), (x + w, top)], fill="#6a4630")
    for i in range(1, 8):
        y = top - i * roof_h / 8
        half = (w / 2) * (1 - i / 8)
        pic.line(round(x + w / 2 - half), round(y), round(x + w / 2 + half), round(y), stroke="#4a2e1e", stroke_width=3)
    roof = [(x - 40, top + 10), (x + w / 2, top - roof_h), (x + w + 40, top + 10)]
    pic.path(f"M{roof[0][0]:.0f} {roof[0][1]:.0f} L{roof[1][0]:.0f} {roof[1][1]:.0f} L{roof[2][0]:.0f} {roof[2][1]:.0f}",
             fill="none", stroke="#2e221e", stroke_width=22, stroke_linejoin="round")
    snow_cap(pic, [roof[0], (x + w * 0.25, top - roof_h * 0.5), roof[1]], 30, SNOW, icicles=False)
    snow_cap(pic, [roof[1], (x + w * 0.75, top - roof_h * 0.5), roof[2]], 30, SNOW, icicles=False)
    cx = x + w * 0.72
    pic.rect(round(cx), round(top - roof_h * 0.8), 50, round(roof_h * 0.6), fill="#6e6a70")
    pic.rect(round(cx - 4), round(top - roof_h * 0.8 - 10), 58, 14, rx=6, fill=SNOW)
    smoke_plume(pic, cx + 25, top - roof_h * 0.8 - 14, 380, "#c8d0ea", 0.4)
    glow = window_fill(pic)
    for wx in (x + w * 0.12, x + w * 0.66):
        window(pic, wx, top + h * 0.25, w * 0.22, h * 0.36, True, frame="#3a2416", fill=glow, sill_snow=SNOW)
        halo(pic, wx + w * 0.11, top + h * 0.43, w * 0.4, "#ffa840", 0.4)
    window(pic, x + w * 0.42, top - roof_h * 0.45, w * 0.16, h * 0.2, True, frame="#3a2416", fill=glow)
    pic.rect(round(x + w * 0.41), round(top + h * 0.3), round(w * 0.18), round(h * 0.7), fill="#3e2616", stroke="#2a180e",
             stroke_width=4)
    # porch light and a stack of firewood
    pic.circle(round(x + w * 0.62), round(top + h * 0.28), 60, fill=pic.glow("#ffcf7a", 0.7, 0.15))
    for i in range(4):
        for j in range(5 - i):
            pic.circle(round(x + w + 40 + j * 26 + i * 13), round(base - 14 - i * 24), 12, fill="#8a6442", stroke="#4a3020",
                       stroke_width=3)


def paint(_name):
    pic = Picture(2560, 1440, 4711)
    sky(pic, [(0, "#040818"), (0.4, "#101c44"), (0.62, "#2a3c6e"), (0.7, "#4a5c8e")], bottom=900)
    stars(pic, 420, 0, 700)
    moon(pic, 1560, 300, 78, halo_size=6, halo_op=0.5)
    mountains(pic, 720, 90, "#2e3a66", snow="#8c9ccc", scale_=260, shadow="#141c40", snowline=0.4, shade=0.5)
    pine_silhouettes(pic, -40, 2600, 800, 40, 100, "#131c38")
    ice(pic, 790, 1440, "#42588e", "#22305e")
    reflection(pic, 1560, 160, 800, 1180, "#dfe6ff", 0.7, 30)
    with Group(pic, fill="#ffffff", opacity=0.12, filter=pic.blur(16)):
        pic.ellipse(1560, 980, 260, 180)
    # the near shore and its snow bank on the left
    shore = [(-50, 1010), (300, 990), (700, 1020), (1000, 1080), (1300, 1200), (1500, 1320), (1650, 1460)]
    pic.path(smooth(shore) + " L-50 1460Z", fill=pic.linear([(0, "#dbe4fb"), (1, "#96a8d6")]))
    clip = pic.clip(f'<path d="{smooth(shore)} L-50 1460Z"/>')
    with Group(pic, clip_path=clip):
        pic.ellipse(860, 1160, 520, 140, fill=pic.glow("#ffb060", 0.5, 0.2))
    pine_row(pic, 300, 560, 1000, 220, 360, "#14283a", "#c6d2f0", gap=(0.3, 0.5), light=-1)
    log_cabin(pic, 640, 1120, 420, 230)
    rng = pic.rng
    for px, h in ((1250, 300), (1380, 220)):
        pine(pic, px, 1230 + rng.uniform(-10, 10), h, "#142636", "#c6d2f0", light=-1)
    # the far right shore with snowy pines, calm towards the edge
    far = [(1580, 1460), (1700, 1340), (1900, 1290), (2200, 1270), (2610, 1260)]
    pic.path(smooth(far) + " L2610 1460Z", fill=pic.linear([(0, "#c6d2f0"), (1, "#7e91c4")]))
    pine_row(pic, 1850, 2200, 1300, 180, 300, "#142636", "#c6d2f0", gap=(0.35, 0.6), light=-1)
    with Group(pic, stroke="#e6eeff", stroke_width=3, opacity=0.3, fill="none"):
        pic.path("M1100 1300 Q1400 1240 1800 1320")
        pic.path("M1200 1380 Q1500 1320 1900 1400")
    finish(pic, 0.5)
    return pic.text()
