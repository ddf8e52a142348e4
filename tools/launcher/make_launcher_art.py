#!/usr/bin/env python3
"""Draws the launcher's splash picture (512 x 275) and its window icon (32 x 32): our own art.

Usage: make_launcher_art.py DATA_FOLDER   (writes launcher/splash.png and launcher/icon.png)
The splash keeps its bottom rows (from 248 down) black: the status line is drawn there.
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def hex_distance(x, y, size):
    """Distance (in hex radii) from the centre of the nearest cell of a pointy-top hex grid, and
    that centre."""
    q = (math.sqrt(3) / 3 * x - y / 3) / size
    r = (2 / 3 * y) / size
    # Cube rounding.
    cx, cz = q, r
    cy = -cx - cz
    rx, ry, rz = round(cx), round(cy), round(cz)
    dx, dy, dz = abs(rx - cx), abs(ry - cy), abs(rz - cz)
    if dx > dy and dx > dz:
        rx = -ry - rz
    elif dy > dz:
        ry = -rx - rz
    else:
        rz = -rx - ry
    centre_x = size * math.sqrt(3) * (rx + rz / 2)
    centre_y = size * 1.5 * rz
    px, py = abs(x - centre_x), abs(y - centre_y)
    # Hexagon "radius" in the pointy-top metric.
    d = max(px * 2 / math.sqrt(3), px / math.sqrt(3) + py) / size
    return d, centre_x, centre_y


def splash():
    width, height = 512, 275
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if y >= 248:
                row.append((0, 0, 0, 255))
                continue
            # Night sky to a warm horizon.
            t = y / 248
            r = int(18 + 70 * t * t)
            g = int(28 + 40 * t)
            b = int(70 - 30 * t)
            # A hex map seen from above, fading towards the top.
            d, cx, cy = hex_distance(x + 7, y + 3, 22)
            if d > 0.9:
                glow = max(0.0, (t - 0.25) / 0.75)
                r += int(90 * glow)
                g += int(120 * glow)
                b += int(60 * glow)
            elif (int(cx) * 7 + int(cy) * 13) % 5 == 0:
                r += int(25 * t)
                g += int(45 * t)
            # A rising sun behind the map.
            sd = math.hypot(x - 380, y - 120)
            if sd < 46:
                r, g, b = 250, int(190 + sd), 90
            elif sd < 70:
                k = (70 - sd) / 24
                r = int(r + (250 - r) * k * 0.6)
                g = int(g + (170 - g) * k * 0.5)
            row.append((min(r, 255), min(g, 255), min(b, 255), 255))
        rows.append(row)
    # A framed band for the name, drawn as a simple banner.
    for y in range(40, 84):
        for x in range(40, 300):
            edge = y in (40, 83) or x in (40, 299)
            rows[y][x] = (230, 200, 120, 255) if edge else (20, 24, 46, 255)
    draw_word(rows, "VANTORIX", 56, 50, 4, (235, 210, 140, 255))
    return width, height, rows


# Five-by-seven block letters for the banner.
LETTERS = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "I": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "X": ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
}


def draw_word(rows, word, left, top, scale, colour):
    for i, letter in enumerate(word):
        glyph = LETTERS[letter]
        for gy, line in enumerate(glyph):
            for gx, cell in enumerate(line):
                if cell != "X":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        rows[top + gy * scale + sy][left + i * 6 * scale + gx * scale + sx] = colour


def icon():
    size = 32
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d, _, _ = hex_distance(x - 15.5, y - 15.5, 14)
            if d <= 1.0 and abs(x - 15.5) < 15 and abs(y - 15.5) < 16:
                if d > 0.82:
                    row.append((235, 210, 140, 255))
                else:
                    row.append((30, 40, 90, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    # A "V" on the hex.
    for y in range(9, 23):
        half = (y - 9) * 0.45
        for x in (round(9 + half), round(22 - half)):
            for dx in (0, 1):
                rows[y][x + dx] = (235, 210, 140, 255)
    return size, size, rows


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.join(sys.argv[1], "launcher")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "splash.png"), *splash())
    write_png(os.path.join(folder, "icon.png"), *icon())


if __name__ == "__main__":
    main()
