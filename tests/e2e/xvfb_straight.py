#!/usr/bin/python3
"""The real window at the game screen's own size, which is drawn into straight (no screen
target, no copy), under Xvfb and its software GL: what the X server shows is held against the
headless game's screenshots of the same screens. The main menu as shown, again after the
window is unmapped and mapped (an expose: the idle menu draws nothing new, so only a redraw
brings it back), after a resize to a letterboxed shape (the screen target again, black bars)
and back; then a rung drawn on the board, which the game captures into the board's picture
by reading the window's back buffer in mid-frame, and draws from that picture afterwards.

Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a deadline.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import Failure, assets_options  # noqa: E402
import xvfb_desktop  # noqa: E402
from xvfb_desktop import PAUSE, STEP_TIMEOUT  # noqa: E402

WINDOW = "1200x800"
LETTERBOXED = (1000, 800)
SEED = "1"
# The window's GL and the headless software renderer scale pictures a little differently; a
# picture missing, stale, black or upside down is far beyond these.
MEAN_DIFFERENCE_AT_MOST = 6.0
FAR_OFF_SHARE_AT_MOST = 0.02  # pixels more than 64 apart in a channel

xvfb_desktop.WINDOW = WINDOW


class StraightDesktop(xvfb_desktop.Desktop):
    def __init__(self, game, display):
        super().__init__(game, display, ["--seed", SEED])

    def grab(self, area=None):
        """The window's pixels as the X server shows them (RGB), of `area` when given."""
        from PIL import ImageGrab  # only the window tests look at pixels
        window_left, window_top = self.position()
        left, top, width, height = area or (0, 0) + tuple(self.size)
        return ImageGrab.grab(bbox=(window_left + left, window_top + top,
                                    window_left + left + width, window_top + top + height),
                              xdisplay=self.env["DISPLAY"]).convert("RGB")

    def wait_for_size(self, width, height):
        deadline = time.monotonic() + STEP_TIMEOUT
        while self.geometry() != (width, height):
            self.expect_running("a window of %dx%d" % (width, height))
            if time.monotonic() > deadline:
                raise Failure("the window is %s, not %dx%d" % (self.geometry(), width, height))
            time.sleep(PAUSE / 3)
        self.size = (width, height)
        time.sleep(PAUSE)  # the game takes the resize with its next events


def difference(shown, expected):
    """The mean difference of two pictures of one size, and the share of pixels far off."""
    from PIL import ImageChops, ImageStat
    diff = ImageChops.difference(shown, expected)
    mean = sum(ImageStat.Stat(diff).mean) / 3.0
    far = diff.convert("L").point(lambda v: 255 if v > 64 else 0)
    return mean, ImageStat.Stat(far).mean[0] / 255.0


# Where Xvfb's GL runs on the CPU the window draws with SDL's software renderer, as the
# headless game does: at the screen's own size its pixels are the screenshot's exactly.
SAME_RENDERER = os.environ.get("SDL_RENDER_DRIVER", "software") == "software"


def expect_like(shown, expected, what, scaled=False):
    mean, far = difference(shown, expected)
    print("%s: %.2f apart on average, %.2f %% of the pixels far off" % (what, mean, far * 100))
    if SAME_RENDERER and not scaled:
        from PIL import ImageChops
        box = ImageChops.difference(shown, expected).getbbox()
        if box:
            raise Failure("%s: the window differs from the screenshot of the same renderer in "
                          "%s" % (what, box))
    if mean > MEAN_DIFFERENCE_AT_MOST or far > FAR_OFF_SHARE_AT_MOST:
        raise Failure("%s: the window differs from the screenshot by %.1f on average, %.1f %% of "
                      "its pixels far off" % (what, mean, far * 100))


def rung_ends(game):
    """A rung across the middle of the board, from the first column to the second."""
    line = game.column_line(0)
    y = line["screenTop"] + line["height"] // 2
    return game.column_x(0), y, game.column_x(1), y + 20


def rung_area(game):
    """The board's part where the rung lies, between the first and the second column."""
    x1, y1, x2, y2 = rung_ends(game)
    return x1 - 10, y1 - 60, x2 - x1 + 20, y2 - y1 + 120


def headless_screens(game):
    """The main menu and the board with the rung, as the headless game draws them."""
    from PIL import Image
    x1, y1, x2, y2 = rung_ends(game)
    script = os.path.join(game.work, "straight.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("wait 2\nscreenshot menu.png\ntap mainMenu.newGameButton\nwait 3\n"
                "drag %d %d %d %d\nwait 3\nscreenshot board.png\n" % (x1, y1, x2, y2))
    done = game.call(["--headless", "--size", WINDOW, "--seed", SEED, "--data-dir",
                      os.path.join(game.work, "headless-data"), "--script", script,
                      "--system-language", "en"] + assets_options())
    if done.returncode != 0:
        raise Failure("the headless game failed: %s" % done.stderr)
    return [Image.open(os.path.join(game.work, name)).convert("RGB")
            for name in ("menu.png", "board.png")]


def play(desktop):
    game = desktop.game
    menu, board = headless_screens(game)
    width, height = desktop.size
    if (width, height) != menu.size:
        raise Failure("the window is %dx%d, the screen %dx%d" % (width, height, *menu.size))
    time.sleep(PAUSE)
    first = desktop.grab()
    expect_like(first, menu, "the main menu")

    desktop.xdotool("windowunmap", "--sync", desktop.window)
    desktop.xdotool("windowmap", "--sync", desktop.window)
    time.sleep(PAUSE)
    expect_like(desktop.grab(), menu, "the main menu after the window was mapped again")

    desktop.xdotool("windowsize", desktop.window, *map(str, LETTERBOXED))
    desktop.wait_for_size(*LETTERBOXED)
    box = xvfb_desktop.letterbox(desktop.screen, *LETTERBOXED)
    left, top, w, h = box
    bars = [area for area in ((0, 0, LETTERBOXED[0], top), (0, top + h, LETTERBOXED[0],
                              LETTERBOXED[1] - top - h)) if area[2] > 0 and area[3] > 0]
    for bar in bars:
        if desktop.lit_share(bar) > 0.01:
            raise Failure("the letterbox's bar %s is not black" % (bar,))
    expect_like(desktop.grab(box), menu.resize((w, h)), "the main menu letterboxed",
                scaled=True)

    desktop.xdotool("windowsize", desktop.window, str(width), str(height))
    desktop.wait_for_size(width, height)
    back = desktop.grab()
    expect_like(back, menu, "the main menu at the screen's size again")

    desktop.click_until("mainMenu.newGameButton", "level 1 deal",
                        lambda s: s.get("levelConfig") == "1")
    time.sleep(PAUSE)
    desktop.drag(*rung_ends(game))
    time.sleep(PAUSE)
    area = rung_area(game)
    x, y, w, h = area
    expect_like(desktop.grab(area), board.crop((x, y, x + w, y + h)), "the board with a rung")


if __name__ == "__main__":
    sys.exit(xvfb_desktop.run("xvfb_straight", ("Xvfb", "xdotool"), "1600x1000x24", play,
                              desktop_class=StraightDesktop))
