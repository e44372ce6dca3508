"""Lattice towers and city blocks shared by the city scenes."""
from .buildings import halo
from .color import mix
from .svg import Group


def lattice_tower(pic, x, base, h, color, light, bands=None, glow="#ffc860"):
    """An iron lattice tower: splayed legs, an arch, platforms, a slender top and a mast."""
    w = h * 0.36

    def half(y):
        t = (base - y) / h
        return w / 2 * (1 - t) ** 2.6 + h * 0.006

    levels = [base - h * 0.14, base - h * 0.38, base - h * 0.8]
    outline = []
    steps = 40
    for i in range(steps + 1):
        y = base - h * 0.92 * i / steps
        outline.append((x - half(y), y))
    right = [(2 * x - px, py) for px, py in reversed(outline)]
    pic.circle(x, base - h * 0.5, h * 0.7, fill=pic.glow(glow, 0.28, 0.2))
    pic.poly(outline + right, fill=color, opacity=0.35)
    with Group(pic, stroke=light, fill="none", stroke_linecap="round"):
        pic.path("M" + " L".join(f"{px:.0f} {py:.0f}" for px, py in outline), stroke_width=max(3, h * 0.008))
        pic.path("M" + " L".join(f"{px:.0f} {py:.0f}" for px, py in right), stroke_width=max(3, h * 0.008))
        # cross bracing between the legs
        y = base
        k = 0
        while y > base - h * 0.9:
            y2 = y - max(10, h * 0.035 * (half(y) / (w / 2)) ** 0.4)
            pic.line(round(x - half(y)), round(y), round(x + half(y2)), round(y2), stroke_width=max(1.5, h * 0.003))
            pic.line(round(x + half(y)), round(y), round(x - half(y2)), round(y2), stroke_width=max(1.5, h * 0.003))
            y = y2
            k += 1
        pic.path(f"M{x - half(levels[0]) * 0.8:.0f} {base:.0f} Q{x:.0f} {levels[0] - h * 0.06:.0f} "
                 f"{x + half(levels[0]) * 0.8:.0f} {base:.0f}", stroke_width=max(3, h * 0.01))
    for ly in levels:
        hw = half(ly) * 1.25 + 8
        pic.rect(round(x - hw), round(ly - h * 0.012), round(2 * hw), round(h * 0.02), fill=light)
        halo(pic, x, ly, hw * 1.4, glow, 0.25)
        if bands:
            pic.rect(round(x - half(ly - h * 0.05)), round(ly - h * 0.05), round(2 * half(ly - h * 0.05)), round(h * 0.03),
                     fill=bands, opacity=0.9)
    pic.line(round(x), round(base - h * 0.92), round(x), round(base - h), stroke=light, stroke_width=max(3, h * 0.006))
    pic.circle(round(x), round(base - h), round(h * 0.03), fill=pic.glow("#ffffff", 0.8, 0.2))


def lit_windows(pic, x, top, w, h, cols, rows, lit=0.5, color="#ffd890", size=0.5):
    rng = pic.rng
    cw, rh = w / cols, h / rows
    with Group(pic, fill=color):
        for r in range(rows):
            for c in range(cols):
                if rng.random() < lit:
                    pic.rect(round(x + c * cw + cw * (1 - size) / 2), round(top + r * rh + rh * 0.2), max(2, round(cw * size)),
                             max(2, round(rh * 0.55)), opacity=round(rng.uniform(0.55, 1), 2))


def block(pic, x, base, w, h, color, lit=0.45, win="#ffd890", cols=None, rows=None):
    pic.rect(round(x), round(base - h), round(w), round(h), fill=color)
    pic.rect(round(x + w * 0.7), round(base - h), round(w * 0.3), round(h), fill="#000000", opacity=0.15)
    lit_windows(pic, x + w * 0.06, base - h + 10, w * 0.88, h - 20, cols or max(2, int(w / 22)),
                rows or max(2, int(h / 30)), lit, win)


def skyline(pic, x0, x1, base, hmin, hmax, color, lit=0.4, win="#ffd890", gap=4, tint=None):
    rng = pic.rng
    x = x0
    while x < x1:
        w = rng.uniform(60, 150)
        h = rng.uniform(hmin, hmax)
        block(pic, x, base, w, h, mix(color, tint, rng.uniform(0, 0.3)) if tint else color, lit, win)
        x += w + gap
