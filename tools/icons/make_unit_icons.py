#!/usr/bin/env python3
"""Draws the purchase window's unit icons (uniticon_<unit>.png, 32 x 32) and the unit card's rank
badges (rank_hero.png, rank_veteran.png, rank_legend.png, 24 x 24) into data/textures: a flat
silhouette of the unit's kind on a dark tile, a gold star in the corner for a hero. Run it again
after changing it:

    tools/icons/make_unit_icons.py data/textures
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from png32 import png32  # noqa: E402

ICON = 32
BADGE = 24
TILE = (34, 42, 56, 255)
EDGE = (70, 84, 104, 255)
BODY = (196, 204, 186, 255)
DARK = (120, 128, 112, 255)
GOLD = (242, 196, 52, 255)
SILVER = (190, 196, 206, 255)
ORANGE = (236, 136, 36, 255)
CLEAR = (0, 0, 0, 0)


class Canvas:
    def __init__(self, size, fill):
        self.size = size
        self.rows = [[fill] * size for _ in range(size)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.size, y1)):
            for x in range(max(0, x0), min(self.size, x1)):
                self.rows[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(self.size):
            for x in range(self.size):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.rows[y][x] = colour

    def polygon(self, points, colour):
        """Fills the polygon (even-odd rule at pixel centres)."""
        for y in range(self.size):
            py = y + 0.5
            for x in range(self.size):
                px = x + 0.5
                inside = False
                j = len(points) - 1
                for i, (xi, yi) in enumerate(points):
                    xj, yj = points[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.rows[y][x] = colour

    def star(self, cx, cy, outer, inner, colour):
        points = []
        for k in range(10):
            r = outer if k % 2 == 0 else inner
            a = -math.pi / 2 + k * math.pi / 5
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(points, colour)


def tile():
    c = Canvas(ICON, TILE)
    for i in range(ICON):
        for edge in ((i, 0), (i, ICON - 1), (0, i), (ICON - 1, i)):
            c.rows[edge[1]][edge[0]] = EDGE
    return c


def tracks(c, x0, x1, y):
    c.rect(x0, y, x1, y + 4, DARK)


def tank(c, barrel, heavy):
    tracks(c, 4, 28, 21)
    c.rect(5, 15 - heavy, 27, 21, BODY)
    c.rect(11, 10 - heavy, 21, 15 - heavy, BODY)
    c.rect(21, 11 - heavy, 21 + barrel, 13 - heavy, BODY)


def draw(kind):
    c = tile()
    if kind == "infantry":
        c.disc(16, 8, 3.5, BODY)
        c.rect(13, 12, 19, 21, BODY)
        c.rect(13, 21, 15, 28, BODY)
        c.rect(17, 21, 19, 28, BODY)
        c.rect(19, 13, 27, 15, DARK)
    elif kind == "recon":
        c.rect(4, 16, 28, 22, BODY)
        c.rect(9, 11, 20, 16, BODY)
        c.disc(9, 23, 3, DARK)
        c.disc(23, 23, 3, DARK)
    elif kind == "lighttank":
        tank(c, 8, 0)
    elif kind == "heavytank":
        tank(c, 9, 2)
    elif kind == "techheavytank":
        tank(c, 10, 2)
        c.rect(13, 6, 15, 8, ORANGE)
    elif kind == "artillery":
        tracks(c, 4, 24, 22)
        c.rect(5, 16, 23, 22, BODY)
        c.polygon([(14, 16), (17, 16), (29, 5), (27, 3)], BODY)
    elif kind == "aahalftrack":
        tracks(c, 4, 16, 22)
        c.disc(23, 24, 3, DARK)
        c.rect(4, 17, 28, 22, BODY)
        c.polygon([(11, 17), (13, 17), (21, 5), (19, 4)], BODY)
        c.polygon([(15, 17), (17, 17), (25, 6), (23, 5)], BODY)
    elif kind == "fighter":
        c.polygon([(16, 3), (19, 12), (29, 19), (29, 21), (19, 19), (18, 25), (22, 28), (10, 28), (14, 25),
                   (13, 19), (3, 21), (3, 19), (13, 12)], BODY)
    elif kind == "heli":
        c.rect(3, 7, 29, 9, DARK)
        c.rect(15, 9, 17, 12, DARK)
        c.disc(13, 17, 6, BODY)
        c.rect(17, 15, 29, 18, BODY)
        c.rect(7, 24, 21, 26, DARK)
    elif kind == "transport":
        c.rect(4, 11, 20, 22, BODY)
        c.rect(20, 15, 28, 22, BODY)
        c.rect(22, 16, 26, 19, TILE)
        c.disc(9, 23, 3, DARK)
        c.disc(23, 23, 3, DARK)
    elif kind == "armoredtransport":
        tracks(c, 4, 28, 21)
        c.polygon([(4, 21), (4, 13), (8, 10), (28, 10), (28, 21)], BODY)
        c.rect(20, 7, 26, 10, DARK)
    return c


UNITS = {
    "infantry": ("infantry", False),
    "recon": ("recon", False),
    "reconhero": ("recon", True),
    "lighttank": ("lighttank", False),
    "heavytank": ("heavytank", False),
    "tankhero": ("lighttank", True),
    "heavytankhero": ("heavytank", True),
    "techheavytank": ("techheavytank", False),
    "artillery": ("artillery", False),
    "marksmanartillery": ("artillery", False),
    "artilleryhero": ("artillery", True),
    "aahalftrack": ("aahalftrack", False),
    "aahero": ("aahalftrack", True),
    "fighter": ("fighter", False),
    "fighterhero": ("fighter", True),
    "heli": ("heli", False),
    "helihero": ("heli", True),
    "transport": ("transport", False),
    "armoredtransport": ("armoredtransport", False),
}


def icon(unit):
    kind, hero = UNITS[unit]
    c = draw(kind)
    if unit == "marksmanartillery":
        c.disc(26, 24, 3, ORANGE)
    if hero:
        c.star(7, 7, 5.5, 2.3, GOLD)
    return c


def badge(colour, points):
    c = Canvas(BADGE, CLEAR)
    c.disc(12, 12, 11.5, (24, 28, 36, 235))
    if points == 0:
        c.star(12, 12.6, 9.5, 4.0, colour)
    else:
        for k in range(points):
            y = 5 + k * 6
            c.polygon([(5, y + 5), (12, y), (19, y + 5), (19, y + 8), (12, y + 3), (5, y + 8)], colour)
    return c


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "data/textures")
    for unit in UNITS:
        (out / f"uniticon_{unit}.png").write_bytes(png32(icon(unit).rows))
    (out / "rank_hero.png").write_bytes(png32(badge(GOLD, 0).rows))
    (out / "rank_veteran.png").write_bytes(png32(badge(SILVER, 1).rows))
    (out / "rank_legend.png").write_bytes(png32(badge(ORANGE, 2).rows))


if __name__ == "__main__":
    main()
