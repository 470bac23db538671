#!/usr/bin/python3
"""Every two bodies can be told apart at a glance, also by a player with
deuteranopia or protanopia: their outlines overlap little (the opaque parts' intersection over
union below 0.75) or they differ in lightness (their mean CIELAB lightness at least 10 apart
under normal vision and under each simulated deficiency). A difference of hue alone does not
count: it is the first thing a colour-vision deficiency takes away. Every pair is checked, not
only those of one package: a new game deals from all the acquired characters together. The
pairs of one package are named with it, since those meet on the board most often."""

import itertools
import json
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from colour import DEUTERANOPIA, PROTANOPIA, lab, simulate  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MOST_OVERLAP = 0.75
LEAST_LIGHTNESS = 10.0
VISIONS = {"normal vision": None, "deuteranopia": DEUTERANOPIA, "protanopia": PROTANOPIA}


def seen(rgb, matrix):
    return rgb if matrix is None else simulate(rgb, matrix)


def body(path):
    """The opaque pixels of a body and its mean lightness under each vision."""
    image = Image.open(os.path.join(ASSETS, path)).convert("RGBA")
    pixels = list(image.getdata())
    mask = {i for i, p in enumerate(pixels) if p[3] >= 128}
    colours = [pixels[i][:3] for i in mask]
    lightness = {v: sum(lab(seen(c, m))[0] for c in colours) / len(colours)
                 for v, m in VISIONS.items()}
    return mask, lightness


def alike(a, b):
    """Why bodies a and b are alike, or None when they can be told apart."""
    (mask_a, light_a), (mask_b, light_b) = a, b
    overlap = len(mask_a & mask_b) / len(mask_a | mask_b)
    if overlap < MOST_OVERLAP:
        return None
    for vision in VISIONS:
        apart = abs(light_a[vision] - light_b[vision])
        if apart < LEAST_LIGHTNESS:
            return "outlines overlap %.3f, lightness %.1f apart under %s" % (
                overlap, apart, vision)
    return None


def main():
    with open(os.path.join(ASSETS, "characters.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    characters = catalogue["characters"]
    package_of = {k: p["name"] for p in catalogue["packages"] for k in p["character"]}
    bodies = [body(c["body"]) for c in characters]
    problems = []
    for i, j in itertools.combinations(range(len(characters)), 2):
        why = alike(bodies[i], bodies[j])
        if why:
            shared = package_of.get(i) if package_of.get(i) == package_of.get(j) else None
            problems.append("%s%s and %s: %s" % (shared + ": " if shared else "",
                                                 characters[i]["name"], characters[j]["name"],
                                                 why))
    for line in problems:
        print("bodies alike: " + line)
    print("%d bodies, %d pairs alike" % (len(bodies), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
