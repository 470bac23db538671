#!/usr/bin/python3
"""The real window in other shapes than the game's screen: under Xvfb the window is resized
to 16:10, 4:3, square and tall, switched to full screen with F11 and back, and at each shape
xdotool's mouse presses named controls where the letterboxed picture shows them. Every step
is checked in the store, so a press that lands elsewhere fails the test. Also: the window has
an icon.

Full screen is the window manager's part of the work, so the test runs Openbox on the X
server. Exits 77 (skipped) when Xvfb, xdotool, xprop or openbox is missing. Every wait has a
deadline.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import Failure  # noqa: E402
import xvfb_desktop  # noqa: E402
from xvfb_desktop import PAUSE, STEP_TIMEOUT  # noqa: E402

SCREEN_WIDTH, SCREEN_HEIGHT = 1600, 1200
SHAPES = {"16:10": (1152, 720), "4:3": (800, 600), "square": (700, 700), "tall": (480, 800)}


class ShapedDesktop(xvfb_desktop.Desktop):
    """The game's window resized, and switched to full screen and back."""

    def wait_for_size(self, wanted, what):
        deadline = time.monotonic() + STEP_TIMEOUT
        size = None
        while time.monotonic() < deadline:
            self.expect_running(what)
            size = self.geometry()
            if wanted(size):
                time.sleep(PAUSE)  # the game takes the resize with its next events
                return size
            time.sleep(PAUSE / 3)
        raise Failure("the window is %s, not %s, %d s after %s" % (size, what, STEP_TIMEOUT, what))

    def resize(self, name):
        width, height = SHAPES[name]
        self.xdotool("windowsize", self.window, str(width), str(height))
        self.size = self.wait_for_size(lambda s: s == (width, height), name)

    def toggle_fullscreen(self, full):
        self.key("F11")
        screen = (SCREEN_WIDTH, SCREEN_HEIGHT)
        self.size = self.wait_for_size(lambda s: (s == screen) == full,
                                       "full screen" if full else "a window again")

    def change_option(self, button, key, value):
        """Opens the options from the main menu, presses `button`, and leaves with the back key,
        which stores the settings."""
        self.click("mainMenu.optionsButton")
        self.click(button)
        self.key("Escape")
        self.wait_for_store("%s=%s" % (key, value), lambda s: s.get(key) == value)


def check_icon(desktop):
    done = subprocess.run(["xprop", "-id", desktop.window, "_NET_WM_ICON"], env=desktop.env,
                          capture_output=True, text=True, timeout=STEP_TIMEOUT)
    if "_NET_WM_ICON(CARDINAL) =" not in done.stdout:
        raise Failure("the window has no icon: %s%s" % (done.stdout, done.stderr))


def play_in_every_shape(desktop):
    check_icon(desktop)
    desktop.resize("16:10")
    stored = desktop.click_until("mainMenu.newGameButton", "level 1 deal",
                                 lambda s: s.get("levelConfig") == "1")
    desktop.resize("4:3")
    desktop.play_to_victory(stored)

    desktop.resize("square")
    # The victory stands over the board, in its own place.
    desktop.click("messageBox.resultButton")
    desktop.wait_for_store("level 2", lambda s: s.get("savedLevel") == "2")

    desktop.resize("tall")
    desktop.click("gameplay.menuButton")
    desktop.click("messageDialog.button[0]")
    desktop.change_option("optionsMenu.sound.button[1]", "sound", "0")

    desktop.toggle_fullscreen(True)
    desktop.change_option("optionsMenu.sound.button[0]", "sound", "1")
    desktop.toggle_fullscreen(False)
    desktop.change_option("optionsMenu.language.button[0]", "language", "0")

    desktop.key("Escape")
    desktop.wait_for_clean_end()
    starts_in_full_screen(desktop.game, desktop.env["DISPLAY"])


def starts_in_full_screen(game, display):
    """Started in full screen, the game's screen takes the display's shape: no black bars."""
    desktop = ShapedDesktop(game, display, ["--fullscreen"])
    try:
        desktop.find_window()
        if desktop.size != (SCREEN_WIDTH, SCREEN_HEIGHT):
            raise Failure("started in full screen, the window is %s" % (desktop.size,))
        for name, strip in (("top", (0, 0, SCREEN_WIDTH, 20)),
                            ("left", (0, 0, 20, SCREEN_HEIGHT))):
            if desktop.lit_share(strip) < 0.9:
                raise Failure("started in full screen, the %s edge is a black bar" % name)
        desktop.key("Escape")
        desktop.wait_for_clean_end()
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(xvfb_desktop.run("xvfb_window", ("Xvfb", "xdotool", "xprop", "openbox"),
                              "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT), play_in_every_shape,
                              desktop_class=ShapedDesktop, window_manager=True))
