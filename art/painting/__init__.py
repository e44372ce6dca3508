"""Procedural painter: every picture of the asset folder is laid out here as SVG."""
