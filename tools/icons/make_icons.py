#!/usr/bin/env python3
"""Draws the achievement icons and the rank insignia:

    tools/icons/make_icons.py data

reads data/definitions/achievements.bp2 and writes, for every achievement, the image its entry
names ("achievements/<code>" as data/textures/achievements/<code>.png), and the insignia of the
ranks 0 to 20 as data/textures/ranks/rank00.png ... rank20.png. All are 128 x 128 RGBA. Run it
again after adding an achievement.

An achievement icon is a medallion in the colour of its tier (the code's last word: Bronze,
Silver, Gold, Platinum; none for one-tier achievements) with a dark glyph of what it is earned
for (the unit it hunts, or a sign of its own). Insignia: chevrons for the enlisted ranks, bars
for the warrant officers and lieutenants, leaves and eagles for the field officers, stars for
the generals. The pictures are our own, drawn here from simple shapes.
"""
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from png32 import png32  # noqa: E402

SIZE = 128
SAMPLES = 3

TIER_COLOURS = {
    "Bronze": (196, 122, 54),
    "Silver": (190, 196, 206),
    "Gold": (236, 188, 46),
    "Platinum": (150, 214, 226),
    "": (112, 176, 110),
}
RIM = (44, 36, 30)
INK = (34, 30, 30)


def disc(x, y, r):
    return x * x + y * y <= r * r


def ring(x, y, inner, outer):
    d = x * x + y * y
    return inner * inner <= d <= outer * outer


def box(x, y, hw, hh):
    return abs(x) <= hw and abs(y) <= hh


def turned(x, y, angle):
    c, s = math.cos(angle), math.sin(angle)
    return x * c + y * s, -x * s + y * c


def star(x, y, outer=0.75, inner=0.32, points=5):
    angle = math.atan2(x, -y) % (2 * math.pi / points)
    half = math.pi / points
    r = math.hypot(x, y)
    # Straight edges between an outer and an inner point.
    t = abs(angle - half) / half
    return r <= inner + (outer - inner) * t ** 2.2


def chevron(x, y, width=0.62, thick=0.14):
    return abs(y - (0.45 * width - 0.75 * abs(x))) <= thick and abs(x) <= width


# Glyphs in coordinates from -1 to 1 (y down), by the word before the tier.
def g_tank(x, y, scale=1.0, barrel=0.85):
    x, y = x / scale, y / scale
    hull = box(x, y - 0.15, 0.62, 0.16)
    tracks = box(x, y - 0.38, 0.58, 0.08) or disc(x - 0.58, y - 0.38, 0.08) or disc(x + 0.58, y - 0.38, 0.08)
    turret = box(x + 0.05, y + 0.12, 0.26, 0.13)
    gun = box(x - 0.05 - barrel / 2, y + 0.12, barrel / 2, 0.045)
    return hull or tracks or turret or gun


GLYPHS = {
    "aahalftrack": lambda x, y: box(x, y - 0.2, 0.6, 0.14) or disc(x + 0.42, y - 0.42, 0.14)
    or box(x - 0.22, y - 0.42, 0.34, 0.1)
    or any(abs(turned(x + 0.05 + dx, y + 0.1, 0.75)[1]) <= 0.045 and 0 <= turned(x + 0.05 + dx, y + 0.1, 0.75)[0] <= 0.7
           for dx in (-0.12, 0.08)),
    "artillery": lambda x, y: disc(x + 0.25, y - 0.3, 0.28) and not disc(x + 0.25, y - 0.3, 0.12)
    or (abs(turned(x + 0.25, y - 0.3, 0.55)[1]) <= 0.07 and -0.85 <= turned(x + 0.25, y - 0.3, 0.55)[0] <= 0.1)
    or box(x - 0.3, y - 0.52, 0.35, 0.05),
    "fighter": lambda x, y: box(x, y, 0.09, 0.75) or (-0.15 <= y <= 0.3 and abs(x) <= 0.8 - 1.5 * (y + 0.15))
    or (0.5 <= y <= 0.72 and abs(x) <= 0.35 - 0.9 * (y - 0.5)),
    "heavytank": lambda x, y: g_tank(x, y, 1.0, 0.95),
    "lighttank": lambda x, y: g_tank(x, y, 0.78, 0.55),
    "heli": lambda x, y: (((x + 0.1) / 0.42) ** 2 + ((y - 0.1) / 0.26) ** 2 <= 1)
    or box(x - 0.5, y - 0.02, 0.4, 0.06) or box(x + 0.1, y + 0.28, 0.75, 0.035) or box(x + 0.1, y + 0.2, 0.04, 0.1)
    or box(x - 0.88, y + 0.05, 0.04, 0.14) or box(x + 0.1, y - 0.42, 0.35, 0.03),
    "infantry": lambda x, y: disc(x, y + 0.42, 0.22) or box(x, y + 0.5, 0.3, 0.06)
    or (-0.12 <= y <= 0.55 and abs(x) <= 0.22 + 0.25 * (y + 0.12)) or box(x + 0.0, y - 0.68, 0.4, 0.06),
    "transport": lambda x, y: box(x + 0.15, y + 0.05, 0.45, 0.3) or box(x - 0.48, y - 0.05, 0.2, 0.2)
    or disc(x + 0.4, y - 0.38, 0.14) or disc(x - 0.45, y - 0.38, 0.14) or disc(x + 0.05, y - 0.38, 0.14),
    "recon": lambda x, y: disc(x - 0.32, y - 0.1, 0.3) or disc(x + 0.32, y - 0.1, 0.3)
    or box(x, y + 0.25, 0.16, 0.22) or box(x - 0.32, y + 0.3, 0.16, 0.2) or box(x + 0.32, y + 0.3, 0.16, 0.2),
    "butcher": lambda x, y: any(abs(turned(x, y, a)[1]) <= 0.07 + 0.05 * (turned(x, y, a)[0] < -0.45)
                                and -0.75 <= turned(x, y, a)[0] <= 0.75 for a in (0.78, -0.78)),
    "deathDealer": lambda x, y: (disc(x, y + 0.12, 0.5) or box(x, y - 0.38, 0.28, 0.16))
    and not (disc(x - 0.2, y + 0.1, 0.13) or disc(x + 0.2, y + 0.1, 0.13) or box(x, y - 0.12, 0.05, 0.08)
             or box(x, y - 0.42, 0.02, 0.14)),
    "withHonor": lambda x, y: star(x, y + 0.05),
    "flawlessVictory": lambda x, y: ((abs(x) <= 0.6 and -0.65 <= y <= 0.15) or (y > 0.15 and x * x / 0.36 + (y - 0.15) ** 2 / 0.36 <= 1 and y <= 0.75))
    and not ((abs(turned(x + 0.1, y - 0.15, 0.8)[1]) <= 0.07 and -0.1 <= turned(x + 0.1, y - 0.15, 0.8)[0] <= 0.5)
             or (abs(turned(x + 0.1, y - 0.15, -0.75)[1]) <= 0.07 and -0.3 <= turned(x + 0.1, y - 0.15, -0.75)[0] <= 0.0)),
}


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(colour, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in colour)


def split_code(code):
    for tier in ("Bronze", "Silver", "Gold", "Platinum"):
        if code.endswith(tier):
            return code[: -len(tier)].replace("Hunter", ""), tier
    return code, ""


def coverage(inside, px, py, scale=1.0):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = ((px + (sx + 0.5) / SAMPLES) / (SIZE / 2) - 1.0) / scale
            y = ((py + (sy + 0.5) / SAMPLES) / (SIZE / 2) - 1.0) / scale
            hits += bool(inside(x, y))
    return hits / (SAMPLES * SAMPLES)


def medallion(glyph, tier):
    base = TIER_COLOURS[tier]
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            x, y = (px + 0.5) / (SIZE / 2) - 1.0, (py + 0.5) / (SIZE / 2) - 1.0
            r = math.hypot(x, y)
            if r > 0.985:
                row.append((0, 0, 0, 0))
                continue
            # Lit from the top left.
            face = shade(base, 1.15 - 0.35 * (x + y) / 2 - 0.15 * r)
            colour = mix(face, RIM, 1.0 if r > 0.9 else 0.0)
            ink = coverage(glyph, px, py, 0.72)
            colour = mix(colour, INK, ink)
            alpha = 255 if r <= 0.97 else int(255 * (0.985 - r) / 0.015)
            row.append(colour + (alpha,))
        rows.append(row)
    return rows


def insignia_shape(rank):
    """The inside test of rank's insignia."""
    if rank <= 0:
        return lambda x, y: False
    if rank <= 7:
        # 1 to 3 chevrons, then rockers below for the senior enlisted ranks.
        chevrons = min(rank, 3)
        rockers = max(0, rank - 4) if rank >= 5 else 0
        def enlisted(x, y):
            top = -0.1 - 0.2 * (chevrons - 1) - 0.1 * rockers
            for i in range(chevrons):
                if chevron(x, y - (top + 0.28 * i)):
                    return True
            for i in range(rockers):
                if abs(y - (top + 0.28 * chevrons + 0.12 + 0.24 * i) - 0.3 * x * x) <= 0.08 and abs(x) <= 0.62:
                    return True
            return rank == 4 and disc(x, y - 0.45, 0.08)
        return enlisted
    if rank <= 9:
        stripes = rank - 7
        return lambda x, y: box(x, y, 0.2, 0.55) and not any(box(x, y - (0.35 * (i - (stripes - 1) / 2)), 0.22, 0.06) for i in range(stripes))
    if rank <= 12:
        bars = rank - 9
        return lambda x, y: any(box(x - 0.34 * (i - (bars - 1) / 2), y, 0.11, 0.6) for i in range(bars))
    if rank <= 14:
        return lambda x, y: star(x, y, 0.8, 0.5, 7) and not disc(x, y, 0.18)
    if rank == 15:
        return lambda x, y: (abs(x) <= 0.12 and abs(y) <= 0.5) or (abs(y + 0.05) <= 0.12 + 0.25 * (abs(x) - 0.12) and abs(x) <= 0.75 and abs(x) > 0.1) or disc(x, y + 0.55, 0.14)
    stars = rank - 15
    return lambda x, y: any(star((x - 0.44 * (i - (stars - 1) / 2)) * (1 + 0.3 * (stars - 1)), y * (1 + 0.3 * (stars - 1)), 0.75, 0.3)
                            for i in range(stars))


def insignia(rank):
    metal = (214, 178, 78) if rank >= 8 else (200, 196, 186)
    background = (46, 58, 44) if rank < 8 else (40, 44, 66)
    shape = insignia_shape(rank)
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            edge = px < 4 or py < 4 or px >= SIZE - 5 or py >= SIZE - 5
            colour = shade(background, 1.5) if edge else background
            colour = mix(colour, shade(metal, 1.1 - 0.3 * py / SIZE), coverage(shape, px, py, 0.85))
            row.append(colour + (255,))
        rows.append(row)
    return rows


def read_achievements(data):
    text = (data / "definitions" / "achievements.bp2").read_text()
    entries = []
    for block in re.findall(r"object\s+AchievementData\s*\{(.*?)\}", text, re.S):
        code = re.search(r'code\s*=\s*"([A-Za-z0-9_]+)"', block).group(1)
        image = re.search(r'image\s*=\s*"([A-Za-z0-9_/]+)"', block).group(1)
        entries.append((code, image))
    return entries


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py DATA_FOLDER")
    data = Path(sys.argv[1])
    for code, image in read_achievements(data):
        subject, tier = split_code(code)
        glyph = GLYPHS.get(subject)
        if glyph is None:
            sys.exit("no glyph for achievement " + code)
        target = data / "textures" / (image + ".png")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png32(medallion(glyph, tier)))
    ranks = data / "textures" / "ranks"
    ranks.mkdir(parents=True, exist_ok=True)
    for rank in range(21):
        (ranks / ("rank%02d.png" % rank)).write_bytes(png32(insignia(rank)))


if __name__ == "__main__":
    main()
