"""Trees and plants."""
import math

from .color import mix
from .shapes import smooth
from .svg import Group


def _tier(x, top, bottom, half, rng, jags):
    pts = [(x, top)]
    for i in range(jags + 1):
        t = i / jags
        px = x + half * (1 - 2 * t)
        droop = (bottom - top) * (0.12 if i % 2 == 0 else -0.06) + rng.uniform(-4, 4)
        pts.append((px, bottom + (droop if 0 < i < jags else 0) + (0 if i % 2 == 0 else -6)))
    return pts


def pine(pic, x, y, h, color, snow=None, light=None, width=0.36, tiers=None, trunk="#3a2a22"):
    """A spruce standing on (x, y); snow lies on the upper edges of the tiers."""
    rng = pic.rng
    tiers = tiers or max(3, min(7, int(h / 45)))
    pic.rect(round(x - h * 0.03), round(y - h * 0.12), round(h * 0.06), round(h * 0.12), fill=trunk)
    top = y - h
    for i in range(tiers):
        t0 = i / tiers
        t1 = (i + 1) / tiers
        tt = top + (y - h * 0.08 - top) * (t0 * 0.82)
        bb = top + (y - h * 0.08 - top) * t1
        half = h * width * (0.25 + 0.75 * t1) * rng.uniform(0.92, 1.08)
        pts = _tier(x, tt, bb, half, rng, 6 + 2 * (i > 2))
        if snow:
            d = max(2, h * 0.012)
            pic.poly([(px, py - d) for px, py in pts], fill=snow)
        pic.poly(pts, fill=color)
        if light:
            side = [(x, tt)] + [p for p in pts[1:] if p[0] <= x + 1] if light < 0 else \
                   [(x, tt)] + [p for p in pts[1:] if p[0] >= x - 1]
            pic.poly(side, fill="#ffffff", opacity=0.07)
        if snow:
            # clumps of snow on the branch tips
            for px, py in pts[1:-1:2]:
                pic.ellipse(round(px), round(py - 2), round(h * 0.016 + 2), round(h * 0.008 + 1.5), fill=snow)


def pine_row(pic, x0, x1, y, hmin, hmax, color, snow=None, gap=(0.35, 0.8), ydrift=10, light=None):
    rng = pic.rng
    x = x0
    while x < x1:
        h = rng.uniform(hmin, hmax)
        pine(pic, x, y + rng.uniform(-ydrift, ydrift), h, color, snow, light)
        x += h * rng.uniform(*gap)


def pine_silhouettes(pic, x0, x1, y, hmin, hmax, color, density=0.45):
    """Far-off forest: simple pointed shapes in one fill, cheap and calm."""
    rng = pic.rng
    pts = [(x0, y + 40)]
    x = x0
    while x < x1:
        h = rng.uniform(hmin, hmax)
        w = h * 0.3
        pts += [(x - w, y), (x, y - h), (x + w, y)]
        x += h * density * rng.uniform(0.6, 1.2)
    pts.append((x1, y + 40))
    pic.poly(pts, fill=color)


def round_tree(pic, x, y, r, color, light, trunk="#4a3426", blobs=9):
    rng = pic.rng
    pic.path(f"M{x - r * 0.08:.0f} {y:.0f} L{x - r * 0.04:.0f} {y - r * 1.1:.0f} L{x + r * 0.04:.0f} "
             f"{y - r * 1.1:.0f} L{x + r * 0.1:.0f} {y:.0f}Z", fill=trunk)
    cy = y - r * 1.35
    for _ in range(blobs):
        a = rng.uniform(0, 6.28)
        d = rng.uniform(0, r * 0.5)
        rr = r * rng.uniform(0.45, 0.7)
        pic.circle(round(x + math.cos(a) * d), round(cy + math.sin(a) * d * 0.7), round(rr), fill=color)
    for _ in range(blobs // 2):
        pic.circle(round(x - r * 0.25 + rng.uniform(-r * 0.3, r * 0.2)), round(cy - r * 0.25 + rng.uniform(-r * 0.2, r * 0.2)),
                   round(r * rng.uniform(0.25, 0.4)), fill=light, opacity=0.5)


def cypress(pic, x, y, h, color, light=None):
    w = h * 0.11
    pts = [(x, y - h), (x + w * 0.55, y - h * 0.75), (x + w, y - h * 0.35), (x + w * 0.7, y - h * 0.05), (x, y),
           (x - w * 0.7, y - h * 0.05), (x - w, y - h * 0.4), (x - w * 0.5, y - h * 0.78)]
    pic.path(smooth(pts, closed=True), fill=color)
    if light:
        pts2 = [(x, y - h * 0.97), (x + w * 0.5, y - h * 0.72), (x + w * 0.85, y - h * 0.35), (x + w * 0.55, y - h * 0.08),
                (x + w * 0.1, y - h * 0.3), (x + w * 0.15, y - h * 0.7)]
        pic.path(smooth(pts2, closed=True), fill=light, opacity=0.35)


def umbrella_pine(pic, x, y, h, color, light, trunk="#4b3528"):
    rng = pic.rng
    cw = h * 0.55
    top = y - h
    pic.path(smooth([(x - 6, y), (x - 10, y - h * 0.5), (x + h * 0.05, y - h * 0.82)]), fill="none", stroke=trunk,
             stroke_width=max(4, h * 0.045), stroke_linecap="round")
    pic.path(smooth([(x + 2, y - h * 0.55), (x + h * 0.2, y - h * 0.8)]), fill="none", stroke=trunk,
             stroke_width=max(3, h * 0.025))
    for _ in range(14):
        cx = x + h * 0.05 + rng.uniform(-cw, cw) * 0.8
        cy = top + h * 0.12 + rng.uniform(-0.06, 0.06) * h + abs(cx - x) * 0.1
        pic.ellipse(round(cx), round(cy), round(cw * rng.uniform(0.25, 0.42)), round(h * rng.uniform(0.08, 0.13)),
                    fill=color)
    for _ in range(6):
        cx = x + rng.uniform(-cw, cw) * 0.6
        pic.ellipse(round(cx), round(top + h * 0.07), round(cw * rng.uniform(0.15, 0.25)), round(h * 0.05), fill=light,
                    opacity=0.45)


def palm(pic, x, y, h, lean, trunk="#8a6a48", frond="#2f7a3a", frond_light="#6fb34a", fronds=9):
    """A coconut palm: a bending ringed trunk and arching fronds."""
    rng = pic.rng
    tx, ty = x + lean * h, y - h
    mid = (x + lean * h * 0.2, y - h * 0.55)
    pic.path(smooth([(x, y), mid, (tx, ty)]), fill="none", stroke=trunk, stroke_width=h * 0.055,
             stroke_linecap="round")
    pic.path(smooth([(x, y), mid, (tx, ty)]), fill="none", stroke=mix(trunk, "#000000", 0.35),
             stroke_width=h * 0.055, stroke_dasharray=f"3 {h * 0.035:.0f}", opacity=0.6)
    for i in range(fronds):
        a = -math.pi / 2 + (i / (fronds - 1) - 0.5) * math.pi * 1.5 + rng.uniform(-0.15, 0.15)
        length = h * rng.uniform(0.42, 0.58)
        droop = length * 0.45
        pts = []
        for k in range(17):
            t = k / 16
            px = tx + math.cos(a) * length * t
            py = ty + math.sin(a) * length * t * 0.7 + droop * t * t
            pts.append((px, py))
        col = frond if i % 2 else mix(frond, frond_light, 0.35)
        pic.path(_frond_outline(pts, length * 0.16), fill=col)
        pic.path(smooth(pts), fill="none", stroke=mix(col, "#000000", 0.3), stroke_width=max(2, h * 0.008))
    for i in range(3):
        pic.circle(round(tx + (i - 1) * h * 0.025), round(ty + h * 0.03), round(h * 0.022), fill="#5a3e22")


def _frond_outline(pts, width):
    """A palm frond round its spine: the leaflets make a saw-toothed edge on both sides."""
    upper, lower = [], []
    n = len(pts)
    for k in range(1, n):
        px, py = pts[k]
        qx, qy = pts[k - 1]
        dx, dy = px - qx, py - qy
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d, dx / d
        t = k / (n - 1)
        w = width * math.sin(math.pi * min(1.0, t * 1.1)) * (1.0 if k % 2 else 0.55)
        upper.append((px + nx * w - dx * 0.3, py + ny * w - dy * 0.3 + w * 0.4))
        lower.append((px - nx * w - dx * 0.3, py - ny * w - dy * 0.3 + w * 0.4))
    outline = [pts[0]] + upper + [pts[-1]] + list(reversed(lower))
    return "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in outline) + "Z"


def blossom_tree(pic, x, y, size, trunk="#4a2f2a", colors=("#f7c6d6", "#f3a9c3", "#ffe3ec", "#e58aae"), lean=0.0):
    """A cherry tree: a forked dark trunk under clouds of blossom."""
    rng = pic.rng
    branches = []
    for i in range(5):
        a = -math.pi / 2 + (i - 2) * 0.45 + lean + rng.uniform(-0.15, 0.15)
        length = size * rng.uniform(0.55, 0.85)
        sx, sy = x + lean * size * 0.3, y - size * 0.45
        ex, ey = sx + math.cos(a) * length, sy + math.sin(a) * length * 0.75
        branches.append((ex, ey))
        pic.path(smooth([(sx, sy), ((sx + ex) / 2 + rng.uniform(-20, 20), (sy + ey) / 2), (ex, ey)]), fill="none",
                 stroke=trunk, stroke_width=max(3, size * 0.035), stroke_linecap="round")
    pic.path(f"M{x - size * 0.06:.0f} {y:.0f} Q{x:.0f} {y - size * 0.25:.0f} {x + lean * size * 0.3:.0f} "
             f"{y - size * 0.5:.0f} Q{x + size * 0.02:.0f} {y - size * 0.2:.0f} {x + size * 0.07:.0f} {y:.0f}Z", fill=trunk)
    for layer, (col, op) in enumerate(((colors[3], 0.9), (colors[1], 0.95), (colors[0], 0.95), (colors[2], 0.85))):
        for ex, ey in branches:
            for _ in range(5 - layer // 2):
                r = size * rng.uniform(0.12, 0.22) * (1 - layer * 0.12)
                pic.circle(round(ex + rng.uniform(-1, 1) * size * 0.22), round(ey + rng.uniform(-0.8, 0.6) * size * 0.16
                                                                                - layer * size * 0.03),
                           round(r), fill=col, opacity=op)
    with Group(pic, fill=colors[2]):
        for ex, ey in branches:
            for _ in range(12):
                pic.circle(round(ex + rng.uniform(-1.2, 1.2) * size * 0.25), round(ey + rng.uniform(-1, 1) * size * 0.18),
                           round(rng.uniform(2, 5)), opacity=0.8)


def bush(pic, x, y, w, color, light=None, snow=None):
    rng = pic.rng
    for _ in range(6):
        pic.ellipse(round(x + rng.uniform(-w, w) * 0.45), round(y - w * rng.uniform(0.1, 0.3)),
                    round(w * rng.uniform(0.25, 0.45)), round(w * rng.uniform(0.18, 0.3)), fill=color)
    if snow:
        for _ in range(4):
            pic.ellipse(round(x + rng.uniform(-w, w) * 0.4), round(y - w * rng.uniform(0.35, 0.45)),
                        round(w * rng.uniform(0.2, 0.35)), round(w * 0.08), fill=snow)
