"""The application icon: a snow globe with a snowy spruce and a lit cottage on a walnut base."""
from .shapes import star_points
from .svg import Group, Picture


def paint(_name):
    pic = Picture(512, 512, 3)
    cx, cy, r = 256, 226, 190
    # drawn at a comfortable size, then enlarged so that the globe fills the tile
    pic.open(transform="translate(256 262) scale(1.13) translate(-256 -262)")
    glass = pic.clip(f'<circle cx="{cx}" cy="{cy}" r="{r}"/>')
    pic.circle(cx, cy, r, fill=pic.radial([(0, "#3c64b4"), (0.7, "#1c2c6c"), (1, "#101840")], cy=0.35, r=0.7))
    with Group(pic, clip_path=glass):
        pic.ellipse(cx, cy + 190, 260, 130, fill="#e8eeff")
        pic.rect(250, 270, 120, 70, fill="#8a4a30")
        pic.poly([(238, 274), (310, 222), (382, 274)], fill="#f4f7ff")
        pic.rect(292, 292, 34, 30, fill="#ffc860")
        pic.circle(309, 307, 40, fill=pic.glow("#ffb040", 0.6, 0.2))
        for k in range(4):
            w = 70 - k * 14
            y = 330 - k * 42
            pic.poly([(180 - w, y), (180, y - 70), (180 + w, y)], fill="#1f5a46")
            pic.poly([(180 - w * 0.5, y - 35), (180, y - 70), (180 + w * 0.3, y - 50)], fill="#f4f7ff", opacity=0.9)
        pic.poly(star_points(180, 168, 16, 7, 5), fill="#ffd860")
        with Group(pic, fill="#ffffff"):
            for x, y, s in ((120, 140, 7), (330, 110, 6), (380, 190, 8), (250, 90, 5), (150, 250, 5), (400, 260, 6),
                            (290, 170, 4), (210, 120, 4)):
                pic.circle(x, y, s, opacity=0.9)
        pic.circle(cx, cy, r, fill=pic.radial([(0, "#ffffff", 0), (0.8, "#ffffff", 0), (1, "#bcd0ff", 0.45)]))
    pic.path(f"M{cx - 130} {cy - 110} A170 170 0 0 1 {cx + 20} {cy - 168}", fill="none", stroke="#ffffff",
             stroke_width=16, stroke_linecap="round", opacity=0.55)
    pic.circle(cx, cy, r, fill="none", stroke="#dbe6ff", stroke_width=6, opacity=0.7)
    pic.path("M86 430 L126 380 L386 380 L426 430 Q426 470 386 470 L126 470 Q86 470 86 430Z",
             fill=pic.linear([(0, "#3a1e10"), (0.35, "#8a5432"), (0.6, "#6a3e22"), (1, "#2a140a")], 0, 0, 1, 0))
    pic.ellipse(256, 380, 130, 18, fill="#c89a3e")
    pic.rect(226, 412, 60, 22, rx=5, fill="#e8c060")
    pic.close()
    return pic.text()
