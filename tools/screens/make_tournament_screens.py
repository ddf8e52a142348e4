#!/usr/bin/env python3
"""Writes the definitions of the tournament screens: the home screen's tournaments page, the
sit-and-go entry dialog and the sit-and-go room.

They share the collection dialogs' buttons and labels. Run from the top of the tree.
"""
import pathlib

from make_collection_dialogs import BLUE, GREY, GREEN, accent, button, colour, dialog, label

PAGE = (0.090, 0.110, 0.150)
LIST = (0.040, 0.050, 0.070)
HEADER = (0.200, 0.230, 0.300)
SELECTION = (0.110, 0.350, 0.530)

# The filter buttons of the tournaments page: the command each sends and its caption.
FILTERS = [
    ("all", "All"),
    ("sitAndGo", "Sit and Go"),
    ("2v2Random", "2v2 Random"),
    ("ffa", "Free for All"),
    ("1v1", "1v1"),
    ("myTournaments", "My Tournaments"),
]

# The columns of the tournament rows: name, prize level, cost in points/packs, start, state, players.
COLUMNS = [("Name", 290), ("Level", 60), ("Cost", 100), ("Start", 170), ("State", 150), ("Players", 190)]


def key_label(key, text, x, y, w, h, size=15, rgb="240, 236, 220", bold=True, centred=False):
    """A text of the screen bound to the class's key of the same name."""
    return f"\t{key} = " + label(key, text, x, y, w, h, size, rgb, bold, centred).lstrip("\t")


def prizes_key(y):
    """The several lines of the first three prizes, bound to the class's "prizes" key."""
    return ('\tprizes = object TextControlDr { name = "prizes"; text = ""; clickThrough = true; '
            f'position = vec2i(20, {y}); size = vec2i(520, 96); font = object Font {{ name = "DejaVu Sans"; '
            'fontSize = 14; color = vec3i(225, 228, 235); } }\n')


def page(comment, cls, name, width, height, keys, children):
    return (f"A0\n{comment}object {cls}\n{{\n\tname = \"{name}\";\n\tsize = vec2i({width}, {height});\n"
            "\tjustification = \"center\";\n\tvjustification = \"center\";\n"
            f"\tvisual = object WindowColor {{ color = {colour(PAGE)}; }}\n"
            f"{keys}\tchildren = array\n\t{{\n{children}\t}}\n}}\n")


def tournament_list(x, y, rows):
    width = sum(w for _, w in COLUMNS)
    columns = "".join(f'\t\t\t\tobject ColumnDef {{ name = "{n}"; width = {w}; }}\n' for n, w in COLUMNS)
    return (f'\t\tobject ListView\n\t\t{{\n\t\t\tname = "tournaments";\n\t\t\tposition = vec2i({x}, {y});\n'
            f'\t\t\tsize = vec2i({width}, {20 * (rows + 1)});\n\t\t\trowHeight = 20;\n\t\t\trowCount = {rows};\n'
            f'\t\t\tcolumns = array\n\t\t\t{{\n{columns}\t\t\t}}\n'
            '\t\t\theaderFont = object Font { name = "DejaVu Sans"; fontSize = 12; bold = true; color = vec3i(250, 240, 200); }\n'
            '\t\t\tfont = object Font { name = "DejaVu Sans"; fontSize = 13; color = vec3i(230, 230, 230); }\n'
            f'\t\t\theaderVisual = object WindowColor {{ color = {colour(HEADER)}; }}\n'
            f'\t\t\tselectionVisual = object WindowColor {{ color = {colour(SELECTION)}; }}\n'
            f'\t\t\tvisual = object WindowColor {{ color = {colour(LIST)}; }}\n\t\t}}\n')


def tournaments():
    width = 1000
    children = accent(width) + label("title", "Tournaments", 20, 12, 600, 30, 17)
    for i, (command, caption) in enumerate(FILTERS):
        children += button(command, caption, 20 + i * 160, 56, 150, 34, GREEN if command == "all" else BLUE, 13)
    children += tournament_list(15, 106, 21)
    return page("// The home screen's tournaments page: the filter buttons above the tournaments and sit-and-go\n"
                "// rooms on offer, one row each (name, prize level, cost, start, state, players).\n",
                "Tournaments", "tournamentsPage", width, 560, "", children)


def sitngo_entry():
    keys = key_label("title", "", 20, 14, 520, 28, 17)
    keys += key_label("type", "", 20, 46, 520, 22, 14, "200, 205, 215", False)
    keys += key_label("cost", "", 20, 78, 520, 44, 15, "250, 220, 120")
    keys += prizes_key(130)
    children = accent(560)
    children += button("ok", "OK", 60, 244, 200, 38)
    children += button("cancel", "Cancel", 300, 244, 200, 38, GREY)
    return dialog("// Asks for the entry into a sit-and-go: its name, game type, cost and first three prizes.\n",
                  "SitngoEntryDlg", "sitngoEntryDlg", 560, 300, keys, children)


def sitngo():
    keys = key_label("title", "Sit and Go", 20, 14, 520, 30, 18)
    keys += key_label("type", "", 20, 50, 520, 22, 14, "200, 205, 215", False)
    keys += key_label("count", "status:", 20, 84, 520, 26, 15, "250, 220, 120")
    keys += prizes_key(124)
    children = accent(560)
    children += label("waiting", "Waiting for the room to fill...", 20, 236, 520, 22, 13, "170, 175, 190", False)
    children += button("cancel", "Leave room", 180, 276, 200, 38, GREY)
    return page("// A sit-and-go's waiting room: its name, game type, the players seated so far and its prizes.\n",
                "Sitngo", "sitngo", 560, 330, keys, children)


def main():
    ui = pathlib.Path("data/definitions/ui")
    (ui / "home2" / "tournaments.bp2").write_text(tournaments())
    (ui / "tournaments" / "sitngoEntryDlg.bp2").write_text(sitngo_entry())
    (ui / "sitngo.bp2").write_text(sitngo())


if __name__ == "__main__":
    main()
