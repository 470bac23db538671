#!/usr/bin/python3
"""The skin's pictures drawn in nine slices stretch their edge slices along one axis and the
middle along both: each must be even in the directions it is stretched (every column of the
top and bottom slices alike, every row of the side slices alike), so that stretching changes
nothing a player could see."""

import json
import os
import sys

from PIL import Image

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# Channel difference left by the pictures' smoothing, invisible.
TOLERANCE = 3
# A badge holds its icon in its left slice, which is never stretched as long as a badge is
# drawn at its picture's height (tests/app/picture_aspect_test.cpp holds it to that).
ICON_IN_LEFT_SLICE = "pictures/badge_"


def alike(p, q):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(p, q))


def uneven(path, border):
    image = Image.open(os.path.join(ASSETS, path)).convert("RGBA")
    w, h = image.size
    px = image.load()
    x0, x1 = border.get("left", 0), w - border.get("right", 0)
    y0, y1 = border.get("top", 0), h - border.get("bottom", 0)
    problems = []
    for y in range(h):
        if any(not alike(px[x, y], px[x0, y]) for x in range(x0, x1)):
            problems.append("row %d changes between x %d and %d" % (y, x0, x1 - 1))
            break
    first_column = x0 if path.startswith(ICON_IN_LEFT_SLICE) else 0
    for x in range(first_column, w):
        if any(not alike(px[x, y], px[x, y0]) for y in range(y0, y1)):
            problems.append("column %d changes between y %d and %d" % (x, y0, y1 - 1))
            break
    return problems


def sliced_pictures(skin):
    """(picture, border) of every style of the skin that has a border."""
    styles = [skin[k] for k in ("label", "button", "box") if k in skin]
    styles += skin.get("customStyles", [])
    found = set()
    for style in styles:
        border = style.get("border")
        if not border or not any(border.values()):
            continue
        for state in ("normal", "hover", "active"):
            picture = style.get(state, {}).get("background")
            if picture:
                found.add((picture, tuple(sorted(border.items()))))
    return sorted(found)


def main():
    with open(os.path.join(ASSETS, "scene.json"), encoding="utf-8") as f:
        skin = json.load(f)["skin"]
    pictures = sliced_pictures(skin)
    failures = 0
    for path, border in pictures:
        for problem in uneven(path, dict(border)):
            print("%s: %s" % (path, problem))
            failures += 1
    print("%d pictures in nine slices, %d uneven" % (len(pictures), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
