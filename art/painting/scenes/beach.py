"""Beach island: a tropical island with palms in turquoise water."""
from ..flora import bush, palm
from ..land import ripples, sand
from ..shapes import smooth, star_points
from ..sky import clouds, finish, sky, sun
from ..svg import Group, Picture


def paint(_name):
    pic = Picture(2560, 1440, 1212)
    sky(pic, [(0, "#2a7ad8"), (0.4, "#6ab8f0"), (0.62, "#c8ecfa")], bottom=800)
    sun(pic, 1900, 230, 60, core="#fffef0", glow="#fff2c0", op=0.7)
    clouds(pic, 12, 250, 560, "#ffffff", 0.8, (160, 400), blur=12, flat=0.35)
    # the sea: deep blue far, turquoise over the lagoon
    pic.rect(0, 720, 2560, 720, fill=pic.linear([(0, "#1a6ab8"), (0.25, "#1a9ac8"), (0.6, "#2ed0d0"), (1, "#7af0e0")]))
    ripples(pic, 730, 1200, "#e8ffff", 160, 0.35)
    # the island with its hill and palms
    island = [(820, 800), (980, 690), (1160, 600), (1320, 590), (1500, 650), (1700, 760), (1860, 800)]
    pic.path(smooth(island) + "Z", fill=pic.linear([(0, "#3a9a4a"), (1, "#1e6a3a")]))
    pic.ellipse(1340, 802, 560, 26, fill="#f2e2b0")
    pic.ellipse(1340, 812, 600, 22, fill="#bff4ec", opacity=0.7)
    rng = pic.rng
    for x, h, lean in ((1000, 260, -0.2), (1150, 320, 0.1), (1420, 300, -0.1), (1600, 260, 0.25), (1300, 200, 0.15)):
        palm(pic, x, 800, h, lean, trunk="#7a5a3a", frond="#1f6a32", frond_light="#5aa848")
    for x in (900, 1250, 1750):
        bush(pic, x, 800, 80, "#2a7a3a")
    # the near beach
    pts = sand(pic, 1180, "#f6e6b8", "#e0c088", amp=20)
    with Group(pic, stroke="#ffffff", fill="none", stroke_linecap="round", opacity=0.8):
        pic.path(smooth([(x, y - 6) for x, y in pts[::2]]), stroke_width=10)
    pic.path(smooth([(x, y + 30) for x, y in pts[::2]]), fill="none", stroke="#c8a870", stroke_width=6, opacity=0.4)
    # an outrigger canoe drawn up on the sand, a starfish beside it
    pic.path("M1040 1290 Q1250 1330 1480 1282 L1460 1262 Q1250 1296 1060 1270Z", fill="#8a4a2a")
    pic.path("M1060 1270 Q1250 1296 1460 1262", fill="none", stroke="#c88a50", stroke_width=6)
    with Group(pic, stroke="#6a4a2a", stroke_width=6, stroke_linecap="round"):
        pic.line(1150, 1285, 1130, 1350)
        pic.line(1380, 1282, 1360, 1350)
    pic.path("M1080 1356 Q1250 1368 1420 1350", fill="none", stroke="#a86a3a", stroke_width=12, stroke_linecap="round")
    pic.path(smooth(star_points(1600, 1330, 34, 14, 5), closed=True, tension=0.3), fill="#f07a4a", stroke="#b84a2a",
             stroke_width=3)
    palm(pic, 420, 1400, 860, 0.22, trunk="#8a6a48", frond="#2a7a3a", frond_light="#7ac050", fronds=11)
    palm(pic, 2170, 1420, 780, -0.2, trunk="#8a6a48", frond="#2a7a3a", frond_light="#7ac050", fronds=11)
    for x, y, c in ((1200, 1320, "#f08a5a"), (1450, 1280, "#ffffff"), (1700, 1350, "#f0c0d0")):
        pic.path(f"M{x - 20} {y} A20 20 0 0 1 {x + 20} {y}Z", fill=c, stroke="#c8a080", stroke_width=3)
    with Group(pic, fill="#c8a878", opacity=0.5):
        for _ in range(200):
            pic.circle(round(rng.uniform(0, 2560)), round(rng.uniform(1200, 1440)), round(rng.uniform(1, 3)))
    finish(pic, 0.3, grain=0.05)
    return pic.text()
