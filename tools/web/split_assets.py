#!/usr/bin/python3
"""Splits the staged web assets in two packages: what the opening screen and every screen one
tap from it show (the page waits for it before the game starts), and the rest, which follows
while the player is on the main menu. Writes the listing of every file with what its first use
needs to know before it is here (a picture's sides), which the game reads at start.

    tools/web/split_assets.py STAGED_DIR OUT_DIR

STAGED_DIR holds assets/ and fonts/ as tools/web/stage-assets.sh made them. OUT_DIR/first
(assets/ with assets/files.list, and fonts/) is made anew, and OUT_DIR/rest.data: the second
part's files in listing order, one after the other.

The first part: the scene, the fonts, every picture of the skin, the main menu's and the shop's
and options' backgrounds, its decor, the help's, the shop's panel and padlock, the board of
levels 1 to 5 (the first background and column, the rungs), every picture of the characters a
first level deals (the first package's, with the faces they put on at its end), the head and
body of every other character (the shop shows them, a tap on a package's tab away), and every
clip but the music. The second: the other levels' backgrounds and columns, the faces of the
characters of the packages bought later, the music (which begins when it lands) and whatever
the game does not read.
"""

import json
import shutil
import struct
import sys
from pathlib import Path

LISTING = "files.list"
# The music's places among the clips: the main menu's and the descent's.
MUSIC_CLIPS = (0, 6)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(message):
    print(f"split_assets: {message}", file=sys.stderr)
    sys.exit(1)


def png_sides(path):
    """The width and height of the PNG at `path`, from its IHDR chunk."""
    head = path.read_bytes()[:33]
    if len(head) < 33 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        fail(f"{path}: not a PNG file with its header first")
    width, height = struct.unpack(">II", head[16:24])
    if not (1 <= width <= 32768 and 1 <= height <= 32768):
        fail(f"{path}: a picture of {width}x{height} pixels")
    return width, height


def named_files(value):
    """Every file name a part of the scene holds."""
    if isinstance(value, dict):
        for item in value.values():
            yield from named_files(item)
    elif isinstance(value, list):
        for item in value:
            yield from named_files(item)
    elif isinstance(value, str) and value.endswith((".png", ".ogg", ".wav")):
        yield value


def first_part(scene):
    """The names the first part must hold."""
    first = {"scene.json"}
    first.update(named_files(scene["skin"]))
    menu = scene["mainMenu"]
    first.update(named_files(menu["backgroundImage"][:2]))
    first.update(named_files(menu.get("decor", [])))
    first.update(named_files(scene["help"]))
    shop = scene["packageMenu"]
    first.update([shop["packagePanelImage"], shop["blockedImage"]])
    game = scene["gameplay"]
    first.update(game["backgroundImage"][:1])
    first.update(game.get("columnTexture", [])[:1])
    first.update([game["lineTexture"], game["lineHeaderTexture"]])
    characters = game["character"]

    def character(index):
        if not 0 <= index < len(characters):
            fail(f"scene.json: package character {index} is not one of gameplay.character")
        return characters[index]

    packages = shop["package"]
    for index in packages[0]["character"]:
        first.update(named_files(character(index)))
    # What the shop shows of every package, a tap on its tab away: heads and bodies.
    for package in packages:
        for index in package["character"]:
            first.update([character(index)["normalHead"], character(index)["body"]])
    clips = scene["audioManager"]["audioClip"]
    first.update(clip for i, clip in enumerate(clips) if i not in MUSIC_CLIPS)
    return first


def kind_of(name):
    if name.endswith(".png"):
        return "picture"
    if name.endswith((".ogg", ".wav")):
        return "clip"
    return "other"


def main(argv):
    if len(argv) != 3:
        fail("usage: split_assets.py STAGED_DIR OUT_DIR")
    staged, out = Path(argv[1]), Path(argv[2])
    assets = staged / "assets"
    try:
        scene = json.loads((assets / "scene.json").read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        fail(f"{assets / 'scene.json'}: cannot be read ({error})")
    files = sorted(p.relative_to(assets).as_posix() for p in assets.rglob("*") if p.is_file())
    if LISTING in files:
        fail(f"{assets / LISTING}: a staged file has the listing's name")
    missing = sorted(set(named_files(scene)) - set(files))
    if missing:
        fail(f"scene.json names files the staged assets lack: {', '.join(missing)}")
    first = first_part(scene)

    first_dir = out / "first"
    if first_dir.exists():
        shutil.rmtree(first_dir)
    shutil.copytree(staged / "fonts", first_dir / "fonts")
    lines = ["# part bytes kind width height name"]
    rest = bytearray()
    sizes = {1: 0, 2: 0}
    for name in files:
        source = assets / name
        kind = kind_of(name)
        width, height = png_sides(source) if kind == "picture" else (0, 0)
        data = source.read_bytes()
        part = 1 if name in first else 2
        if part == 1:
            target = first_dir / "assets" / name
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
        else:
            rest += data
        sizes[part] += len(data)
        lines.append(f"{part} {len(data)} {kind} {width} {height} {name}")
    (first_dir / "assets" / LISTING).write_text("\n".join(lines) + "\n", encoding="utf-8")
    (out / "rest.data").write_bytes(bytes(rest))
    print(f"split_assets: first part {sizes[1]} bytes of assets, the rest {sizes[2]} bytes")


if __name__ == "__main__":
    main(sys.argv)
