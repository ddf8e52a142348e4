#!/usr/bin/env python3
"""Writes the definitions of the collection screens: cards page, pack store, pack opening, deck manager, prizes.

Their buttons share one look; generating them keeps the blocks alike. Run from the top of the tree.
"""
import pathlib

GREEN = (0.180, 0.420, 0.300)
BLUE = (0.250, 0.450, 0.650)
RED = (0.420, 0.250, 0.200)
GREY = (0.340, 0.360, 0.400)


def colour(rgb):
    return "vec4(%.3f, %.3f, %.3f, 1.000)" % rgb


def button(name, text, x, y, w, h, rgb=GREEN, font_size=14):
    lit = tuple(min(1.0, c * 1.3) for c in rgb)
    fill = "clickThrough = true; left = 0; right = 0; top = 0; bottom = 0;"
    return f"""\t\tobject TextWindowButton
\t\t{{
\t\t\tname = "{name}";
\t\t\ttext = "{text}";
\t\t\tposition = vec2i({x}, {y});
\t\t\tsize = vec2i({w}, {h});
\t\t\tchildren = array
\t\t\t{{
\t\t\t\tobject Window {{ name = "enabled"; {fill} visual = object WindowColor {{ color = {colour(rgb)}; }} }}
\t\t\t\tobject Window {{ name = "disabled"; {fill} visual = object WindowColor {{ color = vec4(0.300, 0.300, 0.320, 1.000); }} }}
\t\t\t\tobject Window {{ name = "highlight"; {fill} visual = object WindowColor {{ color = {colour(lit)}; }} }}
\t\t\t\tobject TextControlDr {{ name = "text"; {fill} font = object Font {{ name = "DejaVu Sans"; fontSize = {font_size}; bold = true; color = vec3i(245, 242, 230); justification = "center"; vcenter = true; }} }}
\t\t\t}}
\t\t}}
"""


def label(name, text, x, y, w, h, size=15, rgb="240, 236, 220", bold=True, centred=False):
    just = ' justification = "center";' if centred else ""
    return (f'\t\tobject TextControlDr {{ name = "{name}"; text = "{text}"; clickThrough = true; '
            f'position = vec2i({x}, {y}); size = vec2i({w}, {h}); font = object Font {{ name = "DejaVu Sans"; '
            f'fontSize = {size}; bold = {"true" if bold else "false"}; color = vec3i({rgb});{just} vcenter = true; }} }}\n')


def accent(width):
    return (f'\t\tobject Window {{ name = "accent"; clickThrough = true; position = vec2i(0, 0); size = vec2i({width}, 4); '
            'visual = object WindowColor { color = vec4(0.850, 0.600, 0.200, 1.000); } }\n')


def dialog(comment, cls, name, width, height, keys, children):
    return (f"A0\n{comment}object {cls}\n{{\n\tname = \"{name}\";\n\tsize = vec2i({width}, {height});\n"
            "\tjustification = \"center\";\n\tvjustification = \"center\";\n\twantsModal = true;\n"
            "\tvisual = object WindowColor { color = vec4(0.110, 0.140, 0.190, 0.970); }\n"
            f"{keys}\tchildren = array\n\t{{\n{children}\t}}\n}}\n")


def buy_packs():
    children = accent(400) + label("title", "Buy card packs", 20, 14, 360, 28, 17)
    children += label("packs", "PACKS: 0", 20, 56, 360, 28, 18, "250, 220, 120", centred=True)
    children += label("cost", "Current cost: 0 points", 20, 90, 360, 24, 14, "200, 205, 215", False, True)
    children += button("dec10", "-10", 20, 130, 80, 34, RED)
    children += button("dec1", "-1", 110, 130, 80, 34, RED)
    children += button("inc1", "+1", 210, 130, 80, 34, BLUE)
    children += button("inc10", "+10", 300, 130, 80, 34, BLUE)
    children += button("buy", "Buy", 20, 186, 170, 36)
    children += button("close", "Close", 210, 186, 170, 36, GREY)
    return dialog("// The pack store: four step buttons choose how many basic packs to buy, the price follows.\n",
                  "BuyPacksDlg", "buyPacks", 400, 240, "", children)


def opened_pack():
    keys = ""
    for i in range(8):
        x = 20 + (i % 4) * 185
        y = 52 + (i // 4) * 262
        keys += f'\tcard{i} = defined ui/deck/cardDetail {{ name = "card{i}"; position = vec2i({x}, {y}); }}\n'
    children = accent(780) + label("title", "Open a pack", 20, 12, 740, 30, 17)
    children += button("openBasicPack", "OPEN BASIC PACK (0)", 20, 584, 220, 38, GREEN, 13)
    children += button("openIntroPack", "OPEN INTRO PACK (0)", 250, 584, 220, 38, GREEN, 13)
    children += button("getMorePacks", "Get more packs", 480, 584, 160, 38, BLUE, 13)
    children += button("close", "Close", 650, 584, 110, 38, GREY, 13)
    return dialog("// The pack-opening screen: a button per kind of pack with the number left, and the eight cards\n"
                  "// of the pack just opened.\n", "OpenedPack", "openedPack", 780, 640, keys, children)


# One colour a kind of prize, so that each reads apart at a glance.
PRIZE_COLOURS = [
    ("none", (0.160, 0.180, 0.220)),
    ("deckSlot", (0.450, 0.300, 0.600)),
    ("pack", (0.200, 0.450, 0.700)),
    ("points", (0.850, 0.650, 0.150)),
    ("proPoints", (0.900, 0.450, 0.150)),
    ("reserveTime", (0.250, 0.600, 0.550)),
    ("tournament", (0.700, 0.200, 0.250)),
    ("xp", (0.350, 0.650, 0.250)),
    ("cash", (0.150, 0.550, 0.300)),
]


def prize_slot():
    keys = "".join(f"\t{name} = object WindowColor {{ color = {colour(rgb)}; }}\n" for name, rgb in PRIZE_COLOURS)
    keys += ('\tcount = object TextControlDr { name = "count"; text = ""; clickThrough = true; position = vec2i(5, 258); '
             'size = vec2i(170, 26); font = object Font { name = "DejaVu Sans"; fontSize = 18; bold = true; '
             'color = vec3i(250, 245, 230); justification = "center"; vcenter = true; } }\n')
    keys += '\tcard = defined ui/deck/cardDetail { name = "card"; position = vec2i(5, 5); }\n'
    return ("A0\n// One prize: a picture by its kind, the amount beneath and, for a card, the card.\n"
            f"object PrizeSlot\n{{\n\tname = \"prizeSlot\";\n\tsize = vec2i(180, 290);\n{keys}}}\n")


def prizes_dialog():
    children = accent(800) + label("title", "Prizes awarded", 20, 12, 760, 30, 17)
    children += label("awardedFor", "", 20, 46, 760, 24, 14, "200, 205, 215", False)
    for i in range(4):
        children += f'\t\tdefined ui/prizeSlot {{ name = "slot{i}"; position = vec2i({20 + i * 195}, 80); }}\n'
    children += button("close", "Close", 345, 386, 110, 36, GREY)
    return dialog("// What the player was awarded and why: up to four prizes.\n", "PrizesDlg", "prizesDlg", 800, 440,
                  "", children)


def cards_page():
    keys = ('\tinventory = object InventorySealed\n\t{\n\t\tname = "inventory";\n\t\tposition = vec2i(10, 52);\n'
            '\t\tsize = vec2i(980, 300);\n\t\tcard = defined ui/deck/cardDetail { position = vec2i(808, 30); }\n'
            '\t\tpage = object TextControlDr { name = "page"; clickThrough = true; text = "Your cards"; font = object Font '
            '{ name = "DejaVu Sans"; fontSize = 12; color = vec3i(235, 232, 220); vcenter = true; } position = vec2i(8, 8); '
            'size = vec2i(400, 20); }\n\t\tvisual = object WindowColor { color = vec4(0.070, 0.085, 0.110, 1.0); }\n\t}\n')
    children = accent(1000) + label("title", "Cards", 20, 12, 960, 30, 17)
    children += button("openPack", "Open Pack (0)", 10, 368, 180, 38)
    children += button("buyPacks", "Buy packs", 200, 368, 180, 38, BLUE)
    children += button("editDecks", "Edit decks", 390, 368, 180, 38, BLUE)
    children += button("addPoints", "Add points", 580, 368, 180, 38, BLUE)
    children += button("close", "Close", 870, 368, 120, 38, GREY)
    return dialog("// The player's collection: every owned card with its copies, and the ways to more cards and to\n"
                  "// the saved decks.\n", "CardsPage", "cardsPage", 1000, 420, keys, children)


def deck_manager():
    keys = "\tslots = array\n\t{\n"
    for i in range(4):
        keys += f'\t\tdefined ui/deck/deckSlot {{ name = "deckSlot{i}"; slot = {i}; position = vec2i(10, {44 + i * 112}); }}\n'
    keys += "\t}\n"
    keys += '\tdeckBuilder = defined ui/deck/deckBuilderConstructed { name = "deckBuilder"; }\n'
    children = accent(1020) + label("title", "Your decks", 20, 10, 980, 28, 16)
    children += button("page1", "Page 1", 20, 500, 120, 32, BLUE, 13)
    children += button("page2", "Page 2", 150, 500, 120, 32, BLUE, 13)
    children += button("openPack", "Open Pack (0)", 420, 500, 180, 32, GREEN, 13)
    children += button("buyPacks", "Buy packs", 610, 500, 160, 32, BLUE, 13)
    children += button("cancel", "Close", 880, 500, 120, 32, GREY, 13)
    return dialog("// The saved decks outside a game: four deck slots a page on two pages, a deck builder for the\n"
                  "// chosen slot and the pack buttons.\n", "DeckManager", "deckManager", 1020, 550, keys, children)


def main():
    folder = pathlib.Path("data/definitions/ui/home2")
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "buyPacks.bp2").write_text(buy_packs())
    (folder / "openedPack.bp2").write_text(opened_pack())
    (folder / "cardsPage.bp2").write_text(cards_page())
    (folder.parent / "deck" / "deckManager.bp2").write_text(deck_manager())
    (folder.parent / "prizeSlot.bp2").write_text(prize_slot())
    (folder.parent / "prizesDlg.bp2").write_text(prizes_dialog())


if __name__ == "__main__":
    main()
