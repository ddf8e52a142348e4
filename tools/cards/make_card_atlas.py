#!/usr/bin/env python3
"""Draws the card atlases and writes the window-visuals file from the card catalogue:

    tools/cards/make_card_atlas.py data

reads data/definitions/cards/catalogue.bpf and each card's "<code>Desc.bpf", and writes
data/textures/cards<N>.png (1024 x 512 texels, RGBA) and data/definitions/cards.txt. Run it
again after adding a card.

An atlas is a grid of 153 x 100 texel cells, six across and five down; cell (column, row) of
atlas N is the card code "N,column,row" of cards.txt. Each picture fills its cell less the two
texels at its left and top: a frame in the colour of the card's category around an emblem of the
card's kind, drawn in the middle 98 x 98 square, which is also the card's icon. The pictures are
our own, drawn here from simple shapes; cards of one kind differ by the emblem's count and turn.
The cell after the last card holds the back of a card ("cardBack" in [visuals]).
"""
import math
import re
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from png32 import png32  # noqa: E402

ATLAS_W, ATLAS_H = 1024, 512
CELL_W, CELL_H = 153, 100
COLUMNS, ROWS = ATLAS_W // CELL_W, ATLAS_H // CELL_H
PICTURE_W, PICTURE_H = 151, 98
ICON_LEFT = 26
SAMPLES = 3

CATEGORY_COLOURS = {
    "damageArmor": (178, 58, 40),
    "movementTransport": (46, 110, 178),
    "discountUnits": (196, 160, 44),
    "buffedUnits": (64, 150, 70),
    "mercenaries": (120, 84, 60),
    "visionRange": (60, 160, 170),
    "heal": (214, 214, 214),
    "superBuffs": (150, 70, 170),
    "heroes": (220, 130, 30),
    "debuffs": (90, 90, 96),
    "special": (30, 60, 110),
}
BACK_COLOUR = (40, 44, 60)


def disc(x, y, r):
    return x * x + y * y <= r * r


def ring(x, y, inner, outer):
    d = x * x + y * y
    return inner * inner <= d <= outer * outer


def box(x, y, hw, hh):
    return abs(x) <= hw and abs(y) <= hh


def chevron(x, y):
    return abs(y - (0.5 - abs(x))) <= 0.12 and abs(x) <= 0.55


# Emblems by the card's kind, in coordinates from -1 to 1 (y down).
EMBLEMS = {
    # A target: two rings and a cross-hair.
    "ArtilleryDesc": lambda x, y: ring(x, y, 0.55, 0.7) or ring(x, y, 0.2, 0.32)
    or (box(x, y, 0.05, 0.9) and not disc(x, y, 0.4)),
    # Two chevrons.
    "BuffDesc": lambda x, y: chevron(x, y + 0.35) or chevron(x, y - 0.05),
    # A cross.
    "HealDesc": lambda x, y: box(x, y, 0.18, 0.6) or box(x, y, 0.6, 0.18),
    # Three squares: a squad.
    "SummonDesc": lambda x, y: box(x + 0.35, y - 0.2, 0.22, 0.22) or box(x - 0.35, y - 0.2, 0.22, 0.22)
    or box(x, y + 0.35, 0.22, 0.22),
    # An arrow.
    "TransportDesc": lambda x, y: box(x + 0.15, y, 0.45, 0.12) or (0.25 <= x <= 0.8 and abs(y) <= 0.8 - x),
    # A plane from above.
    "AirliftDesc": lambda x, y: (-0.2 <= y <= 0.4 and abs(x) <= 0.75 - 0.75 * (y + 0.2) / 0.6) or box(x, y, 0.1, 0.7),
    # A flag on its pole.
    "CaptureDesc": lambda x, y: box(x + 0.45, y, 0.06, 0.75) or (-0.4 <= x <= 0.6 and -0.7 <= y <= -0.05),
    # Two arrows round a circle.
    "ReplaceDesc": lambda x, y: (ring(x, y, 0.45, 0.62) and abs(x) > 0.15) or box(x - 0.12, y + 0.53, 0.12, 0.16)
    or box(x + 0.12, y - 0.53, 0.12, 0.16),
    "TrainingDesc": lambda x, y: star(x, y),
}


def star(x, y):
    angle = math.atan2(y, x)
    r = math.hypot(x, y)
    points = 5
    edge = 0.35 + 0.4 * abs(math.cos(points * angle / 2))
    return r <= edge


def card_hash(name):
    return zlib.crc32(name.encode())


def shade(colour, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in colour)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def picture(name, kind, category):
    """A card picture: rows of (r, g, b, a), PICTURE_W x PICTURE_H."""
    base = CATEGORY_COLOURS.get(category, (128, 128, 128))
    emblem = EMBLEMS.get(kind, star)
    h = card_hash(name)
    turn = (h % 8) * math.pi / 16
    count = 1 + (h >> 3) % 3
    light = shade(base, 1.35)
    ink = (250, 246, 230) if sum(base) < 500 else (40, 40, 48)
    rows = []
    for py in range(PICTURE_H):
        row = []
        for px in range(PICTURE_W):
            if px < 3 or py < 3 or px >= PICTURE_W - 3 or py >= PICTURE_H - 3:
                row.append(light + (255,))
                continue
            background = mix(shade(base, 0.55), base, py / PICTURE_H)
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    # Emblem square: the icon's 98 x 98 texels, from -1 to 1.
                    ex = ((px - ICON_LEFT) + (sx + 0.5) / SAMPLES) / 49.0 - 1.0
                    ey = (py + (sy + 0.5) / SAMPLES) / 49.0 - 1.0
                    rx = ex * math.cos(turn) + ey * math.sin(turn)
                    ry = -ex * math.sin(turn) + ey * math.cos(turn)
                    hit = emblem(rx * 1.15, ry * 1.15)
                    # Further copies: small dots across the bottom of the emblem square.
                    for i in range(1, count):
                        hit = hit or disc(ex - (i - (count - 1) / 2 - 0.5) * 0.5, ey - 0.88, 0.08)
                    covered += hit
            row.append(mix(background, ink, covered / (SAMPLES * SAMPLES)) + (255,))
        rows.append(row)
    return rows


def back_picture():
    rows = []
    for py in range(PICTURE_H):
        row = []
        for px in range(PICTURE_W):
            stripe = ((px + py) // 8) % 2
            edge = px < 3 or py < 3 or px >= PICTURE_W - 3 or py >= PICTURE_H - 3
            row.append(shade(BACK_COLOUR, 1.6 if edge else 1.0 + 0.25 * stripe) + (255,))
        rows.append(row)
    return rows


def read_cards(data):
    folder = data / "definitions" / "cards"
    catalogue = (folder / "catalogue.bpf").read_text()
    names = re.findall(r'"([A-Za-z0-9_]+)"\s*;', catalogue)
    cards = []
    for name in names:
        text = (folder / (name + "Desc.bpf")).read_text()
        kind = re.search(r"object\s+(\w+)", text).group(1)
        category = re.search(r'category\s*=\s*"(\w*)"', text)
        cards.append((name, kind, category.group(1) if category else ""))
    return cards


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_card_atlas.py DATA_FOLDER")
    data = Path(sys.argv[1])
    cards = read_cards(data)
    per_atlas = COLUMNS * ROWS
    cells = [(name, picture(name, kind, category)) for name, kind, category in cards] + [(None, back_picture())]
    atlases = (len(cells) + per_atlas - 1) // per_atlas
    if atlases > 10:
        sys.exit("more cards than ten atlases hold")
    lines = ["# The window visuals: card atlases, the picture and icon of every card, other cells.",
             "# Made by tools/cards/make_card_atlas.py from the card catalogue; run it again after",
             "# adding a card.",
             "[textures]"]
    lines += ["%d cards%d.png %d,%d" % (n, n, ATLAS_W, ATLAS_H) for n in range(atlases)]
    lines += ["", "[cards]"]
    visuals = []
    for n in range(atlases):
        image = [[(0, 0, 0, 0)] * ATLAS_W for _ in range(ATLAS_H)]
        for index, (name, rows) in enumerate(cells[n * per_atlas:(n + 1) * per_atlas]):
            column, row = index % COLUMNS, index // COLUMNS
            left, top = column * CELL_W + 2, row * CELL_H + 2
            for y, line in enumerate(rows):
                image[top + y][left:left + PICTURE_W] = line
            if name is None:
                visuals.append("cardBack %d %d,%d %d,%d" % (n, left, top, PICTURE_W, PICTURE_H))
            else:
                lines.append("%s %d,%d,%d" % (name, n, column, row))
        (data / "textures" / ("cards%d.png" % n)).write_bytes(png32(image))
    lines += ["", "[visuals]"] + visuals
    (data / "definitions" / "cards.txt").write_bytes(("\r\n".join(lines) + "\r\n").encode())


if __name__ == "__main__":
    main()
