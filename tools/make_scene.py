"""Writes assets/scene.json: every component of the game with its asset fields.

The layout is authored for a landscape screen in percent of its height, mostly
against the aspect-locked width (1.5 x height), so that every shape from 4:3 to
20:9 looks right; the shop, the options and the help stand in a 4:3 frame. The
columns stand at the fractions of the width the column poles are drawn at (the
backgrounds are cropped, so nothing in them lines up with the columns).

The rules the layout keeps (tests/app/layout_rules_test.cpp checks them on the
screen matrix of tests/app/layout_session.h): every rectangle on the screen;
the controls of one view apart, and clear of the heads and bodies; the windows
that end a level clear of the heads at rest and of the badges, over at most 15 %
of the columns below the home row; every control a thumb's size on the web's
phones; heads above the board picture, which is captured from
lineWidth above the columns' touch areas down to the bottom of the screen;
bodies, and the place a head comes to rest on its body, below the lowest rung
a finger can draw; the pre-drawn rungs of level 46, 10 % of a column apart, at
least the touch input's minimum gap apart. tests/app/caption_fit_test.cpp
measures every text in both languages in its style's font, and
tests/app/screen_walk_test.cpp every text as the screens draw it.

Run: /usr/bin/python3 tools/make_scene.py assets/scene.json
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetgen import pictures  # noqa: E402

CATALOGUE = os.path.join(HERE, "..", "assets", "characters.json")

DARK = "#4a2a10"
TITLE = "#1e3a6e"
WHITE = "#ffffff"
DISABLED = "#5e5a56"

# Heads stand above the rung area, bodies below it; the rung area is where a
# finger can start or end a rung on a column. Heads and bodies are narrower
# than high so that, on a 3:2 screen, the outer ones keep clear of the coin
# counter and the PLAY button in the corners; their square pictures are fitted
# by height on wider screens.
HEAD_CENTRE_Y = 12.0
HEAD_SIZE = (10.5, 17.0)
LINE_TOP = pictures.COLUMN_TOP * 100
LINE_BOTTOM = 77.0
BODY_TOP = 80.0
BODY_SIZE = (11.0, 19.0)
COLUMN_TOUCH_WIDTH = 10.0
# How far a head sinks onto its body, as a part of the body's height: the
# pictures' transparent margins leave a gap at less.
HEAD_OFFSET = 0.36

# The badge pictures hold an icon inside their left nine-slice border; the badge
# styles scale that border and their padding with the drawn height, so the icon
# stays round at every size and the digits keep clear of it. Badges are sized
# in percent of the screen, so they grow with the font class they carry.
BADGE_PADDING = {"left": 54, "right": 12, "top": 0, "bottom": 4}
# The price caption ends in three blanks, which stand in for the right margin, so that the
# digits keep clear of the coin.
PRICE_PADDING = dict(BADGE_PADDING, right=0)
# The width is a part of the aspect-locked width, so every badge is a pill of one shape.
BADGE_SIZE = (11.5, 7.5)
# Every control a finger taps is at least this part of the screen's height each
# way: 44 CSS pixels on the smallest phone page, 320 CSS pixels high (and a little
# over, so that rounding to whole pixels keeps it there).
CONTROL_HEIGHT = 13.9
# The round icon buttons: square, a little over CONTROL_HEIGHT (their width is a part of the
# aspect-locked width, 1.5 x the height).
ICON_SIZE = (9.3, 13.95)
# The aspect frame of the shop, the options and the help: 4:3 of the 3:2 width.
FRAME_WIDTH = 88.8
TAB_PADDING = {"left": 8, "right": 0, "top": 0, "bottom": 0}
# The button face sits above a darker lip; text centres on the face.
BUTTON_PADDING = {"left": 12, "right": 12, "top": 2, "bottom": 8}
# The chosen option lies flat, without the lip: its text centres on the whole button.
FLAT_BUTTON_PADDING = {"left": 12, "right": 12, "top": 5, "bottom": 5}


def rect(left=0.0, top=0.0, width=0.0, height=0.0, h="LEFT", v="TOP", style=None,
         pos="PERCENT", size="PERCENT", inverted_x=False, inverted_y=False, **extra):
    r = {"positionMode": pos, "horizontalAlignment": h, "verticalAlignment": v,
         "left": left, "top": top, "sizeMode": size, "width": width, "height": height}
    if inverted_x:
        r["invertedX"] = True
    if inverted_y:
        r["invertedY"] = True
    if style:
        r["style"] = style
    r.update(extra)
    return r


def centred(left, top, width, height, style=None, **extra):
    return rect(left, top, width, height, "CENTER", "CENTER", style, **extra)


def state(picture=None, colour=DARK):
    s = {"textColor": colour}
    if picture:
        s["background"] = "pictures/" + picture
    return s


def border(n):
    return {"left": n, "right": n, "top": n, "bottom": n}


def style(name, normal, hover=None, active=None, alignment="MiddleCenter", edge=0,
          padding=None, word_wrap=False, **extra):
    s = {"name": name, "normal": normal, "hover": hover or normal, "active": active or normal,
         "alignment": alignment, "wordWrap": word_wrap}
    if edge:
        s["border"] = edge if isinstance(edge, dict) else border(edge)
    if padding:
        s["padding"] = padding
    s.update(extra)
    return s


def icon_style(name, picture, pressed):
    return style(name, state(picture), state(picture), state(pressed))


def skin():
    button_edge = dict(pictures.BUTTON_BORDER)
    badge_edge = dict(pictures.BADGE_BORDER)
    button = style("Button", state("button_normal.png"), state("button_hover.png"),
                   state("button_pressed.png"), edge=button_edge, padding=BUTTON_PADDING)
    button.pop("name")
    label = style("Label", state(), alignment="MiddleCenter", word_wrap=True)
    label.pop("name")
    box = style("Box", state("message_panel.png"), edge=pictures.PANEL_BORDER)
    box.pop("name")
    def badge_style(name, picture, padding=BADGE_PADDING):
        return style(name, state(picture), alignment="MiddleRight", edge=badge_edge,
                     padding=padding, scaleBorder=True)

    return {
        "font": "text",
        "fontSize": 18,
        "label": label,
        "button": button,
        "box": box,
        "customStyles": [
            style("ButtonDisabled", state("button_disabled.png", DISABLED), edge=button_edge,
                  padding=BUTTON_PADDING),
            style("ButtonSelected", state("button_selected.png", WHITE), edge=button_edge,
                  padding=FLAT_BUTTON_PADDING),
            # The number stands at the left of a tab, the package's first character at its right.
            style("Tab", state("tab_normal.png"), state("tab_normal.png"),
                  state("tab_selected.png"), alignment="MiddleLeft", edge=pictures.TAB_BORDER,
                  padding=TAB_PADDING),
            style("TabHover", state("tab_selected.png"), alignment="MiddleLeft",
                  edge=pictures.TAB_BORDER, padding=TAB_PADDING),
            style("ShopPanel", state("shop_panel.png"), edge=pictures.SHOP_PANEL_BORDER),
            style("Title", state(colour=TITLE)),
            style("Window", state("message_panel.png"), edge=pictures.PANEL_BORDER),
            # Laid over the screen behind a message box or dialog, as the help does.
            style("Dim", state("help_overlay.png")),
            # Messages in the windows: the bold font reads better across a wide panel.
            style("Message", state(), word_wrap=True),
            badge_style("Coins", "badge_coins.png"),
            badge_style("Record", "badge_record.png"),
            badge_style("Level", "badge_level.png"),
            badge_style("Price", "badge_coins.png", PRICE_PADDING),
            icon_style("HelpButton", "help_button.png", "help_button_pressed.png"),
            icon_style("MenuButton", "menu_button.png", "menu_button_pressed.png"),
            icon_style("PlayButton", "play_button.png", "play_button_pressed.png"),
            icon_style("CloseButton", "close_button.png", "close_button_pressed.png"),
            style("LeftLabel", state(), alignment="MiddleLeft"),
            style("RightLabel", state(), alignment="MiddleRight"),
        ],
    }


# The fonts of the smallest screen of the small class; each class scales them by
# the height of its own smallest screen, rounded up, so that no class draws a text
# smaller than the small class does (at 721 lines on a phone 320 CSS px high, 28
# pixels are 12.4 CSS px, 27 were 11.98), and the layout, in percent of the
# screen, is made so that every text fits at the smallest screen of each class.
SMALL_HEIGHT = 320
CLASS_HEIGHTS = {"Small": 320, "Medium": 721, "": 1201}
SMALL_BUTTON_FONT = 14
SMALL_TEXT_FONT = 12


def fonts():
    def sized(size, height):
        return -(-size * height // SMALL_HEIGHT)

    out = {}
    for suffix, height in CLASS_HEIGHTS.items():
        out["button%sFont" % suffix] = {"font": "button",
                                        "fontSize": sized(SMALL_BUTTON_FONT, height)}
        out["text%sFont" % suffix] = {"font": "text", "fontSize": sized(SMALL_TEXT_FONT, height)}
    return out


def badge(left, top, style, width=BADGE_SIZE[0], **extra):
    """A badge rectangle, in percent of its parent."""
    return rect(left, top, width, BADGE_SIZE[1], style=style, **extra)


def main_menu():
    buttons = {}
    names = ["newGameButton", "resumeButton", "packageButton", "optionsButton", "creditsButton"]
    for i, name in enumerate(names):
        # Sized against the whole screen, wide enough for the longest caption on 4:3.
        buttons[name] = rect(50, 25 + 14.5 * i, 31, CONTROL_HEIGHT, "CENTER", "TOP", "Button")
    return {
        "background": rect(0, 0, 100, 100),
        # A 4:3 frame (of the 3:2 width it is sized against), so it fits every screen.
        "aspectRect": rect(50, 0, FRAME_WIDTH, 100, "CENTER", "TOP"),
        **buttons,
        "titleButton": rect(50, 3, 40, 9, "CENTER", "TOP", "Title"),
        "backgroundImage": ["pictures/menu_background.png", "pictures/shop_background.png"],
        # Characters beside the buttons, between them and the help button on 4:3, standing
        # on the hill; each picture fits its box, so it keeps its shape. Behind each pair a
        # ladder stands in the grass, its feet hidden by the characters, so that it stands on
        # the ground at every shape wherever the hill's crest falls.
        "decor": [
            {"picture": "pictures/menu_ladder.png",
             "position": rect(23, 57, 16, 31, "CENTER", "TOP")},
            {"picture": "pictures/menu_ladder.png",
             "position": rect(77, 57, 16, 31, "CENTER", "TOP")},
            {"picture": "pictures/menu_friends_left.png",
             "position": rect(23, 70, 20.5, 26, "CENTER", "TOP")},
            {"picture": "pictures/menu_friends_right.png",
             "position": rect(77, 70, 20.5, 26, "CENTER", "TOP")},
        ],
    }


def column(i):
    x = pictures.COLUMN_X[i] * 100
    return {
        "head": {"position": centred(x, HEAD_CENTRE_Y, *HEAD_SIZE)},
        "line": rect(x, LINE_TOP, COLUMN_TOUCH_WIDTH, LINE_BOTTOM - LINE_TOP, "CENTER", "TOP"),
        "body": {"position": rect(x, BODY_TOP, *BODY_SIZE, "CENTER", "TOP")},
    }


def gameplay(catalogue):
    characters = [{k: c[k] for k in ("normalHead", "correctHead", "wrongHead", "body")}
                  for c in catalogue["characters"]]
    return {
        "lineWidth": 5,
        "speed": 150,
        "headOffset": HEAD_OFFSET,
        "character": characters,
        "backgroundImage": ["pictures/background_%s.png" % t["name"] for t in pictures.THEMES],
        "backgroundRect": rect(0, 0, 100, 100),
        "lineDrawnHeader": [column(i) for i in range(4)],
        "lineTexture": "pictures/rung.png",
        "lineHeaderTexture": "pictures/rung_end.png",
        "columnTexture": ["pictures/column_%s.png" % t["name"] for t in pictures.THEMES],
        # Sized against the aspect-locked width, so they stay round on wide screens. The
        # shop and the options screen draw their back button in menuButton too.
        "menuButton": rect(1.5, 2.5, *ICON_SIZE, "LEFT", "TOP", "MenuButton"),
        # Clear of the fourth body on 4:3.
        "playButton": rect(1.5, 2.5, 11, 16.5, "RIGHT", "BOTTOM", "PlayButton",
                           inverted_x=True, inverted_y=True),
        # Under the coins, in the corner the record takes on the other screens, so that the
        # top row is free for the window that ends a level.
        "levelLabel": badge(1.5, 11.5, "Level", h="RIGHT", inverted_x=True),
    }


def package_menu(catalogue):
    packages = []
    for i, p in enumerate(catalogue["packages"]):
        packages.append({
            "price": p["price"],
            "character": p["character"],
            # Standing on the panel: a tab ends where the panel begins (a tenth of a percent
            # above it, so that rounding never lays one over the other).
            "button": rect(24 + 13 * i, 26.9 - CONTROL_HEIGHT, 11, CONTROL_HEIGHT, "CENTER",
                           "TOP", "Tab"),
        })
    slots = []
    for i in range(4):
        x = 23 + 18 * i
        slots.append({"body": rect(x, 50, 15, 21, "CENTER", "TOP"),
                      "head": rect(x, 30, 15, 20, "CENTER", "TOP")})
    return {
        "package": packages,
        "character": slots,
        # Drawn in nine slices, so that its rounded corners keep their shape at any size.
        "packagePanelRect": rect(50, 27, 80, 46, "CENTER", "TOP", "ShopPanel"),
        "packagePanelImage": "pictures/shop_panel.png",
        # The price stands beside BUY, centred on its row under the panel.
        "priceLabel": badge(37, 82.25, "Price", width=18, h="CENTER", v="CENTER"),
        "blockedLabel": centred(50, 50, 20, 30),
        "blockedImage": "pictures/padlock.png",
        "playButton": rect(50, 76, 30, CONTROL_HEIGHT, "CENTER", "TOP", "Button"),
        "buyButton": rect(62, 76, 26, CONTROL_HEIGHT, "CENTER", "TOP", "Button"),
    }


def radio_group(row):
    # Title right-aligned against the first option, so the three stand as one row centred
    # on the frame whichever language sets the title's length.
    top = 20 + 15 * row
    return {
        "label": rect(35, top, 32, CONTROL_HEIGHT, "RIGHT", "TOP", "RightLabel"),
        "button": [rect(51, top, 29, CONTROL_HEIGHT, "CENTER", "TOP", "Button"),
                   rect(81, top, 29, CONTROL_HEIGHT, "CENTER", "TOP", "Button")],
        "trueStyle": ["ButtonSelected", "ButtonSelected"],
        "falseStyle": ["Button", "Button"],
        "audioIndex": 1,
    }


def options_menu():
    return {name: radio_group(i) for i, name in enumerate(["language", "sound", "music", "vibration"])}


def help_component():
    # The window covers the frame above the help button, which closes it again. The text is
    # a page centred in the window, as wide on the left of the close button as on its right,
    # so that it has the window's height.
    return {
        "helpButton": rect(1.5, 2.5, *ICON_SIZE, "LEFT", "BOTTOM", "HelpButton", inverted_y=True),
        "window": rect(50, 1, 98, 82.5, "CENTER", "TOP", "Window"),
        "textRect": rect(50, 1.5, 75, 97, "CENTER", "TOP", "Label"),
        # Square on the window (98 % x 82.5 % of the 4:3 frame), so that the round picture
        # stays round.
        "closeButton": rect(1.2, 3, 10.7, 16.9, "RIGHT", "TOP", "CloseButton", inverted_x=True),
        "backgroundImage": "pictures/help_overlay.png",
    }


def credits():
    return {
        "creditLabel": badge(1.5, 2.5, "Coins", h="RIGHT", inverted_x=True),
        "recordLabel": badge(1.5, 11.5, "Record", h="RIGHT", inverted_x=True),
        "speed": 10,
    }


# The window that ends a level stands in the heads' home row, empty once they have gone
# down, between the menu button's corner and the badges; it reaches a little into the
# columns, which stay in sight below it. Its centre is left of the screen's, so that on 4:3
# it clears the badges' column on the right.
RESULT_WINDOW = (42.3, 0.5, 74.5, 29)
RESULT_BUTTON_HEIGHT = CONTROL_HEIGHT * 100 / RESULT_WINDOW[3]
MIDDLE_WINDOW_HEIGHT = 48.5


def message_window(buttons):
    # Questions stand between the heads at home and the heads resting on their bodies.
    w = {"window": rect(50, 21, 84, MIDDLE_WINDOW_HEIGHT, "CENTER", "TOP", "Window"),
         # Inside the inner line of the window's frame on the smallest screen.
         "messageRect": rect(50, 8, 88, 58, "CENTER", "TOP", "Message"),
         "resultWindow": rect(*RESULT_WINDOW, "CENTER", "TOP", "Window")}
    # The buttons are CONTROL_HEIGHT of the screen high.
    button_height = CONTROL_HEIGHT * 100 / MIDDLE_WINDOW_HEIGHT
    if buttons == 1:
        w["button"] = rect(50, 5, 44, button_height, "CENTER", "BOTTOM", "Button",
                           inverted_y=True)
        # The message beside its button, so that the window keeps to the home row.
        w["resultMessageRect"] = rect(3.5, 4, 49, 92, "LEFT", "TOP", "Message")
        w["resultButton"] = rect(3.5, 50, 43, RESULT_BUTTON_HEIGHT, "RIGHT", "CENTER", "Button",
                                 inverted_x=True)
    else:
        w["button"] = [rect(28, 5, 38, button_height, "CENTER", "BOTTOM", "Button",
                            inverted_y=True),
                       rect(72, 5, 38, button_height, "CENTER", "BOTTOM", "Button",
                            inverted_y=True)]
        w["resultMessageRect"] = rect(50, 6, 92, 36, "CENTER", "TOP", "Message")
        w["resultButton"] = [rect(x, 6, 40, RESULT_BUTTON_HEIGHT, "CENTER", "BOTTOM", "Button",
                                  inverted_y=True) for x in (28, 72)]
    return w


def audio_manager(catalogue):
    return {"audioClip": catalogue["sounds"],
            "musicLoop": True, "musicVolume": 0.7, "effectsVolume": 1.0}


def scene():
    with open(CATALOGUE) as f:
        catalogue = json.load(f)
    return {
        "// what": "Every component of Rungs and its asset fields; made by tools/make_scene.py.",
        "skin": skin(),
        "fontAdjust": fonts(),
        "audioManager": audio_manager(catalogue),
        "gameplay": gameplay(catalogue),
        "packageMenu": package_menu(catalogue),
        "optionsMenu": options_menu(),
        "help": help_component(),
        "credits": credits(),
        "messageBox": message_window(1),
        "messageDialog": message_window(2),
        "mainMenu": main_menu(),
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "scene.json")
    with open(out, "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
