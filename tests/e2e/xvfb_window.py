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
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import SIZE, Failure, Game  # noqa: E402
from xvfb_smoke import PAUSE, STEP_TIMEOUT, Desktop, start_xvfb, stop_process  # noqa: E402

SKIPPED = 77
SCREEN_WIDTH, SCREEN_HEIGHT = 1600, 1200
SCREEN_W, SCREEN_H = (int(side) for side in SIZE.split("x"))
SHAPES = {"16:10": (1152, 720), "4:3": (800, 600), "square": (700, 700), "tall": (480, 800)}


def letterbox(width, height):
    """Where the game's screen is drawn in a window of width x height pixels."""
    scale = min(width / SCREEN_W, height / SCREEN_H)
    w = min(width, max(1, round(SCREEN_W * scale)))
    h = min(height, max(1, round(SCREEN_H * scale)))
    return (width - w) // 2, (height - h) // 2, w, h


class ShapedDesktop(Desktop):
    """The game's window whose presses are placed through the letterbox of its current size."""

    def geometry(self):
        out = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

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
        self.xdotool("key", "--window", self.window, "F11")
        screen = (SCREEN_WIDTH, SCREEN_HEIGHT)
        self.size = self.wait_for_size(lambda s: (s == screen) == full,
                                       "full screen" if full else "a window again")

    def move(self, x, y):
        left, top, w, h = letterbox(*self.size)
        super().move(left + x * w / SCREEN_W, top + y * h / SCREEN_H)

    def change_option(self, button, key, value):
        """Opens the options from the main menu, presses `button`, and leaves with the back key,
        which stores the settings."""
        self.click("mainMenu.optionsButton")
        self.click(button)
        self.xdotool("key", "--window", self.window, "Escape")
        self.wait_for_store("%s=%s" % (key, value), lambda s: s.get(key) == value)


def start_window_manager(display):
    """Openbox on the display, once it has taken the root window (it sets the EWMH check)."""
    env = dict(os.environ, DISPLAY=display)
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                              capture_output=True, text=True, timeout=STEP_TIMEOUT)
        if "window id" in done.stdout:
            return manager
        if manager.poll() is not None:
            break
        time.sleep(PAUSE / 3)
    manager.kill()
    manager.wait(timeout=STEP_TIMEOUT)
    raise Failure("openbox did not take the display within %d s" % STEP_TIMEOUT)


def check_icon(desktop):
    done = subprocess.run(["xprop", "-id", desktop.window, "_NET_WM_ICON"], env=desktop.env,
                          capture_output=True, text=True, timeout=STEP_TIMEOUT)
    if "_NET_WM_ICON(CARDINAL) =" not in done.stdout:
        raise Failure("the window has no icon: %s%s" % (done.stdout, done.stderr))


def play_in_every_shape(desktop):
    game = desktop.game
    desktop.size = desktop.geometry()
    desktop.resize("16:10")
    stored = desktop.click_until("mainMenu.newGameButton", "level 1 deal",
                                 lambda s: s.get("levelConfig") == "1")

    desktop.resize("4:3")
    heads, bodies = game.deal(stored)
    for column, left_y, right_y in game.solving_rungs(heads, bodies, []):
        desktop.drag(game.column_x(column), left_y, game.column_x(column + 1), right_y)
    desktop.click("gameplay.playButton")
    desktop.wait_for_store("victory", lambda s: s.get("credits") == "110")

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

    desktop.xdotool("key", "--window", desktop.window, "Escape")
    desktop.wait_for_clean_end()


def main():
    if len(sys.argv) != 2:
        print("usage: %s RUNGS" % sys.argv[0], file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool", "xprop", "openbox") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % " and ".join(missing))
        return SKIPPED
    work = tempfile.mkdtemp(prefix="rungs-window-")
    xvfb = desktop = manager = None
    try:
        game = Game(os.path.abspath(sys.argv[1]), work)
        game.layout()
        xvfb, display = start_xvfb("%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT))
        manager = start_window_manager(display)
        desktop = ShapedDesktop(game, display)
        desktop.find_window()
        check_icon(desktop)
        play_in_every_shape(desktop)
    except Failure as failure:
        print("xvfb_window: %s" % failure, file=sys.stderr)
        return 1
    finally:
        if desktop:
            desktop.close()
        if manager:
            manager.terminate()
            manager.wait(timeout=STEP_TIMEOUT)
        if xvfb:
            stop_process(xvfb)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
