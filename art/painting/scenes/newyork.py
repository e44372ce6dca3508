"""New York: the skyline with its towers at dusk and a lit tree over the skating rink."""
from ..buildings import halo, lamp_post
from ..color import mix
from ..figures import person
from ..landmarks import block, lit_windows, skyline
from ..scenes.christmas import christmas_tree
from ..sky import finish, sky, stars
from ..svg import Group, Picture


def stepped_tower(pic, x, base, w, h, color, spire=True):
    """A set-back skyscraper in the manner of the Empire State: stepped crown and mast."""
    tiers = [(1.0, 0.62), (0.7, 0.16), (0.48, 0.1), (0.3, 0.06)]
    y = base
    for fw, fh in tiers:
        tw, th = w * fw, h * fh
        block(pic, x - tw / 2, y, tw, th, color, 0.55, "#ffe0a0")
        y -= th
    if spire:
        pic.rect(round(x - w * 0.06), round(y - h * 0.08), round(w * 0.12), round(h * 0.08), fill=color)
        pic.line(round(x), round(y - h * 0.08), round(x), round(y - h * 0.2), stroke=color, stroke_width=8)
        pic.circle(round(x), round(y - h * 0.06), round(w * 0.5), fill=pic.glow("#ffe8b0", 0.5, 0.2))
        pic.circle(round(x), round(y - h * 0.2), 8, fill="#ff5a4a")


def crown_tower(pic, x, base, w, h, color):
    """An art-deco tower with a crown of stacked arches and a needle."""
    block(pic, x - w / 2, base, w, h * 0.75, color, 0.5, "#ffe0a0")
    top = base - h * 0.75
    for k in range(5):
        r = w * 0.45 * (1 - k * 0.17)
        cy = top - k * h * 0.035
        pic.path(f"M{x - r:.0f} {cy:.0f} A{r:.0f} {r * 0.9:.0f} 0 0 1 {x + r:.0f} {cy:.0f}Z", fill="#c8c8d8")
        with Group(pic, fill="#fff0c0"):
            for j in range(-2, 3):
                pic.poly([(x + j * r * 0.35 - 4, cy - r * 0.1), (x + j * r * 0.35 + 4, cy - r * 0.1),
                          (x + j * r * 0.35, cy - r * 0.4)])
    pic.poly([(x - 6, top - h * 0.15), (x + 6, top - h * 0.15), (x, top - h * 0.3)], fill="#d8d8e8")
    halo(pic, x, top - h * 0.1, w, "#fff0c0", 0.4)


def paint(_name):
    pic = Picture(2560, 1440, 1776)
    sky(pic, [(0, "#0c1234"), (0.35, "#23306a"), (0.55, "#6a4e8e"), (0.68, "#e0808a"), (0.76, "#ffb888")], bottom=1000)
    stars(pic, 80, 0, 300, bright=0.6)
    rng = pic.rng
    skyline(pic, -20, 2600, 960, 220, 420, "#3a3e6e", 0.3, "#ffd890", tint="#6a5a9a")
    stepped_tower(pic, 1650, 960, 230, 980, "#4a4a78")
    crown_tower(pic, 950, 960, 170, 820, "#50507e")
    skyline(pic, -20, 2600, 1000, 120, 320, "#25284e", 0.45, "#ffe0a0")
    # the plaza: flags, the great tree and the rink below it
    pic.rect(0, 990, 2560, 450, fill=pic.linear([(0, "#3a3450"), (1, "#1a1626")]))
    for k in range(14):
        fx = 700 + k * 90
        pic.line(fx, 1060, fx, 930, stroke="#c0c0c8", stroke_width=4)
        pic.rect(fx + 2, 930, 44, 28, fill=rng.choice(["#c83a3a", "#3a5ab8", "#e8e8e8", "#3aa05a", "#e8b83a"]))
    christmas_tree(pic, 1280, 1120, 560)
    pic.rect(760, 1100, 1040, 40, fill="#6a6270")
    pic.rect(760, 1090, 1040, 14, fill="#b8b0c0")
    # the sunken rink
    pic.rect(700, 1160, 1160, 240, fill=pic.linear([(0, "#a8c0e8"), (1, "#6a88c8")]))
    pic.rect(700, 1150, 1160, 14, fill="#d0d8e8")
    with Group(pic, stroke="#f4f8ff", opacity=0.35, fill="none"):
        for _ in range(30):
            cx, cy, w = rng.uniform(720, 1840), rng.uniform(1180, 1390), rng.uniform(40, 200)
            pic.path(f"M{cx - w:.0f} {cy:.0f} Q{cx:.0f} {cy + rng.uniform(-20, 20):.0f} {cx + w:.0f} {cy:.0f}", stroke_width=2)
    pic.rect(1200, 1160, 160, 200, fill="#ffd890", opacity=0.25, filter=pic.blur(20))
    coats = ["#c8302c", "#2a5aa8", "#e8a020", "#2f7a4a", "#7a3a9a", "#f0f0f0"]
    for px, py, h, lean in ((820, 1300, 120, 0.3), (980, 1360, 130, -0.3), (1120, 1280, 110, 0.4),
                            (1460, 1340, 130, 0.2), (1620, 1290, 115, -0.4), (1760, 1370, 125, 0.3)):
        person(pic, px, py, h, rng.choice(coats), rng.choice(coats), lean=lean, arms=0.6, skates=True)
    for lx in (640, 1920):
        lamp_post(pic, lx, 1400, 240)
    lit_windows(pic, 0, 1010, 600, 400, 10, 8, 0.5)
    lit_windows(pic, 1960, 1010, 600, 400, 10, 8, 0.5)
    pic.rect(0, 1000, 620, 440, fill=mix("#25284e", "#000000", 0.2), opacity=0.6)
    pic.rect(1940, 1000, 620, 440, fill=mix("#25284e", "#000000", 0.2), opacity=0.6)
    finish(pic, 0.45)
    return pic.text()
