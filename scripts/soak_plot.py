#!/usr/bin/env python3
"""Draws the soak's memory over time as an SVG line chart.

Reads the "seconds,pss_kb" lines scripts/soak.sh writes to $SOAK_RECORD and writes the chart:

    python3 scripts/soak_plot.py /tmp/soak.csv docs/soak-memory.svg [--settled SECONDS]

--settled marks the moment from which the growth counts (the soak's first ten minutes end
there), with the 5% line above the settled figure.
"""
import argparse
import sys

WIDTH, HEIGHT = 720, 360
LEFT, RIGHT, TOP, BOTTOM = 70, 20, 30, 50


def read_samples(path):
    samples = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            parts = line.strip().split(",")
            if len(parts) == 2 and all(p.isdigit() for p in parts):
                samples.append((int(parts[0]), int(parts[1]) / 1024))
    return samples


def nice_step(span, steps):
    """A round step (1, 2 or 5 times a power of ten) giving about this many steps."""
    raw = span / steps
    power = 10 ** len(str(int(raw))) / 10 if raw >= 1 else 1
    for factor in (1, 2, 5, 10):
        if raw <= factor * power:
            return factor * power
    return 10 * power


def chart(samples, settled):
    first = samples[0][0]
    times = [(s - first) / 60 for s, _ in samples]
    values = [v for _, v in samples]
    settled_value = None
    if settled is not None:
        later = [v for s, v in samples if s - first >= settled]
        settled_value = sum(later[:3]) / len(later[:3]) if later else None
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
    if settled_value:
        at = x(settled / 60)
        out.append(f'<line x1="{at:.1f}" x2="{at:.1f}" y1="{TOP}" y2="{HEIGHT - BOTTOM}" '
                   'stroke="#888" stroke-dasharray="4 3"/>')
        limit = y(settled_value * 1.05)
        out.append(f'<line x1="{at:.1f}" x2="{WIDTH - RIGHT}" y1="{limit:.1f}" '
                   f'y2="{limit:.1f}" stroke="#c33" stroke-dasharray="6 3"/>')
        out.append(f'<text x="{WIDTH - RIGHT - 4}" y="{limit - 5:.1f}" text-anchor="end" '
                   'fill="#c33">5% above the settled figure</text>')
    points = " ".join(f"{x(t):.1f},{y(v):.1f}" for t, v in zip(times, values))
    out.append(f'<polyline points="{points}" fill="none" stroke="#1f5fa8" stroke-width="1.5"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("record")
    parser.add_argument("svg")
    parser.add_argument("--settled", type=int, help="seconds after the first sample")
    args = parser.parse_args()
    samples = read_samples(args.record)
    if len(samples) < 2:
        sys.exit(f"{args.record}: fewer than two samples")
    with open(args.svg, "w", encoding="utf-8") as out:
        out.write(chart(samples, args.settled))


if __name__ == "__main__":
    main()
