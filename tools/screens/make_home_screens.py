#!/usr/bin/env python3
"""Writes the definitions of the login page and the home screen: "ui/login",
"ui/main/loginBackground", "ui/home2/home" (summary, menu, the six pages, collection and site buttons,
the news page) and "ui/home2/resumeBtn".

The buttons share the collection screens' look. Run from the top of the tree.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_collection_dialogs import BLUE, GREEN, GREY, RED, accent, button, label  # noqa: E402

PANEL = "vec4(0.110, 0.140, 0.190, 0.970)"
FONT = 'name = "DejaVu Sans"'


def indent(text, tabs):
    return "".join("\t" * tabs + line + "\n" if line else "\n" for line in text.rstrip("\n").split("\n"))


def edit_box(name, x, y, password=False):
    secret = " password = true;" if password else ""
    return (f'\t{name} = object EditBox {{ name = "{name}"; position = vec2i({x}, {y}); size = vec2i(300, 26); '
            f"maxLength = 64;{secret} wantsFocus = {'false' if password else 'true'}; "
            'visual = object WindowColor { color = vec4(0.060, 0.075, 0.100, 1.000); } '
            f'font = object Font {{ {FONT}; fontSize = 15; color = vec3i(240, 238, 228); vcenter = true; }} '
            'cursor = object Window { name = "caret"; size = vec2i(2, 20); '
            'visual = object WindowColor { color = vec4(0.930, 0.910, 0.310, 1.000); } } }\n')


def toggle(name, text, x, y, w, h):
    return f"""\t\tobject TextButton
\t\t{{
\t\t\tname = "{name}";
\t\t\ttext = "{text}";
\t\t\ttoggle = true;
\t\t\tposition = vec2i({x}, {y});
\t\t\tsize = vec2i({w}, {h});
\t\t\tfont = object Font {{ {FONT}; fontSize = 13; bold = true; color = vec3i(245, 242, 230); justification = "center"; vcenter = true; }}
\t\t\tenabled = object WindowColor {{ color = vec4(0.200, 0.230, 0.300, 1.000); }}
\t\t\thighlighted = object WindowColor {{ color = vec4(0.260, 0.300, 0.390, 1.000); }}
\t\t\tselected = object WindowColor {{ color = vec4(0.180, 0.420, 0.300, 1.000); }}
\t\t\tdisabled = object WindowColor {{ color = vec4(0.300, 0.300, 0.320, 1.000); }}
\t\t}}
"""


def login():
    keys = edit_box("username", 70, 112) + edit_box("password", 70, 172, True)
    children = accent(440) + label("title", "Log in to Vantorix", 20, 14, 400, 30, 18)
    children += label("usernameLabel", "User name", 70, 88, 300, 22, 13, "200, 205, 215", False)
    children += label("passwordLabel", "Password", 70, 148, 300, 22, 13, "200, 205, 215", False)
    children += toggle("rememberPassword", "Remember password", 70, 210, 300, 28)
    children += button("login", "Log in", 70, 252, 300, 38)
    children += button("createAccount", "Create account", 20, 306, 130, 30, BLUE, 12)
    children += button("forgotPassword", "Forgot password", 155, 306, 130, 30, BLUE, 12)
    children += button("exit", "Exit", 290, 306, 130, 30, RED, 12)
    return ("A0\n// The first page of the online client: user name and password, the remember toggle, the site's\n"
            "// account pages and the exit.\nobject Login\n{\n\tname = \"login\";\n\tsize = vec2i(440, 350);\n"
            "\tjustification = \"center\";\n\tvjustification = \"center\";\n"
            f"\tvisual = object WindowColor {{ color = {PANEL}; }}\n{keys}\tchildren = array\n\t{{\n{children}\t}}\n}}\n")


def login_background():
    bands = ""
    for i, (y, alpha) in enumerate(((120, 0.35), (300, 0.22), (520, 0.15))):
        bands += (f'\t\tobject Window {{ name = "band{i}"; clickThrough = true; left = 0; right = 0; top = {y}; '
                  f'size = vec2i(1024, 6); visual = object WindowColor {{ color = vec4(0.850, 0.600, 0.200, {alpha:.3f}); }} }}\n')
    title = (f'\t\tobject TextControlDr {{ name = "gameTitle"; text = "VANTORIX"; clickThrough = true; left = 0; '
             f'right = 0; top = 40; size = vec2i(1024, 60); font = object Font {{ {FONT}; fontSize = 40; bold = true; '
             'color = vec3i(240, 210, 120); justification = "center"; vcenter = true; } }\n')
    return ("A0\n// Behind the login page: the whole screen in a deep blue with the game's name and three bands.\n"
            "object Window\n{\n\tname = \"loginBackground\";\n\tlayer = \"background\";\n\tclickThrough = true;\n"
            "\tleft = 0;\n\tright = 0;\n\ttop = 0;\n\tbottom = 0;\n"
            "\tvisual = object WindowColor { color = vec4(0.050, 0.080, 0.140, 1.0); }\n"
            f"\tchildren = array\n\t{{\n{bands}{title}\t}}\n}}\n")


def player_summary():
    ranks = "; ".join(f'{i} = "ranks/rank{i:02d}"' for i in range(21))
    text = lambda name, x, y, w, size, bold: (  # noqa: E731
        f'\t\tobject TextControl {{ name = "{name}"; text = ""; clickThrough = true; position = vec2i({x}, {y}); '
        f'size = vec2i({w}, 20); font = object Font {{ {FONT}; fontSize = {size}; bold = {bold}; '
        'color = vec3i(240, 236, 220); vcenter = true; } }\n')
    return ("object PlayerSummary2\n{\n\tname = \"playerSummary\";\n\tposition = vec2i(12, 36);\n"
            f"\tsize = vec2i(330, 100);\n\tvisual = object WindowColor {{ color = {PANEL}; }}\n\tchildren = array\n\t{{\n"
            + text("playerName", 84, 6, 236, 16, "true") + text("rankName", 84, 30, 236, 13, "false")
            + label("ratingLabel", "Rating", 84, 52, 60, 20, 12, "170, 175, 185", False)
            + text("rating", 140, 52, 60, 13, "true")
            + label("xpLabel", "XP", 210, 52, 30, 20, 12, "170, 175, 185", False)
            + text("xp", 238, 52, 84, 13, "true")
            + "\t\tobject ProgressBarControl\n\t\t{\n\t\t\tname = \"progress\";\n\t\t\tposition = vec2i(84, 80);\n"
            "\t\t\tsize = vec2i(236, 10);\n\t\t\tvisual = object WindowColor { color = vec4(0.060, 0.075, 0.100, 1.000); }\n"
            "\t\t\tbar = object Window { name = \"bar\"; visual = object WindowColor { color = vec4(0.300, 0.700, 0.300, 1.000); } }\n"
            "\t\t}\n"
            f"\t\tobject RankControl {{ name = \"rank\"; clickThrough = true; textures = _dictionary {{ {ranks}; }} "
            "position = vec2i(8, 10); size = vec2i(64, 64); }\n\t}\n}\n")


def menu():
    names = (("newsBtn", "NEWS"), ("resumeBtn", "MY GAMES"), ("trainingBtn", "TRAINING"), ("campaignBtn", "CAMPAIGN"),
             ("playOnlineBtn", "PLAY ONLINE"), ("tournamentsBtn", "TOURNAMENTS"), ("awardsBtn", "AWARDS"),
             ("logoffBtn", "LOG OFF"), ("exitBtn", "EXIT"))
    buttons = ""
    for i, (name, text) in enumerate(names):
        rgb = RED if name in ("logoffBtn", "exitBtn") else BLUE
        buttons += indent(button(name, text, i * 111, 0, 108, 34, rgb, 12), 1)
    return ("object AppMenu\n{\n\tname = \"menu\";\n\tposition = vec2i(12, 146);\n\tsize = vec2i(1000, 34);\n"
            f"\tchildren = array\n\t{{\n{buttons}\t}}\n}}\n")


def collection_buttons():
    out = ""
    for i, (caption, name, rgb) in enumerate((("Cards", "cardsBtn", GREEN), ("Decks", "decksBtn", GREEN),
                                              ("Packs", "packsBtn", GREEN), ("Points", "pointsBtn", BLUE))):
        x = 356 + i * 104
        out += label(f"{name}Caption", caption, x, 36, 96, 20, 12, "200, 205, 215", False, True)
        out += button(name, "", x, 58, 96, 44, rgb, 17)
        if name == "packsBtn":
            out += button("noPacksBtn", "0", x, 58, 96, 44, GREY, 17)
    return out


def site_buttons():
    out = ""
    for i, (name, text, rgb) in enumerate((("bootCampBtn", "Boot camp", GREEN), ("buyPacksBtn", "Buy packs", BLUE),
                                           ("replays", "Replays", BLUE), ("learningCenterBtn", "Learning center", BLUE),
                                           ("starterPackBtn", "Starter packs", BLUE), ("userGuideBtn", "How to play", BLUE),
                                           ("zenithBtn", "Tournament circuit", BLUE))):
        out += button(name, text, 782 + (i % 2) * 118, 36 + (i // 2) * 26, 112, 22, rgb, 11)
    return out


NEWS = (
    ("Welcome to Vantorix", 20, True),
    ("Command your units on the hex map, play cards from your own decks and outwit your rivals.", 14, False),
    ("New here? Start with the boot camp: six short pages and a first battle against the computer.", 14, False),
    ("Training and campaign missions are played offline and earn medals for each mission.", 14, False),
    ("Play online finds you a match: free to play, or pay to play for a share of the points.", 14, False),
    ("Tournaments and sit-and-go rooms open every day; check in before the first round starts.", 14, False),
    ("Build decks in the deck manager and open your card packs from the Packs button.", 14, False),
)


def news():
    lines = ""
    y = 24
    for i, (text, size, bold) in enumerate(NEWS):
        lines += indent(label(f"newsLine{i}", text, 30, y, 840, 30 if bold else 24, size,
                              "240, 210, 120" if bold else "225, 228, 235", bold), 1)
        y += 54 if bold else 40
    return ("object Window\n{\n\tname = \"news\";\n\tsize = vec2i(900, 540);\n\tjustification = \"center\";\n"
            f"\tvjustification = \"center\";\n\tvisual = object WindowColor {{ color = {PANEL}; }}\n"
            f"\tchildren = array\n\t{{\n{indent(accent(900), 1)}{lines}\t}}\n}}\n")


def resume_page():
    return ("object Resume\n{\n\tname = \"resume\";\n\tsize = vec2i(900, 540);\n\tjustification = \"center\";\n"
            f"\tvjustification = \"center\";\n\tvisual = object WindowColor {{ color = {PANEL}; }}\n}}\n")


def home():
    pages = indent(news(), 2) + indent(resume_page(), 2)
    for name, definition in (("training", "training"), ("campaign", "campaign"), ("playOnline", "playOnline"),
                             ("tournaments", "tournaments")):
        pages += f'\t\tdefined ui/home2/{definition} {{ name = "{name}"; }}\n'
    children = indent(player_summary(), 2) + collection_buttons() + site_buttons() + indent(menu(), 2)
    children += ("\t\tobject Window\n\t\t{\n\t\t\tname = \"pages\";\n\t\t\tclickThrough = true;\n\t\t\tleft = 0;\n"
                 "\t\t\tright = 0;\n\t\t\ttop = 188;\n\t\t\tbottom = 0;\n\t\t\tchildren = array\n\t\t\t{\n"
                 + indent(pages, 1) + "\t\t\t}\n\t\t}\n")
    return ("A0\n// The home screen: the player summary, the collection buttons and the site's pages along the top,\n"
            "// the application menu, and below it the six pages, one shown at a time.\nobject Home2\n{\n"
            "\tname = \"home\";\n\tclickThrough = true;\n\tleft = 0;\n\tright = 0;\n\ttop = 0;\n\tbottom = 0;\n"
            f"\tchildren = array\n\t{{\n{children}\t}}\n}}\n")


def resume_button():
    fill = "clickThrough = true; left = 0; right = 0; top = 0; bottom = 0;"
    states = ""
    for name, rgb in (("enabled", "0.150, 0.190, 0.250"), ("disabled", "0.300, 0.300, 0.320"),
                      ("highlight", "0.200, 0.260, 0.340")):
        states += f'\t\tobject Window {{ name = "{name}"; {fill} visual = object WindowColor {{ color = vec4({rgb}, 1.000); }} }}\n'
    texts = label("description", "", 14, 4, 830, 22, 15, "240, 210, 120")
    texts += label("title", "", 14, 26, 830, 20, 13, "225, 228, 235", False)
    texts += label("status", "", 14, 46, 830, 20, 13, "170, 200, 175", False)
    return ("A0\n// One row of the resume page: a tournament or a game of the player in three lines.\n"
            "object ResumeBtn\n{\n\tname = \"resumeRow\";\n\tsize = vec2i(860, 70);\n"
            f"\tchildren = array\n\t{{\n{states}{texts}\t}}\n}}\n")


def main():
    ui = pathlib.Path("data/definitions/ui")
    (ui / "login.bp2").write_text(login())
    (ui / "main" / "loginBackground.bp2").write_text(login_background())
    (ui / "home2" / "home.bp2").write_text(home())
    (ui / "home2" / "resumeBtn.bp2").write_text(resume_button())


if __name__ == "__main__":
    main()
