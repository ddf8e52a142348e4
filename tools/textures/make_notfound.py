#!/usr/bin/env python3
"""Draws data/textures/notfound.bmp, the texture drawn in place of one that cannot be loaded:
magenta and black checks of 8 x 8 texels, magenta at the top left, so a missing texture is
unmistakable on screen. Run it again after changing it:

    tools/textures/make_notfound.py data/textures/notfound.bmp
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from bmp24 import bmp24  # noqa: E402

SIZE = 64
CHECK = 8
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)


def pixels():
    return [[MAGENTA if (x // CHECK + y // CHECK) % 2 == 0 else BLACK for x in range(SIZE)] for y in range(SIZE)]


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_notfound.py OUTPUT.bmp")
    with open(sys.argv[1], "wb") as out:
        out.write(bmp24(pixels()))
