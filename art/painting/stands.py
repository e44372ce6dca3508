"""The stands the globe rests on, 1560 x 590 with transparency.

The glass sits in an elliptical opening centred at (780, 184), half-axes 395 x 70; the front lip
around it covers the bottom of the glass; the foot meets the table near y = 585."""
from .shapes import smooth
from .svg import Group, Picture

WIDTH, HEIGHT = 1560, 590
CX, CY = 780, 184
OPEN_RX, OPEN_RY = 395, 70
TOP_RX, TOP_RY = 470, 96

LOOKS = {
    "walnut": {"light": "#9a6440", "mid": "#5e3620", "dark": "#2a160c", "top": "#4a2a18", "grain": "#24120a",
               "trim": ("#f6dc94", "#c89a3e", "#6a4a14"), "seed": 5},
    "driftwood": {"light": "#d8cdb8", "mid": "#a8987e", "dark": "#5e5444", "top": "#8a7c66", "grain": "#5a4e40",
                  "trim": ("#e8dcc0", "#b89c70", "#6a5438"), "seed": 9},
}


def outline():
    """The body's silhouette from the top ellipse down to the foot."""
    left = [(CX - TOP_RX, CY), (CX - TOP_RX + 20, 300), (CX - TOP_RX + 50, 400), (CX - TOP_RX - 40, 430),
            (CX - TOP_RX - 90, 470), (CX - TOP_RX - 100, 540)]
    right = [(2 * CX - x, y) for x, y in reversed(left)]
    d = "M" + " L".join(f"{x} {y}" for x, y in left)
    d += f" Q{CX} 630 {right[0][0]} {right[0][1]}"
    d += " L" + " L".join(f"{x} {y}" for x, y in right[1:])
    d += f" A{TOP_RX} {TOP_RY} 0 0 1 {CX - TOP_RX} {CY}Z"
    return d


def paint(name):
    look = LOOKS[name]
    pic = Picture(WIDTH, HEIGHT, look["seed"])
    rng = pic.rng
    body = outline()
    shade = pic.linear([(0, look["dark"]), (0.22, look["mid"]), (0.38, look["light"]), (0.6, look["mid"]),
                        (1, look["dark"])], 0, 0, 1, 0)
    pic.path(body, fill=shade)
    clip = pic.clip(f'<path d="{body}"/>')
    with Group(pic, clip_path=clip):
        # wood grain following the turned body
        with Group(pic, fill="none", stroke=look["grain"], opacity=0.35):
            for _ in range(70):
                x = rng.uniform(CX - 620, CX + 620)
                bend = (x - CX) * 0.08
                pic.path(smooth([(x, CY), (x + bend + rng.uniform(-12, 12), 330), (x + bend * 1.6 + rng.uniform(-14, 14), 600)]),
                         stroke_width=round(rng.uniform(1, 3.5), 1))
        if name == "driftwood":
            with Group(pic, fill="none", stroke="#3e3428", stroke_linecap="round", opacity=0.55):
                for _ in range(14):
                    x, y = rng.uniform(CX - 500, CX + 500), rng.uniform(260, 540)
                    pic.path(f"M{x:.0f} {y:.0f} q{rng.uniform(-10, 10):.0f} {rng.uniform(20, 50):.0f} "
                             f"{rng.uniform(-6, 6):.0f} {rng.uniform(40, 90):.0f}", stroke_width=round(rng.uniform(2, 4)))
            for _ in range(5):
                x, y = rng.uniform(CX - 450, CX + 450), rng.uniform(300, 520)
                pic.ellipse(round(x), round(y), round(rng.uniform(10, 18)), round(rng.uniform(6, 10)), fill="#4a3e30",
                            opacity=0.6)
        # the moulding near the foot
        pic.path(f"M{CX - TOP_RX - 60} 430 Q{CX} 500 {CX + TOP_RX + 60} 430", fill="none", stroke=look["light"],
                 stroke_width=6, opacity=0.6)
        pic.path(f"M{CX - TOP_RX - 100} 540 Q{CX} 626 {CX + TOP_RX + 100} 540", fill="none", stroke=look["dark"],
                 stroke_width=10, opacity=0.5)
        pic.ellipse(CX, 600, 700, 40, fill=look["dark"], opacity=0.5, filter=pic.blur(10))
    # the top surface with the opening cut out, and the trim ring round the opening
    hole = (f"M{CX - OPEN_RX} {CY} A{OPEN_RX} {OPEN_RY} 0 1 0 {CX + OPEN_RX} {CY} "
            f"A{OPEN_RX} {OPEN_RY} 0 1 0 {CX - OPEN_RX} {CY}Z")
    top = (f"M{CX - TOP_RX} {CY} A{TOP_RX} {TOP_RY} 0 1 0 {CX + TOP_RX} {CY} "
           f"A{TOP_RX} {TOP_RY} 0 1 0 {CX - TOP_RX} {CY}Z")
    pic.path(top + hole, fill=pic.linear([(0, look["top"]), (1, look["light"])]), fill_rule="evenodd")
    trim = look["trim"]
    ring_out = (f"M{CX - OPEN_RX - 34} {CY} A{OPEN_RX + 34} {OPEN_RY + 14} 0 1 0 {CX + OPEN_RX + 34} {CY} "
                f"A{OPEN_RX + 34} {OPEN_RY + 14} 0 1 0 {CX - OPEN_RX - 34} {CY}Z")
    pic.path(ring_out + hole, fill=pic.linear([(0, trim[2]), (0.45, trim[1]), (0.7, trim[0]), (1, trim[1])], 0, 0, 1, 0),
             fill_rule="evenodd")
    pic.ellipse(CX, CY, OPEN_RX + 2, OPEN_RY + 1, fill="none", stroke=trim[2], stroke_width=4)
    pic.path(f"M{CX - TOP_RX} {CY} A{TOP_RX} {TOP_RY} 0 0 0 {CX + TOP_RX} {CY}", fill="none", stroke=look["light"],
             stroke_width=4, opacity=0.7)
    # a band and a small plaque on the front
    pic.path(f"M{CX - TOP_RX + 22} 310 Q{CX} 400 {CX + TOP_RX - 22} 310", fill="none", stroke=trim[1], stroke_width=10)
    pic.rect(CX - 90, 360, 180, 56, rx=10, fill=pic.linear([(0, trim[0]), (1, trim[2])]), stroke=trim[2],
             stroke_width=3)
    if name == "driftwood":
        starfish(pic, CX + 330, 470, 46)
        for sx, sy, r in ((CX - 360, 500, 22), (CX - 310, 520, 16)):
            pic.path(f"M{sx - r} {sy} A{r} {r} 0 0 1 {sx + r} {sy}Z", fill="#f2e4d0", stroke="#c8a888", stroke_width=3)
        pic.path(f"M{CX - TOP_RX + 22} 290 Q{CX} 380 {CX + TOP_RX - 22} 290", fill="none", stroke="#c8b084",
                 stroke_width=12, stroke_dasharray="14 6")
    return pic.text()


def starfish(pic, x, y, r):
    from .shapes import star_points
    pic.path(smooth(star_points(x, y, r, r * 0.42, 5), closed=True, tension=0.3), fill="#e07a4a", stroke="#a84a2a",
             stroke_width=3)
