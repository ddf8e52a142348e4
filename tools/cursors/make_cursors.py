#!/usr/bin/env python3
"""Draws the turn-editing cursors into data/cursors: each a filled shape with a dark outline on
black, which the game shows as transparent.

    cursormove.bmp   four arrows around the hot spot (15, 15): path entry
    cursorplace.bmp  a pin whose tip is the hot spot (16, 30): placing a bought unit
    cursorplay.bmp   the base arrow with a play sign, hot spot (0, 0): a turn playing back
    cursor_xhair.bmp a reticle centred on the hot spot (0, 0): choosing a priority target

Run it again after changing a shape:

    tools/cursors/make_cursors.py data/cursors
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(Path(__file__).resolve().parent))
from bmp24 import bmp24  # noqa: E402
from make_cursor_base import ARROW, distance_to_segment  # noqa: E402

SIZE = 32
OUTLINE = (32, 32, 32)  # dark, but never pure black, which is the transparent colour
TRANSPARENT = (0, 0, 0)
WHITE = (255, 255, 255)
GREEN = (96, 220, 96)
RED = (236, 48, 40)


def in_polygon(points, px, py):
    """Even-odd test, with points on the outline counted inside."""
    crossings = 0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if distance_to_segment(px, py, x0, y0, x1, y1) < 0.5:
            return True
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            crossings += 1
    return crossings % 2 == 1


def render(layers):
    """Layers of (inside test, fill colour), later ones over earlier ones; every shape gets a
    one-pixel outline where it meets the outside."""
    rows = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for inside, fill in layers:
        shape = [[inside(x, y) for x in range(SIZE)] for y in range(SIZE)]

        def filled(x, y):
            # The image's own edges are not outline: a shape cut by them goes on past them.
            if not (0 <= x < SIZE and 0 <= y < SIZE):
                return True
            return shape[y][x]

        for y in range(SIZE):
            for x in range(SIZE):
                if not shape[y][x]:
                    continue
                edge = not all(filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                rows[y][x] = OUTLINE if edge else fill
    return rows


def move_arrows(x, y):
    """A cross of two bars with an arrow head at each of the four ends, centred on (15, 15)."""
    dx, dy = abs(x - 15), abs(y - 15)
    along, across = max(dx, dy), min(dx, dy)
    if along <= 9:
        return across <= 2
    return along <= 15 and across <= 15 - along


def pin(x, y):
    """A round head over a point at (16, 30)."""
    if math.hypot(x - 16, y - 10) <= 9:
        return True
    return in_polygon([(8, 13), (24, 13), (16, 30)], x, y)


def pin_hole(x, y):
    return math.hypot(x - 16, y - 10) <= 3


def arrow(x, y):
    return in_polygon(ARROW, x, y)


def play_sign(x, y):
    return in_polygon([(17, 17), (30, 23), (17, 30)], x, y)


def reticle(x, y):
    """The quarter of a ring and two cross hairs about the top-left pixel."""
    r = math.hypot(x, y)
    ring = 10 <= r <= 13
    hairs = (x <= 2 and 4 <= y <= 22) or (y <= 2 and 4 <= x <= 22)
    centre = r <= 2
    return ring or hairs or centre


CURSORS = {
    "cursormove.bmp": [(move_arrows, WHITE)],
    "cursorplace.bmp": [(pin, GREEN), (pin_hole, WHITE)],
    "cursorplay.bmp": [(arrow, WHITE), (play_sign, GREEN)],
    "cursor_xhair.bmp": [(reticle, RED)],
}


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_cursors.py DATA_CURSOR_FOLDER")
    folder = Path(sys.argv[1])
    for name, layers in CURSORS.items():
        (folder / name).write_bytes(bmp24(render(layers)))
