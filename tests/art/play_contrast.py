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


def cropped(background, w, h):
    """The background as the game draws it over a w x h screen: scaled and cropped, centred."""
    bw, bh = background.size
    if bw * h >= w * bh:
        scaled = background.resize((max(1, round(bw * h / bh)), h), Image.LANCZOS)
        left = (scaled.width - w) // 2
        return scaled.crop((left, 0, left + w, h))
    scaled = background.resize((w, max(1, round(bh * w / bw))), Image.LANCZOS)
    top = (scaled.height - h) // 2
    return scaled.crop((0, top, w, top + h))


def mean(pixels):
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def measure(screen, button, rect):
    x0, y0, bw, bh = rect
    cx, cy = x0 + CENTRE[0] * bw, y0 + CENTRE[1] * bh
    half = bw / 2
    px = screen.load()
    ring, around = [], []
    drawn = button.load()
    for y in range(max(0, math.floor(cy - AROUND[1] * half)),
                   min(screen.height, math.ceil(cy + AROUND[1] * half))):
        for x in range(max(0, math.floor(cx - AROUND[1] * half)),
                       min(screen.width, math.ceil(cx + AROUND[1] * half))):
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / half
            if RING[0] <= r <= RING[1]:
                ring.append(px[x, y])
            elif AROUND[0] <= r <= AROUND[1]:
                inside = 0 <= x - x0 < bw and 0 <= y - y0 < bh
                if not inside or drawn[x - x0, y - y0][3] < 16:
                    around.append(px[x, y])
    return contrast(mean(ring), mean(around))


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
        for name, background in zip(backgrounds, pictures):
            screen = cropped(background, w, h).convert("RGBA")
            screen.alpha_composite(button, (rect[0], rect[1]))
            ratio = measure(screen.convert("RGB"), button, rect)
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
