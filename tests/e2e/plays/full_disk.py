#!/usr/bin/python3
"""Saves on a nearly full disk: the data folder on a small tmpfs with 64 KiB free at the first
start, 40 victories in a row (levels 1 to 40, each run of the real program resuming the game
and winning one level, then exiting); every victory must be in the store when its run ends.
Needs root to mount the tmpfs; skipped otherwise (exit status 77)."""

import itertools
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import ladder  # noqa: E402
import rungs_driver  # noqa: E402
from rungs_driver import Failure, Game, main, tap, wait  # noqa: E402


VICTORIES = 40
# A seed whose 40 deals all find room for their winning rungs on the board.
SEED = 3
FREE_AT_START = 64 * 1024
# The pre-drawn rungs of the levels that start with some (the game's own table): (left column,
# height on the left, height on the right), each height the column's middle or a percentage.
MIDDLE = "middle"
PRE_DRAWN = {
    21: [(0, MIDDLE, MIDDLE), (2, MIDDLE, MIDDLE)],
    26: [(0, MIDDLE, MIDDLE), (2, MIDDLE, MIDDLE), (1, 25, 25), (1, 75, 75)],
    31: [(0, 20, 20), (1, 50, 50), (2, 80, 80)],
    36: [(0, 20, 20), (1, 50, 50), (2, 80, 80), (0, 65, 65), (2, 35, 35)],
}


def skip(reason):
    print("skipped: " + reason)
    sys.exit(77)


def free_bytes(path):
    st = os.statvfs(path)
    return st.f_bavail * st.f_frsize


def fill_to(path, free):
    """Writes a filler file so that `free` bytes stay free on the file system of `path`."""
    filler = os.path.join(path, "filler")
    with open(filler, "wb") as f:
        f.write(b"\0" * (free_bytes(path) - free))
    if free_bytes(path) != free:
        raise Failure("could not leave exactly %d bytes free (%d)" % (free, free_bytes(path)))


def pre_drawn(game, level):
    def y(column, anchor):
        line = game.column_line(column)
        if anchor == MIDDLE:
            return line["screenTop"] + line["height"] // 2
        return line["height"] / (100.0 / anchor) + line["screenTop"]
    return [(c, y(c, a), y(c + 1, b)) for c, a, b in PRE_DRAWN.get(level, [])]


def routes_of(rungs, start_y):
    return ladder.arrival_columns(rungs, start_y)


def rungs_in_a_gap(game, heads, bodies, old):
    """The fewest level rungs that win the deal, packed into a band of heights that holds no
    stored rung end: the heads pass the stored rungs above the band, the new ones, then the
    stored rungs below it."""
    step = rungs_driver.RUNG_STEP
    line = game.column_line(0)
    top, bottom = line["screenTop"], line["screenTop"] + line["height"] - step
    heights = sorted({top, bottom} | {y for _, a, b in old for y in (a, b) if top < y < bottom})
    gaps = sorted(zip(heights, heights[1:]), key=lambda g: g[0] - g[1])
    start_y = game.head_start_y()
    for low, high in gaps:
        above = [r for r in old if r[1] <= low]
        below = [(c, a - high, b - high) for c, a, b in old if a >= high]
        entering = routes_of(above, start_y)
        leaving = routes_of(below, -1)
        arriving = {arrival: start for start, arrival in enumerate(leaving)}
        best = None
        for final in itertools.permutations(range(4)):
            if any(heads[i] != bodies[final[i]] for i in range(4)):
                continue
            order = [None] * 4
            for head in range(4):
                order[arriving[final[head]]] = entering[head]
            swaps = ladder.swaps_for(order)
            if best is None or len(swaps) < len(best):
                best = swaps
        if best is None:
            break
        used, placed = [low] * 4, []
        for column in best:
            y = max(used[column], used[column + 1]) + step
            if y > high - step:
                break
            used[column] = used[column + 1] = y
            placed.append((column, y, y))
        else:
            return placed
    raise Failure("no band of heights has room for the rungs that win %s over %s" %
                  (heads, bodies))


def solving_rungs(game, heads, bodies, old):
    """Rungs below the stored ones when they fit there, else in a gap between them."""
    try:
        new = game.solving_rungs(heads, bodies, old)
    except Failure:
        new = rungs_in_a_gap(game, heads, bodies, old)
    arrivals = ladder.arrival_columns(old + new, game.head_start_y())
    if any(heads[i] != bodies[arrivals[i]] for i in range(4)):
        raise Failure("planned rungs %s do not win %s over %s" % (new, heads, bodies))
    return new


def win_lines(game, new, all_rungs):
    lines = game.drag_lines(new) + [wait(2)] + tap("gameplay.playButton", 0)
    lines += [wait(game.descent_frames(len(all_rungs)))]
    return lines + tap("messageBox.button", 3)


def play_on(rungs, work, disk):
    game = Game(rungs, os.path.join(work, "game"), seed=SEED, dt=0.05)
    game.data_dir = os.path.join(disk, "data")
    new_game = [wait(2)] + tap("mainMenu.newGameButton", 3)
    resume = [wait(2)] + tap("mainMenu.resumeButton", 3)
    fill_to(disk, FREE_AT_START)
    # Level 1: a new game stores the deal; the same seed deals it again in the winning run.
    game.run(new_game).expect_ok()
    for level in range(1, VICTORIES + 1):
        stored = game.store()
        old = game.saved_rungs(stored) + pre_drawn(game, level)
        heads, bodies = game.deal(stored)
        try:
            new = solving_rungs(game, heads, bodies, old)
        except Failure as failure:
            raise Failure("level %d: %s" % (level, failure))
        start = new_game if level == 1 else resume
        run = game.run(start + win_lines(game, new, old + new)).expect_ok()
        if "save" in run.stderr:
            run.fail("a save failed: %s" % run.stderr.strip())
        game.expect_store(savedLevel=level + 1, levelRecord=level + 1,
                          credits=100 + 10 * level)
    files = sorted(os.listdir(game.data_dir))
    sizes = ", ".join("%s %d bytes" % (name, os.path.getsize(os.path.join(game.data_dir, name)))
                      for name in files)
    print("%d victories with %d bytes free at the first start; %d bytes free at the end (%s)" %
          (VICTORIES, FREE_AT_START, free_bytes(disk), sizes))


def play(rungs, work):
    if os.geteuid() != 0:
        skip("mounting a small tmpfs needs root")
    disk = os.path.join(work, "small-disk")
    os.makedirs(disk)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k,mode=0700", "tmpfs", disk],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        skip("cannot mount a tmpfs: " + mounted.stderr.strip())
    try:
        play_on(rungs, work, disk)
    finally:
        subprocess.run(["umount", disk])


if __name__ == "__main__":
    sys.exit(main(play))
