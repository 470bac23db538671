#!/usr/bin/python3
"""Levels played end to end: one script that wins levels 1 to 3 in a row with the rungs that
solve each deal (the rungs of the won levels stay on the board), and a lost level answered
with RESET or MENU."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import ladder  # noqa: E402
from rungs_driver import Failure, Game, main, tap, texts, wait  # noqa: E402

STREAK = 3
VICTORY = "CONGRATULATIONS!\n\nYOU HAVE EARNED 10 COINS."
LOST = "OOPS, YOU LOST."
NEW_GAME = [wait(2)] + tap("mainMenu.newGameButton", 3)


def probe(game, lines):
    """The store as the script `lines` leaves it, played on a scratch data directory with the
    same seed, so with the same deals."""
    scratch = os.path.join(game.work, "probe")
    shutil.rmtree(scratch, ignore_errors=True)
    game.run(lines, data_dir=scratch).expect_ok()
    return game.store(scratch)


def streak_script(game):
    """The script that wins levels 1 .. STREAK, built level by level: each level's deal is read
    from the store of a probe run of the script so far."""
    lines, drawn = list(NEW_GAME), []
    for level in range(1, STREAK + 1):
        stored = probe(game, lines)
        if level > 1 and stored.get("savedLevel") != str(level):
            raise Failure("probe before level %d stored savedLevel=%s" %
                          (level, stored.get("savedLevel")))
        game.expect_saved_rungs(drawn, "before level %d" % level, stored)
        heads, bodies = game.deal(stored)
        new = game.solving_rungs(heads, bodies, drawn)
        drawn += new
        lines += game.drag_lines(new) + [wait(2)] + tap("gameplay.playButton", 0)
        lines += [wait(game.descent_frames(len(drawn))), texts("won%d.txt" % level)]
        lines += tap("messageBox.button", 3) + [texts("level%d.txt" % (level + 1))]
    return lines, drawn


def check_streak(rungs, work):
    game = Game(rungs, os.path.join(work, "streak"), dt=0.05)
    lines, drawn = streak_script(game)
    run = game.run(lines).expect_ok()
    for level in range(1, STREAK + 1):
        run.expect_text("won%d.txt" % level, VICTORY)
        run.expect_text("won%d.txt" % level, "NEXT LEVEL")
        run.expect_text("level%d.txt" % (level + 1), str(level + 1), "Level")
        run.expect_no_text("level%d.txt" % (level + 1), VICTORY)
    # Each level: PLAY starts the descent music with a click, the arrival stops it, the
    # victory sounds and pays, closing the message clicks.
    one_level = ["music 6", "effect 1", "music stop", "effect 4", "effect 1"]
    run.expect_in_order(["music 0", "music stop"] + one_level * STREAK, run.events())
    if run.events().count("effect 2"):
        run.fail("a question or a defeat sounded: %s" % run.events())
    # Each victory is one commit: its coins, the next level and the record together.
    victories = [line.split() for line in run.trace if " credits=" in line]
    for level, words in zip(range(1, STREAK + 1), victories):
        for want in ("credits=%d" % (100 + 10 * level), "savedLevel=%d" % (level + 1),
                     "levelRecord=%d" % (level + 1)):
            if want not in words:
                run.fail("the flush of victory %d lacks %s: %s" % (level, want, " ".join(words)))
    if len(victories) != STREAK:
        run.fail("%d flushes with coins for %d victories" % (len(victories), STREAK))
    stored = game.expect_store(credits=100 + 10 * STREAK, savedLevel=STREAK + 1,
                               levelRecord=STREAK + 1, levelConfig=1)
    game.expect_saved_rungs(drawn, "after level %d" % STREAK, stored)


def losing_rung(game, heads, bodies):
    """One rung under which some head reaches a body of another character."""
    line = game.column_line(0)
    y = line["screenTop"] + line["height"] // 2
    for column in range(3):
        arrivals = ladder.arrival_columns([(column, y, y)], game.head_start_y())
        if any(heads[i] != bodies[arrivals[i]] for i in range(4)):
            return (column, y, y)
    raise Failure("every single rung wins %s over %s" % (heads, bodies))


# (answer, the dialog's button, what is drawn afterwards with its style)
DEFEAT_ANSWERS = [
    ("reset", "messageDialog.button[1]", [("1", "Level")]),
    ("menu", "messageDialog.button[0]", [("NEW GAME", "Button"),
                                         ("RESUME GAME", "ButtonDisabled")]),
]


def check_defeat(rungs, work, answer, button, after):
    game = Game(rungs, os.path.join(work, "defeat_" + answer), dt=0.05)
    heads, bodies = game.deal(probe(game, NEW_GAME))
    rung = losing_rung(game, heads, bodies)
    lines = NEW_GAME + game.drag_lines([rung]) + [wait(2)] + tap("gameplay.playButton", 0)
    lines += [wait(game.descent_frames(1)), texts("lost.txt")] + tap(button, 3)
    lines += [texts("after.txt")]
    run = game.run(lines).expect_ok()
    run.expect_text("lost.txt", LOST)
    run.expect_text("lost.txt", "MENU")
    run.expect_text("lost.txt", "RESET")
    run.expect_no_text("lost.txt", VICTORY)
    for text, style in after:
        run.expect_text("after.txt", text, style)
    run.expect_no_text("after.txt", LOST)
    run.expect_in_order(["effect 3", "music 6", "effect 1", "music stop", "effect 2", "effect 1"],
                        run.events())
    if "effect 4" in run.events():
        run.fail("a defeat sounded as a victory: %s" % run.events())
    # Nothing is paid and nothing is left to resume.
    game.expect_store(credits=None, savedLevel=1, levelRecord=None)


def play(rungs, work):
    check_streak(rungs, work)
    for answer in DEFEAT_ANSWERS:
        check_defeat(rungs, work, *answer)


if __name__ == "__main__":
    sys.exit(main(play))
