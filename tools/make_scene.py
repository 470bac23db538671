"""Writes assets/scene.json: every component of the game with its asset fields.

The layout is authored for a landscape screen in percent, mostly against the
aspect-locked width (1.5 x height), so that 960x640, 1280x720, 1920x1080 and
2400x1080 all look right. Column positions come from the game backgrounds,
which paint the columns' lines at fixed fractions of their width.

Run: /usr/bin/python3 tools/make_scene.py assets/scene.json
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetgen import pictures  # noqa: E402

CATALOGUE = os.path.join(HERE, "..", "assets", "characters.json")

DARK = "#4a2a10"
TITLE = "#1e3a6e"
WHITE = "#ffffff"

# Heads stand above the rung area, bodies below it; the rung area is where a
# finger can start or end a rung on a column.
HEAD_CENTRE_Y = 12.0
HEAD_SIZE = (14.0, 19.0)
LINE_TOP = pictures.COLUMN_TOP * 100
LINE_BOTTOM = 79.0
BODY_TOP = 80.0
BODY_SIZE = (14.0, 19.0)
COLUMN_TOUCH_WIDTH = 10.0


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


def icon_style(name, picture):
    return style(name, state(picture), state(picture), state(picture))


def skin():
    button_edge = pictures.BUTTON_BORDER
    badge_edge = dict(pictures.BADGE_BORDER)
    button = style("Button", state("button_normal.png"), state("button_hover.png"),
                   state("button_pressed.png"), edge=button_edge)
    button.pop("name")
    label = style("Label", state(), alignment="MiddleCenter", word_wrap=True)
    label.pop("name")
    box = style("Box", state("message_panel.png"), edge=pictures.PANEL_BORDER)
    box.pop("name")
    badge_padding = {"left": 8, "right": 18, "top": 0, "bottom": 0}
    return {
        "font": "text",
        "fontSize": 18,
        "label": label,
        "button": button,
        "box": box,
        "customStyles": [
            style("ButtonDisabled", state("button_disabled.png", "#7a7a7a"), edge=button_edge),
            style("ButtonSelected", state("button_pressed.png", WHITE), edge=button_edge),
            style("Tab", state("tab_normal.png"), state("tab_normal.png"),
                  state("tab_selected.png"), edge=pictures.TAB_BORDER),
            style("TabHover", state("tab_selected.png"), edge=pictures.TAB_BORDER),
            style("Title", state(colour=TITLE)),
            style("Window", state("message_panel.png"), edge=pictures.PANEL_BORDER),
            style("Coins", state("badge_coins.png"), alignment="MiddleRight", edge=badge_edge,
                  padding=badge_padding),
            style("Record", state("badge_record.png"), alignment="MiddleRight", edge=badge_edge,
                  padding=badge_padding),
            style("Level", state("message_panel.png"), edge=pictures.PANEL_BORDER),
            style("Price", state("badge_coins.png"), alignment="MiddleRight", edge=badge_edge,
                  padding={"left": 8, "right": 4, "top": 0, "bottom": 0}),
            icon_style("HelpButton", "help_button.png"),
            icon_style("MenuButton", "menu_button.png"),
            icon_style("PlayButton", "play_button.png"),
            icon_style("CloseButton", "close_button.png"),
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


def main_menu():
    buttons = {}
    names = ["newGameButton", "resumeButton", "packageButton", "optionsButton", "creditsButton"]
    for i, name in enumerate(names):
        buttons[name] = rect(50, 30 + 12.5 * i, 30, 10.5, "CENTER", "TOP", "Button")
    return {
        "background": rect(0, 0, 100, 100),
        "aspectRect": rect(50, 0, 100, 100, "CENTER", "TOP"),
        **buttons,
        "titleButton": rect(50, 4, 60, 13, "CENTER", "TOP", "Title"),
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
    corner = {"pos": "PERCENT", "size": "PERCENT"}
    return {
        "lineWidth": 3,
        "speed": 150,
        "headOffset": 0.25,
        "character": characters,
        "backgroundImage": ["pictures/background_%s.png" % t["name"] for t in pictures.THEMES],
        "backgroundRect": rect(0, 0, 100, 100),
        "lineDrawnHeader": [column(i) for i in range(4)],
        "lineTexture": "pictures/rung.png",
        "lineHeaderTexture": "pictures/rung_end.png",
        # Sized against the aspect-locked width, so they stay round on wide screens.
        "menuButton": rect(1.5, 2.5, 9, 13.5, "LEFT", "TOP", "MenuButton", **corner),
        "playButton": rect(1.5, 2.5, 12, 18, "RIGHT", "BOTTOM", "PlayButton",
                           inverted_x=True, inverted_y=True, **corner),
        "levelLabel": rect(1.5, 19, 10, 9, "LEFT", "TOP", "Level"),
    }


def package_menu(catalogue):
    packages = []
    for i, p in enumerate(catalogue["packages"]):
        packages.append({
            "price": p["price"],
            "character": p["character"],
            "button": rect(22 + 14 * i, 17, 11, 10, "CENTER", "TOP", "Tab"),
        })
    slots = []
    for i in range(4):
        x = 23 + 18 * i
        slots.append({"body": rect(x, 50, 15, 22, "CENTER", "TOP"),
                      "head": rect(x, 31, 15, 21, "CENTER", "TOP")})
    return {
        "package": packages,
        "character": slots,
        "packagePanelRect": rect(50, 28, 80, 47, "CENTER", "TOP"),
        "packagePanelImage": "pictures/shop_panel.png",
        "priceLabel": rect(37, 79, 24, 11, "CENTER", "TOP", "Price"),
        "blockedLabel": centred(50, 51, 20, 30),
        "blockedImage": "pictures/padlock.png",
        "playButton": rect(50, 79, 26, 11, "CENTER", "TOP", "Button"),
        "buyButton": rect(63, 79, 22, 11, "CENTER", "TOP", "Button"),
    }


def radio_group(row):
    top = 24 + 15 * row
    return {
        "label": rect(40, top, 34, 11, "RIGHT", "TOP", "RightLabel"),
        "button": [rect(55, top, 22, 11, "CENTER", "TOP", "Button"),
                   rect(79, top, 22, 11, "CENTER", "TOP", "Button")],
        "trueStyle": ["ButtonSelected", "ButtonSelected"],
        "falseStyle": ["Button", "Button"],
        "audioIndex": 1,
    }


def options_menu():
    return {name: radio_group(i) for i, name in enumerate(["language", "sound", "music", "vibration"])}


def help_component():
    return {
        "helpButton": rect(1.5, 2.5, 9, 13.5, "LEFT", "BOTTOM", "HelpButton", inverted_y=True),
        "window": centred(50, 50, 82, 82, "Window"),
        "textRect": rect(50, 12, 84, 78, "CENTER", "TOP", "Label"),
        "closeButton": rect(2.5, 3, 9, 13, "RIGHT", "TOP", "CloseButton", inverted_x=True),
        "backgroundImage": "pictures/help_overlay.png",
    }


def credits():
    return {
        "creditLabel": rect(1.5, 2.5, 14, 9, "RIGHT", "TOP", "Coins", inverted_x=True),
        "recordLabel": rect(1.5, 12.5, 14, 9, "RIGHT", "TOP", "Record", inverted_x=True),
        "speed": 10,
    }


def message_window(buttons):
    w = {"window": centred(50, 50, 62, 52, "Window"),
         "messageRect": rect(50, 9, 86, 58, "CENTER", "TOP", "Label")}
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
