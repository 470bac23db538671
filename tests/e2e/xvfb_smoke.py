#!/usr/bin/python3
"""Smoke test of the desktop build: the real window under Xvfb, driven by xdotool's mouse
through one won level (NEW GAME, the rungs that win the stored deal, PLAY, NEXT LEVEL), then
MENU, YES and the back key, which must end the program.

Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a deadline.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import SIZE, Failure, Game  # noqa: E402

SKIPPED = 77
SCREEN = "1280x800x24"
STEP_TIMEOUT = 30
PAUSE = 0.3  # lets a few real frames pass between input events


def stop_process(process):
    """Ends a server of the test: asked first, killed when it does not listen."""
    process.terminate()
    try:
        process.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()


def start_xvfb(screen=SCREEN):
    """Starts Xvfb on a free display; returns the process and the display name."""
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


class Desktop:
    """The game in a real window, and the mouse that plays it."""

    def __init__(self, game, display, extra_args=()):
        self.game = game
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
            [game.rungs, "--size", SIZE, "--data-dir", game.data_dir, "--system-language", "en"] +
            list(extra_args),
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None

    def find_window(self):
        found = self.xdotool("search", "--sync", "--onlyvisible", "--pid",
                             str(self.process.pid))
        self.window = found.split()[0]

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

    def move(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(int(x)), str(int(y)))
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
        """Clicks `path` again until the store shows its effect: the window maps before the
        game takes input, and nothing tells when it starts to. Only for a click whose point
        does nothing on the screen it opens."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            self.click(path)
            try:
                return self.wait_for_store(what, holds, timeout=2)
            except Failure:
                self.expect_running(what)
                if time.monotonic() > deadline:
                    raise

    def wait_for_end(self):
        try:
            return self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the back key on the menu did not end the game within %d s" %
                          STEP_TIMEOUT)

    def wait_for_clean_end(self):
        status = self.wait_for_end()
        if status != 0:
            raise Failure("the game ended with status %d:\n%s" % (status, self.output()))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=STEP_TIMEOUT)
        self.log.close()


def play_one_level(desktop):
    game = desktop.game
    # NEW GAME's point lies between two columns of the game screen: a repeated click is inert.
    stored = desktop.click_until("mainMenu.newGameButton", "level 1 deal",
                                 lambda s: s.get("levelConfig") == "1")
    heads, bodies = game.deal(stored)
    new = game.solving_rungs(heads, bodies, [])
    for column, left_y, right_y in new:
        desktop.drag(game.column_x(column), left_y, game.column_x(column + 1), right_y)
    desktop.click("gameplay.playButton")
    desktop.wait_for_store("victory", lambda s: s.get("credits") == "110")
    # The victory stands over the board, in its own place.
    desktop.click("messageBox.resultButton")
    stored = desktop.wait_for_store("level 2 deal", lambda s: s.get("levelConfig") == "1")
    if stored.get("savedLevel") != "2" or len(game.saved_rungs(stored)) != len(new):
        raise Failure("after the victory the store holds %s" % stored)
    desktop.click("gameplay.menuButton")
    desktop.click("messageDialog.button[0]")
    desktop.xdotool("key", "Escape")
    desktop.wait_for_clean_end()


def main():
    if len(sys.argv) != 2:
        print("usage: %s RUNGS" % sys.argv[0], file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % " and ".join(missing))
        return SKIPPED
    work = tempfile.mkdtemp(prefix="rungs-xvfb-")
    xvfb = desktop = None
    try:
        game = Game(os.path.abspath(sys.argv[1]), work)
        game.layout()
        xvfb, display = start_xvfb()
        desktop = Desktop(game, display)
        desktop.find_window()
        play_one_level(desktop)
    except Failure as failure:
        print("xvfb_smoke: %s" % failure, file=sys.stderr)
        return 1
    finally:
        if desktop:
            desktop.close()
        if xvfb:
            stop_process(xvfb)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
