#!/usr/bin/env python3
"""The soak's memory record: its growth, and a chart of it over time.

Reads the "seconds,pss_kb,..." lines scripts/soak.sh writes to $SOAK_RECORD (the whole tree's
PSS second; the program's, web processes' and network process's after it).

    python3 scripts/soak_memory.py growth RECORD --settled SECONDS [--kind program]
    python3 scripts/soak_memory.py plot RECORD docs/soak-memory.svg --settled SECONDS

The growth counts from SECONDS after the first sample (the soak's first ten minutes end there):
a straight line fitted to every sample from then on (least squares), its rise from that moment
to the last sample as a percentage of its value at that moment. The screen's size and the
compositor's restarts swing the figure by a third either way; the line sees through them. The
chart shows the samples, the fitted line and the 5% limit, and each kind of process apart where
the record has them.
"""
import argparse
import sys

WIDTH, HEIGHT = 720, 360
LEFT, RIGHT, TOP, BOTTOM = 70, 20, 30, 50


KINDS = (("the program", "#e08a1e"), ("web processes", "#8a3fb8"), ("network process", "#777"))


def read_samples(path):
    """(seconds, MB) of the whole tree, and (seconds, [MB of each kind]) where recorded."""
    samples, kinds = [], []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            parts = line.strip().split(",")
            if len(parts) >= 2 and all(p.isdigit() for p in parts):
                samples.append((int(parts[0]), int(parts[1]) / 1024))
                if len(parts) == 2 + len(KINDS):
                    kinds.append((int(parts[0]), [int(p) / 1024 for p in parts[2:]]))
    return samples, kinds


def nice_step(span, steps):
    """A round step (1, 2 or 5 times a power of ten) giving about this many steps."""
    raw = span / steps
    power = 10 ** len(str(int(raw))) / 10 if raw >= 1 else 1
    for factor in (1, 2, 5, 10):
        if raw <= factor * power:
            return factor * power
    return 10 * power


def fitted_line(samples, settled):
    """(seconds from the first sample, MB) at both ends of the line fitted after settling."""
    first = samples[0][0]
    later = [(s - first, v) for s, v in samples if s - first >= settled]
    if len(later) < 2:
        return None
    n = len(later)
    mean_t = sum(t for t, _ in later) / n
    mean_v = sum(v for _, v in later) / n
    spread = sum((t - mean_t) ** 2 for t, _ in later)
    slope = sum((t - mean_t) * (v - mean_v) for t, v in later) / spread if spread else 0
    start, end = later[0][0], later[-1][0]
    return (start, mean_v + slope * (start - mean_t)), (end, mean_v + slope * (end - mean_t))


def growth(samples, settled):
    line = fitted_line(samples, settled)
    if not line:
        return None
    (_, begin), (_, end) = line
    return (end - begin) * 100 / begin


def chart(samples, settled, kinds=()):
    first = samples[0][0]
    times = [(s - first) / 60 for s, _ in samples]
    values = [v for _, v in samples]
    line = fitted_line(samples, settled)
    settled_value = line[0][1] if line else None
    top_value = max(values + ([settled_value * 1.05] if settled_value else []))
    y_step = nice_step(top_value, 5)
    y_max = y_step * (int(top_value / y_step) + 1)
    x_max = max(times[-1], 1)
    x_step = nice_step(x_max, 6)

    def x(minutes):
        return LEFT + (WIDTH - LEFT - RIGHT) * minutes / x_max

    def y(mb):
        return HEIGHT - BOTTOM - (HEIGHT - TOP - BOTTOM) * mb / y_max

    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'font-family="sans-serif" font-size="12">',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>',
        f'<text x="{WIDTH / 2}" y="18" text-anchor="middle" font-size="14">'
        "Nivora soak: proportional set size of the program and its processes</text>",
    ]
    tick = 0.0
    while tick <= y_max + 1e-9:
        out.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{y(tick):.1f}" '
                   f'y2="{y(tick):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{LEFT - 6}" y="{y(tick) + 4:.1f}" text-anchor="end">'
                   f"{tick:g}</text>")
        tick += y_step
    tick = 0.0
    while tick <= x_max + 1e-9:
        out.append(f'<text x="{x(tick):.1f}" y="{HEIGHT - BOTTOM + 16}" '
                   f'text-anchor="middle">{tick:g}</text>')
        tick += x_step
    out.append(f'<text x="{(LEFT + WIDTH - RIGHT) / 2}" y="{HEIGHT - 12}" '
               'text-anchor="middle">minutes</text>')
    out.append(f'<text x="16" y="{(TOP + HEIGHT - BOTTOM) / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {(TOP + HEIGHT - BOTTOM) / 2})">MB</text>')
    out.append(f'<line x1="{LEFT}" x2="{LEFT}" y1="{TOP}" y2="{HEIGHT - BOTTOM}" stroke="black"/>')
    out.append(f'<line x1="{LEFT}" x2="{WIDTH - RIGHT}" y1="{HEIGHT - BOTTOM}" '
               f'y2="{HEIGHT - BOTTOM}" stroke="black"/>')
    if line:
        (t0, v0), (t1, v1) = line
        out.append(f'<line x1="{x(t0 / 60):.1f}" x2="{x(t1 / 60):.1f}" y1="{y(v0):.1f}" '
                   f'y2="{y(v1):.1f}" stroke="#2a2" stroke-width="2"/>')
        out.append(f'<text x="{x(t1 / 60) - 4:.1f}" y="{y(v1) + 16:.1f}" text-anchor="end" '
                   f'fill="#2a2">fitted: {(v1 - v0) * 100 / v0:+.1f}%</text>')
        at = x(t0 / 60)
        out.append(f'<line x1="{at:.1f}" x2="{at:.1f}" y1="{TOP}" y2="{HEIGHT - BOTTOM}" '
                   'stroke="#888" stroke-dasharray="4 3"/>')
        limit = y(settled_value * 1.05)
        out.append(f'<line x1="{at:.1f}" x2="{WIDTH - RIGHT}" y1="{limit:.1f}" '
                   f'y2="{limit:.1f}" stroke="#c33" stroke-dasharray="6 3"/>')
        out.append(f'<text x="{WIDTH - RIGHT - 4}" y="{limit - 5:.1f}" text-anchor="end" '
                   'fill="#c33">5% above the line where it starts</text>')
    points = " ".join(f"{x(t):.1f},{y(v):.1f}" for t, v in zip(times, values))
    out.append(f'<polyline points="{points}" fill="none" stroke="#1f5fa8" stroke-width="1.5"/>')
    legend = [("all processes", "#1f5fa8")]
    if kinds:
        for i, (name, colour) in enumerate(KINDS):
            points = " ".join(f"{x((s - first) / 60):.1f},{y(mb[i]):.1f}" for s, mb in kinds)
            out.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                       'stroke-width="1"/>')
            legend.append((name, colour))
    for i, (name, colour) in enumerate(legend):
        out.append(f'<text x="{LEFT + 8 + 130 * i}" y="{TOP + 14}" fill="{colour}">{name}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("what", choices=["growth", "plot"])
    parser.add_argument("record")
    parser.add_argument("svg", nargs="?")
    parser.add_argument("--settled", type=int, required=True,
                        help="seconds after the first sample")
    parser.add_argument("--kind", choices=["program", "web", "network"],
                        help="the growth of one kind of process, not the whole tree")
    args = parser.parse_args()
    samples, kinds = read_samples(args.record)
    if args.kind:
        column = ["program", "web", "network"].index(args.kind)
        samples = [(s, mb[column]) for s, mb in kinds]
    if len(samples) < 2:
        sys.exit(f"{args.record}: fewer than two samples")
    if args.what == "growth":
        rise = growth(samples, args.settled)
        if rise is None:
            sys.exit(f"{args.record}: fewer than two samples after {args.settled} s")
        print(f"{rise:.1f}")
        return
    if not args.svg:
        sys.exit("plot needs the SVG file to write")
    with open(args.svg, "w", encoding="utf-8") as out:
        out.write(chart(samples, args.settled, kinds))


if __name__ == "__main__":
    main()
