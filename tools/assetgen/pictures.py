"""Backgrounds and interface pictures.

The game never draws the columns' vertical lines: they are painted into each
game background at fixed fractions of its size, and the background is
stretched over the whole screen, so they stay where the layout puts the
columns at every screen size.
"""

import math
import random

from PIL import Image

from . import roster
from .canvas import OUTLINE, Canvas, shade

# 16:9, the common screen: stretched to 3:2 or to a wide phone, round things
# stay nearer round than from a 3:2 picture. Decor is placed in fractions of
# the width.
BACKGROUND_SIZE = (1440, 810)

# Column centres and their vertical extent, as fractions of the background.
COLUMN_X = [0.20, 0.40, 0.60, 0.80]
COLUMN_TOP = 0.24
COLUMN_BOTTOM = 0.90
COLUMN_WIDTH = 12  # pixels of the 1440-wide picture

BUTTON_SIZE = 64
BUTTON_BORDER = 20
TAB_BORDER = 20
PANEL_SIZE = 96
PANEL_BORDER = 32
BADGE_SIZE = (128, 64)
BADGE_BORDER = {"left": 60, "right": 24, "top": 24, "bottom": 24}


# --- game backgrounds -------------------------------------------------------

THEMES = [
    {
        "name": "meadow",
        "sky": ((120, 190, 250), (214, 240, 255)),
        "hills": [((132, 206, 96), 0.80, 40), ((96, 178, 72), 0.86, 28)],
        "column": (126, 84, 52),
        "decor": "sun",
    },
    {
        "name": "sunset",
        "sky": ((250, 150, 110), (255, 222, 160)),
        "hills": [((236, 196, 120), 0.82, 24), ((214, 168, 96), 0.88, 18)],
        "column": (120, 64, 72),
        "decor": "sunset",
    },
    {
        "name": "night",
        "sky": ((24, 30, 78), (70, 72, 140)),
        "hills": [((48, 70, 120), 0.80, 36), ((34, 52, 98), 0.87, 24)],
        "column": (236, 222, 170),
        "decor": "moon",
    },
]


def game_background(theme):
    w, h = BACKGROUND_SIZE
    c = Canvas(w, h, scale=2)
    c.vertical_gradient(0, h, *theme["sky"])
    _decor(c, theme["decor"])
    for colour, level, amplitude in theme["hills"]:
        _hill(c, colour, level * h, amplitude, seed=int(level * 100))
    _columns(c, theme["column"])
    return c.result().convert("RGB")


def _hill(c, colour, base, amplitude, seed):
    w, h = BACKGROUND_SIZE
    rng = random.Random(seed)
    phase = rng.uniform(0, math.tau)
    pts = [(0, h)]
    for i in range(0, 121):
        x = w * i / 120
        y = base - amplitude * (0.6 * math.sin(x / 170 + phase) + 0.4 * math.sin(x / 67 + 2 * phase))
        pts.append((x, y))
    pts.append((w, h))
    c.polygon(pts, colour, None)


def _columns(c, colour):
    w, h = BACKGROUND_SIZE
    top, bottom = COLUMN_TOP * h, COLUMN_BOTTOM * h
    half = COLUMN_WIDTH / 2
    for fx in COLUMN_X:
        x = fx * w
        c.rect(x - half, top, x + half, bottom, colour, outline=shade(colour, 0.6), width=2)
        c.rect(x - half + 3, top + 2, x - half + 5, bottom - 2, shade(colour, 1.35), outline=None)


def _decor(c, kind):
    w, h = BACKGROUND_SIZE
    rng = random.Random(kind)
    if kind == "sun":
        c.circle(w - 30, 30, 80, (255, 236, 130), None)
        c.circle(w - 30, 30, 56, (255, 214, 70), None)
        # Small clouds in the gaps between the heads' places, clear of the board.
        for fx, y, s in ((0.275, 40, 0.6), (0.475, 90, 0.5), (0.675, 36, 0.55)):
            _cloud(c, fx * w, y, s, (255, 255, 255))
    elif kind == "sunset":
        c.circle(0.925 * w, 600, 150, (255, 196, 110), None)
        c.circle(0.925 * w, 600, 110, (255, 160, 80), None)
        for fx, y, s in ((0.283, 50, 0.55), (0.667, 80, 0.5)):
            _cloud(c, fx * w, y, s, (255, 206, 190))
    else:
        for _ in range(90):
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.75)
            r = rng.choice((1.5, 2, 2.5, 3))
            c.circle(x, y, r, (255, 250, 220), None)
        c.circle(0.9 * w, 90, 56, (250, 246, 214), None)
        c.circle(0.9 * w + 24, 74, 50, (24, 30, 78), None)


def _cloud(c, x, y, s, colour):
    for dx, dy, r in ((0, 0, 34), (36, -14, 42), (78, 0, 32), (40, 12, 30)):
        c.circle(x + dx * s, y + dy * s, r * s, colour, None)


# --- menu backgrounds -------------------------------------------------------


def _character_sprite(index, height):
    """A character standing: body with its head resting on it, scaled to height pixels."""
    name = roster.CHARACTERS[index]
    body = Canvas(256, 256)
    roster.body_painter(name)(body)
    head = Canvas(256, 256)
    roster.head_painter(name)(head, "happy")
    sprite = Image.new("RGBA", (256, 400), (0, 0, 0, 0))
    sprite.alpha_composite(body.result(), (0, 144))
    sprite.alpha_composite(head.result(), (0, 0))
    return sprite.resize((round(256 * height / 400), height), Image.LANCZOS)


def main_menu_background():
    """Sky and hills with a small ladder and characters at the sides; the middle stays calm for the buttons."""
    w, h = BACKGROUND_SIZE
    c = Canvas(w, h, scale=2)
    c.vertical_gradient(0, h, (110, 186, 250), (220, 242, 255))
    for fx, y, s in ((0.058, 70, 1.0), (0.79, 60, 1.1), (0.35, 110, 0.6)):
        _cloud(c, fx * w, y, s, (255, 255, 255))
    _hill(c, (132, 206, 96), 0.84 * h, 26, seed=7)
    _ladder(c, 0.05 * w, 250, 0.25 * w, 440)
    _ladder(c, 0.75 * w, 250, 0.95 * w, 440)
    image = c.result()
    # The bottom-left corner stays clear for the help button, the middle for the buttons.
    for index, fx, y in ((0, 0.118, 520), (2, 0.222, 560), (13, 0.688, 530), (7, 0.826, 560)):
        sprite = _character_sprite(index, 230)
        image.alpha_composite(sprite, (round(fx * w), y))
    return image.convert("RGB")


def _ladder(c, x0, y0, x1, y1):
    """Four little columns with rungs: the game's board in miniature."""
    colour = (126, 84, 52)
    xs = [x0 + (x1 - x0) * i / 3 for i in range(4)]
    for i, y in ((0, 0.3), (1, 0.55), (2, 0.2), (0, 0.75), (2, 0.65)):
        c.line([(xs[i], y0 + (y1 - y0) * y), (xs[i + 1], y0 + (y1 - y0) * (y + 0.05))], (230, 80, 60), 7)
    for x in xs:
        c.rect(x - 4, y0, x + 4, y1, colour, outline=shade(colour, 0.6), width=2)


def shop_background():
    """Soft diagonal stripes: a quiet wall behind the shop and the options."""
    w, h = BACKGROUND_SIZE
    c = Canvas(w, h, scale=2)
    c.vertical_gradient(0, h, (255, 226, 180), (255, 200, 150))
    stripe = (255, 236, 200, 255)
    for i in range(-8, 30):
        x = i * 80
        c.polygon([(x, 0), (x + 40, 0), (x + 40 - h * 0.5, h), (x - h * 0.5, h)], stripe, None)
    return c.result().convert("RGB")


# --- interface pictures -----------------------------------------------------

BUTTON_COLOURS = {
    "normal": (255, 186, 64),
    "hover": (255, 208, 110),
    "pressed": (230, 148, 40),
    "disabled": (190, 186, 182),
    # The chosen option of a radio group: green, so it never reads as a plain button.
    "selected": (64, 156, 72),
}


def button(state):
    s = BUTTON_SIZE
    c = Canvas(s, s)
    fill = BUTTON_COLOURS[state]
    inset = 3 if state == "pressed" else 0
    # A darker lip under the face gives the button depth; pressed buttons lose it.
    c.rect(2, 2 + inset, s - 2, s - 2, shade(fill, 0.7), radius=16, width=3)
    c.rect(2, 2 + inset, s - 2, s - 8 + inset, fill, radius=16, width=3)
    c.rect(8, 6 + inset, s - 8, 14 + inset, shade(fill, 1.35), radius=4, outline=None)
    return c.result()


def tab(selected):
    s = BUTTON_SIZE
    c = Canvas(s, s)
    fill = (255, 246, 226) if selected else (214, 170, 120)
    c.rect(2, 2, s - 2, s + 20, fill, radius=16, width=3)
    if selected:
        c.rect(8, 6, s - 8, 12, (255, 206, 90), radius=3, outline=None)
    return c.result()


def message_panel():
    s = PANEL_SIZE
    c = Canvas(s, s)
    c.rect(2, 2, s - 2, s - 2, (255, 248, 232), radius=24, width=4)
    c.rect(10, 10, s - 10, s - 10, None, radius=16, outline=(240, 200, 140), width=2)
    return c.result()


def shop_panel():
    w, h = 600, 300
    c = Canvas(w, h, scale=2)
    c.rect(3, 3, w - 3, h - 3, (255, 250, 238, 235), radius=36, width=5)
    c.rect(16, 16, w - 16, h - 16, None, radius=26, outline=(240, 206, 150), width=3)
    return c.result()


def help_overlay():
    return Image.new("RGBA", (16, 16), (16, 12, 28, 168))


def help_button():
    s = 128
    c = Canvas(s, s)
    c.circle(64, 66, 58, shade((90, 160, 250), 0.7))
    c.circle(64, 62, 58, (90, 160, 250))
    # The question mark: a hook and a dot, drawn so no font is needed.
    c.arc(64, 48, 20, 18, 180, 400, (255, 255, 255), 13)
    c.line([(73, 68), (64, 76), (64, 84)], (255, 255, 255), 13)
    c.circle(64, 102, 8, (255, 255, 255), None)
    return c.result()


def _round_button(colour):
    c = Canvas(128, 128)
    c.circle(64, 66, 58, shade(colour, 0.7))
    c.circle(64, 62, 58, colour)
    return c


def menu_button():
    """Three bars: the way back to the menu."""
    c = _round_button((250, 150, 70))
    for y in (42, 62, 82):
        c.line([(38, y), (90, y)], (255, 255, 255), 11)
    return c.result()


def play_button():
    c = _round_button((96, 196, 96))
    c.polygon([(50, 34), (96, 62), (50, 90)], (255, 255, 255), None)
    return c.result()


def close_button():
    c = _round_button((236, 92, 92))
    c.line([(42, 40), (86, 84)], (255, 255, 255), 12)
    c.line([(86, 40), (42, 84)], (255, 255, 255), 12)
    return c.result()


def padlock():
    s = 256
    c = Canvas(s, s)
    steel, body = (170, 180, 196), (255, 196, 60)
    c.stroke([(78, 130), (78, 84)], steel, 24)
    c.stroke([(178, 130), (178, 84)], steel, 24)
    c.arc(128, 84, 50, 50, 180, 360, OUTLINE, 30)
    c.arc(128, 84, 50, 50, 180, 360, steel, 24)
    c.rect(40, 118, 216, 240, body, radius=22, width=5)
    c.rect(52, 128, 204, 142, shade(body, 1.35), radius=6, outline=None)
    c.circle(128, 172, 16, OUTLINE, None)
    c.polygon([(120, 176), (136, 176), (142, 214), (114, 214)], OUTLINE, None)
    return c.result()


def rung_tile():
    """One square of a rope: dark edges, light core and a diagonal twist that joins tile to tile."""
    s = 32
    img = Image.new("RGB", (s, s))
    px = img.load()
    for y in range(s):
        edge = min(y, s - 1 - y)
        for x in range(s):
            if edge < 3:
                colour = (92, 52, 30)
            else:
                twist = ((x + y) % 16) < 3
                light = 1.0 - abs(y - s * 0.4) / s
                base = (200, 134, 74) if not twist else (150, 92, 50)
                colour = tuple(min(255, round(v * (0.75 + 0.4 * light))) for v in base)
            px[x, y] = colour
    return img


def rung_end():
    s = 64
    c = Canvas(s, s)
    c.circle(32, 32, 28, (230, 80, 60), width=4)
    c.circle(26, 26, 9, (255, 170, 150), None)
    return c.result()


def badge(icon):
    """A pill for the coin and record labels, with its icon inside the left border."""
    w, h = BADGE_SIZE
    c = Canvas(w, h)
    c.rect(2, 4, w - 2, h - 4, (255, 250, 238), radius=26, width=3)
    if icon == "coin":
        c.circle(32, 32, 20, (255, 200, 50), width=3)
        c.circle(32, 32, 12, (255, 222, 120), None)
        c.rect(29, 23, 35, 41, (226, 160, 30), radius=2, outline=None)
    elif icon == "ladder":
        # Two rails and three rungs: the level the player has climbed to.
        for x in (22, 42):
            c.rect(x - 3, 14, x + 3, 50, (126, 84, 52), radius=2, width=2)
        for y in (22, 32, 42):
            c.rect(22, y - 2, 42, y + 2, (230, 80, 60), outline=None)
    elif icon == "star":
        pts = []
        for i in range(10):
            r = 22 if i % 2 == 0 else 10
            a = math.radians(-90 + i * 36)
            pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
        c.polygon(pts, (255, 200, 50), width=3)
    return c.result()


def app_icon():
    s = 128
    c = Canvas(s, s)
    c.rect(4, 4, s - 4, s - 4, (110, 186, 250), radius=26, width=4)
    for x in (30, 54, 78, 102):
        c.rect(x - 3, 56, x + 3, 116, (126, 84, 52), outline=None)
    c.line([(30, 84), (54, 90)], (230, 80, 60), 6)
    c.line([(78, 76), (102, 82)], (230, 80, 60), 6)
    c.line([(54, 104), (78, 100)], (230, 80, 60), 6)
    head = Canvas(256, 256)
    roster.head_painter("cat")(head, "happy")
    icon = c.result()
    icon.alpha_composite(head.result().resize((76, 76), Image.LANCZOS), (26, 4))
    return icon
