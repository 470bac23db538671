#!/usr/bin/python3
"""Every text of the skin reads against what stands behind it: a contrast of at least 4.5:1
with each colour that covers a noticeable part (5 %) of its backdrop, in every state of its
style. A style with a picture has its text on the picture's middle (inside the nine-slice
border); a style without one is drawn over the picture or the style named in PLAIN_BACKDROPS.
The disabled button is meant to read as out of use and is left out."""

import collections
import json
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from colour import contrast  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
LEAST = 4.5
NOTICEABLE = 0.05
STATES = ("normal", "hover", "active")
# What stands behind the styles that draw their text with no picture of their own: the
# shop's and the options' screen behind their titles and labels, the window behind the help
# and the messages.
PLAIN_BACKDROPS = {
    "Title": "pictures/shop_background.png",
    "RightLabel": "pictures/shop_background.png",
    "Label": "Window",
    "Message": "Window",
}
# Styles that never carry a text: frames, the dim, the round icon buttons, the unused label.
NO_TEXT = {"Box", "ShopPanel", "Window", "Dim", "HelpButton", "MenuButton", "PlayButton",
           "CloseButton", "LeftLabel"}
EXCEPTED = {"ButtonDisabled"}


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def backdrop_colours(path, border):
    """The colours covering a noticeable part of the picture inside its border, each
    channel rounded to a step of 8 so that the edges' blends are not counted apart."""
    image = Image.open(os.path.join(ASSETS, path)).convert("RGBA")
    b = border or {}
    box = (b.get("left", 0), b.get("top", 0), image.width - b.get("right", 0),
           image.height - b.get("bottom", 0))
    if box[2] > box[0] and box[3] > box[1]:
        image = image.crop(box)
    opaque = [p[:3] for p in image.getdata() if p[3] >= 128]
    counts = collections.Counter(tuple(min(255, round(c / 8) * 8) for c in p) for p in opaque)
    return [c for c, n in counts.items() if n >= NOTICEABLE * len(opaque)]


def styles(skin):
    named = {"Label": skin["label"], "Button": skin["button"], "Box": skin["box"]}
    named.update((s["name"], s) for s in skin["customStyles"])
    return named


def backdrop_of(name, style, state, named):
    """The picture behind the style's text in the state, and the border it is drawn with."""
    picture = style[state].get("background")
    if picture:
        return picture, style.get("border")
    behind = PLAIN_BACKDROPS.get(name)
    if behind in named:
        return named[behind]["normal"]["background"], named[behind].get("border")
    return behind, None


def problems_of(name, style, named):
    if name in NO_TEXT or name in EXCEPTED:
        return []
    found = []
    for state in STATES:
        picture, border = backdrop_of(name, style, state, named)
        if not picture:
            return ["%s: its text stands on nothing this test knows" % name]
        text = style[state]["textColor"]
        for colour in backdrop_colours(picture, border):
            ratio = contrast(hex_rgb(text), colour)
            if ratio < LEAST:
                found.append("%s %s: text %s on %s of %s is %.2f:1" %
                             (name, state, text, colour, picture, ratio))
    return found


def main():
    with open(os.path.join(ASSETS, "scene.json"), encoding="utf-8") as f:
        skin = json.load(f)["skin"]
    problems = []
    named = styles(skin)
    for name, style in sorted(named.items()):
        problems += problems_of(name, style, named)
    for p in problems:
        print(p)
    print("%d styles, %d texts below %.1f:1" % (len(named), len(problems), LEAST))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
