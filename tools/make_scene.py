"""Writes assets/scene.json: every component of the game with its asset fields.

The layout is authored for a landscape screen in percent, mostly against the
aspect-locked width (1.5 x height), so that 960x640, 1280x720, 1920x1080 and
2400x1080 all look right. The columns stand at the fractions of the width the
column poles are drawn at (the backgrounds are cropped, so nothing in them lines
up with the columns).

The rules the layout keeps (tests/app/layout_rules_test.cpp checks them at the
four sizes): every rectangle on the screen; the controls of one view apart;
heads above the board picture, which is captured from lineWidth above the
columns' touch areas down to the bottom of the screen; bodies, and the place a
head comes to rest on its body, below the lowest rung a finger can draw; the
pre-drawn rungs of level 46, 10 % of a column apart, at least the touch
input's minimum gap apart. tests/app/caption_fit_test.cpp measures every
caption in both languages in its style's font.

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

# The badge pictures hold an icon inside their left nine-slice border, which
# is drawn at the picture's own pixels: a badge exactly as high as its picture
# keeps the icon round at every screen size. Rectangles take a height of 0 %
# and the picture's height as their minimum; the width grows with the screen
# but never below what three digits need in the small font.
BADGE_HEIGHT = pictures.BADGE_SIZE[1]
BADGE_MIN_WIDTH = 120
BADGE_PADDING = {"left": 56, "right": 14, "top": 0, "bottom": 4}
TAB_PADDING = {"left": 12, "right": 0, "top": 0, "bottom": 0}
# The button face sits above a darker lip; text centres on the face.
BUTTON_PADDING = {"left": 12, "right": 12, "top": 2, "bottom": 8}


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
    def badge_style(name, picture):
        return style(name, state(picture), alignment="MiddleRight", edge=badge_edge,
                     padding=BADGE_PADDING)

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
                  padding=BUTTON_PADDING),
            # The number stands at the left of a tab, the package's first character at its right.
            style("Tab", state("tab_normal.png"), state("tab_normal.png"),
                  state("tab_selected.png"), alignment="MiddleLeft", edge=pictures.TAB_BORDER,
                  padding=TAB_PADDING),
            style("TabHover", state("tab_selected.png"), alignment="MiddleLeft",
                  edge=pictures.TAB_BORDER, padding=TAB_PADDING),
            style("ShopPanel", state("shop_panel.png"), edge=pictures.SHOP_PANEL_BORDER),
            style("Title", state(colour=TITLE)),
            style("Window", state("message_panel.png"), edge=pictures.PANEL_BORDER),
            # Messages in the windows: the bold font reads better across a wide panel.
            style("Message", state(), word_wrap=True),
            badge_style("Coins", "badge_coins.png"),
            badge_style("Record", "badge_record.png"),
            badge_style("Level", "badge_level.png"),
            badge_style("Price", "badge_coins.png"),
            icon_style("HelpButton", "help_button.png", "help_button_pressed.png"),
            icon_style("MenuButton", "menu_button.png", "menu_button_pressed.png"),
            icon_style("PlayButton", "play_button.png", "play_button_pressed.png"),
            icon_style("CloseButton", "close_button.png", "close_button_pressed.png"),
            style("LeftLabel", state(), alignment="MiddleLeft"),
            style("RightLabel", state(), alignment="MiddleRight"),
        ],
    }


def fonts():
    return {
        "buttonSmallFont": {"font": "button", "fontSize": 22},
        "buttonMediumFont": {"font": "button", "fontSize": 32},
        "buttonFont": {"font": "button", "fontSize": 46},
        "textSmallFont": {"font": "text", "fontSize": 18},
        "textMediumFont": {"font": "text", "fontSize": 26},
        "textFont": {"font": "text", "fontSize": 36},
    }


def badge(left, top, style, width=7.5, **extra):
    """A badge rectangle: width in percent with a floor, height that of its picture."""
    return rect(left, top, width, 0, style=style, minWidth=BADGE_MIN_WIDTH,
                minHeight=BADGE_HEIGHT, **extra)


def main_menu():
    buttons = {}
    names = ["newGameButton", "resumeButton", "packageButton", "optionsButton", "creditsButton"]
    for i, name in enumerate(names):
        # Sized against the whole screen: the floor keeps them from narrowing on 3:2, the
        # percent from standing thin on a wide phone.
        buttons[name] = rect(50, 30 + 12.5 * i, 20, 10.5, "CENTER", "TOP", "Button",
                             minWidth=300)
    return {
        "background": rect(0, 0, 100, 100),
        "aspectRect": rect(50, 0, 100, 100, "CENTER", "TOP"),
        **buttons,
        "titleButton": rect(50, 3, 40, 9, "CENTER", "TOP", "Title"),
        "backgroundImage": ["pictures/menu_background.png", "pictures/shop_background.png"],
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
        "menuButton": rect(1.5, 2.5, 9, 13.5, "LEFT", "TOP", "MenuButton"),
        "playButton": rect(1.5, 2.5, 12, 18, "RIGHT", "BOTTOM", "PlayButton",
                           inverted_x=True, inverted_y=True),
        "levelLabel": badge(1.5, 18, "Level"),
    }


def package_menu(catalogue):
    packages = []
    for i, p in enumerate(catalogue["packages"]):
        packages.append({
            "price": p["price"],
            "character": p["character"],
            # Standing on the panel: a tab ends where the panel begins.
            "button": rect(22 + 14 * i, 16.1, 11, 11.85, "CENTER", "TOP", "Tab"),
        })
    slots = []
    for i in range(4):
        x = 23 + 18 * i
        slots.append({"body": rect(x, 50, 15, 22, "CENTER", "TOP"),
                      "head": rect(x, 31, 15, 21, "CENTER", "TOP")})
    return {
        "package": packages,
        "character": slots,
        # Drawn in nine slices, so that its rounded corners keep their shape at any size.
        "packagePanelRect": rect(50, 28, 80, 47, "CENTER", "TOP", "ShopPanel"),
        "packagePanelImage": "pictures/shop_panel.png",
        # The price stands beside BUY; both sit a badge's height under the panel.
        "priceLabel": badge(38, 81, "Price", width=18, h="CENTER"),
        "blockedLabel": centred(50, 51, 20, 30),
        "blockedImage": "pictures/padlock.png",
        "playButton": rect(50, 79, 26, 11, "CENTER", "TOP", "Button"),
        "buyButton": rect(62, 79, 20, 11, "CENTER", "TOP", "Button"),
    }


def radio_group(row):
    # Title right-aligned against the first option, so the three stand as one row centred
    # on the frame whichever language sets the title's length.
    top = 24 + 15 * row
    return {
        "label": rect(31, top, 29, 11, "RIGHT", "TOP", "RightLabel"),
        "button": [rect(45, top, 22, 11, "CENTER", "TOP", "Button"),
                   rect(69, top, 22, 11, "CENTER", "TOP", "Button")],
        "trueStyle": ["ButtonSelected", "ButtonSelected"],
        "falseStyle": ["Button", "Button"],
        "audioIndex": 1,
    }


def options_menu():
    return {name: radio_group(i) for i, name in enumerate(["language", "sound", "music", "vibration"])}


def help_component():
    # The window leaves the corners free: the coin counter draws over it, and the help
    # button beside it closes it again.
    return {
        "helpButton": rect(1.5, 2.5, 9, 13.5, "LEFT", "BOTTOM", "HelpButton", inverted_y=True),
        "window": centred(50, 50, 70, 86, "Window"),
        "textRect": rect(50, 15, 86, 80, "CENTER", "TOP", "Label"),
        # Square on the window (70 % x 86 % of the 3:2 frame), so that the round picture
        # stays round.
        "closeButton": rect(2.5, 2.5, 10, 12.2, "RIGHT", "TOP", "CloseButton", inverted_x=True),
        "backgroundImage": "pictures/help_overlay.png",
    }


def credits():
    return {
        "creditLabel": badge(1.5, 2.5, "Coins", h="RIGHT", inverted_x=True),
        "recordLabel": badge(1.5, 13.5, "Record", h="RIGHT", inverted_x=True),
        "speed": 10,
    }


def message_window(buttons):
    w = {"window": centred(50, 50, 62, 52, "Window"),
         "messageRect": rect(50, 9, 86, 58, "CENTER", "TOP", "Message")}
    if buttons == 1:
        w["button"] = rect(50, 10, 40, 20, "CENTER", "BOTTOM", "Button", inverted_y=True)
    else:
        w["button"] = [rect(28, 10, 36, 20, "CENTER", "BOTTOM", "Button", inverted_y=True),
                       rect(72, 10, 36, 20, "CENTER", "BOTTOM", "Button", inverted_y=True)]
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
