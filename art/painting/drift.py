"""The snowdrift laid over the snow scenes: only its lower middle shows, so the mound
rises there, with blue shadows, a lit rim and glints."""
from .shapes import ridge, smooth, smooth_below
from .svg import Group, Picture

WIDTH, HEIGHT = 2560, 640


def paint(_name):
    pic = Picture(WIDTH, HEIGHT, 77)
    rng = pic.rng
    top = ridge(pic, -40, WIDTH + 40, 390, 45, 260, 3, 24)
    # the mound is highest in the middle, where it shows
    top = [(x, y - 70 * max(0.0, 1 - abs(x - WIDTH / 2) / (WIDTH * 0.4))) for x, y in top]
    body = smooth_below(top, HEIGHT + 10)
    pic.path(body, fill=pic.linear([(0, "#f4f7ff"), (0.35, "#dde5f8"), (1, "#aebde4")]))
    clip = pic.clip(f'<path d="{body}"/>')
    with Group(pic, clip_path=clip):
        with Group(pic, filter=pic.blur(14)):
            for _ in range(14):
                cx, cy, w = rng.uniform(300, 2260), rng.uniform(380, 600), rng.uniform(160, 420)
                pic.path(smooth([(cx - w, cy + 30), (cx - w * 0.3, cy - 20), (cx + w * 0.5, cy - 10), (cx + w, cy + 40)]),
                         fill="none", stroke="#8c9fd0", stroke_width=round(rng.uniform(18, 40)),
                         opacity=round(rng.uniform(0.25, 0.45), 2), stroke_linecap="round")
        pic.path(smooth([(x, y + 6) for x, y in top]), fill="none", stroke="#ffffff", stroke_width=10, opacity=0.9,
                 filter=pic.blur(3))
        with Group(pic, fill="#ffffff"):
            for _ in range(500):
                x, y = rng.uniform(0, WIDTH), rng.uniform(300, HEIGHT)
                pic.circle(round(x), round(y), round(rng.uniform(1, 3), 1), opacity=round(rng.uniform(0.4, 1), 2))
        glint = pic.glow("#ffffff", 0.9, 0.2)
        for _ in range(30):
            x, y = rng.uniform(500, 2060), rng.uniform(330, 560)
            pic.circle(round(x), round(y), round(rng.uniform(6, 12)), fill=glint)
    return pic.text()
