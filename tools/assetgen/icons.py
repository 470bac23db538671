"""The program's icon at every size a desktop or a browser asks for.

The art is the game's own: four ladder columns, red rungs between them and the
cat's happy head above, on the sky blue of the menus. Each size is drawn afresh
(not scaled from one picture), so strokes stay a whole number of pixels wide
where it matters; the smallest sizes drop the rungs they cannot show.

The maskable picture fills its whole square with the background and keeps the
art inside the circle a launcher may cut out (radius 40 % of the side).
"""

import os

from PIL import Image

from . import roster
from .canvas import Canvas, save_png

SIZES = (16, 24, 32, 48, 64, 128, 192, 256, 512)
MASKABLE_SIZE = 512

SKY = (110, 186, 250)
BORDER = (44, 34, 52)
WOOD = (126, 84, 52)
RUNG = (230, 80, 60)

# The art in a 128-unit square: columns, rungs (x0, y0, x1, y1) and the head's box.
COLUMNS = (30, 54, 78, 102)
RUNGS = (((30, 84), (54, 90)), ((78, 76), (102, 82)), ((54, 104), (78, 100)))
HEAD_BOX = (26, 4, 76)  # left, top, side


def _head(side):
    """The cat's happy head, reduced once from its supersampled drawing."""
    head = Canvas(roster.HEAD_SIZE, roster.HEAD_SIZE)
    roster.head_painter("cat")(head, "happy")
    return head.image.resize((side, side), Image.LANCZOS)


def _draw_art(c, unit, left, top):
    """Columns, rungs and head in a 128-unit square at (left, top), `unit` pixels a unit."""

    def at(x, y):
        return left + x * unit, top + y * unit

    column = max(1.0, 6 * unit)
    for x in COLUMNS:
        x0, y0 = at(x, 56)
        c.rect(x0 - column / 2, y0, x0 + column / 2, top + 116 * unit, WOOD, outline=None)
    if unit * 128 >= 24:
        for a, b in RUNGS:
            c.line([at(*a), at(*b)], RUNG, max(1.0, 6 * unit))


def _paste_head(image, unit, left, top):
    hx, hy, side = HEAD_BOX
    px = round(max(4, side * unit))
    image.alpha_composite(_head(px), (round(left + hx * unit), round(top + hy * unit)))


def app_icon(size):
    """A rounded tile with a border and a transparent margin, as desktop icons are."""
    unit = size / 128
    c = Canvas(size, size)
    margin = max(0.5, 4 * unit)
    border = max(1.0, 4 * unit)
    c.rect(margin, margin, size - margin, size - margin, SKY, radius=26 * unit, outline=BORDER,
           width=border)
    _draw_art(c, unit, 0, 0)
    image = c.result()
    _paste_head(image, unit, 0, 0)
    return image


def maskable_icon(size):
    """Background to every edge; the art inside the central circle of radius 0.4 * size."""
    c = Canvas(size, size, background=SKY)
    # The art's farthest points (the columns' feet) lie 69 units from the art's centre at
    # (64, 60): at 0.7 of the side they stay 0.377 of the side from the middle.
    unit = size * 0.7 / 128
    left = size / 2 - 64 * unit
    top = size / 2 - 60 * unit
    _draw_art(c, unit, left, top)
    image = c.result()
    _paste_head(image, unit, left, top)
    return image


def make(out):
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        save_png(app_icon(size), os.path.join(out, f"rungs-{size}.png"))
    save_png(maskable_icon(MASKABLE_SIZE), os.path.join(out, f"rungs-maskable-{MASKABLE_SIZE}.png"))
