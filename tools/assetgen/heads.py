"""Heads of the characters, 256 x 256, one function per character.

Each head has its own outline (ears, horns, mane, antennae...) so that any two
can be told apart as black silhouettes in the shop.
"""

import math

from .canvas import shade
from .faces import Face, draw_face

PINK = (255, 176, 196)
WHITE = (250, 248, 244)
DARK = (60, 44, 52)


def mirror(points):
    return [(256 - x, y) for x, y in points]


def _whiskers(c, y, spread=1.0):
    for dy in (-6, 4):
        c.line([(84, y + dy * 0.5), (84 - 44 * spread, y + dy * 2.2)], DARK, 2.5)
        c.line([(172, y + dy * 0.5), (172 + 44 * spread, y + dy * 2.2)], DARK, 2.5)


def cat(c, e):
    fur, stripe = (246, 168, 64), (196, 108, 36)
    for side in (lambda p: p, mirror):
        c.polygon(side([(54, 120), (62, 24), (122, 84)]), fur)
        c.polygon(side([(66, 104), (70, 46), (106, 84)]), PINK, None)
    _whiskers(c, 172, 1.25)
    c.ellipse(128, 152, 84, 74, fur)
    for x in (112, 128, 144):
        c.line([(x, 82), (x, 100)], stripe, 5)
    c.line([(48, 150), (64, 152)], stripe, 5)
    c.line([(208, 150), (192, 152)], stripe, 5)
    c.ellipse(128, 182, 30, 20, shade(fur, 1.55), None)
    c.polygon([(118, 166), (138, 166), (128, 177)], (236, 110, 130), None)
    draw_face(c, Face(eyes=[(96, 140), (160, 140)], mouth=(128, 190), mouth_width=13), e)


def dog(c, e):
    fur, ear = (190, 138, 84), (110, 66, 36)
    c.ellipse(128, 144, 74, 80, fur)
    c.ellipse(158, 132, 26, 24, shade(ear, 1.2), None)
    c.rotated_ellipse(56, 150, 24, 62, 18, ear)
    c.rotated_ellipse(200, 150, 24, 62, -18, ear)
    c.ellipse(128, 186, 44, 32, shade(fur, 1.6))
    c.ellipse(128, 170, 16, 11, DARK)
    draw_face(c, Face(eyes=[(100, 132), (156, 132)], mouth=(128, 196), mouth_width=13), e)


def rabbit(c, e):
    fur = WHITE
    c.rotated_ellipse(98, 66, 20, 56, -10, fur)
    c.rotated_ellipse(158, 66, 20, 56, 10, fur)
    c.rotated_ellipse(98, 66, 9, 44, -10, PINK, None)
    c.rotated_ellipse(158, 66, 9, 44, 10, PINK, None)
    c.ellipse(128, 168, 78, 70, fur)
    c.rect(118, 190, 127, 206, (255, 255, 255), 2, width=2)
    c.rect(129, 190, 138, 206, (255, 255, 255), 2, width=2)
    c.ellipse(128, 176, 10, 7, (236, 110, 130), None)
    draw_face(c, Face(eyes=[(98, 156), (158, 156)], mouth=(128, 192), mouth_width=12, cheek_dy=20), e)


def mouse(c, e):
    fur = (164, 170, 186)
    for x in (56, 200):
        c.circle(x, 82, 50, fur)
        c.circle(x, 84, 32, PINK, None)
    c.ellipse(128, 164, 70, 66, fur)
    _whiskers(c, 186, 0.9)
    c.circle(128, 180, 10, (236, 110, 130))
    draw_face(c, Face(eyes=[(102, 150), (154, 150)], eye_size=10, mouth=(128, 204), mouth_width=11, cheek_dy=20), e)


def pig(c, e):
    skin = (248, 164, 184)
    c.polygon([(56, 114), (24, 52), (104, 80)], skin)
    c.polygon(mirror([(56, 114), (24, 52), (104, 80)]), skin)
    c.ellipse(128, 154, 92, 76, skin)
    c.ellipse(128, 176, 34, 24, shade(skin, 1.3))
    c.ellipse(117, 176, 6, 10, shade(skin, 0.55), None)
    c.ellipse(139, 176, 6, 10, shade(skin, 0.55), None)
    draw_face(c, Face(eyes=[(94, 136), (162, 136)], mouth=(128, 212), mouth_width=14, cheek_dy=30), e)


def cow(c, e):
    hide, horn = WHITE, (238, 222, 176)
    c.stroke([(92, 84), (64, 64), (50, 30)], horn, 14)
    c.stroke(mirror([(92, 84), (64, 64), (50, 30)]), horn, 14)
    c.rotated_ellipse(44, 118, 30, 14, -20, hide)
    c.rotated_ellipse(212, 118, 30, 14, 20, hide)
    c.ellipse(128, 146, 70, 78, hide)
    c.polygon([(146, 76), (190, 96), (196, 140), (170, 160), (140, 130)], DARK, None)
    c.polygon([(66, 112), (92, 100), (96, 124), (70, 138)], DARK, None)
    c.ellipse(128, 194, 54, 32, (246, 170, 176))
    c.ellipse(110, 192, 7, 9, (150, 70, 80), None)
    c.ellipse(146, 192, 7, 9, (150, 70, 80), None)
    draw_face(c, Face(eyes=[(100, 138), (156, 138)], sclera=(255, 255, 255), eye_size=9, mouth=(128, 214), mouth_width=12), e)


def sheep(c, e):
    wool, face = (250, 246, 228), (78, 68, 76)
    c.rotated_ellipse(54, 150, 30, 13, 20, face)
    c.rotated_ellipse(202, 150, 30, 13, -20, face)
    for x, y in [(68, 104), (92, 74), (128, 64), (164, 74), (188, 104), (196, 136), (60, 136)]:
        c.circle(x, y, 30, wool)
    c.ellipse(128, 160, 54, 66, face)
    for x, y in [(100, 98), (128, 90), (156, 98)]:
        c.circle(x, y, 22, wool)
    face = Face(eyes=[(106, 146), (150, 146)], sclera=(255, 255, 255), eye_size=9, mouth=(128, 194), mouth_width=12, ink=(236, 226, 230))
    draw_face(c, face, e)


def chick(c, e):
    down = (255, 214, 60)
    for angle, dx in ((-25, -14), (0, 0), (25, 14)):
        c.rotated_ellipse(128 + dx, 62, 9, 24, angle, down)
    c.circle(128, 152, 82, down)
    draw_face(c, Face(eyes=[(98, 138), (158, 138)], mouth=(128, 176), mouth_width=20, mouth_kind="beak"), e)


def fox(c, e):
    fur, white = (236, 100, 40), (252, 246, 236)
    for side in (lambda p: p, mirror):
        c.polygon(side([(50, 124), (46, 16), (116, 74)]), fur)
        c.polygon(side([(47, 36), (46, 16), (64, 30)]), DARK, None)
        c.polygon(side([(62, 104), (58, 40), (100, 78)]), shade(fur, 0.7), None)
    head = [(128, 66), (190, 84), (214, 140), (242, 180), (196, 186), (160, 214), (128, 224), (96, 214), (60, 186), (14, 180), (42, 140), (66, 84)]
    c.polygon(head, fur)
    chin = [(128, 156), (174, 160), (236, 178), (196, 186), (160, 214), (128, 224), (96, 214), (60, 186), (20, 178), (82, 160)]
    c.polygon(chin, white, None)
    c.ellipse(128, 196, 12, 9, DARK, None)
    draw_face(c, Face(eyes=[(96, 136), (160, 136)], mouth=(128, 212), mouth_width=11, cheek_dy=26), e)


def owl(c, e):
    feather, disc = (142, 104, 70), (236, 212, 170)
    tuft = [(56, 110), (6, 52), (104, 80)]
    c.polygon(tuft, feather)
    c.polygon(mirror(tuft), feather)
    c.rect(44, 72, 212, 228, feather, 64)
    c.circle(96, 144, 38, disc, None)
    c.circle(160, 144, 38, disc, None)
    c.polygon([(86, 84), (128, 108), (170, 84)], shade(feather, 0.75), None)
    draw_face(c, Face(eyes=[(96, 144), (160, 144)], eye_size=14, sclera=(255, 190, 40), mouth=(128, 178), mouth_width=12, mouth_kind="beak", beak_colour=(250, 150, 50), cheek_dy=36), e)


def deer(c, e):
    fur, antler = (186, 124, 72), (110, 76, 50)
    for side in (lambda p: p, mirror):
        c.stroke(side([(102, 84), (86, 52), (70, 14)]), antler, 9)
        c.stroke(side([(86, 52), (54, 40), (40, 22)]), antler, 8)
        c.stroke(side([(78, 32), (96, 18)]), antler, 7)
    c.rotated_ellipse(50, 112, 32, 14, -25, fur)
    c.rotated_ellipse(206, 112, 32, 14, 25, fur)
    c.ellipse(128, 150, 64, 80, fur)
    for x, y in ((100, 98), (156, 98), (128, 88)):
        c.circle(x, y, 5, WHITE, None)
    c.ellipse(128, 196, 38, 28, shade(fur, 1.55))
    c.ellipse(128, 184, 12, 9, DARK, None)
    draw_face(c, Face(eyes=[(102, 140), (154, 140)], mouth=(128, 206), mouth_width=11, lashes=True), e)


def bear(c, e):
    fur = (112, 72, 44)
    for x in (62, 194):
        c.circle(x, 80, 28, fur)
        c.circle(x, 82, 15, shade(fur, 1.5), None)
    c.circle(128, 152, 84, fur)
    c.ellipse(128, 184, 40, 32, shade(fur, 1.7))
    c.ellipse(128, 172, 16, 11, DARK, None)
    draw_face(c, Face(eyes=[(98, 138), (158, 138)], eye_size=10, mouth=(128, 198), mouth_width=12), e)


def lion(c, e):
    mane, fur = (196, 104, 40), (246, 194, 84)
    star = []
    for i in range(36):
        r = 114 if i % 2 == 0 else 92
        a = math.radians(i * 10)
        star.append((128 + r * math.cos(a), 134 + r * math.sin(a)))
    c.polygon(star, mane)
    c.circle(78, 84, 18, fur)
    c.circle(178, 84, 18, fur)
    c.circle(128, 146, 74, fur)
    c.ellipse(128, 182, 36, 26, shade(fur, 1.5), None)
    c.polygon([(116, 166), (140, 166), (128, 180)], (150, 80, 60), None)
    draw_face(c, Face(eyes=[(100, 136), (156, 136)], mouth=(128, 194), mouth_width=12), e)


def elephant(c, e):
    skin = (132, 148, 174)
    c.ellipse(46, 140, 40, 64, skin)
    c.ellipse(210, 140, 40, 64, skin)
    c.ellipse(48, 140, 25, 44, PINK, None)
    c.ellipse(208, 140, 25, 44, PINK, None)
    c.ellipse(128, 136, 72, 74, skin)
    c.stroke([(128, 150), (130, 196), (140, 222), (160, 236), (176, 226)], skin, 28)
    for y in (180, 196, 212):
        c.line([(120, y), (138, y + 2)], shade(skin, 0.75), 2)
    draw_face(c, Face(eyes=[(100, 126), (156, 126)], mouth=(96, 188), mouth_width=10, cheek_dy=24), e)


def giraffe(c, e):
    coat, spot = (246, 200, 96), (176, 106, 50)
    for side in (lambda p: p, mirror):
        c.stroke(side([(108, 84), (96, 36)]), coat, 10)
        c.circle(*side([(96, 30)])[0], 11, spot)
    c.rotated_ellipse(56, 104, 30, 12, -22, coat)
    c.rotated_ellipse(200, 104, 30, 12, 22, coat)
    c.ellipse(128, 146, 60, 82, coat)
    for x, y, r in ((92, 96, 9), (164, 104, 11), (150, 78, 7), (82, 160, 8), (174, 158, 7)):
        c.circle(x, y, r, spot, None)
    c.ellipse(128, 198, 48, 30, shade(coat, 1.45))
    c.ellipse(112, 196, 5, 7, spot, None)
    c.ellipse(144, 196, 5, 7, spot, None)
    draw_face(c, Face(eyes=[(104, 138), (152, 138)], eye_size=10, mouth=(128, 214), mouth_width=11, lashes=True), e)


def frog(c, e):
    skin = (76, 158, 54)
    c.circle(80, 104, 36, skin)
    c.circle(176, 104, 36, skin)
    c.ellipse(128, 168, 104, 64, skin)
    c.ellipse(128, 188, 70, 34, shade(skin, 1.35), None)
    draw_face(c, Face(eyes=[(80, 104), (176, 104)], eye_size=15, sclera=(255, 255, 255), mouth=(128, 178), mouth_width=30, cheek_dy=56), e)


def unicorn(c, e):
    coat, horn = WHITE, (255, 206, 80)
    c.polygon([(114, 74), (128, 8), (142, 74)], horn)
    for y in (24, 42, 58):
        c.line([(122, y + 6), (136, y)], shade(horn, 0.75), 2.5)
    c.polygon([(70, 104), (64, 40), (106, 82)], coat)
    c.polygon(mirror([(70, 104), (64, 40), (106, 82)]), coat)
    c.ellipse(128, 152, 70, 76, coat)
    for x, y, r, col in ((84, 84, 22, (200, 150, 255)), (62, 112, 20, (255, 150, 200)), (54, 146, 18, (150, 200, 255)), (104, 74, 18, (255, 150, 200))):
        c.circle(x, y, r, col)
    c.ellipse(128, 196, 40, 26, (255, 226, 236), None)
    draw_face(c, Face(eyes=[(102, 144), (156, 144)], mouth=(128, 206), mouth_width=11, lashes=True), e)


def alien(c, e):
    skin = (164, 116, 230)
    for side in (lambda p: p, mirror):
        c.stroke(side([(100, 82), (84, 48), (66, 22)]), (120, 230, 120), 5)
        c.circle(*side([(64, 20)])[0], 13, (120, 230, 120))
    c.ellipse(128, 142, 92, 86, skin)
    c.ellipse(128, 190, 50, 30, shade(skin, 1.3), None)
    face = Face(eyes=[(90, 146), (166, 146), (128, 98)], eye_size=12, sclera=(255, 255, 255), mouth=(128, 200), mouth_width=14, cheek_dy=22)
    draw_face(c, face, e)


def robot(c, e):
    metal, accent = (196, 206, 218), (255, 120, 60)
    c.line([(128, 70), (128, 30)], (80, 80, 96), 6)
    c.circle(128, 24, 12, accent)
    c.rect(34, 116, 60, 170, accent, 6)
    c.rect(196, 116, 222, 170, accent, 6)
    c.rect(52, 66, 204, 220, metal, 22)
    c.rect(72, 110, 184, 168, (70, 84, 110), 16)
    for x, y in ((66, 80), (190, 80), (66, 206), (190, 206)):
        c.circle(x, y, 4, shade(metal, 0.6), None)
    draw_face(c, Face(eyes=[(102, 140), (154, 140)], eye_size=11, sclera=(120, 230, 255), mouth=(128, 198), mouth_width=16, cheek_dy=40), e)


def octopus(c, e):
    skin = (232, 90, 136)
    for side in (lambda p: p, mirror):
        c.stroke(side([(70, 200), (44, 222), (30, 204), (40, 190)]), skin, 16)
    c.ellipse(128, 132, 82, 100, skin)
    for x, y, r in ((96, 70, 10), (150, 60, 7), (170, 92, 9), (84, 104, 6)):
        c.circle(x, y, r, shade(skin, 1.4), None)
    draw_face(c, Face(eyes=[(100, 152), (156, 152)], eye_size=12, sclera=(255, 255, 255), mouth=(128, 200), mouth_width=14, cheek_dy=26), e)
