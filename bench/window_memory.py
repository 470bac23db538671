#!/usr/bin/python3
"""Resident memory of the desktop window: the real program on its main menu beside a bare SDL
window (made with the game's flags, cleared and presented in a loop), each under an Xvfb of its
own, read a few seconds after the window maps. Prints both, the difference, and where the
difference lies, mapping by mapping (/proc/PID/smaps): anonymous memory (the GL driver's
texture storage, the heap), the driver's shader compiler, the game's own libraries, the program
and its fonts.

    window_memory.py RUNGS BARE_WINDOW [WxH]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_server import start_xvfb  # noqa: E402

SIZE = "1200x800"
SETTLE = 4.0
TIMEOUT = 30
TARGET_MIB = 25.0


def group_of(name):
    """The part of the program a mapping belongs to, by the file it maps."""
    if name in ("", "[heap]") or name.startswith("[anon"):
        return "anonymous (heap, GL textures)"
    if name.startswith("["):
        return "stack and kernel pages"
    base = os.path.basename(name)
    if base.startswith("libLLVM"):
        return "libLLVM (the driver's shader compiler)"
    if re.match(r"(libgallium|.*_dri\.so|libGL|libEGL|libglapi|libGLX|libGLdispatch)", base):
        return "GL driver"
    if re.search(r"\.(ttf|otf|ttc)$", base) or "fontconfig" in name and "cache" in name:
        return "font files and caches"
    if re.match(r"lib(sqlite|harfbuzz|freetype|fontconfig|glib|png|deflate|vorbis|ogg|"
                r"graphite|brotli|bz2|expat|pcre|z\.)", base):
        return "the game's own libraries"
    if ".so" in base:
        return "other shared libraries (SDL, X11, libc, C++)"
    return "the program itself and other files"


def resident_by_group(pid):
    groups = {}
    name = ""
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                name = fields[5] if len(fields) > 5 else ""
                if len(fields) > 6:
                    name += " " + " ".join(fields[6:])
            elif fields[0] == "Rss:":
                group = group_of(name)
                groups[group] = groups.get(group, 0) + int(fields[1])
    return groups


def vm_rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def measure(command, env):
    """Starts `command` in its own X server; its resident memory once its window has settled."""
    xvfb, display = start_xvfb()
    env = dict(env, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, pass_fds=(1,))
    try:
        try:
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                            str(child.pid)], env=env, capture_output=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise RuntimeError("%s showed no window in %d s" % (command[0], TIMEOUT))
        time.sleep(SETTLE)
        if child.poll() is not None:
            raise RuntimeError("%s ended before its memory was read" % command[0])
        return vm_rss_kib(child.pid), resident_by_group(child.pid)
    finally:
        child.kill()
        child.wait()
        xvfb.terminate()
        xvfb.wait()


def mib(kib):
    return kib / 1024.0


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: window_memory.py RUNGS BARE_WINDOW [WxH]", file=sys.stderr)
        return 2
    rungs, bare = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    size = sys.argv[3] if len(sys.argv) == 4 else SIZE
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("window memory: skipped, %s not installed" % " and ".join(missing))
        return 0
    work = tempfile.mkdtemp(prefix="rungs-memory-")
    try:
        game_rss, game = measure([rungs, "--size", size, "--data-dir", os.path.join(work, "data"),
                                  "--system-language", "en"], os.environ)
        # The bare window writes its byte to the standard output, which is not read.
        bare_rss, base = measure([bare, "desktop", size, "1", "stay"], os.environ)
    except RuntimeError as problem:
        print("window memory: %s" % problem, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    difference = mib(game_rss - bare_rss)
    verdict = "met" if difference <= TARGET_MIB else "missed"
    print("\nResident memory of the window at %s on its main menu, %.0f s after it maps (Xvfb)"
          % (size, SETTLE))
    print("  %-46s %7.1f MiB" % ("rungs", mib(game_rss)))
    print("  %-46s %7.1f MiB" % ("bare SDL window", mib(bare_rss)))
    print("  %-46s %+7.1f MiB (target at most +%.0f MiB: %s)" % ("difference", difference,
                                                                  TARGET_MIB, verdict))
    print("  where the difference lies:")
    for group in sorted(set(game) | set(base), key=lambda g: base.get(g, 0) - game.get(g, 0)):
        change = game.get(group, 0) - base.get(group, 0)
        print("    %-44s %+7.1f MiB (%.1f against %.1f)" % (group, mib(change),
                                                          mib(game.get(group, 0)),
                                                          mib(base.get(group, 0))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
