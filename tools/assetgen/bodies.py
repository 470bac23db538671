"""Bodies of the characters, 256 x 256, in the colours and markings of their heads.

The top of every body is left plain: the head rests over it on the board.
Tails and other parts that stick out give each body its own silhouette: two
bodies of near lightness must differ in outline, since a hue alone is lost to a
player with a red-green deficiency (tests/art/bodies_apart.py).
"""

from .canvas import shade

PINK = (255, 176, 196)
WHITE = (250, 248, 244)
DARK = (60, 44, 52)


# Torso widths: four builds, so that bodies of near lightness still differ in outline.
SLIM = 48
PLAIN = 64
STOUT = 82
WIDE = 98


def _torso(c, fur, belly=None, feet=None, arms=True, rx=PLAIN, ry=86, cy=150, feet_shown=True):
    feet = feet or shade(fur, 0.8)
    spread = 28 + (rx - PLAIN) * 0.5
    if feet_shown:
        c.ellipse(128 - spread, 236, 26, 14, feet)
        c.ellipse(128 + spread, 236, 26, 14, feet)
    if arms:
        c.rotated_ellipse(128 - (rx - 4), cy - 14, 16, 40, 28, fur)
        c.rotated_ellipse(128 + (rx - 4), cy - 14, 16, 40, -28, fur)
    c.ellipse(128, cy, rx, ry, fur)
    if belly:
        c.ellipse(128, cy + 16, rx * 0.6, ry * 0.62, belly, None)


def _hands(c, colour, rx=PLAIN, cy=150):
    c.circle(128 - (rx + 14), cy + 14, 13, colour)
    c.circle(128 + (rx + 14), cy + 14, 13, colour)


def _legs(c, colour, hoof, top=196, spread=22):
    """Long legs under a torso carried high: deer, fox, unicorn, cow, alien."""
    for x in (128 - spread, 128 + spread):
        c.rect(x - 9, top, x + 9, 244, colour, 6)
        c.rect(x - 10, 234, x + 10, 250, hoof, 5)


def cat(c):
    fur, stripe = (246, 168, 64), (196, 108, 36)
    c.stroke([(178, 206), (220, 196), (238, 160), (230, 122), (212, 110)], fur, 16)
    for y in (200, 160):
        c.line([(226, y - 8), (240, y - 4)], stripe, 5)
    _torso(c, fur, shade(fur, 1.55))
    for y in (110, 134):
        c.line([(70, y), (88, y + 4)], stripe, 5)
        c.line([(186, y), (168, y + 4)], stripe, 5)
    _hands(c, shade(fur, 1.55))


def dog(c):
    fur, ear = (190, 138, 84), (110, 66, 36)
    c.stroke([(196, 186), (232, 156), (242, 128)], fur, 16)
    _torso(c, fur, shade(fur, 1.6), feet=ear, rx=STOUT, ry=80, cy=150)
    c.ellipse(176, 132, 18, 24, ear, None)
    c.rect(80, 90, 176, 104, (220, 50, 60), 6)
    c.circle(128, 112, 9, (255, 206, 60))
    _hands(c, fur, STOUT)


def rabbit(c):
    fur = WHITE
    c.circle(194, 208, 24, (255, 255, 255))
    c.ellipse(92, 238, 34, 14, fur)
    c.ellipse(164, 238, 34, 14, fur)
    _torso(c, fur, PINK)
    c.circle(128, 94, 5, (255, 255, 255), None)
    c.ellipse(92, 240, 14, 6, PINK, None)
    c.ellipse(164, 240, 14, 6, PINK, None)
    _hands(c, fur)


def mouse(c):
    fur = (164, 170, 186)
    c.stroke([(180, 214), (222, 226), (246, 196), (238, 162), (220, 152)], PINK, 6)
    _torso(c, fur, shade(fur, 1.6), feet=PINK, rx=SLIM)
    _hands(c, PINK, SLIM)


def pig(c):
    skin = (248, 164, 184)
    trotter = shade(skin, 0.6)
    c.stroke([(206, 170), (230, 162), (236, 146), (222, 138), (216, 152), (234, 158), (248, 146)], skin, 7)
    for x in (78, 104, 152, 178):
        c.rect(x - 10, 190, x + 10, 236, skin, 6)
        c.rect(x - 10, 226, x + 10, 240, trotter, 4)
    _torso(c, skin, shade(skin, 1.3), rx=WIDE, ry=74, cy=142, feet_shown=False)
    _hands(c, trotter, WIDE, cy=142)


def cow(c):
    hide = WHITE
    c.stroke([(186, 150), (222, 172), (228, 204)], hide, 7)
    c.ellipse(230, 214, 10, 14, DARK)
    _legs(c, hide, DARK, top=170, spread=34)
    _torso(c, hide, feet=DARK, rx=PLAIN + 6, ry=70, cy=130, feet_shown=False)
    c.polygon([(82, 84), (122, 76), (126, 110), (88, 120)], DARK, None)
    c.polygon([(146, 128), (184, 120), (190, 162), (150, 168)], DARK, None)
    c.ellipse(128, 184, 22, 11, (246, 170, 176))
    _hands(c, DARK, PLAIN + 6, cy=130)


def sheep(c):
    wool, face = (250, 246, 228), (78, 68, 76)
    for x in (98, 158):
        c.rect(x - 12, 196, x + 12, 244, face, 8)
    c.rotated_ellipse(62, 150, 13, 36, 28, face)
    c.rotated_ellipse(194, 150, 13, 36, -28, face)
    for x, y in [(80, 100), (128, 80), (176, 100), (72, 150), (184, 150), (92, 196), (128, 206), (164, 196), (128, 146)]:
        c.circle(x, y, 36, wool)
    c.circle(212, 138, 16, wool)


def chick(c):
    down, feet = (255, 214, 60), (255, 150, 40)
    for side in (1, -1):
        x = 128 + side * 28
        c.polygon([(x, 216), (x - 22, 246), (x - 6, 240), (x, 250), (x + 6, 240), (x + 22, 246)], feet)
    c.polygon([(184, 196), (228, 178), (214, 208)], down)
    c.circle(128, 152, 76, down)
    c.rotated_ellipse(44, 136, 16, 44, 44, shade(down, 0.88))
    c.rotated_ellipse(212, 136, 16, 44, -44, shade(down, 0.88))
    c.ellipse(128, 172, 44, 46, shade(down, 1.4), None)


def fox(c):
    fur, white = (236, 100, 40), (252, 246, 236)
    c.rotated_ellipse(196, 168, 34, 74, 30, fur)
    c.rotated_ellipse(222, 114, 18, 24, 30, white, None)
    _legs(c, fur, DARK)
    _torso(c, fur, white, feet=DARK, rx=SLIM, ry=76)
    _hands(c, DARK, SLIM)


def owl(c):
    feather, disc = (142, 104, 70), (236, 212, 170)
    for x in (100, 156):
        for dx in (-10, 0, 10):
            c.line([(x, 226), (x + dx, 246)], (250, 150, 50), 6)
    c.polygon([(112, 220), (128, 248), (144, 220)], shade(feather, 0.75))
    c.ellipse(128, 148, 58, 84, feather)
    c.ellipse(128, 162, 40, 58, disc, None)
    for y in (130, 156, 182):
        for x in (108, 128, 148):
            c.arc(x, y, 8, 6, 20, 160, shade(feather, 0.9), 3)
    c.rotated_ellipse(52, 126, 20, 62, 48, shade(feather, 0.8))
    c.rotated_ellipse(204, 126, 20, 62, -48, shade(feather, 0.8))


def deer(c):
    fur = (186, 124, 72)
    c.rotated_ellipse(172, 150, 14, 22, -40, WHITE)
    _legs(c, fur, DARK, spread=18)
    _torso(c, fur, shade(fur, 1.55), feet=DARK, rx=SLIM, ry=76)
    for x, y in ((104, 104), (116, 124), (152, 104), (142, 130), (100, 140), (156, 146)):
        c.circle(x, y, 6, WHITE, None)
    _hands(c, DARK, SLIM)


def bear(c):
    fur = (112, 72, 44)
    c.circle(200, 200, 16, fur)
    _torso(c, fur, shade(fur, 1.7), rx=STOUT)
    _hands(c, shade(fur, 0.8), STOUT)


def lion(c):
    mane, fur = (196, 104, 40), (246, 194, 84)
    c.stroke([(196, 214), (236, 216), (246, 186)], fur, 9)
    c.rotated_ellipse(246, 170, 13, 18, 20, mane)
    for side in (1, -1):
        c.ellipse(128 + side * 54, 214, 34, 30, fur)
        c.ellipse(128 + side * 78, 238, 28, 12, mane)
    _torso(c, fur, shade(fur, 1.7), rx=PLAIN + 6, ry=82, feet_shown=False)
    _hands(c, mane, PLAIN + 6)


def elephant(c):
    skin = (132, 148, 174)
    # Wide and heavy, on four pillars.
    c.stroke([(214, 150), (236, 170), (238, 190)], skin, 6)
    c.ellipse(238, 196, 7, 10, DARK)
    for x in (66, 106, 150, 190):
        c.rect(x - 18, 160, x + 18, 248, skin, 10)
        c.line([(x - 9, 244), (x + 9, 244)], WHITE, 4)
    c.ellipse(128, 122, 106, 58, skin)
    c.ellipse(128, 136, 52, 32, shade(skin, 1.3), None)


def giraffe(c):
    coat, spot = (246, 200, 96), (176, 106, 50)
    c.stroke([(184, 170), (212, 196), (216, 222)], coat, 6)
    c.ellipse(216, 228, 7, 10, spot)
    c.rect(104, 4, 152, 120, coat, 20)
    _torso(c, coat, feet=spot, ry=70)
    c.rect(106, 40, 150, 120, coat, 0, outline=None)
    for x, y, r in ((118, 30, 8), (138, 56, 9), (116, 90, 8), (92, 150, 12), (164, 138, 11), (128, 182, 10), (100, 196, 8), (162, 188, 9)):
        c.circle(x, y, r, spot, None)
    _hands(c, spot)


def frog(c):
    skin = (76, 158, 54)
    for side in (1, -1):
        c.rotated_ellipse(128 + side * 78, 206, 24, 44, side * -40, skin)
        c.polygon([(128 + side * 92, 236), (128 + side * 118, 226), (128 + side * 118, 248), (128 + side * 96, 248)], shade(skin, 0.8))
    _torso(c, skin, (236, 240, 170), feet=shade(skin, 0.8), rx=68, ry=80)
    _hands(c, shade(skin, 0.8))


def unicorn(c):
    coat = WHITE
    for i, col in enumerate(((255, 150, 200), (200, 150, 255), (150, 200, 255))):
        c.stroke([(168, 150 + i * 12), (214, 160 + i * 14), (236, 206 + i * 12)], col, 14)
    _legs(c, coat, (255, 206, 80), spread=20)
    _torso(c, coat, (255, 230, 240), feet=(255, 206, 80), rx=SLIM, ry=76)
    for x, y, col in ((110, 100, (255, 150, 200)), (146, 128, (150, 200, 255)), (116, 160, (200, 150, 255))):
        c.polygon([(x, y - 8), (x + 3, y - 2), (x + 9, y), (x + 3, y + 2), (x, y + 8), (x - 3, y + 2), (x - 9, y), (x - 3, y - 2)], col, None)
    _hands(c, (255, 206, 80), SLIM)


def alien(c):
    skin = (164, 116, 230)
    _legs(c, skin, (120, 230, 120), top=170, spread=34)
    _torso(c, skin, shade(skin, 1.3), rx=PLAIN + 6, ry=70, cy=130, feet_shown=False)
    c.rect(60, 130, 196, 150, (70, 60, 100), 4)
    c.rect(114, 126, 142, 154, (120, 230, 120), 6)
    for side in (1, -1):
        x = 128 + side * 84
        for dx in (-10, 0, 10):
            c.line([(x, 144), (x + dx * side, 164)], (120, 230, 120), 5)


def robot(c):
    metal, accent = (196, 206, 218), (255, 120, 60)
    for x in (98, 158):
        c.rect(x - 16, 196, x + 16, 236, shade(metal, 0.8), 4)
        c.rect(x - 24, 230, x + 24, 250, accent, 6)
    for side in (1, -1):
        x = 128 + side * 78
        c.stroke([(x - side * 10, 110), (x, 150), (x + side * 6, 176)], shade(metal, 0.8), 12)
        c.circle(x + side * 6, 184, 11, accent)
    c.rect(58, 60, 198, 206, metal, 18)
    c.rect(84, 90, 172, 150, (70, 84, 110), 10)
    for x, col in ((102, (255, 90, 90)), (128, (255, 220, 80)), (154, (120, 230, 120))):
        c.circle(x, 120, 9, col)
    for y in (170, 184):
        c.line([(96, y), (160, y)], shade(metal, 0.6), 4)


def octopus(c):
    skin = (232, 90, 136)
    arms = [
        [(96, 120), (54, 160), (26, 140), (24, 110)],
        [(104, 140), (74, 196), (40, 214), (28, 196)],
        [(116, 150), (104, 206), (78, 234), (62, 226)],
        [(140, 150), (152, 206), (178, 234), (194, 226)],
        [(152, 140), (182, 196), (216, 214), (228, 196)],
        [(160, 120), (202, 160), (230, 140), (232, 110)],
    ]
    for arm in arms:
        c.stroke(arm, skin, 20)
    for arm in arms:
        x, y = arm[2]
        c.circle(x, y, 4, shade(skin, 1.5), None)
    c.ellipse(128, 110, 56, 50, skin)
    c.ellipse(128, 120, 34, 28, shade(skin, 1.3), None)
