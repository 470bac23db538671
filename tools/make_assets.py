#!/usr/bin/python3
"""Regenerates every picture and sound of the game.

    /usr/bin/python3 tools/make_assets.py assets

The same run always writes the same bytes: fixed seeds, no time stamps, fixed
PNG options. scene.json is tools/make_scene.py's and is left alone.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import catalogue, icons, pictures, roster, sounds  # noqa: E402
from assetgen.canvas import Canvas, limit_colours, save_png  # noqa: E402

EXPRESSIONS = {"normal": "normal", "correct": "happy", "wrong": "sad"}

# Colour counts for palette pictures; none: stored as full colour.
CHARACTER_COLOURS = 96


def paint(width, height, painter, *args):
    c = Canvas(width, height)
    painter(c, *args)
    return c.result()


def make_characters(out):
    for name in roster.CHARACTERS:
        head = roster.head_painter(name)
        for suffix, expression in EXPRESSIONS.items():
            image = paint(roster.HEAD_SIZE, roster.HEAD_SIZE, head, expression)
            save_png(limit_colours(image, CHARACTER_COLOURS), os.path.join(out, f"{name}_{suffix}.png"))
        image = paint(roster.BODY_SIZE, roster.BODY_SIZE, roster.body_painter(name))
        save_png(limit_colours(image, CHARACTER_COLOURS), os.path.join(out, f"{name}_body.png"))


def interface_pictures():
    """File name and picture of everything that is not a character."""
    yield from ((f"background_{t['name']}.png", pictures.game_background(t)) for t in pictures.THEMES)
    yield "menu_background.png", pictures.main_menu_background()
    for side in ("left", "right"):
        yield f"menu_friends_{side}.png", pictures.menu_friends(side)
    yield "menu_ladder.png", pictures.menu_ladder()
    yield "shop_background.png", pictures.shop_background()
    yield "help_overlay.png", pictures.help_overlay()
    yield "help_button.png", pictures.help_button()
    yield "menu_button.png", pictures.menu_button()
    yield "play_button.png", pictures.play_button()
    yield "close_button.png", pictures.close_button()
    for name in ("help", "menu", "play", "close"):
        yield f"{name}_button_pressed.png", getattr(pictures, f"{name}_button")(pressed=True)
    for theme in pictures.THEMES:
        yield f"column_{theme['name']}.png", pictures.column_tile(theme)
    yield "shop_panel.png", pictures.shop_panel()
    yield "padlock.png", pictures.padlock()
    yield "rung.png", pictures.rung_tile()
    yield "rung_end.png", pictures.rung_end()
    for state in ("normal", "hover", "pressed", "disabled", "selected"):
        yield f"button_{state}.png", pictures.button(state)
    yield "tab_normal.png", pictures.tab(False)
    yield "tab_selected.png", pictures.tab(True)
    yield "message_panel.png", pictures.message_panel()
    yield "badge_coins.png", pictures.badge("coin")
    yield "badge_record.png", pictures.badge("star")
    yield "badge_level.png", pictures.badge("ladder")
    yield "icon.png", pictures.app_icon()


def make_pictures(out):
    for name, image in interface_pictures():
        save_png(image, os.path.join(out, name))


def make_sounds(out):
    for name, make in sounds.CLIPS:
        make().write(os.path.join(out, name))


def main(argv):
    if len(argv) != 2:
        print("usage: make_assets.py OUTPUT_DIR", file=sys.stderr)
        return 2
    root = argv[1]
    parts = {"characters": make_characters, "pictures": make_pictures, "sounds": make_sounds}
    parts["icons"] = icons.make
    for folder, make in parts.items():
        path = os.path.join(root, folder)
        os.makedirs(path, exist_ok=True)
        make(path)
    catalogue.write(os.path.join(root, "characters.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
