#!/usr/bin/python3
"""Prints how far the web's staged pictures are from the game's own: for every PNG of
ASSETS_DIR that STAGED_DIR holds too, both bytes and the per-pixel difference of the two
pictures drawn over the game's sky at SIZE pixels (the longer side; the original size when
none is given), in levels of 255 on any channel: the mean and the largest. Then a summary per
folder.

    tools/web/compare_pictures.py ASSETS_DIR STAGED_DIR [SIZE]

The web draws a character at most 240 pixels high (the shop, on a canvas 1201 pixels high).
"""

import sys
from pathlib import Path

from PIL import Image

SKY = (0x6F, 0xBA, 0xFA, 255)


def drawn(path, size):
    picture = Image.open(path).convert("RGBA")
    if size:
        scale = size / max(picture.size)
        width = max(1, round(picture.width * scale))
        height = max(1, round(picture.height * scale))
        picture = picture.resize((width, height), Image.BILINEAR)
    canvas = Image.new("RGBA", picture.size, SKY)
    canvas.alpha_composite(picture)
    return canvas.convert("RGB")


def difference(original, staged):
    """Mean and largest difference of two pictures of the same size, over every channel."""
    a, b = original.tobytes(), staged.tobytes()
    gaps = [abs(x - y) for x, y in zip(a, b)]
    return sum(gaps) / len(gaps), max(gaps)


def main(argv):
    if len(argv) not in (3, 4):
        print("usage: compare_pictures.py ASSETS_DIR STAGED_DIR [SIZE]", file=sys.stderr)
        return 2
    assets, staged = Path(argv[1]), Path(argv[2])
    size = int(argv[3]) if len(argv) == 4 else 0
    folders = {}
    for original in sorted(assets.rglob("*.png")):
        name = original.relative_to(assets)
        copy = staged / name
        if not copy.is_file():
            continue
        mean, largest = difference(drawn(original, size), drawn(copy, size))
        before, after = original.stat().st_size, copy.stat().st_size
        print(f"{str(name):40} {before:7} -> {after:7} bytes  mean {mean:.3f}  max {largest:3}")
        folder = folders.setdefault(str(name.parent), [0, 0, [], 0])
        folder[0] += before
        folder[1] += after
        folder[2].append(mean)
        folder[3] = max(folder[3], largest)
    for folder, (before, after, means, largest) in sorted(folders.items()):
        average = sum(means) / len(means)
        print(f"{folder}: {len(means)} pictures, {before} -> {after} bytes; mean {average:.3f}, "
              f"worst picture's mean {max(means):.3f}, max {largest}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
