#!/usr/bin/env python3
"""Writes the mission dialogs of the bundled maps:

    tools/missiondialogs/make_mission_dialogs.py <uishot program> data

For every dialog below, each page is laid out as a UI definition (a coloured card, a title, a few
lines of text and a small sketch of the map drawn from plain rectangles), drawn by uishot with the
game's own fonts into data/textures/missiondialogs/<dialog><n>.png, and the dialog itself is
written as data/definitions/ui/missiondialogs/<dialog>.bp2: an InGameDlg with a frame, the image
area the pages fill one texel per pixel, and "previous", "next" and "close". Run it again after
changing a text.

The dialog names are the ones the maps name: the title dialogs of "outpost", "frontier" and "ford"
(opened on their first turn, named after the maps) and the resources of their triggers.
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PAGE_W, PAGE_H = 448, 280
DIALOG_W, DIALOG_H = 488, 360

# Colours (r, g, b) of the pages and of the sketches' pieces.
BACKGROUND = (0.115, 0.135, 0.165)
BAND = (0.850, 0.600, 0.200)
TITLE = (240, 228, 200)
BODY = (205, 210, 220)
SKETCH = {
    "road": (0.420, 0.360, 0.280),
    "field": (0.260, 0.380, 0.220),
    "own": (0.200, 0.450, 0.850),
    "enemy": (0.800, 0.220, 0.180),
    "point": (0.930, 0.820, 0.250),
    "mine": (0.850, 0.650, 0.150),
    "tank": (0.600, 0.180, 0.160),
    "rifle": (0.900, 0.500, 0.450),
    "water": (0.180, 0.330, 0.560),
}

# The road between the two headquarters, seen from above (x, y, w, h in a 168 x 168 box).
MAP_BASE = [
    ("field", 0, 0, 168, 168),
    ("road", 14, 70, 140, 28),
    ("road", 70, 20, 28, 128),
    ("own", 10, 120, 30, 30),
    ("enemy", 128, 18, 30, 30),
]
# Frontier: the duel's field, its road from your corner to the computer's.
FRONTIER_BASE = [("field", 0, 0, 168, 168)] + [("road", 16 + 18 * i, 16 + 18 * i, 28, 28) for i in range(7)] + [
    ("own", 10, 10, 30, 30),
    ("enemy", 128, 128, 30, 30),
]
# Ford: the crossroads' river between your bank and the two computer camps, crossed by the roads.
FORD_BASE = [("field", 0, 0, 168, 168)] + [("water", 8 + 16 * i, 136 - 16 * i, 24, 24) for i in range(9)] + [
    ("road", 20, 70, 128, 14),
    ("road", 76, 20, 14, 128),
    ("own", 10, 10, 30, 30),
    ("enemy", 128, 100, 30, 30),
    ("enemy", 96, 132, 30, 30),
]
SKETCHES = {
    "map": MAP_BASE + [("point", 76, 76, 16, 16), ("mine", 44, 126, 18, 18)],
    "mine": MAP_BASE + [("mine", 44, 126, 18, 18), ("own", 48, 108, 10, 10)],
    "point": MAP_BASE + [("point", 76, 76, 16, 16), ("rifle", 108, 50, 10, 10)],
    "contact": MAP_BASE + [("tank", 112, 56, 16, 12), ("tank", 96, 72, 16, 12)],
    "kill": MAP_BASE + [("tank", 104, 64, 16, 12), ("field", 106, 66, 6, 4)],
    "taken": MAP_BASE + [("own", 132, 22, 22, 22)],
    "frontierMap": FRONTIER_BASE + [("point", 76, 100, 16, 16), ("mine", 40, 120, 14, 14), ("mine", 110, 40, 14, 14)],
    "frontierContact": FRONTIER_BASE + [("tank", 100, 104, 16, 12)],
    "frontierTaken": FRONTIER_BASE + [("own", 132, 132, 22, 22)],
    "fordMap": FORD_BASE + [("point", 60, 60, 16, 16), ("point", 100, 96, 16, 16), ("mine", 40, 100, 18, 18)],
    "fordContact": FORD_BASE + [("tank", 110, 84, 16, 12)],
    "fordTaken": FORD_BASE + [("own", 132, 104, 22, 22)],
}

# dialog -> pages of (title, lines, sketch)
DIALOGS = {
    "outpost": [
        ("Outpost", ["The computer holds an outpost", "at the far end of the road.", "Its tanks and riflemen are",
                     "on their way."], "map"),
        ("Gold and ground", ["The gold mine by your", "headquarters pays whoever", "holds it. Riflemen take the",
                             "resource and the control", "point by standing on them."], "mine"),
        ("Hold the road", ["The computer's riflemen go", "for the control point in the", "middle. Win with 40 victory",
                           "points, or take the computer's", "headquarters."], "point"),
    ],
    "outpostContact": [
        ("Contact", ["Enemy tanks are on the road.", "Keep your riflemen behind", "your own armour."], "contact"),
    ],
    "outpostGoldMine": [
        ("The mine is yours", ["Your units hold the gold mine.", "It pays you every turn while",
                               "you keep it."], "mine"),
    ],
    "outpostFirstKill": [
        ("First blood", ["The lead tank is down.", "More will come from the", "outpost."], "kill"),
    ],
    "outpostTaken": [
        ("Outpost taken", ["The computer's headquarters", "has fallen."], "taken"),
    ],
    "frontier": [
        ("Frontier", ["The computer holds the far", "end of the field. Its tanks", "come down the road toward", "your corner."], "frontierMap"),
        ("Hold the field", ["Riflemen take the two", "resources and the control", "point. Win with 15 victory", "points, or take the",
                            "computer's headquarters."], "frontierMap"),
    ],
    "frontierContact": [
        ("Contact", ["A computer tank is on the", "road. More follow every", "few turns."], "frontierContact"),
    ],
    "frontierTaken": [
        ("Frontier taken", ["The computer's headquarters", "has fallen."], "frontierTaken"),
    ],
    "ford": [
        ("Ford", ["Two computer camps hold the", "far bank of the river. Their", "units cross by the roads to",
                  "reach you."], "fordMap"),
        ("Hold the crossings", ["Riflemen take the gold mines,", "the resources and the", "control points. Win with 25",
                                "victory points, or take both", "camps on the far bank."], "fordMap"),
    ],
    "fordContact": [
        ("Contact", ["A computer tank has left its", "camp. Hold the crossings."], "fordContact"),
    ],
    "fordTaken": [
        ("A camp falls", ["One computer headquarters", "has fallen. The other still", "holds the far bank."], "fordTaken"),
    ],
}


def colour(rgb, alpha=1.0):
    return "vec4(%.3f, %.3f, %.3f, %.1f)" % (rgb[0], rgb[1], rgb[2], alpha)


def box(name, x, y, w, h, rgb):
    return ('\t\tobject Window { name = "%s"; clickThrough = true; position = vec2i(%d, %d); size = vec2i(%d, %d); '
            "visual = object WindowColor { color = %s; } }\n" % (name, x, y, w, h, colour(rgb)))


def text(name, x, y, w, h, words, size, rgb, bold=False):
    return ('\t\tobject TextControl { name = "%s"; text = "%s"; position = vec2i(%d, %d); size = vec2i(%d, %d); '
            'font = object Font { name = "DejaVu Sans"; fontSize = %d;%s color = vec3i(%d, %d, %d); vcenter = true; } }\n'
            % (name, words.replace('"', "'"), x, y, w, h, size, " bold = true;" if bold else "", *rgb))


def page_layout(title, lines, sketch):
    """One page as a window at the screen's corner, the size of the page picture."""
    out = ["A0\n", "object Window\n{\n", '\tname = "page";\n', "\tsize = vec2i(%d, %d);\n" % (PAGE_W, PAGE_H),
           "\tvisual = object WindowColor { color = %s; }\n" % colour(BACKGROUND), "\tchildren = array\n\t{\n"]
    out.append(box("band", 0, 0, PAGE_W, 6, BAND))
    out.append(text("title", 20, 18, PAGE_W - 40, 34, title, 22, TITLE, bold=True))
    for i, line in enumerate(lines):
        out.append(text("line%d" % i, 20, 66 + i * 24, 230, 22, line, 13, BODY))
    left, top = PAGE_W - 20 - 168, 84
    for i, (piece, x, y, w, h) in enumerate(SKETCHES[sketch]):
        out.append(box("sketch%d" % i, left + x, top + y, w, h, SKETCH[piece]))
    out.append("\t}\n}\n")
    return "".join(out)


def button(name, label, x, rgb):
    return ('\t\tobject TextButton\n\t\t{\n\t\t\tname = "%s";\n\t\t\ttext = "%s";\n'
            '\t\t\tfont = object Font { name = "DejaVu Sans"; fontSize = 14; bold = true; color = vec3i(255, 255, 255); '
            'justification = "center"; vcenter = true; }\n'
            "\t\t\tenabled = object WindowColor { color = %s; }\n"
            "\t\t\thighlighted = object WindowColor { color = %s; }\n"
            "\t\t\tselected = object WindowColor { color = %s; }\n"
            "\t\t\tdisabled = object WindowColor { color = vec4(0.300, 0.310, 0.330, 1.0); }\n"
            "\t\t\tposition = vec2i(%d, 316);\n\t\t\tsize = vec2i(96, 30);\n\t\t}\n"
            % (name, label, colour(rgb), colour(tuple(min(1.0, c * 1.3) for c in rgb)),
               colour(tuple(c * 0.7 for c in rgb)), x))


def dialog_definition(name, page_count):
    pages = "".join('\t\tobject WindowTexture { texture = "missiondialogs/%s%d.png"; mapOneToOne = true; }\n'
                    % (name, n) for n in range(1, page_count + 1))
    return ("A0\n// A mission dialog of the bundled maps; written by tools/missiondialogs/make_mission_dialogs.py.\n"
            "object InGameDlg\n{\n"
            '\tname = "%s";\n\tsize = vec2i(%d, %d);\n\tjustification = "center";\n\tvjustification = "center";\n'
            "\tpages = array\n\t{\n%s\t}\n"
            '\tframe = object Window { name = "frame"; size = vec2i(%d, %d); '
            "visual = object WindowColor { color = vec4(0.070, 0.085, 0.110, 0.970); } }\n"
            '\timage = object Window { name = "image"; position = vec2i(20, 20); size = vec2i(%d, %d); }\n'
            "\tchildren = array\n\t{\n%s%s%s\t}\n}\n"
            % (name, DIALOG_W, DIALOG_H, pages, DIALOG_W, DIALOG_H, PAGE_W, PAGE_H,
               button("previous", "Back", 20, (0.200, 0.330, 0.480)),
               button("next", "Next", 126, (0.200, 0.330, 0.480)),
               button("close", "Close", DIALOG_W - 20 - 96, (0.180, 0.420, 0.300))))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_mission_dialogs.py <uishot program> <data folder>")
    uishot, data = Path(sys.argv[1]), Path(sys.argv[2])
    textures = data / "textures" / "missiondialogs"
    definitions = data / "definitions" / "ui" / "missiondialogs"
    textures.mkdir(parents=True, exist_ok=True)
    definitions.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        # uishot reads the fonts, the effects and the window visuals from its data folder; the
        # layouts go beside.
        root = Path(work)
        for folder in ("fonts", "effects"):
            shutil.copytree(data / folder, root / folder)
        (root / "definitions" / "pages").mkdir(parents=True)
        shutil.copy(data / "definitions" / "cards.txt", root / "definitions" / "cards.txt")
        for name, pages in DIALOGS.items():
            for n, (title, lines, sketch) in enumerate(pages, start=1):
                layout = "%s%d" % (name, n)
                (root / "definitions" / "pages" / (layout + ".bp2")).write_text(page_layout(title, lines, sketch))
                subprocess.run([str(uishot), "--data", str(root), "--window", "pages/" + layout,
                                "--size", "%dx%d" % (PAGE_W, PAGE_H), "--out", str(textures / (layout + ".png"))],
                               check=True)
            (definitions / (name + ".bp2")).write_text(dialog_definition(name, len(pages)))


if __name__ == "__main__":
    main()
