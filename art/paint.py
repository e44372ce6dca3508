#!/usr/bin/env python3
"""Writes one picture of the asset folder as SVG: paint.py <kind> <name> <out.svg> [<depfile> <target>].

kinds: scene (the scenes of the catalogue), drift, room, stand, icon. With a depfile, the
painter modules the picture was made from are recorded there as the target's dependencies."""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from painting.atomic import write_text  # noqa: E402
from painting.depfile import write_depfile  # noqa: E402

KINDS = {"scene": "painting.scenes.{}", "drift": "painting.drift", "room": "painting.rooms",
         "stand": "painting.stands", "icon": "painting.icon"}


def main(argv):
    if len(argv) not in (4, 6) or argv[1] not in KINDS:
        sys.exit(__doc__)
    kind, name, out = argv[1:4]
    module = importlib.import_module(KINDS[kind].format(name))
    write_text(out, module.paint(name))
    if len(argv) == 6:
        write_depfile(argv[4], argv[5], __file__)


if __name__ == "__main__":
    main(sys.argv)
