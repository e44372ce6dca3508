"""Skies and their lights: gradients, stars, moon, sun, clouds, aurora, light shafts."""
import math

from .color import mix
from .grain import grain_layer
from .shapes import smooth, star_points
from .svg import Group


def sky(pic, stops, bottom=None):
    pic.rect(0, 0, pic.w, bottom or pic.h, fill=pic.linear(stops))


def stars(pic, count, top=0, bottom=700, bright=1.0, twinkles=8):
    rng = pic.rng
    with Group(pic, fill="#fffaf0"):
        for _ in range(count):
            x, y = rng.uniform(0, pic.w), top + (bottom - top) * rng.random() ** 1.6
            fade = 1 - (y - top) / (bottom - top) * 0.7
            pic.circle(round(x), round(y), round(rng.uniform(0.8, 2.4), 1),
                       opacity=round(rng.uniform(0.25, 0.95) * fade * bright, 2))
    glint = pic.glow("#dfe9ff", 0.9, 0.15)
    for _ in range(twinkles):
        x, y = rng.uniform(420, pic.w - 420), top + (bottom - top) * rng.random() * 0.8
        r = rng.uniform(10, 22)
        pic.circle(round(x), round(y), round(r * 1.6), fill=glint, opacity=0.7 * bright)
        pic.poly(star_points(x, y, r, r * 0.1, 4), fill="#ffffff", opacity=0.8 * bright)


def moon(pic, x, y, r, color="#fff6dc", halo="#bcd0ff", halo_size=7.0, halo_op=0.55):
    pic.circle(x, y, r * halo_size, fill=pic.glow(halo, halo_op, 0.12))
    pic.circle(x, y, r * 1.9, fill=pic.glow("#ffffff", 0.5, 0.4))
    pic.circle(x, y, r, fill=pic.radial([(0, "#ffffff"), (0.7, color), (1, mix(color, "#c8b89a", 0.35))],
                                        cx=0.42, cy=0.4, r=0.65))
    rng = pic.rng
    with Group(pic, fill="#c9bc9e", opacity=0.3, filter=pic.blur(r * 0.06)):
        for _ in range(5):
            a, d = rng.uniform(0, 6.28), rng.uniform(r * 0.2, r * 0.6)
            pic.ellipse(round(x + d * math.cos(a)), round(y + d * math.sin(a)), round(rng.uniform(r * 0.15, r * 0.3)),
                        round(rng.uniform(r * 0.1, r * 0.22)))


def sun(pic, x, y, r, core="#fffbe8", glow="#ffd27a", size=9.0, op=0.75):
    pic.circle(x, y, r * size, fill=pic.glow(glow, op, 0.1))
    pic.circle(x, y, r * 2.2, fill=pic.glow(core, 0.8, 0.3))
    pic.circle(x, y, r, fill=core)


def clouds(pic, count, y0, y1, color, opacity=0.6, sizes=(140, 380), blur=18, flat=0.32):
    rng = pic.rng
    with Group(pic, fill=color, opacity=opacity, filter=pic.blur(blur)):
        for _ in range(count):
            cx = rng.uniform(-100, pic.w + 100)
            cy = rng.uniform(y0, y1)
            w = rng.uniform(*sizes)
            for _ in range(rng.randint(3, 6)):
                pic.ellipse(round(cx + rng.uniform(-w, w) * 0.6), round(cy + rng.uniform(-0.3, 0.3) * w * flat),
                            round(w * rng.uniform(0.35, 0.7)), round(w * flat * rng.uniform(0.5, 1.0)))


def lit_cloud_edges(pic, count, y0, y1, color, opacity=0.5, sizes=(200, 500)):
    """Long thin streaks lit from below, as at sunset."""
    rng = pic.rng
    with Group(pic, fill=color, opacity=opacity, filter=pic.blur(6)):
        for _ in range(count):
            cx, cy, w = rng.uniform(0, pic.w), rng.uniform(y0, y1), rng.uniform(*sizes)
            pts = [(cx - w, cy), (cx - w * 0.4, cy - 14), (cx + w * 0.3, cy - 10), (cx + w, cy),
                   (cx + w * 0.2, cy + 7), (cx - w * 0.5, cy + 5)]
            pic.path(smooth(pts, closed=True))


def aurora(pic, bands, colors=("#5dffb0", "#3fd6c8", "#b06cff")):
    """Curtains of light: thin vertical strokes along wavy bands, blurred together."""
    rng = pic.rng
    for (y, amp, x0, x1, height) in bands:
        grad = pic.linear([(0, colors[2], 0), (0.35, colors[1], 0.55), (0.8, colors[0], 0.9), (1, colors[0], 0)])
        phase, freq = rng.uniform(0, 6), rng.uniform(0.002, 0.004)
        with Group(pic, filter=pic.blur(8)):
            x = x0
            while x < x1:
                yy = y + amp * math.sin(x * freq + phase) + amp * 0.35 * math.sin(x * freq * 3.1 + phase)
                hh = height * (0.6 + 0.4 * math.sin(x * 0.011 + phase) ** 2)
                w = rng.uniform(6, 18)
                pic.rect(round(x), round(yy - hh), round(w), round(hh), fill=grad,
                         opacity=round(rng.uniform(0.2, 0.7), 2))
                x += w * rng.uniform(0.8, 1.6)
        with Group(pic, filter=pic.blur(60), opacity=0.25):
            pts = [(x, y + amp * math.sin(x * freq + phase)) for x in range(int(x0), int(x1), 80)]
            pic.path(smooth(pts), fill="none", stroke=colors[0], stroke_width=height * 0.5)


def shafts(pic, count, color, top=-50, length=1500, spread=(500, 2100), width=(60, 180), opacity=0.22,
           angle=0.18):
    """Slanted light shafts, fading downwards."""
    rng = pic.rng
    grad = pic.linear([(0, color, opacity), (0.6, color, opacity * 0.45), (1, color, 0)])
    with Group(pic, filter=pic.blur(22)):
        for _ in range(count):
            x = rng.uniform(*spread)
            w0 = rng.uniform(*width)
            w1 = w0 * rng.uniform(1.6, 2.6)
            dx = length * angle
            pic.poly([(x, top), (x + w0, top), (x + w0 / 2 + w1 / 2 + dx, top + length),
                      (x + w0 / 2 - w1 / 2 + dx, top + length)], fill=grad, opacity=round(rng.uniform(0.5, 1), 2))


def vignette(pic, strength=0.55, color="#05060f"):
    pic.rect(0, 0, pic.w, pic.h, fill=pic.radial([(0, color, 0), (0.62, color, 0), (1, color, strength)],
                                                 cx=0.5, cy=0.45, r=0.78))


def finish(pic, strength=0.5, grain=0.07):
    """The common varnish: soft mottling like brushed paint and a vignette."""
    if grain:
        grain_layer(pic, grain)
    vignette(pic, strength)
