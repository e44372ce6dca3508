"""A small SVG document builder: definitions are shared and referenced by url."""
import random


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


class Picture:
    def __init__(self, width, height, seed):
        self.w, self.h = width, height
        self.rng = random.Random(seed)
        self.defs = []
        self.body = []
        self._ids = 0
        self._blurs = {}
        self._glows = {}

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    # definitions -------------------------------------------------------
    def _stops(self, stops):
        parts = []
        for stop in stops:
            off, col = stop[0], stop[1]
            op = stop[2] if len(stop) > 2 else 1
            parts.append(f'<stop offset="{off}" stop-color="{col}" stop-opacity="{op}"/>')
        return "".join(parts)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.uid("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
                         f'y2="{fmt(y2)}"{units}>{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
                         f'{focus}{units}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def glow(self, color, opacity=1.0, mid=0.35):
        """A soft round light: a radial gradient fading to nothing (shared per look)."""
        key = (color, round(opacity, 3), mid)
        if key not in self._glows:
            self._glows[key] = self.radial([(0, color, opacity), (mid, color, round(opacity * 0.45, 3)),
                                            (1, color, 0)])
        return self._glows[key]

    def blur(self, sd):
        key = round(sd, 1)
        if key not in self._blurs:
            fid = self.uid("b")
            self.defs.append(f'<filter id="{fid}" x="-25%" y="-25%" width="150%" height="150%">'
                             f'<feGaussianBlur stdDeviation="{fmt(float(key))}"/></filter>')
            self._blurs[key] = f"url(#{fid})"
        return self._blurs[key]

    def clip(self, inner):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    def raw_def(self, text):
        self.defs.append(text)

    # drawing -----------------------------------------------------------
    def add(self, text):
        self.body.append(text)

    def el(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(kw)}/>")

    def rect(self, x, y, w, h, **kw):
        self.el("rect", x=x, y=y, width=w, height=h, **kw)

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def poly(self, pts, **kw):
        self.el("polygon", points=" ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts), **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)

    def open(self, **kw):
        self.body.append(f"<g {attrs(kw)}>")

    def close(self):
        self.body.append("</g>")

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"><defs>{"".join(self.defs)}</defs>'
                f'{"".join(self.body)}</svg>\n')


class Group:
    """with Group(pic, opacity=.5): ... draws inside one <g>."""

    def __init__(self, pic, **kw):
        self.pic, self.kw = pic, kw

    def __enter__(self):
        self.pic.open(**self.kw)
        return self.pic

    def __exit__(self, *exc):
        self.pic.close()
