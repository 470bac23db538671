#!/usr/bin/python3
"""The renderer a real window draws with under Xvfb, whose GL (Mesa's llvmpipe) runs on the
CPU: left to itself the game takes SDL's software renderer and says why in --verbose's log;
SDL_RENDER_DRIVER=opengl keeps the GL renderer; SDL_RENDER_DRIVER=software is taken as asked.
Either way the window is shown with the menu drawn in it, and the back key ends the game.

Exits 77 (skipped) when Xvfb or xdotool is missing, or when this X server has no GL at all
(then there is nothing to choose between). Every wait has a deadline.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import Failure  # noqa: E402
import xvfb_desktop  # noqa: E402

# (SDL_RENDER_DRIVER, the start of the log line that must be there)
CASES = [
    (None, "rungs: renderer software: the window's GL ("),
    ("opengl", "rungs: renderer opengl ("),
    ("software", "rungs: renderer software: asked for by SDL_RENDER_DRIVER=software"),
]


class VerboseDesktop(xvfb_desktop.Desktop):
    def __init__(self, game, display):
        super().__init__(game, display, ["--verbose"])


def checker(expected):
    def check(desktop):
        lines = [line for line in desktop.output().splitlines() if "renderer" in line]
        if not any(line.startswith(expected) for line in lines):
            raise Failure("with SDL_RENDER_DRIVER=%s the log says %s, not %r..." %
                          (os.environ.get("SDL_RENDER_DRIVER"), lines, expected))
        print("%s: %s" % (os.environ.get("SDL_RENDER_DRIVER"), lines[0]))
        desktop.key("Escape")
        desktop.wait_for_clean_end()
    return check


def main():
    status = 0
    for driver, expected in CASES:
        os.environ.pop("SDL_RENDER_DRIVER", None)
        if driver:
            os.environ["SDL_RENDER_DRIVER"] = driver
        status = xvfb_desktop.run("xvfb_renderer", ("Xvfb", "xdotool"), "1280x800x24",
                                  checker(expected), desktop_class=VerboseDesktop)
        if status != 0:
            return status
    return status


if __name__ == "__main__":
    sys.exit(main())
