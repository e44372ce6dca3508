"""The rooms around a standing globe, 2560 x 1440: the blue workshop at dusk and the warm desk.

The globe and its stand take the middle (x 760 to 1800, down to the table near y 1300), so the
middle stays plain wall and table; the life of each room is at its sides."""
from .buildings import halo
from .color import mix
from .flora import pine_row
from .shapes import smooth
from .sky import vignette
from .svg import Group, Picture

W, H = 2560, 1440
TABLE = 1160


def table(pic, top, front, dark, grain):
    pic.rect(0, TABLE, W, H - TABLE, fill=pic.linear([(0, top), (1, front)]))
    rng = pic.rng
    with Group(pic, fill="none", stroke=dark, opacity=0.25):
        for _ in range(40):
            y = rng.uniform(TABLE + 10, H)
            pic.path(smooth([(-20, y), (W * 0.3, y + rng.uniform(-8, 8)), (W * 0.7, y + rng.uniform(-8, 8)), (W + 20, y)]),
                     stroke_width=round(rng.uniform(1, 4)))
    pic.rect(0, TABLE - 6, W, 12, fill=grain)


def window_view(pic, x, y, w, h):
    """A window on a snowy dusk: sky, moon, hills with pines."""
    clip = pic.clip(f'<rect x="{x}" y="{y}" width="{w}" height="{h}"/>')
    with Group(pic, clip_path=clip):
        pic.rect(x, y, w, h, fill=pic.linear([(0, "#0e1840"), (0.6, "#3a4a8a"), (1, "#9a7aa0")]))
        pic.circle(x + w * 0.7, y + h * 0.25, 30, fill="#fff6dc")
        pic.circle(x + w * 0.7, y + h * 0.25, 120, fill=pic.glow("#c0d0ff", 0.4, 0.2))
        with Group(pic, fill="#ffffff"):
            for _ in range(40):
                pic.circle(round(x + pic.rng.uniform(0, w)), round(y + pic.rng.uniform(0, h * 0.6)), 1.5, opacity=0.7)
        pic.path(smooth([(x, y + h * 0.75), (x + w * 0.4, y + h * 0.68), (x + w, y + h * 0.78)]) +
                 f" L{x + w} {y + h} L{x} {y + h}Z", fill="#c8d2f0")
        pine_row(pic, x - 20, x + w + 20, y + h * 0.74, 50, 110, "#1e2c4a", "#c8d2f0", gap=(0.3, 0.6))
    frame = "#2a2a3a"
    with Group(pic, fill="none", stroke=frame):
        pic.rect(x, y, w, h, stroke_width=22)
        pic.line(x + w / 2, y, x + w / 2, y + h, stroke_width=14)
        pic.line(x, y + h / 2, x + w, y + h / 2, stroke_width=14)
    pic.rect(x - 30, y + h, w + 60, 24, fill=frame)


def shelf(pic, x, y, w, wood):
    pic.rect(x, y, w, 18, fill=wood)
    pic.rect(x, y + 18, w, 8, fill="#000000", opacity=0.25)


def books(pic, x, y, w, colors):
    rng = pic.rng
    bx = x
    while bx < x + w - 20:
        bw, bh = rng.uniform(18, 34), rng.uniform(90, 140)
        pic.rect(round(bx), round(y - bh), round(bw), round(bh), fill=rng.choice(colors))
        pic.rect(round(bx + 3), round(y - bh + 14), round(bw - 6), 5, fill="#e8d8a0", opacity=0.6)
        bx += bw + 2


def dusk(pic):
    wall = "#1c2a4e"
    pic.rect(0, 0, W, TABLE, fill=pic.linear([(0, "#101a36"), (0.6, wall), (1, "#24345e")]))
    with Group(pic, stroke="#0e1630", stroke_width=4, opacity=0.6):
        for x in range(0, W, 120):
            pic.line(x, 0, x, TABLE)
    window_view(pic, 140, 160, 480, 620)
    # pegboard with tools on the right wall
    pic.rect(1960, 200, 460, 420, fill="#2e3c62")
    with Group(pic, fill="#141c38"):
        for gx in range(1985, 2420, 40):
            for gy in range(225, 620, 40):
                pic.circle(gx, gy, 4)
    with Group(pic, stroke="#8a94a8", stroke_linecap="round"):
        pic.line(2040, 260, 2040, 420, stroke_width=12)
        pic.rect(2020, 250, 40, 30, fill="#6a4a34", stroke="none")
        pic.line(2140, 270, 2140, 460, stroke_width=8)
        pic.circle(2140, 270, 22, fill="none", stroke_width=8)
        pic.line(2240, 260, 2300, 440, stroke_width=10)
        pic.line(2340, 280, 2340, 420, stroke_width=6)
    shelf(pic, 1960, 760, 460, "#5a3e2c")
    rng = pic.rng
    for k in range(5):
        x = 1990 + k * 86
        col = rng.choice(["#c8302c", "#2a5aa8", "#e8a020", "#2f7a4a"])
        pic.rect(x, 690, 56, 70, rx=6, fill=col)
        pic.circle(x + 28, 680, 20, fill=mix(col, "#ffffff", 0.3))
    shelf(pic, 140, 900, 480, "#5a3e2c")
    books(pic, 160, 900, 440, ["#5a2a3a", "#2a4a6a", "#4a5a2a", "#6a4a2a", "#3a3a5a"])
    # a warm lamp on the left of the bench, the only warm light in the blue room
    pic.circle(420, 1000, 520, fill=pic.glow("#ffb860", 0.35, 0.2))
    pic.path("M330 1160 L370 1060 L470 1060 L510 1160Z", fill="#3a3040")
    pic.path("M300 980 L540 980 L480 870 L360 870Z", fill="#e8a040")
    halo(pic, 420, 1000, 160, "#ffd080", 0.6)
    table(pic, "#4a3a4a", "#1e1826", "#120c18", "#6a5468")
    pic.ellipse(420, 1180, 420, 60, fill=pic.glow("#ffb060", 0.35, 0.2))
    # sawdust and a few wood shavings on the bench
    for _ in range(30):
        x = rng.choice([rng.uniform(100, 600), rng.uniform(1950, 2450)])
        pic.path(f"M{x:.0f} {rng.uniform(1200, 1400):.0f} q14 -10 28 0", fill="none", stroke="#c8a070", stroke_width=3,
                 opacity=0.6)


def desk(pic):
    pic.rect(0, 0, W, TABLE, fill=pic.linear([(0, "#6a3e22"), (0.5, "#a8683a"), (1, "#c08048")]))
    with Group(pic, fill="#f0c080", opacity=0.08):
        for x in range(0, W, 80):
            for y in range(40, TABLE, 80):
                pic.circle(x + (y // 80 % 2) * 40, y, 10)
    # a framed picture and a clock on the wall, left and right of the globe
    pic.rect(200, 200, 360, 280, fill="#3a2414")
    pic.rect(224, 224, 312, 232, fill=pic.linear([(0, "#6a8ab8"), (1, "#e8c090")]))
    pic.path(smooth([(224, 400), (330, 340), (430, 380), (536, 330)]) + " L536 456 L224 456Z", fill="#5a6a4a")
    pic.circle(2160, 330, 120, fill="#f4e8d0", stroke="#4a2e1a", stroke_width=18)
    with Group(pic, stroke="#2a1a10", stroke_linecap="round"):
        pic.line(2160, 330, 2160, 250, stroke_width=8)
        pic.line(2160, 330, 2220, 350, stroke_width=10)
    # the lamp's warm pool of light on the left
    pic.circle(520, 820, 900, fill=pic.glow("#ffd890", 0.45, 0.2))
    pic.path("M380 1160 Q420 1120 520 1120 Q620 1120 660 1160Z", fill="#2a2a2a")
    pic.path("M510 1120 L540 760 L560 760 L530 1120Z", fill="#c8a040")
    pic.path("M420 800 L700 800 L640 640 L480 640Z", fill="#2f5a3a")
    halo(pic, 560, 820, 220, "#fff0c0", 0.7)
    # books and a mug on the right
    books(pic, 1960, TABLE + 2, 320, ["#7a2a2a", "#2a4a6a", "#5a6a2a", "#8a5a2a", "#4a3a5a"])
    pic.rect(2330, 1080, 80, 90, rx=10, fill="#e8e0d0")
    pic.path("M2410 1100 q40 0 40 30 q0 30 -40 30", fill="none", stroke="#e8e0d0", stroke_width=12)
    with Group(pic, fill="none", stroke="#ffffff", opacity=0.3, filter=pic.blur(6), stroke_width=8):
        pic.path("M2350 1070 q-20 -40 0 -80 q20 -40 0 -80")
        pic.path("M2390 1070 q20 -40 0 -80 q-20 -40 0 -80")
    table(pic, "#6a3a1e", "#2a140a", "#1a0c06", "#8a5a34")
    pic.ellipse(560, 1200, 620, 90, fill=pic.glow("#ffd080", 0.4, 0.2))


def paint(name):
    pic = Picture(W, H, 11 if name == "dusk" else 12)
    (dusk if name == "dusk" else desk)(pic)
    vignette(pic, 0.55)
    return pic.text()
