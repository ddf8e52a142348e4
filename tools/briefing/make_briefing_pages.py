#!/usr/bin/env python3
"""Draws the boot camp's briefing pages:

    tools/briefing/make_briefing_pages.py data

writes data/textures/page1.png ... page6.png, 1024 x 1024 palette PNGs. The briefing panel shows
the top-left 640 x 480 of a page, so everything is drawn there; the rest stays the backdrop
colour. Each page has a header band, a row of six markers with the page's own filled in, and a
picture of its subject drawn from simple shapes: the hex map, a unit, moving, cards, control
points and the headquarters. The pictures are our own.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 1024
PANEL_W, PANEL_H = 640, 480

PALETTE = [
    (18, 26, 40),     # 0 backdrop
    (34, 58, 92),     # 1 header band
    (232, 196, 92),   # 2 gold: markers, highlights
    (70, 84, 104),    # 3 empty marker, outlines
    (70, 128, 64),    # 4 grass
    (52, 98, 150),    # 5 water
    (150, 150, 140),  # 6 metal
    (196, 64, 52),    # 7 red: enemy, arrows
    (230, 232, 224),  # 8 white: card faces
    (110, 82, 50),    # 9 brown: building
]


class Canvas:
    def __init__(self):
        self.pixels = bytearray(SIZE * SIZE)

    def rect(self, x0, y0, x1, y1, colour):
        row = bytes([colour]) * (x1 - x0)
        for y in range(y0, y1):
            start = y * SIZE + x0
            self.pixels[start:start + len(row)] = row

    def shape(self, box, inside, colour):
        """Fills the pixels of the box (x0, y0, x1, y1) whose centres the test calls inside."""
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            base = y * SIZE
            for x in range(x0, x1):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[base + x] = colour

    def disc(self, cx, cy, r, colour):
        self.shape((int(cx - r), int(cy - r), int(cx + r) + 1, int(cy + r) + 1),
                   lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.shape((int(min(xs)), int(min(ys)), int(max(xs)) + 1, int(max(ys)) + 1), inside, colour)

    def png(self):
        raw = b"".join(b"\0" + bytes(self.pixels[y * SIZE:(y + 1) * SIZE]) for y in range(SIZE))
        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0)
        palette = b"".join(bytes(c) for c in PALETTE)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def hexagon(cx, cy, r):
    return [(cx + r * math.cos(math.radians(60 * k)), cy + r * math.sin(math.radians(60 * k))) for k in range(6)]


def hex_map(c):
    for row in range(4):
        for col in range(6):
            cx = 150 + col * 66
            cy = 150 + row * 76 + (38 if col % 2 else 0)
            c.polygon(hexagon(cx, cy, 42), 3)
            c.polygon(hexagon(cx, cy, 38), 5 if (row + col) % 5 == 2 else 4)


def unit(c):
    c.rect(180, 250, 460, 330, 6)       # hull
    c.rect(250, 200, 380, 252, 6)       # turret
    c.rect(380, 218, 520, 234, 6)       # gun
    for k in range(5):
        c.disc(205 + k * 58, 345, 24, 3)  # wheels


def moving(c):
    hex_map_small = [(170, 250), (320, 250), (470, 250)]
    for cx, cy in hex_map_small:
        c.polygon(hexagon(cx, cy, 60), 4)
    c.disc(170, 250, 26, 6)
    c.rect(200, 240, 400, 260, 7)
    c.polygon([(400, 220), (450, 250), (400, 280)], 7)


def cards(c):
    for k in range(3):
        x = 150 + k * 130
        c.rect(x, 160 + k * 12, x + 110, 330 + k * 12, 3)
        c.rect(x + 4, 164 + k * 12, x + 106, 326 + k * 12, 8)
        c.disc(x + 55, 230 + k * 12, 30, 7 if k == 1 else 5)


def control_point(c):
    c.polygon(hexagon(320, 280, 110), 4)
    c.rect(300, 150, 312, 330, 6)       # pole
    c.polygon([(312, 150), (420, 180), (312, 210)], 2)


def headquarters(c):
    c.rect(200, 200, 440, 340, 9)
    c.polygon([(180, 204), (320, 130), (460, 204)], 7)
    c.rect(300, 270, 340, 340, 0)       # door
    for x in (230, 390):
        c.rect(x, 230, x + 24, 254, 2)  # windows


PICTURES = [hex_map, unit, moving, cards, control_point, headquarters]


def page(number):
    c = Canvas()
    c.rect(0, 0, PANEL_W, 56, 1)
    for k in range(6):
        c.disc(40 + k * 30, 28, 10, 2 if k == number - 1 else 3)
    PICTURES[number - 1](c)
    return c.png()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_briefing_pages.py DATA_FOLDER")
    out = Path(sys.argv[1]) / "textures"
    out.mkdir(parents=True, exist_ok=True)
    for number in range(1, 7):
        (out / f"page{number}.png").write_bytes(page(number))


if __name__ == "__main__":
    main()
