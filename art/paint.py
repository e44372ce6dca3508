#!/usr/bin/env python3
"""Writes one picture of the asset folder as SVG: paint.py <kind> <name> <out.svg>.

kinds: scene (the 19 scenes), drift, room, stand, icon."""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from painting.atomic import write_text  # noqa: E402

KINDS = {"scene": "painting.scenes.{}", "drift": "painting.drift", "room": "painting.rooms",
         "stand": "painting.stands", "icon": "painting.icon"}


def main(argv):
    if len(argv) != 4 or argv[1] not in KINDS:
        sys.exit(__doc__)
    kind, name, out = argv[1:]
    module = importlib.import_module(KINDS[kind].format(name))
    write_text(out, module.paint(name))


if __name__ == "__main__":
    main(sys.argv)
