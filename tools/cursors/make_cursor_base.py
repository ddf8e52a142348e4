#!/usr/bin/env python3
"""Draws the game's base cursor, data/cursors/cursor_base.bmp: a white arrow with a dark outline
on black, which the game shows as transparent. The arrow's tip is the top-left pixel, its hot spot
(0, 0). Run it again after changing the shape:

    tools/cursors/make_cursor_base.py data/cursors/cursor_base.bmp
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from bmp24 import bmp24  # noqa: E402

SIZE = 32
# The outline of the arrow, in pixel centres, clockwise from the tip.
ARROW = [(0, 0), (15, 15), (9, 15), (13, 24), (10, 25), (6, 17), (0, 22)]
FILL = (255, 255, 255)
OUTLINE = (32, 32, 32)  # dark, but never pure black, which is the transparent colour
TRANSPARENT = (0, 0, 0)


def inside(px, py):
    """Even-odd test, with points on the outline counted inside."""
    crossings = 0
    for (x0, y0), (x1, y1) in zip(ARROW, ARROW[1:] + ARROW[:1]):
        if distance_to_segment(px, py, x0, y0, x1, y1) < 0.5:
            return True
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            crossings += 1
    return crossings % 2 == 1


def distance_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    if dx == 0 and dy == 0:
        return math.hypot(px - x0, py - y0)
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def pixels():
    shape = [[inside(x, y) for x in range(SIZE)] for y in range(SIZE)]

    def filled(x, y):
        return 0 <= x < SIZE and 0 <= y < SIZE and shape[y][x]

    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if not shape[y][x]:
                row.append(TRANSPARENT)
            elif all(filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                row.append(FILL)
            else:
                row.append(OUTLINE)
        rows.append(row)
    return rows


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_cursor_base.py OUTPUT.bmp")
    with open(sys.argv[1], "wb") as out:
        out.write(bmp24(pixels()))
