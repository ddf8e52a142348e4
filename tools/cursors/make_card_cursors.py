#!/usr/bin/env python3
"""Draws the cursors of a card's targeting, on black, which the game shows as transparent:

    cursorhex.bmp   a hexagon with a dot in its middle, shown while a card asks for a hex;
    cursorunit.bmp  four corner brackets round a dot, shown while a card asks for a unit.

Both point with their middle pixel (15, 15), the hot spot the card definitions give. Run it
again after changing a shape:

    tools/cursors/make_card_cursors.py data/cursors
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(Path(__file__).resolve().parent))
from bmp24 import bmp24  # noqa: E402
from make_cursor_base import distance_to_segment  # noqa: E402

SIZE = 32
CENTRE = 15
HEX_COLOUR = (120, 230, 255)
UNIT_COLOUR = (255, 210, 80)
OUTLINE = (32, 32, 32)  # dark, but never pure black, which is the transparent colour
TRANSPARENT = (0, 0, 0)


def near_any(px, py, segments, width):
    return any(distance_to_segment(px, py, *s) <= width for s in segments)


def hex_segments():
    radius = 12.0
    corners = [(CENTRE + radius * math.cos(math.radians(60 * i)), CENTRE + radius * math.sin(math.radians(60 * i)))
               for i in range(6)]
    return [(*corners[i], *corners[(i + 1) % 6]) for i in range(6)]


def bracket_segments():
    lo, hi, arm = 3, 27, 7
    return [
        (lo, lo, lo + arm, lo), (lo, lo, lo, lo + arm),
        (hi, lo, hi - arm, lo), (hi, lo, hi, lo + arm),
        (lo, hi, lo + arm, hi), (lo, hi, lo, hi - arm),
        (hi, hi, hi - arm, hi), (hi, hi, hi, hi - arm),
    ]


def draw(segments, colour):
    dot = [(CENTRE, CENTRE, CENTRE, CENTRE)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if near_any(x, y, segments, 0.8) or near_any(x, y, dot, 1.5):
                row.append(colour)
            elif near_any(x, y, segments, 1.8) or near_any(x, y, dot, 2.5):
                row.append(OUTLINE)
            else:
                row.append(TRANSPARENT)
        rows.append(row)
    return rows


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_card_cursors.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    (folder / "cursorhex.bmp").write_bytes(bmp24(draw(hex_segments(), HEX_COLOUR)))
    (folder / "cursorunit.bmp").write_bytes(bmp24(draw(bracket_segments(), UNIT_COLOUR)))
