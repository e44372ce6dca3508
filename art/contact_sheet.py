#!/usr/bin/env python3
"""Writes the contact sheet SVG of all scenes with their menu labels beside a build's renders:
contact_sheet.py <build dir> writes <build dir>/art/contact_sheet.svg; render it with rsvg-convert."""
import html
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COLS, TW, TH, LABEL, GAP = 4, 448, 252, 40, 14


def scene_list():
    """The menu's (label, id) pairs, from the scene catalogue so the sheet follows the menu."""
    with open(os.path.join(HERE, "..", "src", "settings", "scene_catalogue.json"), encoding="utf-8") as f:
        return [(scene["label"], scene["id"]) for scene in json.load(f)["scenes"]]


def main(build):
    scenes = scene_list()
    rows = (len(scenes) + COLS - 1) // COLS
    w = COLS * (TW + GAP) + GAP
    h = rows * (TH + LABEL + GAP) + GAP
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
             f'height="{h}"><rect width="{w}" height="{h}" fill="#14182a"/>']
    for i, (label, sid) in enumerate(scenes):
        x = GAP + (i % COLS) * (TW + GAP)
        y = GAP + (i // COLS) * (TH + LABEL + GAP)
        parts.append(f'<image x="{x}" y="{y}" width="{TW}" height="{TH}" xlink:href="scene_{sid}.png"/>')
        parts.append(f'<text x="{x + TW / 2}" y="{y + TH + 27}" fill="#e8ecf8" font-family="DejaVu Sans" '
                     f'font-size="19" text-anchor="middle">{html.escape(label)} ({sid})</text>')
    parts.append("</svg>")
    with open(os.path.join(build, "art", "contact_sheet.svg"), "w", encoding="utf-8") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
