#!/usr/bin/python3
"""Plays the game's screens headless with two builds of rungs at three sizes and checks that
every screenshot is the same, byte for byte: a change of the renderer that must not change a
pixel (leaving out covered draws, not drawing unchanged frames) is checked with it.

  same_screens.py OLD_RUNGS NEW_RUNGS
"""

import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import run_play  # noqa: E402
import rungs_driver  # noqa: E402

SIZES = ["1280x720", "1920x1080", "2400x1080"]

# Every screen of a play: the menus, the game screen before and after rungs, the descent, the
# victory message, the next level and the pause question.
SCRIPT = """wait 2
screenshot menu.png
tap mainMenu.newGameButton
wait 3
screenshot game.png
tap help.helpButton
wait 2
screenshot help.png
tap help.closeButton
wait 2
{solve}
wait 2
screenshot board.png
tap gameplay.playButton
wait 20
screenshot descent.png
wait 380
screenshot won.png
tap messageBox.button
wait 3
screenshot level2.png
tap gameplay.menuButton
wait 2
screenshot paused.png
"""
# The menus behind the main menu, one run each.
MENUS = ["wait 2\ntap mainMenu.%sButton\nwait 2\nscreenshot %s.png\n" % (button, button)
         for button in ("options", "package", "credits")]


def screens(rungs, size, work):
    # The driver runs every play at its module's size.
    rungs_driver.SIZE = size
    runs = [("screens.txt", SCRIPT)] + [("menu%d.txt" % i, m) for i, m in enumerate(MENUS)]
    for name, text in runs:
        play = run_play.Play(os.path.abspath(rungs), work, work)
        with open(os.path.join(work, name), "w", encoding="utf-8") as f:
            f.write(text)
        play.run_script(name, ["--system-language", "en"])
        play.expect_exit(0)
    return sorted(name for name in os.listdir(work) if name.endswith(".png"))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    failures = 0
    for size in SIZES:
        with tempfile.TemporaryDirectory() as old, tempfile.TemporaryDirectory() as new:
            names = screens(sys.argv[1], size, old)
            if screens(sys.argv[2], size, new) != names:
                print("%s: the two builds left different screenshots" % size)
                failures += 1
                continue
            differ = [n for n in names if not filecmp.cmp(os.path.join(old, n),
                                                          os.path.join(new, n), shallow=False)]
            failures += len(differ)
            print("%s: %d screenshots, %s" % (size, len(names),
                                               "all the same" if not differ else
                                               "different: " + " ".join(differ)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
