#!/usr/bin/python3
"""The rung being dragged, measured on headless screenshots: over the start column it is
yellow (within 15 degrees of hue of pure yellow) and stands out from the column; the accepted
(green) and the refused (red) rung differ for a player with deuteranopia or protanopia too
(CIELAB distance above 20 on simulated screenshots); rungs are thick; slanted edges are
smoothed (a blended pixel between the background and the rung in most columns: all at 720
and more pixels high, three in five at 320, where a rung is 5 pixels thick).

    rung_preview.py RUNGS
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from colour import DEUTERANOPIA, PROTANOPIA, contrast, delta_e, hue, mean_lab, simulate  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZES = [(1280, 720), (480, 320), (2400, 1080)]
# The drawn rung at 1280x720 is at least this thick (it was 6 pixels before).
THICK_AT_720 = 10
# Colour distance from the background that marks a pixel as the rung's.
CHANGED = 40


class Failure(Exception):
    pass


def run(rungs, work, size, lines):
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    args = [rungs, "--headless", "--size", "%dx%d" % size, "--seed", "3",
            "--data-dir", os.path.join(work, "data"), "--script", script]
    done = subprocess.run(args, cwd=work, env=env, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise Failure("rungs failed: %s" % done.stderr.strip())


def layout(rungs, size):
    done = subprocess.run([rungs, "--dump-layout", "--size", "%dx%d" % size],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise Failure("--dump-layout failed: %s" % done.stderr.strip())
    return json.loads(done.stdout)


def centre_x(rect):
    return rect["screenLeft"] + rect["width"] // 2


def distance(p, q):
    return sum(abs(a - b) for a, b in zip(p[:3], q[:3]))


def changed_pixels(shot, base, box):
    x0, y0, x1, y1 = box
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1)
            if distance(shot[x, y], base[x, y]) > CHANGED]


def pole_colours():
    """(tile, mean colour) of every column tile of the scene, rims left out."""
    with open(os.path.join(SOURCE, "assets", "scene.json"), encoding="utf-8") as f:
        tiles = json.load(f)["gameplay"].get("columnTexture", [])
    found = []
    for tile in tiles:
        image = Image.open(os.path.join(SOURCE, "assets", tile)).convert("RGB")
        w, h = image.size
        middle = [image.getpixel((x, y)) for x in range(w) for y in range(h // 4, 3 * h // 4)]
        found.append((tile, tuple(sum(p[i] for p in middle) / len(middle) for i in range(3))))
    return found


def bright(pixel):
    return max(pixel[:3]) >= 150


def check_size(rungs, work, size, line_width):
    w, h = size
    rects = layout(rungs, size)
    line = rects["gameplay.lineDrawnHeader[0].line"]
    xs = [centre_x(rects["gameplay.lineDrawnHeader[%d].line" % c]) for c in range(3)]
    y = line["screenTop"] + line["height"] // 3
    rise = line["height"] // 8
    pole = max(2, line_width * 3 // 2)
    shots = {name: os.path.join(work, "%s.png" % name) for name in ("base", "start", "ok", "no")}
    run(rungs, work, size, [
        "wait 2", "tap mainMenu.newGameButton", "wait 3", "screenshot " + shots["base"],
        "down %d %d" % (xs[0], y),
        "move %d %d" % (xs[0] + pole // 2 + 2, y + max(4, h // 60)), "wait 1",
        "screenshot " + shots["start"],
        "move %d %d" % (xs[1], y + rise), "wait 1", "screenshot " + shots["ok"],
        "move %d %d" % (xs[2], y + rise), "wait 1", "screenshot " + shots["no"],
        "up %d %d" % (xs[2], y + rise)])
    images = {k: Image.open(v).convert("RGB") for k, v in shots.items()}
    base = images["base"].load()
    problems = []

    # Yellow over the start column: the pixels of the pole that turned into the rung.
    start = images["start"].load()
    box = (xs[0] - pole // 2, y - line_width * 2, xs[0] + pole // 2 + 1, y + h // 30)
    over = [p for p in changed_pixels(start, base, box) if bright(start[p])]
    if len(over) < 3:
        problems.append("the yellow rung does not show over the start column (%d pixels)" %
                        len(over))
    else:
        hues = [hue(start[p]) for p in over]
        mean = sum(hv for hv in hues if hv is not None) / len(hues)
        print("%dx%d: over the start column, hue %.1f, %.1f:1 against the column" %
              (w, h, mean, sum(contrast(start[p], base[p]) for p in over) / len(over)))
        if abs(mean - 60) > 15:
            problems.append("the yellow rung's hue is %.0f degrees" % mean)
        seen = sum(contrast(start[p], base[p]) for p in over) / len(over)
        if seen < 3:
            problems.append("the yellow rung stands out from the column by %.1f:1" % seen)
        # The poles of the other backgrounds, from their tiles.
        yellow = tuple(sum(start[p][i] for p in over) / len(over) for i in range(3))
        for tile, colour in pole_colours():
            if contrast(yellow, colour) < 3:
                problems.append("the yellow rung stands out from %s by %.1f:1" %
                                (tile, contrast(yellow, colour)))

    # Accepted and refused, as a player with red-green colour blindness sees them.
    span = (xs[0] + (xs[1] - xs[0]) // 3, line["screenTop"], xs[0] + 2 * (xs[1] - xs[0]) // 3,
            line["screenTop"] + line["height"])
    cores = {}
    for name in ("ok", "no"):
        shot = images[name].load()
        core = [shot[p] for p in changed_pixels(shot, base, span) if bright(shot[p])]
        if not core:
            raise Failure("%dx%d: no %s rung drawn" % (w, h, name))
        cores[name] = core
    for sight, matrix in (("deuteranopia", DEUTERANOPIA), ("protanopia", PROTANOPIA)):
        ok = mean_lab([simulate(p, matrix) for p in cores["ok"]])
        no = mean_lab([simulate(p, matrix) for p in cores["no"]])
        print("%dx%d: with %s the accepted and refused rungs are %.1f apart" %
              (w, h, sight, delta_e(ok, no)))
        if delta_e(ok, no) <= 20:
            problems.append("with %s the accepted and refused rungs are %.1f apart" %
                            (sight, delta_e(ok, no)))

    # Thickness and edges of the accepted, slanted rung, column by column.
    shot = images["ok"].load()
    heights, blended, columns = [], 0, 0
    for x in range(span[0], span[2]):
        ys = [yy for yy in range(span[1], span[3]) if distance(shot[x, yy], base[x, yy]) > 6]
        if not ys:
            continue
        columns += 1
        heights.append(ys[-1] - ys[0] + 1)
        # The outermost pixel is a blend when it is well short of the column's strongest
        # change, which a pixel wholly inside the rung's dark rim makes.
        strongest = max(distance(shot[x, yy], base[x, yy]) for yy in ys)
        if distance(shot[x, ys[0]], base[x, ys[0]]) < 0.8 * strongest:
            blended += 1
    heights.sort()
    if not heights:
        raise Failure("%dx%d: the accepted rung was not found" % size)
    thickness = heights[len(heights) // 2]
    if thickness < line_width:
        problems.append("the rung is %d pixels thick, its width is %d" % (thickness, line_width))
    if h == 720 and thickness < THICK_AT_720:
        problems.append("the rung is %d pixels thick at 720 pixels high" % thickness)
    if blended < (0.6 if h < 480 else 0.9) * columns:
        problems.append("the slanted edge is blended in %d of %d columns" % (blended, columns))
    print("%dx%d: thickness %d, blended edge in %d of %d columns" % (w, h, thickness, blended, columns))
    return ["%dx%d: %s" % (w, h, p) for p in problems]


def main(argv):
    if len(argv) != 2:
        print("usage: rung_preview.py RUNGS", file=sys.stderr)
        return 2
    with open(os.path.join(SOURCE, "assets", "scene.json"), encoding="utf-8") as f:
        scene_width = json.load(f)["gameplay"]["lineWidth"]
    work = tempfile.mkdtemp(prefix="rungs-preview.")
    try:
        problems = []
        for size in SIZES:
            # The game scales the width to the screen height as 320 pixels are to it.
            problems += check_size(argv[1], work, size, scene_width * size[1] // 320)
            shutil.rmtree(os.path.join(work, "data"), ignore_errors=True)
    except Failure as failure:
        problems = [str(failure)]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for p in problems:
        print(p)
    print("rung preview: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
