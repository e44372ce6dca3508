"""Ground: mountains, hills, snowfields, water and reflections."""
from .shapes import Noise1D, fill_below, ridge, smooth, smooth_below
from .svg import Group


def _peaks(pts, window=8):
    """Indices of summits that stand above their neighbours, with the valley to their right."""
    out = []
    n = len(pts)
    for i in range(1, n - 1):
        lo, hi = max(0, i - window), min(n, i + window + 1)
        if pts[i][1] <= min(y for _, y in pts[lo:hi]):
            j = i + 1
            while j < n - 1 and not (pts[j][1] >= pts[j - 1][1] and pts[j][1] >= pts[j + 1][1]):
                j += 1
            out.append((i, j))
    return out


def mountains(pic, base, amp, color, snow=None, scale_=420, x0=-50, x1=None, shadow="#1b2440",
              snowline=0.55, peaks=None, shade=0.4):
    """A mountain range lit from the left: each summit's right face lies in shadow.

    peaks: optional (x, height, half-width) summits added to the noise."""
    x1 = pic.w + 50 if x1 is None else x1
    pts = ridge(pic, x0, x1, base, amp, scale_, 5, 14, sharp=True)
    if peaks:
        pts = [(x, y - sum(max(0, h - abs(x - px) * h / w) for px, h, w in peaks)) for x, y in pts]
    bottom = base + amp + 500
    body = fill_below(pts, bottom)
    pic.path(body, fill=color)
    top = min(y for _, y in pts)
    clip = pic.clip(f'<path d="{body}"/>')
    with Group(pic, clip_path=clip):
        if snow:
            noise = Noise1D(pic.rng)
            line = [(x, top + (base - top) * snowline + noise.fbm(x / 70, 4) * 90) for x, _ in pts]
            d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in line) + f" L{x1} -10 L{x0} -10Z"
            pic.path(d, fill=snow)
            # gullies: snow streaks running down below the snowline
            rng = pic.rng
            with Group(pic, fill=snow, opacity=0.6, filter=pic.blur(4)):
                for x, y in line[::3]:
                    if rng.random() < 0.4:
                        length, w = rng.uniform(15, 55), rng.uniform(14, 30)
                        pic.poly([(x - w, y - 8), (x + w, y - 8), (x + rng.uniform(-10, 25), y + length)])
        for i, j in _peaks(pts):
            face = pts[i:j + 1]
            drop = bottom - face[0][1]
            poly = face + [(face[-1][0] + drop * 0.25, bottom), (face[0][0] + drop * 0.32, bottom)]
            pic.poly(poly, fill=shadow, opacity=shade)
        pic.rect(x0, base - amp * 0.2, x1 - x0, amp + 500,
                 fill=pic.linear([(0, color, 0), (0.4, color, 0.85), (1, color, 1)]))
    return pts


def hills(pic, base, amp, color, scale_=500, step=24, x0=-50, x1=None):
    x1 = pic.w + 50 if x1 is None else x1
    pts = ridge(pic, x0, x1, base, amp, scale_, 3, step)
    pic.path(smooth_below(pts, pic.h + 10), fill=color)
    return pts


def snowfield(pic, top, color_top="#e8efff", color_bottom="#b8c8ec", amp=26, shadow="#7f93c8", sparkle=True,
              x0=-50, x1=None, glow=None):
    """Rolling snow from y=top to the bottom edge, with blue shadows and glints."""
    x1 = pic.w + 50 if x1 is None else x1
    pts = ridge(pic, x0, x1, top, amp, 380, 3, 30)
    d = smooth_below(pts, pic.h + 10)
    pic.path(d, fill=pic.linear([(0, color_top), (1, color_bottom)]))
    rng = pic.rng
    clip = pic.clip(f'<path d="{d}"/>')
    with Group(pic, clip_path=clip):
        with Group(pic, filter=pic.blur(10)):
            for _ in range(16):
                cx, cy = rng.uniform(x0, x1), rng.uniform(top + 40, pic.h)
                w = rng.uniform(200, 600)
                pic.path(smooth([(cx - w, cy), (cx - w * 0.3, cy - 22), (cx + w * 0.4, cy - 14), (cx + w, cy + 4)]),
                         fill="none", stroke=shadow, stroke_width=round(rng.uniform(12, 30)),
                         opacity=round(rng.uniform(0.18, 0.35), 2), stroke_linecap="round")
                pic.path(smooth([(cx - w * 0.8, cy - 18), (cx, cy - 38), (cx + w * 0.8, cy - 20)]),
                         fill="none", stroke="#ffffff", stroke_width=round(rng.uniform(6, 14)),
                         opacity=round(rng.uniform(0.35, 0.6), 2), stroke_linecap="round")
        if glow:
            for gx, gy, r, col in glow:
                pic.ellipse(gx, gy, r, r * 0.32, fill=pic.glow(col, 0.55, 0.2))
        if sparkle:
            with Group(pic, fill="#ffffff"):
                for _ in range(260):
                    x, y = rng.uniform(0, pic.w), rng.uniform(top, pic.h)
                    pic.circle(round(x), round(y), round(rng.uniform(1, 2.6), 1), opacity=round(rng.uniform(0.3, 0.9), 2))
    return pts


def water(pic, y0, y1, top, bottom, x0=0, x1=None):
    x1 = pic.w if x1 is None else x1
    pic.rect(x0, y0, x1 - x0, y1 - y0, fill=pic.linear([(0, top), (1, bottom)]))


def ripples(pic, y0, y1, color, count=120, opacity=0.35, width=(30, 220), x0=0, x1=None):
    rng = pic.rng
    x1 = pic.w if x1 is None else x1
    with Group(pic, stroke=color, stroke_linecap="round", opacity=opacity):
        for _ in range(count):
            y = y0 + (y1 - y0) * rng.random() ** 0.8
            depth = (y - y0) / max(1, y1 - y0)
            w = rng.uniform(*width) * (0.4 + depth)
            x = rng.uniform(x0, x1)
            pic.line(round(x), round(y), round(x + w), round(y), stroke_width=round(1.5 + 4 * depth, 1),
                     opacity=round(rng.uniform(0.3, 1), 2))


def reflection(pic, x, w, y0, y1, color, opacity=0.6, lines=26):
    """A broken column of light on water below a light source at x."""
    rng = pic.rng
    with Group(pic, stroke=color, stroke_linecap="round", opacity=opacity, filter=pic.blur(2)):
        for i in range(lines):
            t = i / lines
            y = y0 + (y1 - y0) * t
            ww = w * (0.3 + rng.random()) * (1 + t)
            cx = x + rng.uniform(-w, w) * 0.25
            pic.line(round(cx - ww / 2), round(y), round(cx + ww / 2), round(y),
                     stroke_width=round(3 + 6 * t, 1), opacity=round((1 - t) * rng.uniform(0.4, 1), 2))


def ice(pic, y0, y1, top="#9fb6e0", bottom="#6d86bf", x0=0, x1=None):
    """A frozen surface: a cool gradient with long glossy streaks."""
    x1 = pic.w if x1 is None else x1
    water(pic, y0, y1, top, bottom, x0, x1)
    rng = pic.rng
    with Group(pic, stroke="#e9f1ff", stroke_linecap="round", filter=pic.blur(3)):
        for _ in range(40):
            y = rng.uniform(y0, y1)
            x = rng.uniform(x0, x1)
            pic.line(round(x), round(y), round(x + rng.uniform(80, 420)), round(y + rng.uniform(-6, 6)),
                     stroke_width=round(rng.uniform(2, 6)), opacity=round(rng.uniform(0.15, 0.4), 2))


def sand(pic, top, color_top, color_bottom, amp=14, x0=-50, x1=None):
    x1 = pic.w + 50 if x1 is None else x1
    pts = ridge(pic, x0, x1, top, amp, 500, 3, 30)
    pic.path(smooth_below(pts, pic.h + 10), fill=pic.linear([(0, color_top), (1, color_bottom)]))
    return pts
