#!/usr/bin/python3
"""Every round button of the skin shows that it is pressed: its pressed picture is another
picture, and a darker one, than the one it shows at rest."""

import json
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from colour import luminance  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
ROUND = ("HelpButton", "MenuButton", "PlayButton", "CloseButton")


def mean_luminance(path):
    image = Image.open(os.path.join(ASSETS, path)).convert("RGBA")
    seen = [p for p in image.getdata() if p[3] >= 128]
    return sum(luminance(p) for p in seen) / len(seen)


def main():
    with open(os.path.join(ASSETS, "scene.json"), encoding="utf-8") as f:
        styles = {s["name"]: s for s in json.load(f)["skin"]["customStyles"]}
    problems = []
    for name in ROUND:
        style = styles.get(name)
        if style is None:
            problems.append("the skin has no style %s" % name)
            continue
        rest = style["normal"].get("background")
        pressed = style["active"].get("background")
        if not rest or not pressed or rest == pressed:
            problems.append("%s has no pressed picture of its own" % name)
        elif mean_luminance(pressed) >= mean_luminance(rest):
            problems.append("%s pressed (%s) is not darker than at rest" % (name, pressed))
    for p in problems:
        print(p)
    print("%d round buttons, %d problems" % (len(ROUND), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
