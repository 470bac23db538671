#!/usr/bin/env python3
"""Runs bench_first_frames under callgrind and prints, for every screen, the instructions of
its first frame on the game's own thread beside the yardstick's, against the bound of 3 x.

    first_frames.py BENCH_FIRST_FRAMES [WxH]

Instructions, not seconds: the same count for the same build whatever the machine is doing.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

BOUND = 3.0


def dumps(folder):
    """(name, instructions) of the main thread's dumps, in the order they were made."""
    found = []
    for path in glob.glob(os.path.join(folder, "cg.out.*-01")):
        number = re.search(r"\.(\d+)-01$", path)
        if not number:
            continue
        name, total = None, None
        with open(path, encoding="utf-8", errors="replace") as text:
            for line in text:
                prefix = "desc: Trigger: Client Request: "
                if line.startswith(prefix):
                    name = line[len(prefix):].strip()
                elif line.startswith("summary:") or line.startswith("totals:"):
                    total = int(line.split()[1])
        if name is not None and total is not None:
            found.append((int(number.group(1)), name, total))
    return [(name, total) for _, name, total in sorted(found)]


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    program = sys.argv[1]
    size = sys.argv[2] if len(sys.argv) > 2 else "2400x1080"
    with tempfile.TemporaryDirectory(prefix="rungs-first-frames-") as folder:
        command = ["valgrind", "--tool=callgrind", "--instr-atstart=no",
                   "--separate-threads=yes", "--dump-line=no",
                   "--callgrind-out-file=" + os.path.join(folder, "cg.out"),
                   program, "--size", size]
        run = subprocess.run(command, capture_output=True, text=True, check=False)
        if run.returncode != 0:
            sys.stderr.write(run.stdout + run.stderr)
            print("first_frames: the run under callgrind failed", file=sys.stderr)
            return 1
        counted = dumps(folder)
    # A screen is counted in its tap's frame and the next: the dearer is its first frame.
    frames = {}
    for name, total in counted:
        frames[name] = max(frames.get(name, 0), total)
    yardstick = frames.get("yardstick")
    if not yardstick:
        print("first_frames: no yardstick frame was counted", file=sys.stderr)
        return 1
    print(f"\nThe first frame of every screen at {size}, instructions of the game's thread "
          f"(callgrind), beside the yardstick")
    print(f"  {'screen':30} {'M instr':>9} {'x yardstick':>12}")
    worst = 0.0
    for name, total in frames.items():
        ratio = total / yardstick
        if name != "yardstick":
            worst = max(worst, ratio)
        print(f"  {name:30} {total / 1e6:9.1f} {ratio:12.2f}")
    verdict = "met" if worst <= BOUND else "MISSED"
    print(f"  worst first frame {worst:.2f} x the yardstick, target <= {BOUND:.0f} x   {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
