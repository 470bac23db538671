#!/usr/bin/python3
"""Lays out the web site from the build's outputs: content-hashed names for everything the
page loads, the page with its style and script inlined, the posters it shows until the game's
first frame, the icons in a palette, the web app manifest and the service worker that keeps
every file of the site for offline play.

    tools/web/make_site.py BUILT_DIR PAGE_DIR ICON_DIR SITE_DIR

BUILT_DIR holds rungs.js, rungs.wasm and rungs.data as emscripten wrote them, and
rungs-rest.data (the assets the page fetches after the first part); PAGE_DIR the
page's sources (index.html, page.css, page.js, sw.js, poster-en.webp, poster-pt.webp);
ICON_DIR the game's icons. SITE_DIR is made anew; tools/web/compress_site.mjs then writes the
gzip and Brotli copies beside the files a host sends compressed. Hashed files never change under their name, so a host may keep them for a year;
index.html, sw.js and the manifest must be revalidated at every load.
"""

import hashlib
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The game's sky, behind the page until the first frame and around the game's screen.
BACKGROUND = "#6fbafa"
# The page's own texts on that sky, 7.1:1.
INK = "#0b2a45"
# What the game needs before it starts: its script, its program, and the first part of its
# assets (tools/web/split_assets.py); and the rest of the assets, which follows.
GAME_FILES = ("rungs.js", "rungs.wasm", "rungs.data")
LATER_FILES = ("rungs-rest.data",)
ICONS = [
    ("rungs-192.png", "192x192", "any"),
    ("rungs-512.png", "512x512", "any"),
    ("rungs-maskable-512.png", "512x512", "maskable"),
]


def fail(message):
    print(f"make_site: {message}", file=sys.stderr)
    sys.exit(1)


def read(path):
    try:
        return path.read_bytes()
    except OSError as error:
        fail(f"{path}: cannot be read ({error.strerror})")


def in_a_palette(path):
    """The icon with the fewest colours that keep it as it looks (as the flat pictures of the
    game are staged), deflated again; the icon as it is when that is not smaller."""
    with tempfile.TemporaryDirectory() as temp:
        work = Path(temp) / path.name
        shutil.copyfile(path, work)
        quantised = subprocess.run(["pngquant", "--force", "--ext", ".png", "--speed", "1", "--strip",
                                    "--skip-if-larger", "--quality", "0-95", "--nofs", str(work)],
                                   capture_output=True, check=False)
        if quantised.returncode not in (0, 98, 99):
            fail(f"{path}: pngquant failed ({quantised.returncode})")
        deflated = subprocess.run(["zopflipng", "-y", "--iterations=1", "--filters=0", str(work), str(work)],
                                  capture_output=True, check=False)
        if deflated.returncode != 0:
            fail(f"{path}: zopflipng failed ({deflated.returncode})")
        smaller = work.read_bytes()
    original = read(path)
    return smaller if len(smaller) < len(original) else original


def digest(data, length=12):
    return hashlib.sha256(data).hexdigest()[:length]


def hashed_name(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}.{digest(data)}{dot}{ext}"


def replace_once(text, marker, value, where):
    if text.count(marker) != 1:
        fail(f"{where}: expected one {marker}")
    return text.replace(marker, value)


def main(argv):
    if len(argv) != 5:
        fail("usage: make_site.py BUILT_DIR PAGE_DIR ICON_DIR SITE_DIR")
    built, page, icons, site = (Path(a) for a in argv[1:])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    # name -> (hashed name, size in bytes); the sizes let the page show its progress in bytes.
    files = {}

    def add(name, data):
        target = hashed_name(name, data)
        (site / target).write_bytes(data)
        files[name] = (target, len(data))
        return target

    for name in GAME_FILES + LATER_FILES:
        add(name, read(built / name))
    icon_entries = []
    for name in ("poster-en.webp", "poster-pt.webp"):
        add(name, read(page / name))
    for name, sizes, purpose in ICONS:
        target = add(name, in_a_palette(icons / name))
        icon_entries.append({"src": target, "sizes": sizes, "type": "image/png", "purpose": purpose})

    manifest = {
        "name": "Rungs",
        "short_name": "Rungs",
        "description": "A touch puzzle game of ladders.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "theme_color": BACKGROUND,
        "background_color": BACKGROUND,
        "icons": icon_entries,
    }
    manifest_text = json.dumps(manifest, indent=2) + "\n"
    (site / "manifest.webmanifest").write_text(manifest_text, encoding="utf-8")

    loads = {name: {"url": files[name][0], "size": files[name][1]} for name in GAME_FILES}
    # Fetched once the game's own files are in, while it starts and shows the main menu.
    loads.update({name: {"url": files[name][0], "size": files[name][1], "later": True}
                  for name in LATER_FILES})
    html = read(page / "index.html").decode("utf-8")
    html = replace_once(html, "/*PAGE_CSS*/", read(page / "page.css").decode("utf-8"), "index.html")
    html = replace_once(html, "/*PAGE_FILES*/null", json.dumps(loads, sort_keys=True), "index.html")
    html = replace_once(html, "/*PAGE_JS*/", read(page / "page.js").decode("utf-8"), "index.html")
    html = html.replace("{{ICON_192}}", files["rungs-192.png"][0])
    html = html.replace("{{POSTER_EN}}", files["poster-en.webp"][0])
    html = html.replace("{{POSTER_PT}}", files["poster-pt.webp"][0])
    html = html.replace("{{BACKGROUND}}", BACKGROUND)
    html = html.replace("{{INK}}", INK)
    (site / "index.html").write_text(html, encoding="utf-8")

    # The cache is named after every byte it holds, so any change of the site makes a new one.
    cached = ["./", "manifest.webmanifest"] + sorted(target for target, _ in files.values())
    whole = hashlib.sha256()
    for name in sorted(p.name for p in site.iterdir()):
        whole.update(name.encode("utf-8") + b"\0" + (site / name).read_bytes())
    worker = read(page / "sw.js").decode("utf-8")
    worker = replace_once(worker, "/*CACHE_NAME*/null", json.dumps("rungs-" + whole.hexdigest()[:16]), "sw.js")
    worker = replace_once(worker, "/*CACHED_FILES*/null", json.dumps(cached), "sw.js")
    (site / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
