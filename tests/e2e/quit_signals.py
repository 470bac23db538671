#!/usr/bin/python3
"""SIGTERM and Ctrl-C (SIGINT) end the program at every moment: while its start waits on an X
server that does not answer (stopped with SIGSTOP), the signal's own action ends it; once the
window is up, the game ends as closing the window does, with status 0 and nothing said (the
game's debug line only with --verbose).

    quit_signals.py RUNGS

Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a deadline.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import Failure  # noqa: E402
from xvfb_desktop import SKIPPED, STEP_TIMEOUT, start_xvfb, stop_process  # noqa: E402

STUCK = 1.5  # how long the start is left waiting on the stopped server before the signal


def environment(display):
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    # The sanitizer build reports system libraries' leftovers at an X11 exit; not the point.
    env["ASAN_OPTIONS"] = ":".join(o for o in (env.get("ASAN_OPTIONS", ""), "detect_leaks=0") if o)
    return env


def start_game(rungs, display, work, extra=()):
    return subprocess.Popen([rungs, "--data-dir", os.path.join(work, "data"), "--size", "640x400"] +
                            list(extra),
                            env=environment(display), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def ended_within(process, what):
    try:
        process.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=STEP_TIMEOUT)
        raise Failure("%s: still running %d s after the signal" % (what, STEP_TIMEOUT))
    return process.communicate()


def signal_a_stuck_start(rungs, work, number):
    what = "%s at a start stuck on a stopped X server" % signal.Signals(number).name
    xvfb, display = start_xvfb()
    try:
        xvfb.send_signal(signal.SIGSTOP)
        game = start_game(rungs, display, work)
        time.sleep(STUCK)
        if game.poll() is not None:
            raise Failure("%s: the start ended by itself (status %d)" % (what, game.returncode))
        game.send_signal(number)
        ended_within(game, what)
        if game.returncode != -number:
            raise Failure("%s: ended with status %d" % (what, game.returncode))
    finally:
        xvfb.send_signal(signal.SIGCONT)
        stop_process(xvfb)


def signal_the_window(rungs, work, number, verbose=False):
    what = "%s to the open window%s" % (signal.Signals(number).name,
                                        " with --verbose" if verbose else "")
    xvfb, display = start_xvfb()
    try:
        game = start_game(rungs, display, work, ["--verbose"] if verbose else [])
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(game.pid)], env=environment(display), capture_output=True,
                               timeout=STEP_TIMEOUT)
        if found.returncode != 0:
            game.kill()
            raise Failure("%s: no window (%s)" % (what, game.communicate()[1]))
        game.send_signal(number)
        _, errors = ended_within(game, what)
        # The game's debug lines (the renderer chosen, the screen's size) only when asked for.
        said = errors.splitlines()
        expected = ["rungs: 640, 400"] if verbose else []
        if verbose and said and said[0].startswith("rungs: renderer "):
            said = said[1:]
        if game.returncode != 0 or said != expected or (errors and not errors.endswith("\n")):
            raise Failure("%s: status %d, stderr:\n%s" % (what, game.returncode, errors))
    finally:
        stop_process(xvfb)


def main():
    if len(sys.argv) != 2:
        print("usage: %s RUNGS" % sys.argv[0], file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % " and ".join(missing))
        return SKIPPED
    rungs = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="rungs-signals-") as work:
        for number in (signal.SIGTERM, signal.SIGINT):
            for check in (signal_a_stuck_start, signal_the_window):
                try:
                    check(rungs, work, number)
                except (Failure, subprocess.TimeoutExpired) as failure:
                    failures.append(str(failure))
        try:
            signal_the_window(rungs, work, signal.SIGTERM, verbose=True)
        except (Failure, subprocess.TimeoutExpired) as failure:
            failures.append(str(failure))
    for failure in failures:
        print("quit_signals: %s" % failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
