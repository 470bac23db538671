#!/usr/bin/python3
"""Makes the web page's posters: the main menu as the game first draws it on a phone held
sideways (1560x721, the 844x390 @3 screen), in each language, reduced to half its size and
written as WebP. The page shows its language's poster until the game's first frame.

    tools/web/make_poster.py RUNGS_PROGRAM OUT_DIR

RUNGS_PROGRAM is a desktop build of the game (it runs headless here). Run it again whenever
the main menu changes (make web-posters); the browser test compares the poster with the
game's first frame.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

SCREEN = (1560, 721)
POSTER = (780, 360)
QUALITY = 60
LANGUAGES = ("en", "pt")
# Frames until the main menu has drawn its prepared background and settled.
SETTLE_FRAMES = 30


def fail(message):
    print(f"make_poster: {message}", file=sys.stderr)
    sys.exit(1)


def first_screen(program, language, work):
    shot = work / f"menu-{language}.png"
    script = work / f"menu-{language}.script"
    script.write_text(f"wait {SETTLE_FRAMES}\nscreenshot {shot}\n", encoding="utf-8")
    command = [program, "--headless", "--size", f"{SCREEN[0]}x{SCREEN[1]}", "--system-language",
               language, "--data-dir", str(work / f"data-{language}"), "--script", str(script)]
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    if result.returncode != 0 or not shot.exists():
        fail(f"{program} could not draw the main menu ({result.stderr.strip() or result.returncode})")
    return Image.open(shot).convert("RGB")


def main(argv):
    if len(argv) != 3:
        fail("usage: make_poster.py RUNGS_PROGRAM OUT_DIR")
    program, out = argv[1], Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as temp:
        for language in LANGUAGES:
            poster = first_screen(program, language, Path(temp)).resize(POSTER, Image.LANCZOS)
            target = out / f"poster-{language}.webp"
            poster.save(target, "WEBP", quality=QUALITY, method=6)
            print(f"{target}: {target.stat().st_size} bytes")


if __name__ == "__main__":
    main(sys.argv)
