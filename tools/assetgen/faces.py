"""The three expressions every head is drawn with: normal, happy (correct), sad (wrong).

The expression only changes the eyes, brows, cheeks, mouth and tears, never the
head's outline, so a head does not jump when its picture changes on the board.
"""

import math
from dataclasses import dataclass, field

from .canvas import OUTLINE, shade

NORMAL, HAPPY, SAD = "normal", "happy", "sad"

INK = (36, 28, 40)
WHITE = (255, 255, 255)
TONGUE = (236, 104, 120)
MOUTH = (120, 30, 48)
CHEEK = (255, 130, 150)
TEAR = (90, 170, 255)


@dataclass
class Face:
    eyes: list = field(default_factory=lambda: [(98, 140), (158, 140)])
    eye_size: float = 11
    sclera: tuple = None  # a colour behind the pupil, for dark or bird faces
    mouth: tuple = (128, 186)
    mouth_width: float = 16
    mouth_kind: str = "smile"  # "smile", "beak" or "none"
    beak_colour: tuple = (255, 160, 40)
    cheek_dy: float = 24
    lashes: bool = False
    ink: tuple = INK  # brows and mouth lines; light on a dark face


def draw_face(c, face, expression):
    if expression == HAPPY:
        _cheeks(c, face)
    _eyes(c, face, expression)
    if face.mouth_kind == "beak":
        _beak(c, face, expression)
    elif face.mouth_kind == "smile":
        _mouth(c, face, expression)
    if expression == SAD:
        _tear(c, face)


def _cheeks(c, face):
    for x, y in face.eyes[:2]:
        dx = -1 if x < 128 else 1
        c.ellipse(x + dx * 10, y + face.cheek_dy, face.eye_size * 1.3, face.eye_size * 0.8, CHEEK, None)


def _eyes(c, face, expression):
    s = face.eye_size
    for x, y in face.eyes:
        if face.sclera:
            c.ellipse(x, y, s * 1.35, s * 1.45, face.sclera, OUTLINE, 2.5)
        if expression == HAPPY:
            c.arc(x, y + s * 0.5, s * 0.95, s * 0.95, 200, 340, INK, max(3.5, s * 0.38))
            continue
        ry = s if expression == NORMAL else s * 0.8
        c.ellipse(x, y, s * 0.72, ry, INK, None)
        c.circle(x + s * 0.25, y - s * 0.35, s * 0.26, WHITE, None)
        if face.lashes:
            dx = -1 if x < 128 else 1
            c.line([(x + dx * s * 0.6, y - s * 0.7), (x + dx * s * 1.2, y - s * 1.2)], INK, 2.5)
        if expression == SAD:
            _brow(c, face, x, y)


def _brow(c, face, x, y):
    # Inner ends raised: the classic worried look.
    s = face.eye_size
    inner = 1 if x < 128 else -1
    top = y - s * (1.9 if face.sclera else 1.6)
    c.line([(x - inner * s * 1.1, top + s * 0.35), (x + inner * s * 0.9, top - s * 0.45)], face.ink, 4.5)


def _mouth(c, face, expression):
    x, y = face.mouth
    w = face.mouth_width
    if expression == NORMAL:
        c.arc(x, y - w * 0.35, w, w * 0.6, 25, 155, face.ink, 3.5)
    elif expression == HAPPY:
        pts = [(x - w * 1.3, y - w * 0.3)]
        pts += [(x + w * 1.3 * _cos(a), y - w * 0.3 + w * 1.2 * _sin(a)) for a in range(10, 171, 10)]
        pts.append((x + w * 1.3, y - w * 0.3))
        c.polygon(list(reversed(pts)), MOUTH, OUTLINE, 3)
        c.ellipse(x, y + w * 0.55, w * 0.7, w * 0.32, TONGUE, None)
    else:
        c.arc(x, y + w * 0.55, w * 1.1, w * 0.7, 205, 335, face.ink, 4)


def _beak(c, face, expression):
    x, y = face.mouth
    w = face.mouth_width
    col = face.beak_colour
    if expression == HAPPY:
        c.polygon([(x - w, y - w * 0.4), (x + w, y - w * 0.4), (x, y - w * 1.2)], col)
        c.polygon([(x - w * 0.9, y - w * 0.2), (x + w * 0.9, y - w * 0.2), (x, y + w * 1.1)], MOUTH)
        c.polygon([(x - w * 0.9, y - w * 0.2), (x + w * 0.9, y - w * 0.2), (x, y + w * 0.35)], shade(col, 0.85))
    else:
        drop = 1.15 if expression == NORMAL else 1.35
        c.polygon([(x - w, y - w * 0.3), (x, y - w * 1.0), (x + w, y - w * 0.3), (x, y + w * drop)], col)
        c.line([(x - w * 0.9, y - w * 0.25), (x + w * 0.9, y - w * 0.25)], shade(col, 0.6), 2)


def _tear(c, face):
    x, y = face.eyes[0]
    s = face.eye_size
    r = max(s, 10) * 0.7
    tx, ty = x - s * 0.3, y + s * 1.2 + r * 1.6
    c.polygon([(tx, ty - r * 1.9), (tx - r * 0.95, ty - r * 0.2), (tx + r * 0.95, ty - r * 0.2)], TEAR, None)
    c.circle(tx, ty, r, TEAR, None)
    c.circle(tx - r * 0.3, ty - r * 0.2, r * 0.3, WHITE, None)



def _cos(deg):
    return math.cos(math.radians(deg))


def _sin(deg):
    return math.sin(math.radians(deg))
