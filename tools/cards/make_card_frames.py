#!/usr/bin/env python3
"""Draws the five rarity frames of the card detail:

    tools/cards/make_card_frames.py data

writes data/textures/cardframes.png (1024 x 256 texels, RGBA). Frame N (0 common, 1 uncommon,
2 rare, 3 ultra rare, 4 premium) is the 170 x 250 cell whose left edge is at x = 200 * N, y = 0;
"ui/deck/cardDetail" names these cells. Each frame is an 8-texel border in the rarity's colour
(its inner texel lighter), a dark face, a band in a darker shade of the colour behind the name
and a gem of the colour at the bottom; the gutters between the cells stay transparent so that
texture filtering at a cell's edge picks up nothing of its neighbour.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from png32 import png32  # noqa: E402

ATLAS_W, ATLAS_H = 1024, 256
FRAME_W, FRAME_H = 170, 250
PITCH = 200
BORDER = 8
FACE = (22, 26, 34)
NAME_BAND = (6, 30)  # rows of the name band, inside the border

# The rarity colours, also asserted by the card detail's drawing test.
RARITY_COLOURS = [
    (150, 150, 150),  # common
    (60, 170, 80),  # uncommon
    (50, 110, 210),  # rare
    (160, 60, 200),  # ultra rare
    (230, 180, 40),  # premium
]


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour)


def frame_pixel(colour, x, y):
    edge = min(x, y, FRAME_W - 1 - x, FRAME_H - 1 - y)
    if edge < BORDER - 1:
        return colour + (255,)
    if edge == BORDER - 1:
        return shade(colour, 1.35) + (255,)
    gem_x, gem_y = x - FRAME_W // 2, y - (FRAME_H - BORDER - 8)
    if abs(gem_x) + abs(gem_y) <= 5:
        return shade(colour, 1.2) + (255,)
    if NAME_BAND[0] + BORDER <= y < NAME_BAND[1] + BORDER:
        return shade(colour, 0.35) + (255,)
    return FACE + (255,)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_card_frames.py <data folder>")
    rows = [[(0, 0, 0, 0)] * ATLAS_W for _ in range(ATLAS_H)]
    for rarity, colour in enumerate(RARITY_COLOURS):
        left = rarity * PITCH
        for y in range(FRAME_H):
            row = rows[y]
            for x in range(FRAME_W):
                row[left + x] = frame_pixel(colour, x, y)
    out = Path(sys.argv[1]) / "textures" / "cardframes.png"
    out.write_bytes(png32(rows))
    print(out)


if __name__ == "__main__":
    main()
