#!/usr/bin/python3
"""Shows the main menu and the game screen in a real window with two builds of rungs, each
under an Xvfb of its own (software GL), and checks that what the X server shows is the same,
byte for byte: a change of how the desktop draws or presents a frame that must not change a
pixel (drawing straight into the window instead of through a screen target) is checked with it.

    same_windows.py OLD_RUNGS NEW_RUNGS [WxH ...]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_server import start_xvfb  # noqa: E402

SIZES = ["1200x800", "1920x1080", "2400x1080"]
SETTLE = 2.0
TIMEOUT = 30


def run(command, env):
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=TIMEOUT)


def window_of(pid, env):
    run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)], env)
    found = run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env).stdout.split()
    if not found:
        raise RuntimeError("no window within %d s" % TIMEOUT)
    geometry = run(["xdotool", "getwindowgeometry", "--shell", found[0]], env).stdout.split()
    values = dict(line.split("=", 1) for line in geometry if "=" in line)
    return found[0], tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def grab(display, box):
    from PIL import ImageGrab
    x, y, w, h = box
    return ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=display).convert("RGB")


def screens(rungs, size, work):
    """The main menu and the game screen after NEW GAME, as the window shows them."""
    from PIL import ImageChops
    layout = json.loads(subprocess.run([rungs, "--dump-layout", "--window", size],
                                       capture_output=True, text=True, check=True,
                                       timeout=TIMEOUT).stdout)
    button = layout["mainMenu.newGameButton"]
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([rungs, "--size", size, "--seed", "1", "--data-dir",
                             os.path.join(work, "data"), "--system-language", "en"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window, box = window_of(game.pid, env)
        time.sleep(SETTLE)
        shown = [grab(display, box)]
        run(["xdotool", "mousemove", "--window", window,
             str(button["screenLeft"] + button["width"] // 2),
             str(button["screenTop"] + button["height"] // 2), "click", "1"], env)
        time.sleep(SETTLE)
        shown.append(grab(display, box))
        if ImageChops.difference(*shown).getbbox() is None:
            raise RuntimeError("%s: NEW GAME did not open the game screen" % size)
        return shown
    finally:
        game.kill()
        game.wait()
        xvfb.terminate()
        xvfb.wait()


def main():
    if len(sys.argv) < 3:
        print("usage: same_windows.py OLD_RUNGS NEW_RUNGS [WxH ...]", file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("same windows: skipped, %s not installed" % " and ".join(missing))
        return 0
    from PIL import ImageChops
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    differ = 0
    for size in sys.argv[3:] or SIZES:
        work = tempfile.mkdtemp(prefix="rungs-windows-")
        try:
            pairs = zip(screens(old, size, os.path.join(work, "old")),
                        screens(new, size, os.path.join(work, "new")))
            for name, (a, b) in zip(("main menu", "game screen"), pairs):
                box = ImageChops.difference(a, b).getbbox() if a.size == b.size else (0, 0) + a.size
                print("%s, %s: %s" % (size, name, "the same" if box is None else
                                      "DIFFERENT within %s" % (box,)))
                differ += box is not None
        except RuntimeError as problem:
            print("same windows: %s" % problem, file=sys.stderr)
            return 1
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
