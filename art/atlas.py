#!/usr/bin/env python3
"""Writes the snowflake atlas as PNG: atlas.py <out.png>."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from painting.atomic import write_bytes  # noqa: E402
from painting.particles import paint_atlas  # noqa: E402

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_bytes(sys.argv[1], paint_atlas())
