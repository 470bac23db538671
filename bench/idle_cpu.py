#!/usr/bin/python3
"""Idle cost of the desktop program: the CPU time it takes, in percent of one core, while
nothing moves, under an Xvfb of its own. Measured on the main menu and on the game screen
(NEW GAME pressed with xdotool, no rung drawn), each over a few seconds after the screen has
settled. Both should stay under 10 % of a core: an unchanged frame is neither drawn nor
presented, and the loop sleeps to the display's refresh.

    idle_cpu.py RUNGS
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

SIZE = "1280x720"
SETTLE = 3.0
MEASURE = 5.0
TARGET = 10.0
TIMEOUT = 30


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime and stime
    return ticks / os.sysconf("SC_CLK_TCK")


def share_of_a_core(pid):
    time.sleep(SETTLE)
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(MEASURE)
    return 100.0 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def new_game_stored(rungs, work):
    dump = subprocess.run([rungs, "--dump-store", "--data-dir", os.path.join(work, "data")],
                          capture_output=True, text=True, timeout=TIMEOUT)
    return "levelConfig=1" in dump.stdout.splitlines()


def main():
    if len(sys.argv) != 2:
        print("usage: idle_cpu.py RUNGS", file=sys.stderr)
        return 2
    rungs = os.path.abspath(sys.argv[1])
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("idle CPU: skipped, %s not installed" % " and ".join(missing))
        return 0
    layout = json.loads(subprocess.run([rungs, "--dump-layout", "--size", SIZE], check=True,
                                       capture_output=True, text=True).stdout)
    button = layout["mainMenu.newGameButton"]
    work = tempfile.mkdtemp(prefix="rungs-idle-")
    xvfb, display = start_xvfb("1600x900x24")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([rungs, "--size", SIZE, "--data-dir", os.path.join(work, "data"),
                             "--system-language", "en"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                 str(game.pid)], env=env, capture_output=True, text=True,
                                timeout=TIMEOUT).stdout.split()[0]
        menu = share_of_a_core(game.pid)
        x = button["screenLeft"] + button["width"] // 2
        y = button["screenTop"] + button["height"] // 2
        # The window maps before the game takes input: press until the new deal is stored.
        deadline = time.monotonic() + TIMEOUT
        while not new_game_stored(rungs, work):
            if time.monotonic() > deadline:
                print("idle CPU: NEW GAME did not open the game screen", file=sys.stderr)
                return 1
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y),
                            "click", "1"], env=env, check=True, timeout=TIMEOUT)
            time.sleep(1.0)
        board = share_of_a_core(game.pid)
    finally:
        game.kill()
        game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("\nIdle CPU of the desktop program under Xvfb at %s, %.0f s after %.0f s settling"
          % (SIZE, MEASURE, SETTLE))
    for name, share in (("main menu", menu), ("game screen, no rung", board)):
        verdict = "met" if share < TARGET else "missed"
        print("  %-40s %5.1f %% of one core (target < %.0f %%: %s)" % (name, share, TARGET,
                                                                        verdict))
    return 0


if __name__ == "__main__":
    sys.exit(main())
