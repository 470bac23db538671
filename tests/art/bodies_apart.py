#!/usr/bin/python3
"""Every two characters' bodies can be told apart at a glance: their outlines overlap little
(the opaque parts' intersection over union below 0.85) or their colours differ (the CIELAB
distance of their mean colours above 20)."""

import itertools
import json
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from colour import delta_e, mean_lab  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MOST_OVERLAP = 0.85
LEAST_DISTANCE = 20.0


def body(path):
    image = Image.open(os.path.join(ASSETS, path)).convert("RGBA")
    pixels = list(image.getdata())
    mask = {i for i, p in enumerate(pixels) if p[3] >= 128}
    return mask, mean_lab([pixels[i] for i in mask])


def main():
    with open(os.path.join(ASSETS, "characters.json"), encoding="utf-8") as f:
        characters = json.load(f)["characters"]
    bodies = {c["name"]: body(c["body"]) for c in characters}
    alike = []
    for a, b in itertools.combinations(sorted(bodies), 2):
        (mask_a, lab_a), (mask_b, lab_b) = bodies[a], bodies[b]
        overlap = len(mask_a & mask_b) / len(mask_a | mask_b)
        distance = delta_e(lab_a, lab_b)
        if overlap >= MOST_OVERLAP and distance <= LEAST_DISTANCE:
            alike.append("%s and %s: outlines overlap %.3f, colours %.1f apart" %
                         (a, b, overlap, distance))
    for line in alike:
        print("bodies alike: " + line)
    print("%d bodies, %d pairs alike" % (len(bodies), len(alike)))
    return 1 if alike else 0


if __name__ == "__main__":
    sys.exit(main())
