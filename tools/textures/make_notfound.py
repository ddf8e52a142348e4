#!/usr/bin/env python3
"""Draws data/textures/notfound.bmp, the texture drawn in place of one that cannot be loaded:
magenta and black checks of 8 x 8 texels, magenta at the top left, so a missing texture is
unmistakable on screen. Run it again after changing it:

    tools/textures/make_notfound.py data/textures/notfound.bmp
"""
import struct
import sys

SIZE = 64
CHECK = 8
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)


def pixels():
    return [[MAGENTA if (x // CHECK + y // CHECK) % 2 == 0 else BLACK for x in range(SIZE)] for y in range(SIZE)]


def bmp(rows):
    """A 24-bit bottom-up BMP."""
    stride = (SIZE * 3 + 3) & ~3
    body = b""
    for row in reversed(rows):
        line = b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row)
        body += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + body


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_notfound.py OUTPUT.bmp")
    with open(sys.argv[1], "wb") as out:
        out.write(bmp(pixels()))
