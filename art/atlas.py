#!/usr/bin/env python3
"""Writes the snowflake atlas as PNG: atlas.py <out.png> [<depfile> <target>]."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from painting.atomic import write_bytes  # noqa: E402
from painting.depfile import write_depfile  # noqa: E402
from painting.particles import paint_atlas  # noqa: E402

if __name__ == "__main__":
    if len(sys.argv) not in (2, 4):
        sys.exit(__doc__)
    write_bytes(sys.argv[1], paint_atlas())
    if len(sys.argv) == 4:
        write_depfile(sys.argv[2], sys.argv[3], __file__)
