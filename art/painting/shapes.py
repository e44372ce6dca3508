"""Organic outlines: value noise, smooth paths through points, ridges."""
import math

from .svg import fmt


def smooth(points, closed=False, tension=0.5):
    """Catmull-Rom spline through the points as cubic Bezier path data."""
    pts = list(points)
    if len(pts) < 3:
        return "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in pts)
    out = [f"M{fmt(float(pts[0][0]))} {fmt(float(pts[0][1]))}"]
    n = len(pts)
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 3
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append("C" + " ".join(f"{fmt(float(a))} {fmt(float(b))}" for a, b in (c1, c2, p2)))
    if closed:
        out.append("Z")
    return "".join(out)


class Noise1D:
    """Smooth value noise with octaves, deterministic for the picture's generator."""

    def __init__(self, rng, size=512):
        self.v = [rng.uniform(-1, 1) for _ in range(size)]
        self.size = size

    def at(self, x):
        i = math.floor(x)
        f = x - i
        a, b = self.v[i % self.size], self.v[(i + 1) % self.size]
        f = f * f * (3 - 2 * f)
        return a + (b - a) * f

    def fbm(self, x, octaves=4):
        total, amp, freq, norm = 0.0, 1.0, 1.0, 0.0
        for _ in range(octaves):
            total += self.at(x * freq) * amp
            norm += amp
            amp *= 0.5
            freq *= 2.03
        return total / norm


def ridge(pic, x0, x1, base, amp, scale=300, octaves=4, step=16, sharp=False):
    """Points of a hilly skyline between x0 and x1."""
    noise = Noise1D(pic.rng)
    off = pic.rng.uniform(0, 200)
    pts = []
    x = x0
    while x <= x1 + step:
        n = noise.fbm(x / scale + off, octaves)
        if sharp:
            n = 1 - abs(n) * 2
        pts.append((x, base - n * amp))
        x += step
    return pts


def fill_below(pts, bottom):
    """Path data of a shape bounded above by a polyline and below by a horizontal line."""
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in pts)
    return d + f" L{fmt(float(pts[-1][0]))} {bottom} L{fmt(float(pts[0][0]))} {bottom}Z"


def smooth_below(pts, bottom):
    d = smooth(pts)
    return d + f" L{fmt(float(pts[-1][0]))} {bottom} L{fmt(float(pts[0][0]))} {bottom}Z"


def star_points(cx, cy, r_out, r_in, n, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
