#!/usr/bin/python3
"""Without a display the program must say so in one line and exit with 1, never run unseen
through SDL's offscreen or dummy drivers, and leave the data folder unmade. Tried with no display
at all and with a display that does not answer; SDL_VIDEODRIVER is unset, as on a user's
machine, or set empty.

    no_display.py RUNGS
"""

import os
import subprocess
import sys
import tempfile

TIMEOUT = 30


def reserve_unserved_display():
    """A display number no X server has, held by an X lock file of this process: on a machine
    where other tests start X servers, none of them takes it meanwhile."""
    for number in range(97, 1000):
        lock = "/tmp/.X%d-lock" % number
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        return ":%d" % number, lock
    raise RuntimeError("no free X display number from 97 to 999")


def main():
    if len(sys.argv) != 2:
        print("usage: %s RUNGS" % sys.argv[0], file=sys.stderr)
        return 2
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
    base["SDL_AUDIODRIVER"] = "dummy"
    # The sanitizer build reports system libraries' leftovers at this exit; not the point here.
    base["ASAN_OPTIONS"] = ":".join(o for o in (base.get("ASAN_OPTIONS", ""), "detect_leaks=0") if o)
    # Some launchers export SDL_VIDEODRIVER empty: that is no choice of a driver.
    display, lock = reserve_unserved_display()
    cases = {"no DISPLAY": {}, "a DISPLAY nobody serves": {"DISPLAY": display},
             "SDL_VIDEODRIVER set empty": {"SDL_VIDEODRIVER": ""}}
    failures = []
    try:
        run_cases(base, cases, failures)
    finally:
        os.unlink(lock)
    for failure in failures:
        print("no_display: %s" % failure, file=sys.stderr)
    return 1 if failures else 0


def run_cases(base, cases, failures):
    with tempfile.TemporaryDirectory(prefix="rungs-nodisplay-") as work:
        for name, extra in cases.items():
            data = os.path.join(work, "data")
            try:
                done = subprocess.run([sys.argv[1], "--data-dir", data],
                                      env=dict(base, **extra), capture_output=True, text=True,
                                      timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                failures.append("%s: still running after %d s (an invisible run)" %
                                (name, TIMEOUT))
                continue
            lines = done.stderr.splitlines()
            if (done.returncode != 1 or len(lines) != 1 or
                    not lines[0].startswith("rungs: cannot open the window: no display")):
                failures.append("%s: status %d, stderr:\n%s" % (name, done.returncode,
                                                               done.stderr))
            if os.path.exists(data):
                failures.append("%s: the data folder was made" % name)


if __name__ == "__main__":
    sys.exit(main())
