"""Backgrounds and interface pictures.

Backgrounds are wider than any screen the game is made for (2.4:1) and are
drawn scaled to the screen's height and cropped at the sides, so nothing in
them is ever stretched. What matters (the menu's characters and title) stays
inside the middle 4:3 of the picture, which every screen from 4:3 to 2.4:1
shows; the wider parts hold only sky, hills and decor. The columns are not
painted in: the game draws their poles where the layout puts them, tiled with
a column picture of each theme.
"""

import math
import random

from PIL import Image

from . import roster
from .canvas import OUTLINE, Canvas, arc_points, shade

BACKGROUND_SIZE = (1944, 810)
# The part every screen shows: 4:3 of the height, centred.
SAFE_WIDTH = 1080

# Where the layout puts the columns: centres in fractions of the screen's width, and the top
# of the rung area in fractions of its height.
COLUMN_X = [0.20, 0.40, 0.60, 0.80]
COLUMN_TOP = 0.24
COLUMN_TILE = 32

BUTTON_SIZE = 64
# The bottom border holds the lip and the face's lower corners, so that what lies between
# the borders is even and stretches unseen.
BUTTON_BORDER = {"left": 20, "right": 20, "top": 22, "bottom": 26}
TAB_BORDER = 20
PANEL_SIZE = 96
PANEL_BORDER = 32
SHOP_PANEL_BORDER = 48
BADGE_SIZE = (128, 64)
# Beyond the corners' curves (radius 26): a badge grows in height as well as in width.
BADGE_BORDER = {"left": 60, "right": 30, "top": 30, "bottom": 30}


# --- game backgrounds -------------------------------------------------------

THEMES = [
    {
        "name": "meadow",
        "sky": ((120, 190, 250), (214, 240, 255)),
        # The near hill is dark enough for the white ring of the PLAY button to stand out.
        "hills": [((104, 180, 78), 0.78, 36), ((60, 136, 54), 0.83, 20)],
        "column": (126, 84, 52),
        "decor": "sun",
    },
    {
        "name": "sunset",
        "sky": ((250, 150, 110), (255, 222, 160)),
        "hills": [((236, 196, 120), 0.79, 24), ((156, 92, 72), 0.84, 16)],
        "column": (120, 64, 72),
        "decor": "sunset",
    },
    {
        "name": "night",
        "sky": ((24, 30, 78), (70, 72, 140)),
        "hills": [((48, 70, 120), 0.78, 36), ((34, 52, 98), 0.84, 22)],
        # Wood, as by day: light enough for the night sky, dark enough for the yellow rung.
        "column": (140, 94, 64),
        "decor": "moon",
    },
]


def safe_x(fraction):
    """x of a fraction of the always-visible middle of a background."""
    return (BACKGROUND_SIZE[0] - SAFE_WIDTH) / 2 + fraction * SAFE_WIDTH


def game_background(theme):
    w, h = BACKGROUND_SIZE
    c = Canvas(w, h, scale=2)
    c.vertical_gradient(0, h, *theme["sky"])
    _decor(c, theme["decor"])
    for colour, level, amplitude in theme["hills"]:
        _hill(c, colour, level * h, amplitude, seed=int(level * 100))
    return c.result().convert("RGB")


def _hill(c, colour, base, amplitude, seed):
    w, h = BACKGROUND_SIZE
    rng = random.Random(seed)
    phase = rng.uniform(0, math.tau)
    pts = [(0, h)]
    for i in range(0, 161):
        x = w * i / 160
        y = base - amplitude * (0.6 * math.sin(x / 170 + phase) + 0.4 * math.sin(x / 67 + 2 * phase))
        pts.append((x, y))
    pts.append((w, h))
    c.polygon(pts, colour, None)


def column_tile(theme):
    """A square of a column's pole, lying along x as a rung tile does: the game turns it
    upright. Rows run across the pole, the outermost ones half transparent for soft edges."""
    s = COLUMN_TILE
    colour = theme["column"]
    rim, light = shade(colour, 0.6), shade(colour, 1.35)
    img = Image.new("RGBA", (s, s))
    px = img.load()
    for y in range(s):
        edge = min(y, s - 1 - y)
        if edge < 4:
            rgb = rim
        elif 20 <= y <= 24:
            rgb = light  # turned upright, these rows face the left
        else:
            rgb = colour
        alpha = 110 if edge == 0 else 255
        for x in range(s):
            px[x, y] = rgb[:3] + (alpha,)
    return img


def _wide_x(fraction):
    """x of a fraction of the 16:9 middle of a background, where the decor stands."""
    return (BACKGROUND_SIZE[0] - 1440) / 2 + fraction * 1440


def _decor(c, kind):
    w, h = BACKGROUND_SIZE
    rng = random.Random(kind)
    if kind == "sun":
        c.circle(_wide_x(0.95), 40, 80, (255, 236, 130), None)
        c.circle(_wide_x(0.95), 40, 56, (255, 214, 70), None)
        # Small clouds in the gaps between the heads' places, clear of the board.
        for fx, y, s in ((0.275, 40, 0.6), (0.475, 90, 0.5), (0.675, 36, 0.55), (-0.05, 70, 0.7)):
            _cloud(c, _wide_x(fx), y, s, (255, 255, 255))
    elif kind == "sunset":
        c.circle(_wide_x(0.925), 600, 150, (255, 196, 110), None)
        c.circle(_wide_x(0.925), 600, 110, (255, 160, 80), None)
        for fx, y, s in ((0.283, 50, 0.55), (0.667, 80, 0.5), (-0.06, 60, 0.6)):
            _cloud(c, _wide_x(fx), y, s, (255, 206, 190))
    else:
        for _ in range(120):
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.75)
            r = rng.choice((1.5, 2, 2.5, 3))
            c.circle(x, y, r, (255, 250, 220), None)
        c.circle(_wide_x(0.9), 90, 56, (250, 246, 214), None)
        c.circle(_wide_x(0.9) + 24, 74, 50, (24, 30, 78), None)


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
    """Sky and hills, with the title at the top of the middle. The characters are pictures of
    their own (menu_friends), which the layout stands beside the buttons."""
    w, h = BACKGROUND_SIZE
    c = Canvas(w, h, scale=2)
    c.vertical_gradient(0, h, (110, 186, 250), (220, 242, 255))
    for fx, y, s in ((-0.08, 80, 1.0), (0.87, 70, 1.1), (0.06, 250, 0.6), (0.84, 270, 0.55)):
        _cloud(c, _wide_x(fx), y, s, (255, 255, 255))
    _hill(c, (132, 206, 96), 0.84 * h, 26, seed=7)
    # The ladders are a picture of their own (menu_ladder), which the layout stands on the
    # grass behind the characters, at every screen shape.
    _title(c, w / 2, 36, 118)
    return c.result().convert("RGB")


FRIENDS = {"left": (0, 2), "right": (7, 13)}


def menu_friends(side):
    """Two characters standing together, the nearer one a little lower."""
    front, back = FRIENDS[side]
    height = 200
    image = Image.new("RGBA", (236, height + 12), (0, 0, 0, 0))
    if side == "left":
        places = ((back, 108, 0), (front, 0, 12))
    else:
        places = ((back, 108, 0), (front, 0, 12))
    for index, x, y in places:
        image.alpha_composite(_character_sprite(index, height), (x, y))
    return image


# Letters of the title in a box one unit high: polylines and elliptical arcs (cx, cy, rx, ry,
# from, to in degrees), each letter with its width.
_LETTERS = {
    "R": (0.82, [[(0, 1), (0, 0), (0.45, 0), ("arc", 0.45, 0.25, 0.3, 0.25, -90, 90), (0, 0.5)],
                 [(0.38, 0.5), (0.82, 1)]]),
    "U": (0.8, [[(0, 0), (0, 0.6), ("arc", 0.4, 0.6, 0.4, 0.4, 180, 0), (0.8, 0)]]),
    "N": (0.8, [[(0, 1), (0, 0), (0.8, 1), (0.8, 0)]]),
    "G": (0.9, [[("arc", 0.45, 0.5, 0.45, 0.5, -40, -340), (0.9, 0.56), (0.52, 0.56)]]),
    "S": (0.8, [[("arc", 0.4, 0.25, 0.38, 0.25, -25, -270),
                 ("arc", 0.4, 0.75, 0.4, 0.25, -90, 155)]]),
}
_TITLE_COLOURS = [(230, 80, 60), (255, 160, 40), (250, 206, 40), (86, 186, 86), (80, 150, 240)]


def _title(c, centre_x, top, height):
    """RUNGS in thick outlined strokes standing on a rung, drawn without a font."""
    gap = 0.3 * height
    widths = [_LETTERS[ch][0] * height for ch in "RUNGS"]
    x = centre_x - (sum(widths) + gap * 4) / 2
    stroke = 0.2 * height
    c.stroke([(x - 0.15 * height, top + 1.22 * height), (x + sum(widths) + gap * 4 + 0.15 * height,
              top + 1.22 * height)], (200, 134, 74), 0.12 * height, border=4)
    for ch, width, colour in zip("RUNGS", widths, _TITLE_COLOURS):
        for path in _LETTERS[ch][1]:
            pts = []
            for p in path:
                if p[0] == "arc":
                    _, cx, cy, rx, ry, a0, a1 = p
                    pts += arc_points(x + cx * height, top + cy * height, rx * height, ry * height,
                                      a0, a1, 20)
                else:
                    pts.append((x + p[0] * height, top + p[1] * height))
            c.stroke(pts, colour, stroke, border=6)
        x += width + gap


def menu_ladder():
    """The game's board in miniature, standing: its feet at the picture's foot."""
    w, h = 150, 210
    c = Canvas(w, h, scale=2)
    _ladder(c, 8, 6, w - 8, h)
    return c.result()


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
    # The chosen option of a radio group: green, so it never reads as a plain button, and dark
    # enough for its white caption.
    "selected": (40, 122, 52),
}


def button(state):
    if state == "selected":
        return _chosen_button()
    s = BUTTON_SIZE
    c = Canvas(s, s)
    fill = BUTTON_COLOURS[state]
    inset = 3 if state == "pressed" else 0
    # A darker lip under the face gives the button depth; pressed buttons lose it.
    c.rect(2, 2 + inset, s - 2, s - 2, shade(fill, 0.7), radius=16, width=3)
    c.rect(2, 2 + inset, s - 2, s - 8 + inset, fill, radius=16, width=3)
    c.rect(8, 6 + inset, s - 8, 14 + inset, shade(fill, 1.35), radius=4, outline=None)
    return c.result()


def _chosen_button():
    """The chosen option: pressed in (no lip, no shine) and ringed in white, so that it never
    reads as a button still to press."""
    s = BUTTON_SIZE
    c = Canvas(s, s)
    fill = BUTTON_COLOURS["selected"]
    c.rect(2, 5, s - 2, s - 2, fill, radius=16, width=3)
    c.rect(7, 9, s - 7, s - 8, None, radius=10, outline=(255, 255, 255), width=3)
    return c.result()


def tab(selected):
    """A tab open at the bottom, where it meets the panel; the chosen one is the panel's own
    colour, so that it reads as the front of the panel."""
    s = BUTTON_SIZE
    c = Canvas(s, s)
    fill = (255, 250, 238) if selected else (222, 182, 132)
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
    # The rim reaches the picture's edge, where the tabs stand on it.
    c.rect(0, 0, w, h, (255, 250, 238, 235), radius=36, width=5)
    c.rect(16, 16, w - 16, h - 16, None, radius=26, outline=(240, 206, 150), width=3)
    return c.result()


def help_overlay():
    # One pixel: an even fill has no shape to keep, whatever it is stretched to.
    return Image.new("RGBA", (1, 1), (16, 12, 28, 168))


# Round buttons: a face inside a white ring, over a darker lip that a pressed button loses
# (the face sinks onto it and darkens a little).
ROUND_RING = 9
ROUND_PRESS = 4


def _round_button(colour, pressed):
    c = Canvas(128, 128)
    dy = ROUND_PRESS if pressed else 0
    face = shade(colour, 0.85) if pressed else colour
    if not pressed:
        c.circle(64, 66, 58, shade(colour, 0.7))
    c.circle(64, 62 + dy, 58, (255, 255, 255))
    c.circle(64, 62 + dy, 58 - ROUND_RING, face, None)
    return c, dy


def help_button(pressed=False):
    c, dy = _round_button((90, 160, 250), pressed)
    # The question mark: a hook and a dot, drawn so no font is needed.
    c.arc(64, 48 + dy, 18, 16, 180, 400, (255, 255, 255), 12)
    c.line([(72, 66 + dy), (64, 73 + dy), (64, 80 + dy)], (255, 255, 255), 12)
    c.circle(64, 96 + dy, 7, (255, 255, 255), None)
    return c.result()


def menu_button(pressed=False):
    """Three bars: the way back to the menu."""
    c, dy = _round_button((250, 150, 70), pressed)
    for y in (44, 62, 80):
        c.line([(42, y + dy), (86, y + dy)], (255, 255, 255), 10)
    return c.result()


def play_button(pressed=False):
    c, dy = _round_button((60, 170, 70), pressed)
    c.polygon([(52, 38 + dy), (92, 62 + dy), (52, 86 + dy)], (255, 255, 255), None)
    return c.result()


def close_button(pressed=False):
    c, dy = _round_button((226, 80, 80), pressed)
    c.line([(45, 43 + dy), (83, 81 + dy)], (255, 255, 255), 11)
    c.line([(83, 43 + dy), (45, 81 + dy)], (255, 255, 255), 11)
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
    """One square of a rope, light and nearly grey so that a tint shows as its own colour:
    dark rims, a soft half-transparent outer row on each side (smooth slanted edges even
    where the renderer samples the nearest texel), and a diagonal twist that joins tile to
    tile."""
    s = 32
    img = Image.new("RGBA", (s, s))
    px = img.load()
    for y in range(s):
        edge = min(y, s - 1 - y)
        alpha = (25, 65, 105, 145, 185, 225)[edge] if edge < 6 else 255
        for x in range(s):
            if edge < 9:
                colour = (64, 58, 62)
            else:
                twist = ((x + y) % 16) < 4
                light = 1.0 - abs(y - s * 0.4) / s
                grey = (226 if twist else 252) * (0.9 + 0.1 * light)
                colour = (round(grey), round(grey * 0.985), round(grey * 0.95))
            px[x, y] = colour + (alpha,)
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
