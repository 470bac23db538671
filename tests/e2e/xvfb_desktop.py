"""What the two window tests share: an X server of their own (and a window manager where
one is wanted), the game in a real window of WINDOW, and xdotool's mouse placing presses on
named controls where the window shows them.

The window is given a game screen of its own (721 lines for a window of 577 to 720, scaled
down into it), so the layout is read for the window (--dump-layout --window) and every press
goes through the letterbox of the window's current size.
"""

import json
import math
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ladder  # noqa: E402
from rungs_driver import RUNG_STEP, SIZE, Failure, Game, assets_options  # noqa: E402

SKIPPED = 77
WINDOW = SIZE
STEP_TIMEOUT = 30
# A window may show black this long after its map, while the frame is copied into it.
SHOWN_BLACK_AT_MOST = 0.1
PAUSE = 0.3  # lets a few real frames pass between input events


class WindowGame(Game):
    """The game as a window of WINDOW shows it: its layout on the screen the window gets."""

    def layout(self):
        if self._layout is None:
            dump = self.call(["--dump-layout", "--window", WINDOW] + assets_options())
            if dump.returncode != 0:
                raise Failure("--dump-layout --window failed: %s" % dump.stderr)
            self._layout = json.loads(dump.stdout)
        return self._layout

    def screen(self):
        """The game's screen in pixels: its background covers it."""
        background = self.rect("gameplay.backgroundRect")
        return background["width"], background["height"]

    def solving_rungs(self, heads, bodies, rungs):
        """As the harness solves them, with its step between rung ends grown with the screen
        (the gap the game demands does), and a window pixel of rounding to spare."""
        step = math.ceil(RUNG_STEP * self.screen()[1] / int(SIZE.split("x")[1])) + 2
        line = self.column_line(0)
        top, bottom = line["screenTop"], line["screenTop"] + line["height"] - step
        try:
            return ladder.solving_rungs(heads, bodies, rungs, self.head_start_y(), top, bottom,
                                        step)
        except ladder.LadderError as error:
            raise Failure(str(error))


def letterbox(screen, width, height):
    """Where the game's screen (w, h) is drawn in a window of width x height pixels."""
    screen_w, screen_h = screen
    scale = min(width / screen_w, height / screen_h)
    w = min(width, max(1, round(screen_w * scale)))
    h = min(height, max(1, round(screen_h * scale)))
    return (width - w) // 2, (height - h) // 2, w, h


def stop_process(process):
    """Ends a server of the test: asked first, killed when it does not listen."""
    process.terminate()
    try:
        process.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=STEP_TIMEOUT)


def start_xvfb(screen="1280x800x24"):
    """Starts Xvfb with a screen of "WxHxD" on a free display; returns the process and the
    display name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + STEP_TIMEOUT
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            os.close(read_end)
            xvfb.kill()
            xvfb.wait(timeout=STEP_TIMEOUT)
            raise Failure("Xvfb did not report a display within %d s" % STEP_TIMEOUT)
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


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


class Desktop:
    """The game in a real window, and the mouse that plays it."""

    def __init__(self, game, display, extra_args=()):
        self.game = game
        self.screen = game.screen()
        self.env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11",
                        SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_PREFERRED_LOCALES", None)
        # Under X11 the sanitizer build reports a few hundred bytes at exit whose stacks end in
        # system libraries (libdbus, and frames it cannot unwind); the headless plays check
        # the game's own memory, so leaks are not checked for this process.
        options = [self.env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]
        self.env["ASAN_OPTIONS"] = ":".join(option for option in options if option)
        self.log = open(os.path.join(game.work, "rungs.log"), "w+", encoding="utf-8")
        self.process = subprocess.Popen(
            [game.rungs, "--size", WINDOW, "--data-dir", game.data_dir, "--system-language",
             "en"] + list(extra_args),
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None
        self.size = tuple(int(side) for side in WINDOW.split("x"))

    def find_window(self):
        """Waits for the game's window to be shown, and checks that it shows a picture then:
        the window is mapped with its first frame, never black while the game starts."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            self.expect_running("the window")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid)], env=self.env, capture_output=True,
                                   text=True, timeout=STEP_TIMEOUT).stdout.split()
            if found:
                break
            if time.monotonic() > deadline:
                raise Failure("no window within %d s:\n%s" % (STEP_TIMEOUT, self.output()))
            time.sleep(0.005)
        self.window = found[0]
        self.size = self.geometry()
        # One grab may fall between the map and the copy of the frame into the window.
        lit = self.lit_share()
        if lit < 0.5:
            time.sleep(SHOWN_BLACK_AT_MOST)
            lit = self.lit_share()
        if lit < 0.5:
            raise Failure("the window was shown black: %.0f %% of it lit %.1f s after it was "
                          "mapped" % (lit * 100, SHOWN_BLACK_AT_MOST))

    def lit_share(self, area=None):
        """The share of the window's pixels that are not black, as the X server shows them;
        of `area` (left, top, width, height in the window) when given."""
        from PIL import ImageGrab  # only the window tests look at pixels
        window_left, window_top = self.position()
        left, top, width, height = area or (0, 0) + tuple(self.size)
        left += window_left
        top += window_top
        picture = ImageGrab.grab(bbox=(left, top, left + width, top + height),
                                 xdisplay=self.env["DISPLAY"]).convert("L")
        histogram = picture.histogram()
        return 1.0 - sum(histogram[:8]) / float(width * height)

    def geometry(self):
        values = self.window_values()
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def position(self):
        values = self.window_values()
        return int(values["X"]), int(values["Y"])

    def window_values(self):
        out = self.xdotool("getwindowgeometry", "--shell", self.window)
        return dict(line.split("=", 1) for line in out.split() if "=" in line)

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def xdotool(self, *args):
        try:
            done = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                                  text=True, timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s did not end within %d s; the game said:\n%s" %
                          (" ".join(args), STEP_TIMEOUT, self.output()))
        if done.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)

    def move(self, x, y):
        """The mouse to the point (x, y) of the game's screen, where the window shows it."""
        left, top, w, h = letterbox(self.screen, *self.size)
        window_x = left + x * w / self.screen[0]
        window_y = top + y * h / self.screen[1]
        self.xdotool("mousemove", "--window", self.window, str(round(window_x)),
                     str(round(window_y)))
        time.sleep(PAUSE / 3)

    def click(self, path):
        rect = self.game.rect(path)
        self.move(rect["screenLeft"] + rect["width"] // 2, rect["screenTop"] + rect["height"] // 2)
        self.xdotool("mousedown", "1")
        time.sleep(PAUSE / 3)
        self.xdotool("mouseup", "1")
        time.sleep(PAUSE)

    def drag(self, x1, y1, x2, y2, steps=6):
        self.move(x1, y1)
        self.xdotool("mousedown", "1")
        time.sleep(PAUSE / 3)
        for i in range(1, steps + 1):
            self.move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
        self.xdotool("mouseup", "1")
        time.sleep(PAUSE)

    def expect_running(self, what):
        if self.process.poll() is not None:
            raise Failure("the game ended (status %d) while waiting for %s:\n%s" %
                          (self.process.returncode, what, self.output()))

    def wait_for_store(self, what, holds, timeout=STEP_TIMEOUT):
        """Polls the store (read-only, beside the running game) until `holds(store)`."""
        deadline = time.monotonic() + timeout
        stored = {}
        while time.monotonic() < deadline:
            self.expect_running(what)
            stored = self.game.store()
            if holds(stored):
                return stored
            time.sleep(PAUSE)
        raise Failure("no %s within %d s; the store holds %s" % (what, timeout, stored))

    def click_until(self, path, what, holds):
        """Clicks `path` again until the store shows its effect: nothing tells when the game
        starts to take input. Only for a click whose point does nothing on the screen it
        opens."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            self.click(path)
            try:
                return self.wait_for_store(what, holds, timeout=2)
            except Failure:
                self.expect_running(what)
                if time.monotonic() > deadline:
                    raise

    def play_to_victory(self, stored, between=lambda: None):
        """Draws the rungs that win the deal in `stored`, presses PLAY and waits for the coins;
        `between` runs after the rungs are drawn."""
        game = self.game
        heads, bodies = game.deal(stored)
        new = game.solving_rungs(heads, bodies, [])
        for column, left_y, right_y in new:
            self.drag(game.column_x(column), left_y, game.column_x(column + 1), right_y)
        between()
        self.click("gameplay.playButton")
        self.wait_for_store("victory", lambda s: s.get("credits") == "110")
        return new

    def wait_for_clean_end(self):
        try:
            status = self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the back key on the menu did not end the game within %d s" %
                          STEP_TIMEOUT)
        if status != 0:
            raise Failure("the game ended with status %d:\n%s" % (status, self.output()))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=STEP_TIMEOUT)
        self.log.close()


def run(name, tools, screen, play, desktop_class=Desktop, window_manager=False):
    """The test's main: skips (77) when one of `tools` is missing; otherwise starts Xvfb with
    `screen` (and Openbox), the game in a window, and `play(desktop)`. 0 when it passed, 1 with
    one line when it failed; every server and file of the test is gone afterwards."""
    if len(sys.argv) != 2:
        print("usage: %s RUNGS" % sys.argv[0], file=sys.stderr)
        return 2
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % " and ".join(missing))
        return SKIPPED
    work = tempfile.mkdtemp(prefix="rungs-%s-" % name)
    xvfb = desktop = manager = None
    try:
        game = WindowGame(os.path.abspath(sys.argv[1]), work)
        game.layout()
        xvfb, display = start_xvfb(screen)
        if window_manager:
            manager = start_window_manager(display)
        desktop = desktop_class(game, display)
        desktop.find_window()
        play(desktop)
    except Failure as failure:
        print("%s: %s" % (name, failure), file=sys.stderr)
        return 1
    finally:
        if desktop:
            desktop.close()
        if manager:
            stop_process(manager)
        if xvfb:
            stop_process(xvfb)
        shutil.rmtree(work, ignore_errors=True)
    return 0
