#!/usr/bin/python3
"""The game screen's PLAY button stands out from every game background at every screen size:
the white ring round its face and the background just around it have a contrast of at least
3:1. The screen is put together from the pictures as the game draws them (the background
scaled to the screen's height and cropped at the sides, the button in its rectangle of
--dump-layout).

    play_contrast.py RUNGS
"""

import json
import math
import os
import subprocess
import sys

from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from colour import contrast  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SIZES = [(480, 320), (800, 480), (854, 480), (960, 540), (1024, 768), (1280, 720), (1280, 800),
         (1440, 720), (1920, 1080), (2048, 1536), (2340, 1080), (2400, 1080), (2560, 1440),
         (3200, 1440)]
LEAST = 3.0
# The white ring of the round buttons, and the surroundings looked at, in parts of the
# picture's half width from the face's centre (64, 62 of 128).
RING = (0.78, 0.84)
AROUND = (1.05, 1.3)
CENTRE = (0.5, 62 / 128)


def cropped(background, w, h, region):
    """The part `region` (left, top, right, bottom) of the background as the game draws it over
    a w x h screen: scaled to cover the screen, centred and cropped."""
    bw, bh = background.size
    scale = max(w / bw, h / bh)
    dx, dy = (bw * scale - w) / 2, (bh * scale - h) / 2
    x0, y0, x1, y1 = region
    box = ((x0 + dx) / scale, (y0 + dy) / scale, (x1 + dx) / scale, (y1 + dy) / scale)
    return background.resize((x1 - x0, y1 - y0), Image.LANCZOS, box=box)


def mean(pixels):
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def measure(screen, origin, button, rect):
    """Contrast of the ring with its surroundings on `screen`, a part of the screen whose
    top-left corner is at `origin`."""
    x0, y0, bw, bh = rect
    cx, cy = x0 + CENTRE[0] * bw, y0 + CENTRE[1] * bh
    half = bw / 2
    px = screen.load()
    drawn = button.load()
    ring, around = [], []
    for y in range(origin[1], origin[1] + screen.height):
        for x in range(origin[0], origin[0] + screen.width):
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / half
            if RING[0] <= r <= RING[1]:
                ring.append(px[x - origin[0], y - origin[1]])
            elif AROUND[0] <= r <= AROUND[1]:
                inside = 0 <= x - x0 < bw and 0 <= y - y0 < bh
                if not inside or drawn[x - x0, y - y0][3] < 16:
                    around.append(px[x - origin[0], y - origin[1]])
    return contrast(mean(ring), mean(around))


def region_of(rect, w, h):
    """The screen pixels the measure looks at: the button and its surroundings."""
    x0, y0, bw, bh = rect
    cx, cy = x0 + CENTRE[0] * bw, y0 + CENTRE[1] * bh
    reach = AROUND[1] * bw / 2
    return (max(0, math.floor(cx - reach)), max(0, math.floor(cy - reach)),
            min(w, math.ceil(cx + reach)), min(h, math.ceil(cy + reach)))


def main(argv):
    if len(argv) != 2:
        print("usage: play_contrast.py RUNGS", file=sys.stderr)
        return 2
    with open(os.path.join(ASSETS, "scene.json"), encoding="utf-8") as f:
        backgrounds = json.load(f)["gameplay"]["backgroundImage"]
    picture = Image.open(os.path.join(ASSETS, "pictures", "play_button.png")).convert("RGBA")
    pictures = [Image.open(os.path.join(ASSETS, b)).convert("RGB") for b in backgrounds]
    problems, lowest = [], None
    for w, h in SIZES:
        done = subprocess.run([argv[1], "--dump-layout", "--size", "%dx%d" % (w, h)],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            print("--dump-layout failed: " + done.stderr.strip())
            return 1
        r = json.loads(done.stdout)["gameplay.playButton"]
        rect = (r["screenLeft"], r["screenTop"], r["width"], r["height"])
        button = picture.resize((rect[2], rect[3]), Image.LANCZOS)
        region = region_of(rect, w, h)
        for name, background in zip(backgrounds, pictures):
            screen = cropped(background, w, h, region).convert("RGBA")
            screen.alpha_composite(button, (rect[0] - region[0], rect[1] - region[1]))
            ratio = measure(screen.convert("RGB"), region[:2], button, rect)
            lowest = ratio if lowest is None else min(lowest, ratio)
            if ratio < LEAST:
                problems.append("%dx%d, %s: PLAY stands out %.2f:1" % (w, h, name, ratio))
    for p in problems:
        print(p)
    print("PLAY against every background: lowest contrast %.2f:1, %d problems" %
          (lowest, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
