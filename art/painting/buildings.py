"""Houses, windows, towers: the built parts of the scenes."""
from itertools import pairwise

from .color import mix
from .shapes import smooth
from .svg import Group

WARM = ("#fff4c8", "#ffc25a", "#e0782a")


def window_fill(pic, colors=WARM):
    return pic.radial([(0, colors[0]), (0.55, colors[1]), (1, colors[2])], cy=0.6, r=0.75)


def halo(pic, x, y, r, color="#ffb347", opacity=0.35):
    pic.circle(round(x), round(y), round(r), fill=pic.glow(color, opacity, 0.25))


def window(pic, x, y, w, h, lit=True, frame="#2e2018", fill=None, cross=True, arch=False, sill_snow=None):
    if arch:
        d = (f"M{x:.0f} {y + h:.0f} L{x:.0f} {y + w / 2:.0f} A{w / 2:.0f} {w / 2:.0f} 0 0 1 {x + w:.0f} "
             f"{y + w / 2:.0f} L{x + w:.0f} {y + h:.0f}Z")
        pic.path(d, fill=fill if lit else "#2a3450", stroke=frame, stroke_width=max(2, w * 0.08))
    else:
        pic.rect(round(x), round(y), round(w), round(h), fill=fill if lit else "#2a3450", stroke=frame,
                 stroke_width=max(2, round(w * 0.08)))
    if cross:
        with Group(pic, stroke=frame, stroke_width=max(1.5, round(w * 0.06, 1))):
            pic.line(round(x + w / 2), round(y + (w / 2 if arch else 0)), round(x + w / 2), round(y + h))
            pic.line(round(x), round(y + h * 0.5), round(x + w), round(y + h * 0.5))
    if sill_snow:
        pic.rect(round(x - w * 0.12), round(y + h - 2), round(w * 1.24), max(3, round(h * 0.1)), rx=3, fill=sill_snow)


def snow_cap(pic, pts, thickness, color="#f4f7ff", shade="#b9c6e6", icicles=True):
    """Snow along a roof line (list of points, left to right), rounded and with icicles."""
    rng = pic.rng
    upper = [(x, y - thickness * rng.uniform(0.7, 1.1)) for x, y in pts]
    lower = [(x, y + thickness * 0.25) for x, y in reversed(pts)]
    d = smooth(upper) + " L" + " L".join(f"{x:.0f} {y:.0f}" for x, y in lower) + "Z"
    pic.path(d, fill=color)
    pic.path(smooth([(x, y + thickness * 0.1) for x, y in pts]), fill="none", stroke=shade,
             stroke_width=max(2, thickness * 0.3), opacity=0.6)
    if icicles:
        x0, y0 = pts[0]
        x1, y1 = pts[-1]
        if abs(y1 - y0) < 4:
            x = x0 + 6
            while x < x1 - 6:
                length = rng.uniform(4, thickness * 1.4)
                pic.poly([(x - 2.5, y0 + thickness * 0.2), (x + 2.5, y0 + thickness * 0.2), (x, y0 + length + thickness * 0.2)],
                         fill="#e6eeff", opacity=0.85)
                x += rng.uniform(8, 22)


def house(pic, x, base, w, h, roof_h, wall, roof, snow=None, timber=None, gable=True, lit=0.75, door="#5b3322",
          chimney=True, rows=None, cols=None, win=WARM, overhang=0.08, smoke=None, shade_side=True, dusk=0.0):
    """A house whose front wall spans x..x+w above base; returns the centres of its lit windows.

    dusk darkens the wall and roof towards evening blue so that the windows carry the light."""
    rng = pic.rng
    wall, roof = mix(wall, "#2c3566", dusk), mix(roof, "#1c2040", dusk * 0.6)
    top = base - h
    ov = w * overhang
    if chimney:
        cx = x + w * rng.uniform(0.6, 0.78)
        pic.rect(round(cx), round(top - roof_h * 0.85), round(w * 0.09), round(roof_h * 0.7), fill=mix(wall, "#7a4030", 0.5))
        if snow:
            pic.rect(round(cx - 3), round(top - roof_h * 0.85 - 8), round(w * 0.09 + 6), 10, rx=5, fill=snow)
        if smoke:
            smoke_plume(pic, cx + w * 0.045, top - roof_h * 0.85 - 10, roof_h * 2.2, smoke)
    pic.rect(round(x), round(top), round(w), round(h), fill=wall)
    if shade_side:
        pic.rect(round(x + w * 0.72), round(top), round(w * 0.28), round(h), fill="#0a1030", opacity=0.18)
    if gable:
        roof_pts = [(x - ov, top + 4), (x + w / 2, top - roof_h), (x + w + ov, top + 4)]
        pic.poly([(x, top), (x + w / 2, top - roof_h + 6), (x + w, top)], fill=wall)
        if timber:
            _timber_gable(pic, x, top, w, roof_h, timber)
        pic.path(f"M{roof_pts[0][0]:.0f} {roof_pts[0][1]:.0f} L{roof_pts[1][0]:.0f} {roof_pts[1][1]:.0f} "
                 f"L{roof_pts[2][0]:.0f} {roof_pts[2][1]:.0f}", fill="none", stroke=roof,
                 stroke_width=max(8, w * 0.07), stroke_linejoin="round", stroke_linecap="round")
        if snow:
            t = max(12, w * 0.085)
            snow_cap(pic, [roof_pts[0], (x + w * 0.25, top - roof_h * 0.5 - 2), roof_pts[1]], t, snow, icicles=False)
            snow_cap(pic, [roof_pts[1], (x + w * 0.75, top - roof_h * 0.5 - 2), roof_pts[2]], t, snow, icicles=False)
    else:
        pic.poly([(x - ov, top + 2), (x + w * 0.12, top - roof_h), (x + w * 0.88, top - roof_h), (x + w + ov, top + 2)],
                 fill=roof)
        if snow:
            pic.poly([(x - ov, top - 4), (x + w * 0.12, top - roof_h - 6), (x + w * 0.88, top - roof_h - 6),
                      (x + w + ov, top - 4), (x + w + ov, top + 4), (x - ov, top + 4)], fill=snow)
            pic.poly([(x - ov, top + 4), (x + w + ov, top + 4), (x + w + ov, top - 8), (x - ov, top - 8)],
                     fill=mix(snow, "#9fb0d8", 0.4))
            snow_cap(pic, [(x - ov, top - 2), (x + w / 2, top - 4), (x + w + ov, top - 2)], max(8, w * 0.05), snow)
    if timber:
        _timber_wall(pic, x, top, w, h, timber)
    rows = rows or max(1, int(h / 90))
    cols = cols or max(2, int(w / 75))
    lit_spots = []
    ww, wh = w / cols * 0.42, h / rows * 0.5
    fill = window_fill(pic, win)
    door_col = cols // 2 if door else -1
    for r in range(rows):
        for c in range(cols):
            if r == rows - 1 and c == door_col:
                continue
            wx = x + (c + 0.5) * w / cols - ww / 2
            wy = top + (r + 0.3) * h / rows
            on = rng.random() < lit
            window(pic, wx, wy, ww, wh, on, fill=fill, sill_snow=snow)
            if on:
                lit_spots.append((wx + ww / 2, wy + wh / 2, ww))
    if door:
        dw, dh = w / cols * 0.5, h / rows * 0.7
        dx = x + (door_col + 0.5) * w / cols - dw / 2
        d = (f"M{dx:.0f} {base:.0f} L{dx:.0f} {base - dh + dw / 2:.0f} A{dw / 2:.0f} {dw / 2:.0f} 0 0 1 {dx + dw:.0f} "
             f"{base - dh + dw / 2:.0f} L{dx + dw:.0f} {base:.0f}Z")
        pic.path(d, fill=door, stroke="#2a1810", stroke_width=3)
        pic.circle(round(dx + dw * 0.5), round(base - dh - 16), round(dw * 0.35), fill=pic.glow("#ffd070", 0.9, 0.3))
        pic.circle(round(dx + dw * 0.5), round(base - dh - 16), 5, fill="#fff0b0")
    for sx, sy, sw in lit_spots:
        halo(pic, sx, sy, sw * 2.2, "#ffb04a", 0.28)
    return lit_spots


def _timber_wall(pic, x, top, w, h, color):
    with Group(pic, stroke=color, stroke_width=max(3, round(w * 0.025)), stroke_linecap="square"):
        pic.line(round(x), round(top + 2), round(x + w), round(top + 2))
        pic.line(round(x), round(top + h * 0.5), round(x + w), round(top + h * 0.5))
        n = max(3, int(w / 60))
        for i in range(n + 1):
            px = x + i * w / n
            pic.line(round(px), round(top), round(px), round(top + h))
        for i in range(n):
            px = x + i * w / n
            if i % 2 == 0:
                pic.line(round(px), round(top + h * 0.5), round(px + w / n), round(top))
            else:
                pic.line(round(px), round(top), round(px + w / n), round(top + h * 0.5))


def _timber_gable(pic, x, top, w, roof_h, color):
    with Group(pic, stroke=color, stroke_width=max(3, round(w * 0.025))):
        pic.line(round(x + w / 2), round(top), round(x + w / 2), round(top - roof_h + 10))
        pic.line(round(x + w * 0.25), round(top), round(x + w / 2), round(top - roof_h * 0.5))
        pic.line(round(x + w * 0.75), round(top), round(x + w / 2), round(top - roof_h * 0.5))
        pic.line(round(x + w * 0.2), round(top - roof_h * 0.35), round(x + w * 0.8), round(top - roof_h * 0.35))


def smoke_plume(pic, x, y, height, color, opacity=0.35):
    rng = pic.rng
    with Group(pic, fill=color, filter=pic.blur(9)):
        for i in range(9):
            t = i / 8
            pic.circle(round(x + t * height * 0.35 + rng.uniform(-8, 8)), round(y - t * height),
                       round(10 + t * height * 0.16), opacity=round(opacity * (1 - t * 0.8), 2))


def spire(pic, x, base, w, h, spire_h, wall, roof, snow=None, clock=None, win=WARM, belfry=True):
    """A church tower with a pointed spire; clock is a face colour or None."""
    top = base - h
    pic.rect(round(x - w / 2), round(top), round(w), round(h), fill=wall)
    pic.rect(round(x + w * 0.18), round(top), round(w * 0.32), round(h), fill="#0a1030", opacity=0.2)
    pic.poly([(x - w * 0.6, top + 4), (x, top - spire_h), (x + w * 0.6, top + 4)], fill=roof)
    pic.poly([(x, top - spire_h), (x + w * 0.6, top + 4), (x + w * 0.1, top + 4)], fill="#000000", opacity=0.22)
    if snow:
        pic.poly([(x - w * 0.6, top + 4), (x - w * 0.1, top - spire_h * 0.45), (x - w * 0.05, top - spire_h * 0.1),
                  (x - w * 0.45, top + 6)], fill=snow, opacity=0.9)
    pic.line(round(x), round(top - spire_h), round(x), round(top - spire_h - w * 0.5), stroke="#d8b45a", stroke_width=4)
    pic.line(round(x - w * 0.14), round(top - spire_h - w * 0.32), round(x + w * 0.14), round(top - spire_h - w * 0.32),
             stroke="#d8b45a", stroke_width=4)
    if belfry:
        window(pic, x - w * 0.18, top + h * 0.08, w * 0.36, h * 0.16, True, fill=window_fill(pic, win), arch=True, cross=False)
        halo(pic, x, top + h * 0.16, w * 0.8, "#ffb04a", 0.3)
    if clock:
        cy = top + h * 0.36
        pic.circle(round(x), round(cy), round(w * 0.28), fill=pic.radial([(0, "#fff6d8"), (1, clock)]), stroke="#3a2a20",
                   stroke_width=3)
        halo(pic, x, cy, w * 0.9, "#ffd98a", 0.35)
        pic.line(round(x), round(cy), round(x), round(cy - w * 0.2), stroke="#2a1a10", stroke_width=3)
        pic.line(round(x), round(cy), round(x + w * 0.14), round(cy + w * 0.05), stroke="#2a1a10", stroke_width=3)
    window(pic, x - w * 0.12, top + h * 0.6, w * 0.24, h * 0.2, True, fill=window_fill(pic, win), arch=True, cross=False)


def lamp_post(pic, x, base, h, color="#1e1a22", light="#ffd68a", glow_r=None):
    pic.rect(round(x - 3), round(base - h), 6, round(h), fill=color)
    pic.rect(round(x - 8), round(base - 10), 16, 10, fill=color)
    pic.circle(round(x), round(base - h - 12), round(glow_r or h * 0.9), fill=pic.glow(light, 0.5, 0.15))
    pic.poly([(x - 12, base - h), (x + 12, base - h), (x + 8, base - h - 24), (x - 8, base - h - 24)], fill=light)
    pic.poly([(x - 14, base - h - 24), (x + 14, base - h - 24), (x, base - h - 36)], fill=color)


def string_lights(pic, pts, colors=("#ffde7a", "#ff6b6b", "#7affb0", "#7ac8ff"), sag=40, spacing=30, r=6):
    """Bulbs hanging in sagging arcs between successive points."""
    for (x0, y0), (x1, y1) in pairwise(pts):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag
        pic.path(f"M{x0:.0f} {y0:.0f} Q{mx:.0f} {my + sag:.0f} {x1:.0f} {y1:.0f}", fill="none", stroke="#1c1820",
                 stroke_width=2, opacity=0.7)
        n = max(2, int(abs(x1 - x0) / spacing))
        for i in range(1, n):
            t = i / n
            bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
            by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my + sag) + t * t * y1
            col = colors[i % len(colors)]
            pic.circle(round(bx), round(by + 4), r * 4, fill=pic.glow(col, 0.45, 0.2))
            pic.circle(round(bx), round(by + 4), r, fill=mix(col, "#ffffff", 0.4))


def snowman(pic, x, base, h, snow="#eef2ff", shade="#9fb0d8", scarf="#c8302c"):
    r1, r2, r3 = h * 0.22, h * 0.16, h * 0.11
    body = pic.radial([(0, "#ffffff"), (0.6, snow), (1, shade)], cx=0.38, cy=0.35, r=0.7)
    y1 = base - r1
    y2 = y1 - r1 - r2 * 0.7
    y3 = y2 - r2 - r3 * 0.7
    for cy, r in ((y1, r1), (y2, r2), (y3, r3)):
        pic.circle(round(x), round(cy), round(r), fill=body)
    pic.path(f"M{x - r2 * 0.8:.0f} {y2 - r2 * 0.75:.0f} Q{x:.0f} {y2 - r2 * 0.45:.0f} {x + r2 * 0.8:.0f} "
             f"{y2 - r2 * 0.75:.0f}", stroke=scarf, stroke_width=round(r3 * 0.35), fill="none", stroke_linecap="round")
    pic.rect(round(x + r2 * 0.3), round(y2 - r2 * 0.7), round(r3 * 0.3), round(r2 * 0.9), fill=scarf)
    pic.rect(round(x - r3 * 0.8), round(y3 - r3 * 0.95), round(r3 * 1.6), round(r3 * 0.18), fill="#1c1a22")
    pic.rect(round(x - r3 * 0.55), round(y3 - r3 * 1.75), round(r3 * 1.1), round(r3 * 0.85), fill="#1c1a22")
    pic.poly([(x, y3), (x + r3 * 0.9, y3 + r3 * 0.15), (x, y3 + r3 * 0.25)], fill="#f08a2a")
    for dx in (-0.35, 0.35):
        pic.circle(round(x + dx * r3), round(y3 - r3 * 0.3), max(2, round(r3 * 0.1)), fill="#1c1a22")
    for k in range(3):
        pic.circle(round(x), round(y2 - r2 * 0.2 + k * r2 * 0.4), max(2, round(r2 * 0.08)), fill="#1c1a22")
    with Group(pic, stroke="#4a3020", stroke_width=max(2, round(h * 0.02)), stroke_linecap="round"):
        pic.line(round(x - r2 * 0.9), round(y2), round(x - r2 * 2.1), round(y2 - r2 * 0.9))
        pic.line(round(x + r2 * 0.9), round(y2), round(x + r2 * 2.0), round(y2 - r2 * 0.6))


def present(pic, x, base, w, h, box, ribbon, snow=None):
    pic.rect(round(x), round(base - h), round(w), round(h), fill=box)
    pic.rect(round(x + w * 0.62), round(base - h), round(w * 0.38), round(h), fill="#000000", opacity=0.18)
    pic.rect(round(x + w * 0.42), round(base - h), round(w * 0.14), round(h), fill=ribbon)
    pic.rect(round(x), round(base - h * 0.6), round(w), round(h * 0.12), fill=ribbon)
    pic.ellipse(round(x + w * 0.4), round(base - h - 8), round(w * 0.16), 9, fill=ribbon)
    pic.ellipse(round(x + w * 0.6), round(base - h - 8), round(w * 0.16), 9, fill=ribbon)
    if snow:
        pic.rect(round(x - 2), round(base - h - 4), round(w + 4), 8, rx=4, fill=snow)
