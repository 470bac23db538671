"""assets/characters.json: what the scene author needs to know about the generated files."""

import json

from . import pictures, roster, sounds

UNLOCK_LEVEL = [None, None, 20, 35, 50]


def character_files(name):
    return {
        "normalHead": f"characters/{name}_normal.png",
        "correctHead": f"characters/{name}_correct.png",
        "wrongHead": f"characters/{name}_wrong.png",
        "body": f"characters/{name}_body.png",
    }


def _border(all_sides=None, **sides):
    if all_sides is not None:
        return {"left": all_sides, "right": all_sides, "top": all_sides, "bottom": all_sides}
    return dict(sides)


PICTURES = {
    "gameBackgrounds": [f"pictures/background_{t['name']}.png" for t in pictures.THEMES],
    "columnTiles": [f"pictures/column_{t['name']}.png" for t in pictures.THEMES],
    "mainMenuBackground": "pictures/menu_background.png",
    "shopBackground": "pictures/shop_background.png",
    "helpOverlay": "pictures/help_overlay.png",
    "helpButton": "pictures/help_button.png",
    "helpButtonPressed": "pictures/help_button_pressed.png",
    "menuButton": "pictures/menu_button.png",
    "menuButtonPressed": "pictures/menu_button_pressed.png",
    "playButton": "pictures/play_button.png",
    "playButtonPressed": "pictures/play_button_pressed.png",
    "closeButton": "pictures/close_button.png",
    "closeButtonPressed": "pictures/close_button_pressed.png",
    "shopPanel": "pictures/shop_panel.png",
    "padlock": "pictures/padlock.png",
    "rungTexture": "pictures/rung.png",
    "rungEnd": "pictures/rung_end.png",
    "buttonNormal": "pictures/button_normal.png",
    "buttonHover": "pictures/button_hover.png",
    "buttonPressed": "pictures/button_pressed.png",
    "buttonDisabled": "pictures/button_disabled.png",
    "buttonSelected": "pictures/button_selected.png",
    "tabNormal": "pictures/tab_normal.png",
    "tabSelected": "pictures/tab_selected.png",
    "messagePanel": "pictures/message_panel.png",
    "coinBadge": "pictures/badge_coins.png",
    "recordBadge": "pictures/badge_record.png",
    "levelBadge": "pictures/badge_level.png",
    "icon": "pictures/icon.png",
}

NINE_SLICE = {
    PICTURES["buttonNormal"]: _border(**pictures.BUTTON_BORDER),
    PICTURES["buttonHover"]: _border(**pictures.BUTTON_BORDER),
    PICTURES["buttonPressed"]: _border(**pictures.BUTTON_BORDER),
    PICTURES["buttonDisabled"]: _border(**pictures.BUTTON_BORDER),
    PICTURES["buttonSelected"]: _border(**pictures.BUTTON_BORDER),
    PICTURES["tabNormal"]: _border(pictures.TAB_BORDER),
    PICTURES["tabSelected"]: _border(pictures.TAB_BORDER),
    PICTURES["messagePanel"]: _border(pictures.PANEL_BORDER),
    PICTURES["shopPanel"]: _border(pictures.SHOP_PANEL_BORDER),
    PICTURES["coinBadge"]: _border(**pictures.BADGE_BORDER),
    PICTURES["recordBadge"]: _border(**pictures.BADGE_BORDER),
    PICTURES["levelBadge"]: _border(**pictures.BADGE_BORDER),
}


def catalogue():
    w, h = pictures.BACKGROUND_SIZE
    return {
        "characters": [{"name": name, **character_files(name)} for name in roster.CHARACTERS],
        "packages": [
            {"name": p["name"], "price": p["price"], "character": p["character"], "unlockLevel": UNLOCK_LEVEL[i]}
            for i, p in enumerate(roster.PACKAGES)
        ],
        "sizes": {
            "head": [roster.HEAD_SIZE, roster.HEAD_SIZE],
            "body": [roster.BODY_SIZE, roster.BODY_SIZE],
            "background": [w, h],
        },
        "columns": {
            "centerX": pictures.COLUMN_X,
            "top": pictures.COLUMN_TOP,
            "unit": "fraction of the screen; the game draws the poles, tiled with columnTiles",
        },
        "backgroundCrop": {
            "safeWidth": pictures.SAFE_WIDTH,
            "unit": "pixels of the background's middle that every screen from 4:3 to 2.4:1 shows; drawn scaled to the height and cropped",
        },
        "layoutHints": {
            "heads": "home places above the columns' top (0 to 24 % of the height); the backgrounds keep that band quiet",
            "playButton": "the near hill under the bottom-right corner is dark enough for the round buttons' white ring",
            "bodies": "at the columns' foot, about 80 % to 98 % of the height, on the ground of the background",
            "bodyOverlap": "the top quarter of a body picture is plain: the head may rest over it",
            "mainMenu": "the title fills the top 24 % of the height in the middle; below it, 0.22 of the height either side of the middle is free for the buttons",
            "shopSilhouettes": "heads and bodies are transparent outside the figure, so a black tint gives the silhouette",
        },
        "nineSlice": NINE_SLICE,
        "pictures": PICTURES,
        "sounds": [f"sounds/{name}" for name, _ in sounds.CLIPS],
        "loops": [f"sounds/{name}" for name, _ in sounds.CLIPS if name.endswith((".ogg", "_music.wav"))],
    }


def write(path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(catalogue(), f, indent=2, ensure_ascii=False)
        f.write("\n")
