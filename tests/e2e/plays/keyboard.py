#!/usr/bin/python3
"""The game played from the keyboard alone: NEW GAME through the focus ring, the rungs that
solve the deal drawn with the board's cursor, PLAY by its key, the victory message closed with
Enter, and the next level on the board. A second run drags with the cursor and sees the
preview turn yellow, green and red as it does under a finger."""

import os
import shutil
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import ladder  # noqa: E402
from rungs_driver import Failure, Game, main, texts, wait  # noqa: E402

STREAK = 3
VICTORY = "CONGRATULATIONS!\n\nYOU HAVE EARNED 10 COINS."


def key(name, settle=1):
    return ["key " + name, wait(settle)]


def keys(*names):
    return [line for name in names for line in key(name)]


# The first Tab shows the ring on the first button, NEW GAME; Enter presses it.
NEW_GAME = [wait(2)] + keys("tab", "enter") + [wait(3)]


def probe(game, lines):
    scratch = os.path.join(game.work, "probe")
    shutil.rmtree(scratch, ignore_errors=True)
    game.run(lines, data_dir=scratch).expect_ok()
    return game.store(scratch)


def rung_keys(swaps, column):
    """Keys that draw a level rung for every swap, each a step of the gap below the one
    before, with the cursor on `column`; and the column it ends on (a rung's right end)."""
    lines = []
    for c in swaps:
        lines += key("down")
        while column < c:
            lines += key("right")
            column += 1
        while column > c:
            lines += key("left")
            column -= 1
        lines += keys("enter", "right", "enter")
        column = c + 1
    return lines, column


def check_win(rungs, work):
    """Levels 1 to STREAK won in a row, each deal read from a probe run of the script so far;
    the rungs of the levels before stay, and the cursor goes on below them."""
    game = Game(rungs, os.path.join(work, "win"), dt=0.05)
    lines, column, swaps = list(NEW_GAME), 0, []
    for level in range(1, STREAK + 1):
        heads, bodies = game.deal(probe(game, lines))
        # The rungs so far, in the order they were drawn: only their order matters here.
        arrivals = ladder.arrival_columns([(c, k + 1, k + 1) for k, c in enumerate(swaps)], 0)
        new = ladder.winning_swaps(heads, bodies, arrivals)
        lines += [texts("board%d.txt" % level)]
        more, column = rung_keys(new, column)
        swaps += new
        lines += more + key("p", 0) + [wait(game.descent_frames(len(swaps))),
                                      texts("won%d.txt" % level)]
        lines += key("enter", 4)
    lines += [texts("next.txt")]
    run = game.run(lines).expect_ok()
    for level in range(1, STREAK + 1):
        run.expect_text("board%d.txt" % level, str(level), "Level")
        run.expect_text("won%d.txt" % level, VICTORY)
    run.expect_text("next.txt", str(STREAK + 1), "Level")
    run.expect_no_text("next.txt", VICTORY)
    stored = game.expect_store(savedLevel=STREAK + 1, credits=100 + 10 * STREAK)
    # Every rung stands where the keys put it: a column pair of the solution, each one the
    # gap below the one before.
    drawn = sorted(game.saved_rungs(stored), key=lambda r: r[1])
    if [c for c, _, _ in drawn] != swaps:
        raise Failure("the store holds rungs %s for the swaps %s" % (drawn, swaps))
    steps = {round(b[1] - a[1], 3) for a, b in zip(drawn, drawn[1:])}
    if len(steps) > 1 or any(left != right for _, left, right in drawn):
        raise Failure("the keyboard's rungs are not level and evenly spaced: %s" % drawn)


def colour_count(path, box, kind):
    picture = Image.open(path).convert("RGB")
    return sum(1 for x in range(box[0], box[2]) for y in range(box[1], box[3])
               if kind(picture.getpixel((x, y))))


COLOURS = {
    "yellow": lambda p: p[0] > 200 and p[1] > 170 and p[2] < 90,
    "green": lambda p: p[1] > 200 and p[0] < 90 and p[2] < 90,
    "red": lambda p: p[0] > 150 and p[1] < 60 and p[2] < 60,
}


def check_preview(rungs, work):
    game = Game(rungs, os.path.join(work, "preview"), dt=0.05)
    shot = lambda name: "screenshot " + os.path.join(game.work, name + ".png")  # noqa: E731
    # Down at column 0, the free end a step up on the same column (yellow), on column 1
    # (green), on column 2 (red); back over column 0, where the lift draws nothing.
    lines = NEW_GAME + [shot("none")] + keys("enter", "up") + [shot("yellow")]
    lines += keys("down", "right") + [shot("green")] + key("right") + [shot("red")]
    lines += keys("left", "left", "enter") + [wait(2), shot("after")]
    game.run(lines).expect_ok()
    line0, line2 = game.column_line(0), game.column_line(2)
    box = (line0["screenLeft"], line0["screenTop"], line2["screenLeft"] + line2["width"],
           line0["screenTop"] + line0["height"])
    for wanted in COLOURS:
        counts = {name: colour_count(os.path.join(game.work, name + ".png"), box, COLOURS[wanted])
                  for name in ("none", wanted, "after")}
        if not counts[wanted] > counts["none"] + 3:
            raise Failure("no %s preview under the keyboard's drag: %s" % (wanted, counts))
        if counts["after"] > counts["none"] + 3:
            raise Failure("the %s preview stayed after the lift: %s" % (wanted, counts))


def play(rungs, work):
    check_win(rungs, work)
    check_preview(rungs, work)


if __name__ == "__main__":
    sys.exit(main(play))
